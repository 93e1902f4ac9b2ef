#pragma once

// The game window's one door to the desktop manners: how the game behaves among the other
// windows of a desktop. Everything else in this folder is behind it.
#include <QLoggingCategory>
#include <QMessageBox>

#include <functional>

// The trace of play (category zrout.play, off unless QT_LOGGING_RULES asks), for the tests that
// drive the real program from outside: every move with the player's place after it, every new
// game with the player's place in it, every question with how it was shown and its answer, when
// the window gains and loses the keyboard, and what the window system hands the game.
Q_DECLARE_LOGGING_CATEGORY(lcPlay)

namespace Desktop {

// Before the application object is made: how the window's frames reach the X server.
void prepare();

// Once the game window is made, before it shows: the keyboard kept in step with the X server
// from then on, and, while the trace of play is on, what the window system hands the game
// traced as well.
void settleIn();

// Whether the game runs as a Wayland client: the compositor alone then decides which window has
// the keyboard.
bool onWayland();

// Asks a question of the player over the game window, in a box that behaves as a player
// expects on any desktop (see gamebox.h), and returns at once: `answered` gets the button that
// answered it (Escape or a closed box: the escape button, or NoButton; a game gone before the box
// showed: Cancel). The box is kept a moment after the answer, for the presses typed right
// behind it.
void ask(QWidget* game, QMessageBox::Icon icon, const QString& title, const QString& text,
         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
         std::function<void(QMessageBox::StandardButton)> answered);

} // namespace Desktop
