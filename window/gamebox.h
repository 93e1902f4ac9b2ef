#pragma once

#include <QMessageBox>
#include <QPointer>

// An end-of-game box that behaves as a player expects on any desktop:
// - it opens centred on the game window as the player sees it, frame included, and wide
//   enough for the window manager to show its title in full;
// - a game in the background or minimised does not take the keyboard: it asks for attention
//   (the taskbar marks it), takes no input, and opens its box when the player brings the game
//   back; Qt activates every modal window it shows, so the box cannot show before that;
// - a letter answers at once, not after Qt's animated click, whose 100 ms swallowed the presses
//   typed right after the answer.
class GameBox final : public QMessageBox {
    Q_OBJECT

public:
    GameBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
            QWidget* game);

    // Waits for the game to be the active window, shows the box and waits for the answer;
    // then hands the keyboard back to the game. A game closed meanwhile answers Escape.
    int ask();

    // Where the box's frame goes so that its centre meets the centre of the game's frame.
    static QPoint centredFramePosition(const QRect& gameFrame, const QSize& boxFrame);
    // How wide a box must be for a window manager's title bar to show its title in full.
    static int widthForTitle(const QString& title);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void gameActivated();

private:
    bool waitForTheGame();
    void handBackTheKeyboard();
    void centre();

    QPointer<QWidget> game_;
    bool waiting_ = false;
    quint64 answeredAt_ = 0; // the time of the latest input, as the window system gave it
};
