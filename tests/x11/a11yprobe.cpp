// Answers as a screen reader or switch access does: finds a button of the game's by its
// accessible name on the accessibility bus and invokes its press action, with no input event
// at all.
//
//   a11yprobe press NAME PID    presses the showing button NAME of the program PID; exit
//                               status 1 when there is none (yet)
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

#include <cstdio>
#include <optional>

namespace {

const QString Accessible = QStringLiteral("org.a11y.atspi.Accessible");
// A bit position in the state words, counted from 0: 1u << 25 is 0x2000000, so the bit lies in the
// first 32-bit word.
constexpr int Showing = 25; // AT-SPI's state numbers
// Bounds the recursion of findShowing, so that even a tree that leads back into itself comes to an
// end.
constexpr int MaxDepth = 12;

// An object on the bus is addressed by both parts together: the connection that owns it and its
// path there. The same path can exist on several connections.
struct Node {
    QString service;
    QString path;
};

// Waits at most 2000 ms for the answer. A failure or timeout comes back as an error message rather
// than a reply, which is why callers look at the type before they read the arguments.
QDBusMessage call(const QDBusConnection& bus, const Node& node, const QString& interface,
                  const QString& method, const QVariantList& arguments = {}) {
    auto message = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, 2000);
}

QString name(const QDBusConnection& bus, const Node& node) {
    const QDBusMessage reply = call(bus, node, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {Accessible, QStringLiteral("Name")});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // Properties.Get wraps its result in a D-Bus variant, so there are two layers to take off
    // before the string.
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
}

bool showing(const QDBusConnection& bus, const Node& node) {
    const QDBusMessage reply = call(bus, node, Accessible, QStringLiteral("GetState"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    QList<uint> words;
    reply.arguments().constFirst().value<QDBusArgument>() >> words;
    return !words.isEmpty() && (words.constFirst() & (1u << Showing));
}

// GetChildren answers with an array of (service, path) structures, which must be read in that
// order. A failed call gives an empty list, so the search treats that node as a leaf.
QList<Node> children(const QDBusConnection& bus, const Node& node) {
    const QDBusMessage reply = call(bus, node, Accessible, QStringLiteral("GetChildren"));
    QList<Node> found;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return found;
    const auto list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString service;
        QDBusObjectPath path;
        list.beginStructure();
        list >> service >> path;
        list.endStructure();
        found.append({service, path.path()});
    }
    list.endArray();
    return found;
}

// Searches depth first, a node before its children, and stops at the first match. The name is
// compared first, so that the state costs a further call only for nodes that bear the wanted name.
std::optional<Node> findShowing(const QDBusConnection& bus, const Node& node, const QString& wanted,
                                int depth = 0) {
    // Depth 0 is the root the search starts from; it is never a match itself, even if it bears the
    // wanted name.
    if (depth > 0 && name(bus, node) == wanted && showing(bus, node))
        return node;
    // Nodes at depth 12 are still tested above, but their children are not asked for.
    if (depth == MaxDepth)
        return std::nullopt;
    for (const Node& child : children(bus, node))
        if (auto found = findShowing(bus, child, wanted, depth + 1))
            return found;
    return std::nullopt;
}

// The game's connection to the accessibility bus, found by its process id.
std::optional<QString> connectionOf(const QDBusConnection& bus, uint pid) {
    QDBusInterface daemon(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/"),
                          QStringLiteral("org.freedesktop.DBus"), bus);
    const QDBusReply<QStringList> names = daemon.call(QStringLiteral("ListNames"));
    for (const QString& service : names.value()) {
        // Unique connection names begin with a colon; the well-known names are further names for
        // those same connections, so asking about them would gain nothing.
        if (!service.startsWith(u':'))
            continue;
        const QDBusReply<uint> owner =
            daemon.call(QStringLiteral("GetConnectionUnixProcessID"), service);
        // A connection may close after it was listed; the query then fails and the loop goes on to
        // the next.
        if (owner.isValid() && owner.value() == pid)
            return service;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || args[1] != QLatin1String("press")) {
        std::fprintf(stderr, "usage: a11yprobe press NAME PID\n");
        return 2;
    }
    // The accessibility bus is separate from the session bus, which serves here only to ask for
    // its address.
    QDBusInterface a11y(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                        QStringLiteral("org.a11y.Bus"), QDBusConnection::sessionBus());
    const QDBusReply<QString> address = a11y.call(QStringLiteral("GetAddress"));
    if (!address.isValid()) {
        std::fprintf(stderr, "a11yprobe: no accessibility bus\n");
        return 2;
    }
    const QDBusConnection bus = QDBusConnection::connectToBus(address.value(), "a11y");
    const auto game = connectionOf(bus, args[3].toUInt());
    if (!game)
        return 1;
    const auto button =
        findShowing(bus, {*game, QStringLiteral("/org/a11y/atspi/accessible/root")}, args[2]);
    if (!button)
        return 1;
    const QString actions = QStringLiteral("org.a11y.atspi.Action");
    // Actions are chosen by index, and 0 is the button's first.
    const QDBusMessage reply = call(bus, *button, actions, QStringLiteral("DoAction"), {0});
    if (reply.type() != QDBusMessage::ReplyMessage) {
        std::fprintf(stderr, "a11yprobe: %s\n", qPrintable(reply.errorMessage()));
        return 1;
    }
    return 0;
}
