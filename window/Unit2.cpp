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

namespace {

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace

TForm2::TForm2(RandomSource& random, Dialogs* dialogs, std::optional<std::uint64_t> seed)
    : dialogs_(dialogs ? *dialogs : boxes_), game_(random), play_(game_, *this) {
    setWindowTitle(text(form::Caption));
    setWindowIcon(appIcon());
    setFont(fontOf(form::WindowFont));
    QPalette background = palette();
    background.setColor(QPalette::Window, DesktopColour);
    setPalette(background);
    setAutoFillBackground(true);
    resize(ClientWidth, ClientHeight);
    move(0, 0);

    std::array<QWidget*, form::Widgets.size()> made{};
    for (std::size_t i = 0; i < made.size(); ++i)
        made[i] = make(form::Widgets[i]);
    auto named = [&made](std::string_view name) { return made[std::size_t(form::indexOf(name))]; };
    Label1 = static_cast<QLabel*>(named("Label1"));
    Button1 = static_cast<QPushButton*>(named("Button1"));
    Button2 = static_cast<QPushButton*>(named("Button2"));
    Button3 = static_cast<QPushButton*>(named("Button3"));
    Button4 = static_cast<QPushButton*>(named("Button4"));
    zrout = static_cast<QPushButton*>(named("zrout"));
    stihac = static_cast<QPushButton*>(named("stihac"));
    stihac1 = static_cast<QPushButton*>(named("stihac1"));
    for (int i = 0; i < DotCount; ++i)
        RadioButton[std::size_t(i)] = static_cast<QRadioButton*>(pieces_[std::size_t(dotId(i))]);

    // Stacking, unlike the tab order, is ours to choose: the pieces move over the dots, and a
    // chaser that catches the player is seen on top of him.
    for (int level = 1; level <= 2; ++level)
        for (std::size_t i = 0; i < made.size(); ++i)
            if (form::Widgets[i].stacking == level)
                made[i]->raise();

    for (std::size_t i = 0; i < timers_.size(); ++i) {
        timers_[i]->setInterval(form::Timers[i].interval);
        connect(timers_[i], &QTimer::timeout, this,
                [this, tick = form::Timers[i].tick] { play_.handle(tick); });
    }

    Button1->setFocus();
    play_.open(seed);
}

QWidget* TForm2::make(const form::Widget& w) {
    QWidget* widget = nullptr;
    switch (w.kind) {
    case form::Kind::Label: {
        auto* label = new QLabel(text(w.caption), this);
        label->setFont(fontOf(w.font));
        label->move(w.left, w.top);
        // the label sizes itself to its text
        label->adjustSize();
        return label;
    }
    case form::Kind::PushButton:
        widget = w.accelerator() ? movementButton(w) : new QPushButton(text(w.caption), this);
        break;
    case form::Kind::RadioButton:
        widget = new QRadioButton(text(w.caption), this);
        break;
    }
    widget->setGeometry(w.left, w.top, w.width, w.height);
    if (w.font != form::WindowFont)
        widget->setFont(fontOf(w.font));
    if (w.font.colour != form::WindowText) {
        QPalette text = widget->palette();
        text.setColor(QPalette::ButtonText, colourOf(w.font.colour));
        widget->setPalette(text);
    }
    // Screen readers name the buttons by their captions (the mouth glyph too) and learn from
    // the descriptions what each piece is; the dots, with no caption, get a name as well.
    if (!w.readerName.empty())
        widget->setAccessibleName(text(w.readerName));
    widget->setAccessibleDescription(text(w.description));
    if (w.piece >= 0)
        pieces_[std::size_t(w.piece)] = widget;
    return widget;
}

QPushButton* TForm2::movementButton(const form::Widget& w) {
    auto* button = new QPushButton(text(w.caption), this);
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
    const auto letter = Qt::Key(Qt::Key_A + (w.accelerator() - 'a'));
    accelerator->setKeys({QKeySequence(letter), QKeySequence(Qt::SHIFT | letter),
                          QKeySequence(Qt::ALT | letter),
                          QKeySequence(Qt::ALT | Qt::SHIFT | letter)});
    connect(accelerator, &QShortcut::activated, button, &QPushButton::click);
    connect(button, &QPushButton::clicked, this, [this, click = w.click] { play_.handle(click); });
    return button;
}

void TForm2::place(PieceId piece, int left, int top, bool visible) {
    QWidget* widget = pieces_[std::size_t(piece)];
    widget->move(left, top);
    widget->setVisible(visible);
}

Window::Shown TForm2::shown(PieceId piece) const {
    const QWidget* widget = pieces_[std::size_t(piece)];
    // (hidden, not invisible: the window itself may be minimised)
    return {widget->x(), widget->y(), !widget->isHidden()};
}

void TForm2::runTimer(int timer, bool running) {
    if (running)
        timers_[std::size_t(timer)]->start();
    else
        timers_[std::size_t(timer)]->stop();
}

bool TForm2::tracing() const {
    return lcPlay().isDebugEnabled();
}

void TForm2::trace(const std::string& line) {
    qCDebug(lcPlay, "%s", line.c_str());
}

void TForm2::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        qCDebug(lcPlay, "window: %s", isActiveWindow() ? "active" : "inactive");
}

// The window is hidden, not closed, and the game's event loop ends, as Qt ends it when the last
// window closes; the native window goes with the game (docs/design.md, "Wayland and Qt 6.4").
void TForm2::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    event->ignore();
    play_.handle(Event::Close);
    hide();
    QCoreApplication::quit();
}
