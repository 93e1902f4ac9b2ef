/*
 * Sets a variable for Qt unless it exists already, even empty.
 */
#include "xframes.h"

#include <QByteArray>
#include <QtGlobal>

void sendFramesThroughTheConnection() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}
