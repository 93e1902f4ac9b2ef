#include "commandline.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstring>

namespace {

// The first argument that asks for help or the version, if any.
char* informationalOption(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "--help", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0)
                return argv[i];
    }
    return nullptr;
}

} // namespace

void answerInformationalOptions(int argc, char* argv[]) {
    char* option = informationalOption(argc, argv);
    if (!option)
        return;
    // Qt lists its own options (--help-all) only for a GUI application, which on the offscreen
    // platform needs no display; Qt's options given beside the question, such as a platform,
    // are not needed to answer it. process() prints the answer and exits with 0.
    // What Qt has to say about that platform's set-up is no part of the answer.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    int questionArgc = 2;
    char* question[] = {argv[0], option, nullptr};
    QGuiApplication app(questionArgc, question);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A small arcade game: steer the player with a, d, w and s and eat the six "
                       "dots before the chasers catch you.\n"
                       "Qt's own options, such as -platform and -style, are accepted too."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);
}
