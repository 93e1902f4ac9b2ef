#include "gamebox.h"
#include "desktop.h"
#include "inview.h"
#include "latepresses.h"
#include "xkeyboard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPushButton>
#include <QShortcut>
#include <QSpacerItem>
#include <QTimer>
#include <QWindow>

GameBox::GameBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                 QWidget* game)
    : QMessageBox(icon, title, text, buttons, game), game_(game), keyboardCheck_(new QTimer(this)) {
    // A window manager that was busy as the box came may leave the keyboard with the game
    // window behind it, where every press is lost under the open box, while Qt counts the box
    // active: no change of keyboard comes for Qt or the game to see. A look now and then, while
    // the box is open, hands the keyboard to the box.
    keyboardCheck_->setInterval(500);
    connect(keyboardCheck_, &QTimer::timeout, this, &settleTheKeyboard);
    // QMessageBox fixes its own size; a spacer across its grid is what widens it.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addItem(new QSpacerItem(widthForTitle(title), 0, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

int GameBox::widthForTitle(const QString& title) {
    // (worked out once a title: the title font's metrics cost a box as much again as the rest)
    static QHash<QString, int> widths;
    if (const auto known = widths.constFind(title); known != widths.cend())
        return *known;
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    // room beside the title for the window menu or icon and three buttons, as most window
    // managers draw them, each about as wide as the title bar is high
    return widths[title] = metrics.horizontalAdvance(title) + 6 * (metrics.height() + 8);
}

QPoint GameBox::centredFramePosition(const QRect& gameFrame, const QSize& boxFrame) {
    return gameFrame.topLeft() + QPoint((gameFrame.width() - boxFrame.width()) / 2,
                                        (gameFrame.height() - boxFrame.height()) / 2);
}

void GameBox::ask(std::function<void(int)> answered) {
    answered_ = std::move(answered);
    LatePresses::questionAsked();
    // sees the game's input while the box is open or awaited, and the time of the input that
    // answers
    qApp->installEventFilter(this);
    // (queued: a close from the window system finishes the box before it sets the answer)
    const auto answer = [this] { finish(result()); };
    connect(this, &QDialog::finished, this, answer, Qt::QueuedConnection);
    // Qt may count the game inactive while the window system has given it the keyboard: put
    // that right before anything else, or the game would wait for an activation that never
    // comes. (A game that Qt counts active needs no look: the look is a round trip to the X
    // server at every question.)
    if (game_ && !game_->isActiveWindow())
        settleTheKeyboard();
    if (!game_) {
        finish(QMessageBox::Cancel);
    } else if (game_->isActiveWindow()) {
        showModal();
    } else {
        QApplication::alert(game_->window());
        // (Some window managers mark no window in full view as asking for attention: a game
        // that waited there would seem frozen.)
        if (inFullView(game_)) {
            qCDebug(lcPlay, "question: shown beside the game, which is in view but not active");
            askAside();
        } else {
            qCDebug(lcPlay, "question: waiting for the game to be active");
            held_ = Held::Waiting;
            const auto show = [this] {
                if (held_ != Held::Waiting)
                    return;
                held_ = Held::No;
                if (game_ && game_->isVisible())
                    showModal();
                else
                    finish(QMessageBox::Cancel);
            };
            // (queued: the box opens after the activation's event, not inside it)
            connect(this, &GameBox::gameActivated, this, show, Qt::QueuedConnection);
        }
    }
}

// Modal to the game alone: the game takes no input while it is open, and nothing waits for it.
void GameBox::showModal() {
    qCDebug(lcPlay, "question: shown");
    setWindowModality(Qt::WindowModal);
    open();
}

// Qt hands the keyboard to every modal window it shows on X11, so a box shown without it cannot
// be modal: the game's input is held back here instead, as under a modal box, and when the
// player turns to the game the box takes the keyboard, as a modal box does.
void GameBox::askAside() {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowModality(Qt::NonModal);
    askedAside_ = true;
    held_ = Held::Aside;
    show();
}

void GameBox::finish(int answer) {
    if (!answered_)
        return;
    held_ = Held::No;
    qApp->removeEventFilter(this);
    // Without a window manager (or with a forgetful one) nobody else gives the keyboard back,
    // and the next presses would go nowhere. A question answered without the keyboard (through
    // accessibility, while the player types elsewhere) leaves it where it is. On Wayland the
    // compositor gives it back as the box closes, and the game asks for nothing: Qt 6.4's
    // Wayland platform crashed asking (docs/design.md, "Wayland and Qt 6.4").
    if (game_ && game_->isVisible() && (!askedAside_ || hadTheKeyboard_) && !Desktop::onWayland())
        game_->activateWindow();
    // by then Qt has seen the keyboard come back, unless it missed it
    QTimer::singleShot(100, qApp, &settleTheKeyboard);
    std::exchange(answered_, {})(answer);
}

// As the box closes, the keyboard goes straight back to the game: a press typed right behind
// the answer would otherwise go to no window at all while the window manager looks for one to
// give it to. On X11 a program whose window has the keyboard may pass it on itself; elsewhere
// the window system does it when the box closes. The keyboard goes to the game and the box is
// hidden in one step for the X server: a window manager that sees the keyboard come to a window
// under its open box hands it to the box, and a press that came between the box's going and the
// game's getting the keyboard (a busy machine may stop the program right there) went to a
// window of the window manager's and was lost.
// An answer that came with no input of its own (an accessibility action) has no time to pass
// it with, and no presses typed after it on their way: the game then takes the keyboard as it
// takes it anyway.
// Every answer hides the box; not every answer goes through done() (Qt's own click does not).
void GameBox::setVisible(bool visible) {
    if (!visible)
        keyboardCheck_->stop();
    const bool shown = isVisible();
    if (!visible && shown && game_ && game_->isVisible() && isActiveWindow() && answeredAt_) {
        const KeyboardHandover handover(game_, answeredAt_);
        QMessageBox::setVisible(false);
    } else {
        QMessageBox::setVisible(visible);
    }
    if (visible || !shown || !game_)
        return;
    if (!late_)
        late_ = new LatePresses(this, game_);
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

// A close from the window system answers as Escape does, and Qt's own handling hides the box;
// the box keeps its native window until it goes (docs/design.md, "Wayland and Qt 6.4").
void GameBox::closeEvent(QCloseEvent* event) {
    QMessageBox::closeEvent(event);
    if (event->isAccepted() && isHidden())
        event->ignore();
}

void GameBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    keyboardCheck_->start();
    centre();
    // The box's own frame is known once the window manager has framed it; till then it is
    // taken to be like the game's, and a look a moment later puts right what differs.
    QTimer::singleShot(250, this, &GameBox::centre);
}

// Whether the event goes to the game window, to one of its widgets or to one of its shortcuts.
bool GameBox::forTheGame(QObject* receiver) const {
    if (auto* shortcut = qobject_cast<QShortcut*>(receiver))
        receiver = shortcut->parent();
    auto* widget = qobject_cast<QWidget*>(receiver);
    return widget && game_ && widget->window() == game_->window();
}

// A key that went down before the box appeared, held and repeating now, answers nothing, nor
// does its letting go: the player was moving, and "Ano" shares its letter with the left move. A
// key pressed while the box has the keyboard does answer, held or not. A repeat is known by
// Qt's flag, or where Qt could not tell (the X server repeats a key as a release and a press at
// the same time, and under load Qt may see the release before the press has come) by that
// time itself.
bool GameBox::heldFromBefore(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    auto* widget = qobject_cast<QWidget*>(receiver);
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease &&
         type != QEvent::ShortcutOverride) ||
        !widget || widget->window() != this)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const int code = key->key();
    if (pressedHere_.contains(code)) {
        if (type == QEvent::KeyRelease && !key->isAutoRepeat())
            pressedHere_.remove(code);
        return false;
    }
    const auto releasedAt = letGoAt_.constFind(code);
    const bool repeat =
        key->isAutoRepeat() || (type != QEvent::KeyRelease && releasedAt != letGoAt_.cend() &&
                                *releasedAt == key->timestamp());
    if (type == QEvent::KeyPress && !repeat) {
        pressedHere_.insert(code);
        return false;
    }
    if (type == QEvent::ShortcutOverride) {
        if (!repeat)
            return false;
        event->accept(); // (a shortcut, such as Alt and the button's letter, is not tried)
    }
    if (type == QEvent::KeyRelease)
        letGoAt_.insert(code, key->timestamp());
    return true;
}

