#include "desktop.h"
#include "gamebox.h"
#include "playtrace.h"
#include "xdevices.h"
#include "xframes.h"
#include "xkeyboard.h"

#include <QGuiApplication>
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

void Desktop::ask(QWidget* game, QMessageBox::Icon icon, const QString& title, const QString& text,
                  QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                  std::function<void(QMessageBox::StandardButton)> answered) {
    auto* box = new GameBox(icon, title, text, buttons, game);
    if (defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(defaultButton);
    box->ask([box, answered = std::move(answered)](int answer) {
        // Presses the player typed right after the answer may still be on their way to the box,
        // and they reach the game only through a box that still exists.
        QTimer::singleShot(1000, box, &QObject::deleteLater);
        answered(QMessageBox::StandardButton(answer));
    });
}
