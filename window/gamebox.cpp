#include "gamebox.h"
#include "xkeyboard.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QWindow>

GameBox::GameBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                 QWidget* game)
    : QMessageBox(icon, title, text, buttons, game), game_(game) {
    // an answer comes as a click, before the box closes
    connect(this, &QMessageBox::buttonClicked, this, &GameBox::handBackTheKeyboard);
    // QMessageBox fixes its own size; a spacer across its grid is what widens it.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addItem(new QSpacerItem(widthForTitle(title), 0, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

int GameBox::widthForTitle(const QString& title) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    // room beside the title for the window menu or icon and three buttons, as most window
    // managers draw them, each about as wide as the title bar is high
    return metrics.horizontalAdvance(title) + 6 * (metrics.height() + 8);
}

QPoint GameBox::centredFramePosition(const QRect& gameFrame, const QSize& boxFrame) {
    return gameFrame.topLeft() + QPoint((gameFrame.width() - boxFrame.width()) / 2,
                                        (gameFrame.height() - boxFrame.height()) / 2);
}

int GameBox::ask() {
    // sees the game's input while it waits, and the time of the input that answers
    qApp->installEventFilter(this);
    const int result = waitForTheGame() ? exec() : int(QMessageBox::Cancel);
    qApp->removeEventFilter(this);
    // Without a window manager (or with a forgetful one) nobody else gives the keyboard back,
    // and the next presses would go nowhere.
    if (game_ && game_->isVisible())
        game_->activateWindow();
    // by then Qt has seen the keyboard come back, unless it missed it
    QTimer::singleShot(100, qApp, &settleTheKeyboard);
    return result;
}

bool GameBox::waitForTheGame() {
    // Qt may count the game inactive while the window system has given it the keyboard: put
    // that right before anything else, or the game would wait for an activation that never
    // comes.
    settleTheKeyboard();
    if (!game_ || game_->isActiveWindow())
        return game_;
    QApplication::alert(game_->window());
    waiting_ = true;
    QEventLoop untilActive;
    connect(this, &GameBox::gameActivated, &untilActive, &QEventLoop::quit);
    untilActive.exec();
    waiting_ = false;
    return game_ && game_->isVisible();
}

// The keyboard goes back to the game before the box closes: a press typed in between would
// otherwise go to no window at all while the window manager looks for one to give it to.
// On X11 a program whose window has the keyboard may pass it to another of its windows
// itself; elsewhere the window system does it when the box closes. An answer that came with no
// input of its own (an accessibility action) has no time to pass it with, and no presses
// typed after it on their way: the game then takes the keyboard as it takes it anyway.
void GameBox::handBackTheKeyboard() {
    if (game_ && game_->isVisible() && isActiveWindow() && answeredAt_)
        passKeyboardTo(game_, answeredAt_);
}

void GameBox::keyPressEvent(QKeyEvent* event) {
    // A letter that a button is underlined for clicks it now.
    if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
        const int key = event->key() & ~Qt::KeyboardModifierMask;
        for (QAbstractButton* button : buttons()) {
            const QKeySequence shortcut = button->shortcut();
            if (!shortcut.isEmpty() && key == shortcut[0].key()) {
                button->click();
                return;
            }
        }
    }
    QMessageBox::keyPressEvent(event);
}

void GameBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    centre();
    // The box's own frame is known once the window manager has framed it; till then it is
    // taken to be like the game's, and a look a moment later puts right what differs.
    QTimer::singleShot(250, this, &GameBox::centre);
}

bool GameBox::eventFilter(QObject* watched, QEvent* event) {
    if (!waiting_) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            if (event->spontaneous())
                answeredAt_ = static_cast<QInputEvent*>(event)->timestamp();
            break;
        default:
            break;
        }
        return QMessageBox::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::Hide:
        if (watched == game_->window())
            emit gameActivated(); // back, or gone
        break;
    // While it waits for the player the game takes no input, as under an open box.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        break;
    }
    return QMessageBox::eventFilter(watched, event);
}

void GameBox::centre() {
    if (!game_ || !isVisible())
        return;
    const QWidget* game = game_->window();
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QPoint knownOffset = geometry().topLeft() - frameGeometry().topLeft();
    if (frame.isNull() && game->windowHandle())
        frame = game->windowHandle()->frameMargins();
    const QPoint framePosition = centredFramePosition(game->frameGeometry(), size().grownBy(frame));
    // move() places the frame as far as Qt knows it, and the client where it knows none
    move(framePosition + QPoint(frame.left(), frame.top()) - knownOffset);
}
