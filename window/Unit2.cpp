#include "Unit2.h"
#include "desktop.h"
#include "look.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include <algorithm>

namespace {

// A piece can wander any distance off the window; its widget stops at this distance, where
// it is as invisible as further out and Qt's own geometry sums stay far from overflow.
constexpr int FarAway = 1 << 20;

} // namespace

TForm2::TForm2(RandomSource& random, Dialogs* dialogs)
    : dialogs_(dialogs ? *dialogs : boxes_), game_(random, timer2_, timer3_, *this) {
    setWindowTitle(QStringLiteral("Form2"));
    setWindowIcon(appIcon());
    setFont(tahoma(11));
    QPalette background = palette();
    background.setColor(QPalette::Window, DesktopColour);
    setPalette(background);
    setAutoFillBackground(true);
    resize(ClientWidth, ClientHeight);
    move(0, 0);

    Label1 = new QLabel(
        QStringLiteral(u"Posbírej všechna kolečka než tě nepřítel chytí! (Musíš středem kolečka.)"),
        this);
    Label1->setFont(tahoma(12, true));
    Label1->move(8, 8);
    Label1->adjustSize();

    // Screen readers name the buttons by their captions (the mouth glyph too) and learn from
    // the descriptions what each piece is; the dots, with no caption, get a name as well.
    Button1 = movementButton(QStringLiteral("&a"), QStringLiteral("doleva"), 392, 256, Qt::Key_A,
                             &TForm2::Button1Click);
    Button2 = movementButton(QStringLiteral("&d"), QStringLiteral("doprava"), 440, 256, Qt::Key_D,
                             &TForm2::Button2Click);
    Button3 = movementButton(QStringLiteral("&w"), QStringLiteral("nahoru"), 416, 232, Qt::Key_W,
                             &TForm2::Button3Click);
    Button4 = movementButton(QStringLiteral("&s"), QStringLiteral(u"dolů"), 416, 280, Qt::Key_S,
                             &TForm2::Button4Click);
    zrout = pieceButton(PieceId::Zrout, QStringLiteral(u"hráč"), arial(13), PlayerColour);
    stihac = pieceButton(PieceId::Stihac, QStringLiteral(u"pronásledovatel 1"), tahoma(13, true),
                         ChaserColour);
    for (int i = 0; i < DotCount; ++i) {
        const Piece& dot = game_.dot(i);
        RadioButton[i] = new QRadioButton(this);
        RadioButton[i]->setGeometry(dot.Left, dot.Top, dot.Width, dot.Height);
        const QString name = QStringLiteral(u"kolečko %1").arg(i + 1);
        RadioButton[i]->setAccessibleName(name);
        RadioButton[i]->setAccessibleDescription(name);
        pieces_[std::size_t(dotId(i))] = RadioButton[i];
    }
    stihac1 = pieceButton(PieceId::Stihac1, QStringLiteral(u"pronásledovatel 2"), tahoma(13, true),
                          ChaserColour);

    // Stacking, unlike the tab order, is ours to choose: the pieces move over the dots, and a
    // chaser that catches the player is seen on top of him.
    zrout->raise();
    stihac->raise();
    stihac1->raise();

    runTimer(Timer1, 200, &TForm2::Timer1Timer);
    runTimer(Timer2, 150, &TForm2::Timer2Timer);
    runTimer(Timer3, 150, &TForm2::Timer3Timer);

    Button1->setFocus();
    FormCreate();
}

QPushButton* TForm2::movementButton(const QString& caption, const QString& description, int left,
                                    int top, Qt::Key letter, void (TForm2::*handler)()) {
    auto* button = new QPushButton(caption, this);
    button->setGeometry(left, top, 25, 25);
    button->setAccessibleDescription(description);
    // Enter clicks the focused button, as on the platform the form was designed for.
    button->setAutoDefault(true);
    // The underlined letter stays, but the key is ours: Qt's mnemonic answers Alt+letter only,
    // and through an animated click that comes late and swallows the presses meanwhile.
    button->setShortcut({});
    auto* accelerator = new QShortcut(this);
    // Any window of the game's may have the keyboard when a letter comes: a box just answered
    // is still the X server's idea of the focus for the presses typed right after the answer.
    // Qt still blocks the letters while a box is open.
    accelerator->setContext(Qt::ApplicationShortcut);
    accelerator->setKeys({QKeySequence(letter), QKeySequence(Qt::SHIFT | letter),
                          QKeySequence(Qt::ALT | letter),
                          QKeySequence(Qt::ALT | Qt::SHIFT | letter)});
    connect(accelerator, &QShortcut::activated, button, &QPushButton::click);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

QPushButton* TForm2::pieceButton(PieceId id, const QString& description, const QFont& font,
                                 QColor colour) {
    const Piece& piece = game_.piece(id);
    auto* button = new QPushButton(QString::fromStdString(piece.Caption), this);
    button->setAccessibleDescription(description);
    button->setGeometry(piece.Left, piece.Top, piece.Width, piece.Height);
    button->setFont(font);
    QPalette text = button->palette();
    text.setColor(QPalette::ButtonText, colour);
    button->setPalette(text);
    pieces_[std::size_t(id)] = button;
    return button;
}

void TForm2::runTimer(QTimer* timer, int interval, void (TForm2::*handler)()) {
    timer->setInterval(interval);
    connect(timer, &QTimer::timeout, this, handler);
    timer->start();
}

void TForm2::apply(Changes changes) {
    if (changes.empty())
        return;
    for (int i = 0; i < PieceCount; ++i) {
        if (!changes.has(PieceId(i)))
            continue;
        const Piece& piece = game_.piece(PieceId(i));
        QWidget* widget = pieces_[std::size_t(i)];
        widget->move(std::clamp(piece.Left, -FarAway, FarAway),
                     std::clamp(piece.Top, -FarAway, FarAway));
        widget->setVisible(piece.Visible);
    }
    if (changes.caption())
        zrout->setText(QString::fromStdString(game_.piece(PieceId::Zrout).Caption));
    // Where a new game put the player: a tool that drives the game from outside waits to see
    // him drawn there, as the box that asked goes before the new game is drawn.
    if (changes.started()) {
        const Piece& player = game_.piece(PieceId::Zrout);
        qCDebug(lcPlay, "game: new, player at %d,%d", player.Left, player.Top);
    }
}

void TForm2::played(const char* handler, Changes changes) {
    apply(changes);
    const Piece& player = game_.piece(PieceId::Zrout);
    qCDebug(lcPlay, "%s: player at %d,%d", handler, player.Left, player.Top);
}

void TForm2::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        qCDebug(lcPlay, "window: %s", isActiveWindow() ? "active" : "inactive");
}

// Qt would destroy the window's native window there and then, amid the window system's events,
// where Qt 6.4's Wayland platform may be handling a frame of it on a thread of its own (which
// went on with the freed window): the window is hidden instead, and the game's event loop ends,
// as Qt ends it when the last window closes. The native window goes with the game.
void TForm2::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    event->ignore();
    hide();
    QCoreApplication::quit();
}

// The boxes are modal: the window shows the game as it stands before one opens, and takes
// no input until it is answered.
void TForm2::ShowMessage(const std::string& text) {
    apply(game_.takeChanges());
    dialogs_.ShowMessage(text);
}

ModalResult TForm2::MessageDlg(const std::string& text) {
    apply(game_.takeChanges());
    const ModalResult answer = dialogs_.MessageDlg(text);
    qCDebug(lcPlay, "MessageDlg: %s", answer == ModalResult::Yes ? "Yes" : "No");
    return answer;
}
