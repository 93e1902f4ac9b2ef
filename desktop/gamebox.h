#pragma once

#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QSet>

#include <functional>

class QTimer;

class LatePresses;

// An end-of-game box that behaves as a player expects on any desktop:
// - it opens centred on the game window as the player sees it, frame included, and wide
//   enough for the window manager to show its title in full;
// - a game that the player can see whole but that does not have the keyboard shows its box at
//   once, over the game, without the keyboard; the box takes it when the player turns to it;
// - a game covered or minimised does not take the keyboard: it asks for attention (the
//   taskbar marks it), takes no input, and opens its box when the player brings the game
//   back, as a box shown there would not be seen, and a desktop may hand it the keyboard;
// - a letter answers at once, not after Qt's animated click, whose 100 ms swallowed the presses
//   typed right after the answer.
class GameBox final : public QMessageBox {
    Q_OBJECT

public:
    GameBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
            QWidget* game);

    // Shows the box once the game is the active window (at once where the player can see it),
    // and returns; the answer goes to `answered`, after the keyboard has been handed back to the
    // game if the box had it. A game closed before the box showed answers Cancel.
    void ask(std::function<void(int)> answered);
    // Every answer hides the box.
    void setVisible(bool visible) override;

    // Where the box's frame goes so that its centre meets the centre of the game's frame.
    static QPoint centredFramePosition(const QRect& gameFrame, const QSize& boxFrame);
    // How wide a box must be for a window manager's title bar to show its title in full.
    static int widthForTitle(const QString& title);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void gameActivated();

private:
    void showModal();
    void askAside();
    void finish(int answer);
    bool forTheGame(QObject* receiver) const;
    bool heldFromBefore(QObject* receiver, QEvent* event);
    bool aMoveAtTheBox(QObject* receiver, QEvent* event) const;
    void centre();

    QPointer<QWidget> game_;
    std::function<void(int)> answered_; // until the answer
    LatePresses* late_ = nullptr;       // keeps the presses typed behind the answer for the game
    QTimer* keyboardCheck_;             // while the box is open
    // how the game's input is held back: not by us (none, or by the modal box), while the box
    // is awaited, or while it is open beside the game without being modal
    enum class Held { No, Waiting, Aside } held_ = Held::No;
    quint64 answeredAt_ = 0;      // the time of the latest input, as the window system gave it
    bool askedAside_ = false;     // shown without the keyboard, beside a game in view
    bool hadTheKeyboard_ = false; // at some time while it was open
    QSet<int> pressedHere_;       // the keys that went down while the box had the keyboard
    QHash<int, quint64> letGoAt_; // when each key held from before was last let go
};
