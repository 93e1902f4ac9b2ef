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

QMessageBox::StandardButton Desktop::ask(QWidget* game, QMessageBox::Icon icon,
                                         const QString& title, const QString& text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) {
    auto* box = new GameBox(icon, title, text, buttons, game);
    if (defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(defaultButton);
    const int answer = box->ask();
    // Presses the player typed right after the answer may still be on their way to the box,
    // and they reach the game only through a box that still exists.
    QTimer::singleShot(1000, box, &QObject::deleteLater);
    return QMessageBox::StandardButton(answer);
}
