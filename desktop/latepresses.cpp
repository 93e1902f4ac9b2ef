#include "latepresses.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <utility>

LatePresses::LatePresses(QWidget* box, QWidget* game) : QObject(box), game_(game) {
    // The window gets every key for the box before any of its widgets does.
    if (QWindow* window = box->windowHandle())
        window->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &LatePresses::handOver);
}

int& LatePresses::asked() {
    static int count = 0;
    return count;
}

bool LatePresses::gameIsActive() const {
    return game_ && game_->window()->windowHandle() &&
           QGuiApplication::focusWindow() == game_->window()->windowHandle();
}

bool LatePresses::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
        !event->spontaneous() || static_cast<QWindow*>(watched)->isVisible())
        return QObject::eventFilter(watched, event);
    kept_.emplace_back(static_cast<QKeyEvent*>(event->clone()));
    handOver();
    return true;
}

void LatePresses::handOver() {
    if (kept_.empty() || !gameIsActive())
        return;
    // Each press may end the game's round and ask, and answering may close this box: nothing
    // of this object is touched after a press has been given.
    const auto keys = std::exchange(kept_, {});
    const QPointer<QWidget> game = game_;
    const int askedBefore = asked();
    for (const auto& key : keys) {
        QWidget* window = game ? game->window() : nullptr;
        if (!window || asked() != askedBefore ||
            QGuiApplication::focusWindow() != window->windowHandle())
            return;
        // Sent, not typed, a press goes through the shortcuts first, as a typed one does.
        QWidget* receiver = window->focusWidget() ? window->focusWidget() : window;
        QCoreApplication::sendEvent(receiver, key.get());
    }
}
