#include "Unit2.h"
#include "commandline.h"
#include "desktop.h"
#include "look.h"
#include "record.h"
#include "translations.h"
#include "utf8locale.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

// Without a usable display Qt gives up inside QApplication's constructor with a handful of
// lines and an abort. Hold its messages back until the constructor has returned, and on that
// fatal one say in one line what is wrong and leave with status 1.
QStringList heldBack;
bool starting = true;

void startupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        // with Qt's first word on it, in the same line: which display, and what went wrong
        const QString why = heldBack.isEmpty() ? QString() : heldBack.constFirst().simplified();
        std::fprintf(stderr,
                     "zrout: cannot open a window: no usable display (is DISPLAY set?)%s%s\n",
                     why.isEmpty() ? "" : ": ", qPrintable(why));
        std::_Exit(1);
    }
    if (starting)
        heldBack << message;
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("zrout"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZROUT_VERSION));
    answerInformationalOptions(argc, argv);

    Desktop::prepare();
    useUtf8WithoutALocale();
    QtMessageHandler previous = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    starting = false;
    for (const QString& message : std::as_const(heldBack))
        qWarning("%s", qPrintable(message));

    useGameLook();
    QGuiApplication::setDesktopFileName(QStringLiteral(ZROUT_APP_ID));
    installQtTranslations(app);

    // (ZROUT_SEED=N replays the same games: the trace gives the seed)
    const std::optional<std::uint64_t> seed = seedFromEnvironment();
    ClockRandom random = ClockRandom::forPlay(
        seed, [](std::uint64_t reading) { qCDebug(lcPlay, "%s", record::clock(reading).c_str()); });
    TForm2 Form2(random, nullptr, seed);
    // the boxes carry the window's icon too: the same pictures, not a second set of them
    QApplication::setWindowIcon(Form2.windowIcon());
    Desktop::settleIn();
    Form2.show();
    Form2.activateWindow();
    const int status = app.exec();
    // (a test that sees the window go and the process stay can tell where it stays)
    qCDebug(lcPlay, "game: over, leaving with status %d", status);
    // On Wayland the game leaves at once (docs/design.md, "Wayland and Qt 6.4").
    if (Desktop::onWayland()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
