// Types on GNOME's compositor as a keyboard would, through its remote desktop service on the
// session bus (mutter offers no virtual keyboard protocol to clients).
//
//   mutterkeys [-d MS] KEY...    each KEY pressed and released in turn, MS ms apart (12 unless
//                                told); a KEY is one letter or digit, or one of the names below,
//                                or NAME+KEY to hold NAME down meanwhile (alt+tab)
//   mutterkeys --stay            types nothing and stays until stopped: a keyboard for the
//                                whole session, as a desktop has one (the seat has a keyboard
//                                only while some session does, and a window loses the
//                                keyboard whenever the seat has none)
//
// A session ends when its caller leaves the bus, so this stays until the last key is in. The
// first key of a new session never arrives: a Shift goes first.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QThread>

#include <cstdio>
#include <map>
#include <optional>

namespace {

const QString Service = QStringLiteral("org.gnome.Mutter.RemoteDesktop");

std::optional<uint> keysym(const QString& key) {
    static const std::map<QString, uint> names = {
        {QStringLiteral("escape"), 0xff1b}, {QStringLiteral("return"), 0xff0d},
        {QStringLiteral("tab"), 0xff09},    {QStringLiteral("space"), 0x20},
        {QStringLiteral("shift"), 0xffe1},  {QStringLiteral("alt"), 0xffe9},
        {QStringLiteral("ctrl"), 0xffe3},   {QStringLiteral("super"), 0xffeb},
        {QStringLiteral("f4"), 0xffc1},
    };
    if (key.size() == 1 && key.at(0).isLetterOrNumber() && key.at(0).unicode() < 0x80)
        return key.at(0).toLower().unicode();
    const auto found = names.find(key.toLower());
    return found == names.end() ? std::nullopt : std::optional(found->second);
}

class Session {
public:
    explicit Session(const QDBusConnection& bus) : bus_(bus) {
        const QDBusMessage reply = call(QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), Service,
                                        QStringLiteral("CreateSession"), {});
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            path_ = reply.arguments().constFirst().value<QDBusObjectPath>().path();
        else
            error_ = reply.errorMessage();
        if (!path_.isEmpty() && !ok(sessionCall(QStringLiteral("Start"), {})))
            path_.clear();
    }
    ~Session() {
        if (!path_.isEmpty())
            sessionCall(QStringLiteral("Stop"), {});
    }
    bool started() const { return !path_.isEmpty(); }
    QString error() const { return error_; }
    bool key(uint sym, bool down) {
        return ok(sessionCall(QStringLiteral("NotifyKeyboardKeysym"), {sym, down}));
    }

private:
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments) {
        auto message = QDBusMessage::createMethodCall(Service, path, interface, method);
        message.setArguments(arguments);
        return bus_.call(message, QDBus::Block, 5000);
    }
    QDBusMessage sessionCall(const QString& method, const QVariantList& arguments) {
        return call(path_, Service + QStringLiteral(".Session"), method, arguments);
    }
    bool ok(const QDBusMessage& reply) {
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
        error_ = reply.errorMessage();
        return false;
    }

    QDBusConnection bus_;
    QString path_;
    QString error_;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool stay = args == QStringList{QStringLiteral("--stay")};
    if (stay)
        args.clear();
    int delay = 12;
    if (args.size() >= 2 && args.constFirst() == QStringLiteral("-d")) {
        delay = args.at(1).toInt();
        args = args.mid(2);
    }
    // every key checked before any is typed
    QList<QList<uint>> chords;
    for (const QString& arg : std::as_const(args)) {
        QList<uint> chord;
        for (const QString& part : arg.split(u'+')) {
            const auto sym = keysym(part);
            if (!sym) {
                std::fprintf(stderr, "mutterkeys: no such key: %s\n", qPrintable(part));
                return 2;
            }
            chord << *sym;
        }
        chords << chord;
    }
    Session session(QDBusConnection::sessionBus());
    if (!session.started()) {
        std::fprintf(stderr, "mutterkeys: no remote desktop session: %s\n",
                     qPrintable(session.error()));
        return 1;
    }
    session.key(0xffe1, true);
    session.key(0xffe1, false);
    if (stay)
        return app.exec();
    QThread::msleep(50);
    for (const auto& chord : std::as_const(chords)) {
        for (uint sym : chord)
            if (!session.key(sym, true))
                return 1;
        for (auto sym = chord.crbegin(); sym != chord.crend(); ++sym)
            if (!session.key(*sym, false))
                return 1;
        QThread::msleep(delay);
    }
    return 0;
}
