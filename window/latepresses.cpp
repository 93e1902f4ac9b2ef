#include "latepresses.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

LatePresses::LatePresses(QWidget* box, QWidget* game) : QObject(box), game_(game) {
    // The window gets every key for the box before any of its widgets does.
    if (QWindow* window = box->windowHandle())
        window->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &LatePresses::handOver);
}

int& LatePresses::questionsAsked() {
    static int asked = 0;
    return asked;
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
    const int asked = questionsAsked();
    for (const auto& key : keys) {
        QWidget* window = game ? game->window() : nullptr;
        if (!window || questionsAsked() != asked ||
            QGuiApplication::focusWindow() != window->windowHandle())
            return;
        // Sent, not typed, a press goes through the shortcuts first, as a typed one does.
        QWidget* receiver = window->focusWidget() ? window->focusWidget() : window;
        QCoreApplication::sendEvent(receiver, key.get());
    }
}
