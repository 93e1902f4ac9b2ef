#include "xdevices.h"

#include <QTest>

#include <array>

// Which of the X server's events about input devices the game keeps from Qt.
class XDevicesTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheNewsOfAChangedDeviceIsKeptFromQt_data();
    void onlyTheNewsOfAChangedDeviceIsKeptFromQt();
};

namespace {
constexpr quint8 xinput = 131; // the extension's major opcode on this imagined server
}

void XDevicesTest::onlyTheNewsOfAChangedDeviceIsKeptFromQt_data() {
    QTest::addColumn<int>("responseType");
    QTest::addColumn<int>("extension");
    QTest::addColumn<int>("eventType");
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("keptFromQt");
    const auto row = [](const char* name, int responseType, int extension, int eventType,
                        int reason, bool kept) {
        QTest::newRow(name) << responseType << extension << eventType << reason << kept;
    };
    row("a device changed", XCB_GE_GENERIC, xinput, 1, 2, true);
    row("another device now drives a master", XCB_GE_GENERIC, xinput, 1, 1, false);
    row("the hierarchy of devices changed", XCB_GE_GENERIC, xinput, 11, 2, false);
    row("a key pressed", XCB_GE_GENERIC, xinput, 2, 2, false);
    row("another extension's event", XCB_GE_GENERIC, xinput + 1, 1, 2, false);
    row("a core event with the same bytes", XCB_FOCUS_IN, xinput, 1, 2, false);
}

void XDevicesTest::onlyTheNewsOfAChangedDeviceIsKeptFromQt() {
    QFETCH(int, responseType);
    QFETCH(int, extension);
    QFETCH(int, eventType);
    QFETCH(int, reason);
    QFETCH(bool, keptFromQt);
    // the event as it comes from the server (XI 2 "device changed": the reason at byte 20),
    // for device 14, which is its own source
    alignas(xcb_ge_generic_event_t) std::array<quint8, 64> bytes{};
    auto* event = reinterpret_cast<xcb_ge_generic_event_t*>(bytes.data());
    event->response_type = quint8(responseType);
    event->extension = quint8(extension);
    event->length = 2;
    event->event_type = quint16(eventType);
    bytes[10] = bytes[18] = 14;
    bytes[20] = quint8(reason);

    QCOMPARE(isNewsOfAChangedDevice(reinterpret_cast<const xcb_generic_event_t*>(event), xinput),
             keptFromQt);
}

QTEST_GUILESS_MAIN(XDevicesTest)
#include "xdevices_test.moc"
