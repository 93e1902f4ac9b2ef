#include "playtrace.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLoggingCategory>
#include <QWindow>

Q_LOGGING_CATEGORY(lcPlay, "zrout.play", QtInfoMsg)

namespace {

// The window system hands its input to a window (QWindow), which passes it on to a widget:
// watched at the window, each press is seen even where a widget or a box open over the window
// then refuses it. A press first goes to the window as a shortcut override, and only as a key
// press when no shortcut takes it (the game's letters are shortcuts): it is traced once.
class WindowSystemTrace final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !event->spontaneous())
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const Press press{key->timestamp(), key->keyCombination()};
            if (press == last_)
                break;
            last_ = press;
            qCDebug(lcPlay, "key: %s%s to %s",
                    qPrintable(QKeySequence(key->keyCombination()).toString()),
                    key->isAutoRepeat() ? " (repeated)" : "", qPrintable(window->title()));
            break;
        }
        case QEvent::Close:
            qCDebug(lcPlay, "window: %s asked to close", qPrintable(window->title()));
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct Press {
        quint64 time = 0;
        QKeyCombination key;
        bool operator==(const Press&) const = default;
    } last_;
};

} // namespace

void traceWhatTheWindowSystemHands() {
    // an application-wide filter costs every event something: only while tracing
    if (lcPlay().isDebugEnabled())
        qApp->installEventFilter(new WindowSystemTrace(qApp));
}
