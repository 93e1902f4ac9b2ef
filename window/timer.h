#pragma once

#include "seams.h"

#include <QTimer>

// A QTimer as the rules see a timer.
class TimerSwitch final : public Timer {
public:
    explicit TimerSwitch(QTimer& timer) : timer_(timer) {}
    bool Enabled() const override { return timer_.isActive(); }
    void SetEnabled(bool enabled) override {
        if (enabled == timer_.isActive())
            return; // restarting a running QTimer would cut its interval short
        if (enabled)
            timer_.start();
        else
            timer_.stop();
    }

private:
    QTimer& timer_;
};
