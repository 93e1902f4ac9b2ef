#pragma once

#include "page.h"
#include "seams.h"

// One of the form's timers, an interval of the page's.
class PageTimer final : public Timer {
public:
    PageTimer(int number, int interval) : number_(number), interval_(interval) {}

    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override {
        if (enabled == enabled_)
            return;
        enabled_ = enabled;
        page::timer(number_, interval_, enabled);
    }

private:
    int number_;
    int interval_;
    bool enabled_ = false;
};
