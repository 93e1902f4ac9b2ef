#include "desktop.h"
#include "gamebox.h"
#include "playtrace.h"
#include "xdevices.h"
#include "xframes.h"
#include "xkeyboard.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

void Desktop::prepare() {
    sendFramesThroughTheConnection();
}

void Desktop::settleIn() {
    watchTheKeyboard();
    leaveNewDevicesToTheHierarchy();
    traceWhatTheWindowSystemHands();
}

bool Desktop::onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

namespace {

// The box answered last, kept a moment for the presses typed right behind its answer. A question
// asked meanwhile takes those presses (latepresses.h): the box goes then, and answered boxes do
// not pile up behind a game that asks again and again (each one that stays is blocked and
// unblocked by every box opened after it).
QPointer<GameBox>& lingering() {
    static QPointer<GameBox> box;
    return box;
}

} // namespace

void Desktop::ask(QWidget* game, QMessageBox::Icon icon, const QString& title, const QString& text,
                  QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                  std::function<void(QMessageBox::StandardButton)> answered) {
    if (GameBox* last = lingering())
        last->deleteLater();
    auto* box = new GameBox(icon, title, text, buttons, game);
    if (defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(defaultButton);
    box->ask([box, answered = std::move(answered)](int answer) {
        // Presses the player typed right after the answer may still be on their way to the box,
        // and they reach the game only through a box that still exists.
        lingering() = box;
        QTimer::singleShot(1000, box, &QObject::deleteLater);
        answered(QMessageBox::StandardButton(answer));
    });
}
