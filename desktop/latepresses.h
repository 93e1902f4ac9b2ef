#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QWidget;

// Keys typed right behind an answer, before the program has read it, still reach the answered
// box: the window system counted it focused when they were typed. By the time Qt delivers them
// the box is hidden and Qt counts no window active, so the game's shortcuts miss them and they
// are lost. Installed on an answered box, this keeps them and gives them to the game, in the
// order typed, as soon as it is the active window (at once if it already is).
// A question opened meanwhile (a press caught the player) takes the rest, as it would take the
// presses typed at it: they are dropped.
class LatePresses final : public QObject {
public:
    LatePresses(QWidget* box, QWidget* game);

    // Every question counts itself asked: one asked while the keys are handed over stops it.
    static void questionAsked() { ++asked(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static int& asked();
    void handOver();
    bool gameIsActive() const;

    QPointer<QWidget> game_;
    std::vector<std::unique_ptr<QKeyEvent>> kept_;
};
