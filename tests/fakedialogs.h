#pragma once

#include "dialogs.h"
#include "fakes.h"

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

// The window's boxes answered by a fake host, each before its call returns, as a box that
// blocks of itself would answer.
class FakeDialogs final : public Dialogs, public FakeHost {
public:
    void ShowMessage(const std::string& text, Closed closed) override { closed(open(text, false)); }
    void MessageDlg(const std::string& text, Closed closed) override { closed(open(text, true)); }
};

// A running timer's tick now, as its interval's end would give it.
inline void tick(QTimer* timer) {
    if (!timer->isActive())
        return;
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}