// One of the game's own keys (its moves, the game window's shortcuts) at the box, and none of the
// box's buttons' letters, is the player still moving as the box came: it does nothing here, and
// it goes no further either, to a screen reader least of all, whose echo of each letter cut off
// its reading of the box ("w" "w" "alert Confirm." "Dostali tě, ještě jednou?" "w"...). A box's
// own letter answers, as any press at the box does. (Taken as it reaches the box's window,
// before the widgets: a screen reader's bridge takes each key there.)
bool GameBox::aMoveAtTheBox(QObject* receiver, QEvent* event) const {
    const QEvent::Type type = event->type();
    auto* widget = qobject_cast<QWidget*>(receiver);
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease &&
         type != QEvent::ShortcutOverride) ||
        !(receiver == windowHandle() || (widget && widget->window() == this)))
        return false;
    // (once answered the box is hidden, and the keys that still reach it are the player's next
    // moves, for the game: latepresses.h)
    if (!isVisible() || !game_)
        return false;
    const QKeyCombination pressed = static_cast<QKeyEvent*>(event)->keyCombination();
    for (const QAbstractButton* button : buttons()) {
        const QKeySequence shortcut = button->shortcut();
        if (!shortcut.isEmpty() && shortcut[0].key() == pressed.key())
            return false;
    }
    const QKeySequence sequence(pressed);
    for (const QShortcut* move : game_->findChildren<QShortcut*>())
        if (move->keys().contains(sequence))
            return true;
    return false;
}

bool GameBox::eventFilter(QObject* watched, QEvent* event) {
    if (heldFromBefore(watched, event) || aMoveAtTheBox(watched, event))
        return true;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (held_ != Held::Waiting && event->spontaneous())
            answeredAt_ = static_cast<QInputEvent*>(event)->timestamp();
        [[fallthrough]];
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // While the box is awaited the game takes no input, as under an open box; nor while the
        // box is open without being modal.
        if (held_ == Held::Waiting || (held_ == Held::Aside && forTheGame(watched)))
            return true;
        break;
    case QEvent::Close:
        // as a modal box keeps the game from closing until it is answered
        if (held_ == Held::Aside && watched == game_->window())
            return true;
        break;
    case QEvent::WindowActivate:
        if (watched == this) {
            qCDebug(lcPlay, "question: has the keyboard");
            hadTheKeyboard_ = true;
        }
        if (held_ != Held::No && watched == game_->window()) {
            if (held_ == Held::Waiting)
                emit gameActivated();
            else
                activateWindow(); // the player turned to the game: the box takes the keyboard
        }
        break;
    case QEvent::Hide:
        if (held_ == Held::Waiting && watched == game_->window())
            emit gameActivated(); // gone
        break;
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
