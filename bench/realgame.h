#pragma once

// The game as the program sets it up (its frames, look and icon), in a real window that has
// the keyboard, for the benchmarks that measure it from inside. Its chasers are stopped: a
// capture would end the measurement.
#include "Unit2.h"
#include "desktop.h"
#include "look.h"

#include <QApplication>
#include <QTest>

class RealGame {
    // the members are made in this order, each step where the program takes it
    struct Frames {
        Frames() { Desktop::prepare(); }
    } frames_;
    QApplication app_;
    struct Look {
        Look() { useGameLook(); }
    } look_;
    ClockRandom random_;

public:
    TForm2 form{random_};

    RealGame(int& argc, char** argv) : app_(argc, argv) {
        QApplication::setWindowIcon(form.windowIcon());
        form.show();
        form.activateWindow();
        ready_ = QTest::qWaitForWindowExposed(&form) && QTest::qWaitForWindowActive(&form);
        form.Timer2->stop();
        form.Timer3->stop();
    }
    bool ready() const { return ready_; }

private:
    bool ready_ = false;
};
