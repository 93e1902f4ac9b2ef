/*
 * Drops one kind of X input event before Qt handles it. The extension's opcode is the server's to
 * assign, so it is asked for at run time and kept in the filter, which returns true to stop an
 * event.
 */
#include "xdevices.h"
#include "x11.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

namespace {

// The X input extension's "device changed" event (XI 2.0), as far as it is read here
constexpr quint16 deviceChanged = 1;
constexpr quint8 becauseTheDeviceChanged = 2; // (1: another device now drives the master)
constexpr std::size_t reasonAt = 20;          // bytes into the event

class DeviceChangeFilter final : public QAbstractNativeEventFilter {
public:
    explicit DeviceChangeFilter(quint8 xinputOpcode) : opcode_(xinputOpcode) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        return type == "xcb_generic_event_t" &&
               isNewsOfAChangedDevice(static_cast<const xcb_generic_event_t*>(message), opcode_);
    }

private:
    quint8 opcode_;
};

} // namespace

bool isNewsOfAChangedDevice(const xcb_generic_event_t* event, quint8 xinputOpcode) {
    // The top bit only marks an event sent by a client, so it is masked off before comparing.
    if ((event->response_type & ~0x80) != XCB_GE_GENERIC)
        return false;
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    // Event numbers are unique only within an extension, and the reason's offset holds only for
    // this event, so it is read last.
    return generic->extension == xinputOpcode && generic->event_type == deviceChanged &&
           reinterpret_cast<const quint8*>(event)[reasonAt] == becauseTheDeviceChanged;
}

void leaveNewDevicesToTheHierarchy() {
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    if (const quint8 opcode = extensionOpcode(connection, "XInputExtension")) {
        // Static because Qt keeps only a pointer to the filter and does not own it.
        static DeviceChangeFilter filter(opcode);
        QCoreApplication::instance()->installNativeEventFilter(&filter);
    }
}
