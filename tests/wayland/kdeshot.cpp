// Takes a picture of kwin's screen through its screenshot service on the session bus, as
// Spectacle does, for a failing test to leave behind:
//
//   kdeshot FILE.png
//
// kwin writes the picture's pixels into a pipe while it answers with their layout, so the pipe
// is read on a thread of its own from before the call.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QImage>

#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: kdeshot FILE.png\n");
        return 2;
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return 1;
    QByteArray pixels;
    std::thread reader([&] {
        char buffer[65536];
        for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
            pixels.append(buffer, n);
    });
    QDBusMessage reply;
    {
        // the message holds a copy of the pipe's end, which must be gone before the end of
        // the pixels can be seen
        auto call = QDBusMessage::createMethodCall(
            QStringLiteral("org.kde.KWin"), QStringLiteral("/org/kde/KWin/ScreenShot2"),
            QStringLiteral("org.kde.KWin.ScreenShot2"), QStringLiteral("CaptureActiveScreen"));
        call << QVariantMap{} << QVariant::fromValue(QDBusUnixFileDescriptor(ends[1]));
        close(ends[1]);
        reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
    }
    reader.join();
    close(ends[0]);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        std::fprintf(stderr, "kdeshot: %s\n", qPrintable(reply.errorMessage()));
        return 1;
    }
    const auto layout = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
    const QImage image(reinterpret_cast<const uchar*>(pixels.constData()),
                       layout.value(QStringLiteral("width")).toInt(),
                       layout.value(QStringLiteral("height")).toInt(),
                       layout.value(QStringLiteral("stride")).toInt(),
                       QImage::Format(layout.value(QStringLiteral("format")).toInt()));
    if (image.isNull() || qsizetype(image.sizeInBytes()) > pixels.size()) {
        std::fprintf(stderr, "kdeshot: no picture came (%lld bytes)\n", qlonglong(pixels.size()));
        return 1;
    }
    return image.save(app.arguments().at(1)) ? 0 : 1;
}
