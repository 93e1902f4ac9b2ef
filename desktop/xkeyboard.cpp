#include "xkeyboard.h"
#include "desktop.h"
#include "x11.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace {

// A visible top-level window of ours with that X id.
QWindow* ourWindow(xcb_window_t id) {
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && window->handle() && window->winId() == id)
            return window;
    return nullptr;
}

class KeyboardWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit KeyboardWatch(xcb_connection_t* connection) : QObject(qApp), connection_(connection) {
        static const char name[] = "_ZROUT_CLOCK";
        auto* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr);
        clock_ = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        qApp->installNativeEventFilter(this);
    }
    ~KeyboardWatch() override {
        // (deleted with the application, which no longer counts as one by then)
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    void settle() {
        // (a window that went before its time came back frees the watch after a second)
        if (clock_ == XCB_NONE || (handingTo_ != XCB_NONE && !handing_.hasExpired(1000)))
            return;
        // A box open over the game takes the keyboard that reaches the game: Qt hands it on
        // itself only for a box modal to the whole application, and the game's box is modal to
        // the game alone. A box not yet on the screen is given it by Qt as it maps: nothing has
        // been missed yet (a look that came between the two handed it on in Qt's stead, away
        // from the game and back).
        QWidget* modal = QApplication::activeModalWidget();
        const QWindow* box = modal ? modal->windowHandle() : nullptr;
        if (box && !box->isExposed())
            return;
        auto* reply =
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
        QWindow* holder = reply ? ourWindow(reply->focus) : nullptr;
        std::free(reply);
        if (!holder || holder == box || (QGuiApplication::focusWindow() == holder && !box)) {
            attempts_ = 0;
            return;
        }
        // Qt may refuse a window for reasons of its own; then it is left as it is.
        if (++attempts_ > 3)
            return;
        const QWindow* target = box ? box : holder;
        handingTo_ = xcb_window_t(target->winId());
        handing_.start();
        qCDebug(lcPlay, "keyboard: handed to %s again, which Qt had missed",
                qPrintable(target->title()));
        // An empty change of a property of the window's gives the server's "now" in an event
        // that moves Qt's clock on too; the keyboard then moves with that very time.
        xcb_change_property(connection_, XCB_PROP_MODE_APPEND, handingTo_, clock_, XCB_ATOM_STRING,
                            8, 0, nullptr);
        xcb_flush(connection_);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & ~0x80) {
        case XCB_FOCUS_IN:
            // once Qt has surely handled it
            if (ourWindow(reinterpret_cast<const xcb_focus_in_event_t*>(event)->event))
                QTimer::singleShot(50, this, &KeyboardWatch::settle);
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (change->atom != clock_ || change->window != handingTo_)
                break;
            // away and back, or the server would see no change to tell Qt about
            xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_NONE, XCB_NONE, change->time);
            xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, handingTo_, change->time);
            xcb_flush(connection_);
            handingTo_ = XCB_NONE;
            break;
        }
        default:
            break;
        }
        return false; // Qt sees them all too
    }

private:
    xcb_connection_t* connection_;
    xcb_atom_t clock_ = XCB_NONE;
    xcb_window_t handingTo_ = XCB_NONE; // waiting for the server's time to hand it the keyboard
    QElapsedTimer handing_;
    int attempts_ = 0; // in a row, without Qt coming to agree
};

} // namespace

KeyboardHandover::KeyboardHandover(const QWidget* to, quint64 time) : connection_(x11Connection()) {
    if (!connection_)
        return;
    xcb_grab_server(connection_);
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, xcb_window_t(to->window()->winId()),
                        xcb_timestamp_t(time));
}

KeyboardHandover::~KeyboardHandover() {
    if (!connection_)
        return;
    xcb_ungrab_server(connection_);
    xcb_flush(connection_);
}

namespace {

KeyboardWatch* keyboardWatch() {
    static KeyboardWatch* watch = nullptr;
    if (!watch)
        if (xcb_connection_t* connection = x11Connection())
            watch = new KeyboardWatch(connection);
    return watch;
}

} // namespace

void watchTheKeyboard() {
    keyboardWatch();
}

void settleTheKeyboard() {
    if (KeyboardWatch* watch = keyboardWatch())
        watch->settle();
}
