#pragma once

#include "seams.h"

#include <windows.h>

// A window timer (SetTimer) as the rules see a timer: its ticks come as WM_TIMER with its id.
class WindowTimer final : public Timer {
public:
    WindowTimer(UINT_PTR id, UINT interval) : id_(id), interval_(interval) {}
    void attach(HWND window) { window_ = window; }
    UINT_PTR id() const { return id_; }

    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override {
        if (enabled == enabled_)
            return; // setting a running timer again would cut its interval short
        enabled_ = enabled;
        if (enabled)
            SetTimer(window_, id_, interval_, nullptr);
        else
            KillTimer(window_, id_);
    }

private:
    HWND window_ = nullptr;
    UINT_PTR id_;
    UINT interval_;
    bool enabled_ = false;
};
