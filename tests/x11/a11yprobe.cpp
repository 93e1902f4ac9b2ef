// Answers as a screen reader or switch access does: finds a button of the game's by its
// accessible name on the accessibility bus and invokes its press action, with no input event
// at all.
//
//   a11yprobe press NAME PID    presses the showing button NAME of the program PID; exit
//                               status 1 when there is none (yet)
//   a11yprobe watch DESCRIPTION MS PID   the name of the showing object so described, read
//                               every 20 ms for MS ms: each reading that differs from the one
//                               before, a line each (the mouth of the player's button)
//   a11yprobe tree PID          what a screen reader finds of the program PID: each showing
//                               object, a line each, as "role|name|description|x,y,w,h|focused"
//                               (its place on the screen); status 1 when it is not on the bus
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>
#include <optional>

namespace {

const QString Accessible = QStringLiteral("org.a11y.atspi.Accessible");
constexpr int Focused = 12; // AT-SPI's state numbers
constexpr int Showing = 25;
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

QString property(const QDBusConnection& bus, const Node& node, const QString& which) {
    const QDBusMessage reply = call(bus, node, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {Accessible, which});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
}

QString name(const QDBusConnection& bus, const Node& node) {
    return property(bus, node, QStringLiteral("Name"));
}

bool state(const QDBusConnection& bus, const Node& node, int which) {
    const QDBusMessage reply = call(bus, node, Accessible, QStringLiteral("GetState"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    QList<uint> words;
    reply.arguments().constFirst().value<QDBusArgument>() >> words;
    return words.size() > which / 32 && (words[which / 32] & (1u << (which % 32)));
}

bool showing(const QDBusConnection& bus, const Node& node) {
    return state(bus, node, Showing);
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

// The first showing object below node whose property (Name, Description) is wanted.
std::optional<Node> findShowing(const QDBusConnection& bus, const Node& node, const QString& which,
                                const QString& wanted, int depth = 0) {
    if (depth > 0 && property(bus, node, which) == wanted && showing(bus, node))
        return node;
    if (depth == MaxDepth)
        return std::nullopt;
    for (const Node& child : children(bus, node))
        if (auto found = findShowing(bus, child, which, wanted, depth + 1))
            return found;
    return std::nullopt;
}

QString roleName(const QDBusConnection& bus, const Node& node) {
    const QDBusMessage reply = call(bus, node, Accessible, QStringLiteral("GetRoleName"));
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
               ? reply.arguments().constFirst().toString()
               : QString();
}

// Where an object is on the screen: "x,y,width,height".
QString place(const QDBusConnection& bus, const Node& node) {
    const QDBusMessage reply = call(bus, node, QStringLiteral("org.a11y.atspi.Component"),
                                    QStringLiteral("GetExtents"), {0u});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    int x = 0, y = 0, width = 0, height = 0;
    const auto extents = reply.arguments().constFirst().value<QDBusArgument>();
    extents.beginStructure();
    extents >> x >> y >> width >> height;
    extents.endStructure();
    return QStringLiteral("%1,%2,%3,%4").arg(x).arg(y).arg(width).arg(height);
}

void tree(const QDBusConnection& bus, const Node& node, int depth = 0) {
    if (depth > 0) {
        if (!showing(bus, node))
            return;
        const QString line =
            QStringList{roleName(bus, node), name(bus, node),
                        property(bus, node, QStringLiteral("Description")), place(bus, node),
                        state(bus, node, Focused) ? QStringLiteral("focused") : QString()}
                .join(u'|');
        std::printf("%s\n", line.toUtf8().constData());
    }
    if (depth == MaxDepth)
        return;
    for (const Node& child : children(bus, node))
        tree(bus, child, depth + 1);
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

// (one object found once, then only its name asked: a walk of the whole tree at each reading
// would take longer than the mouth shows one caption, in a sanitized build)
int watch(const QDBusConnection& bus, const Node& root, const QString& description, int ms) {
    const auto object = findShowing(bus, root, QStringLiteral("Description"), description);
    if (!object)
        return 1;
    QElapsedTimer clock;
    clock.start();
    QString last;
    do {
        const QString now = name(bus, *object);
        if (now != last)
            std::printf("%s\n", now.toUtf8().constData());
        last = now;
        QThread::msleep(20);
    } while (clock.elapsed() < ms);
    return 0;
}

// Presses the button named, prints the tree or watches a name: the program's status.
int probe(const QDBusConnection& bus, const QStringList& args) {
    const auto game = connectionOf(bus, args.constLast().toUInt());
    if (!game)
        return 1;
    const Node root{*game, QStringLiteral("/org/a11y/atspi/accessible/root")};
    if (args[1] == QLatin1String("tree")) {
        tree(bus, root);
        return 0;
    }
    if (args[1] == QLatin1String("watch"))
        return watch(bus, root, args[2], args[3].toInt());
    const auto button = findShowing(bus, root, QStringLiteral("Name"), args[2]);
    if (!button)
        return 1;
    const QString actions = QStringLiteral("org.a11y.atspi.Action");
    const QDBusMessage reply = call(bus, *button, actions, QStringLiteral("DoAction"), {0});
    if (reply.type() != QDBusMessage::ReplyMessage) {
        std::fprintf(stderr, "a11yprobe: %s\n", qPrintable(reply.errorMessage()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool known = (args.size() == 3 && args[1] == QLatin1String("tree")) ||
                       (args.size() == 4 && args[1] == QLatin1String("press")) ||
                       (args.size() == 5 && args[1] == QLatin1String("watch"));
    if (!known) {
        std::fprintf(stderr,
                     "usage: a11yprobe press NAME PID | tree PID | watch DESCRIPTION MS PID\n");
        return 2;
    }
    QDBusInterface a11y(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                        QStringLiteral("org.a11y.Bus"), QDBusConnection::sessionBus());
    const QDBusReply<QString> address = a11y.call(QStringLiteral("GetAddress"));
    if (!address.isValid()) {
        std::fprintf(stderr, "a11yprobe: no accessibility bus\n");
        return 2;
    }
    const QDBusConnection bus = QDBusConnection::connectToBus(address.value(), "a11y");
    const int status = probe(bus, args);
    // (out before a sanitized build's leak check at the exit, which ends the program at once)
    std::fflush(stdout);
    return status;
}
