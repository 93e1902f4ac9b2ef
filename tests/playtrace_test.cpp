#include "Unit2.h"
#include "fakedialogs.h"
#include "playtrace.h"

#include <QLoggingCategory>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// what the trace said about the window system's input, in order
QStringList heard;
// Qt takes a plain function here, which cannot capture, so the lines go to a variable outside the
// class. Other messages are dropped, not passed on.
void keepTheTrace(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (QByteArray(context.category) == "zrout.play" &&
        (message.startsWith("key: "_L1) || message.endsWith(" asked to close"_L1)))
        heard << message;
}

} // namespace

// The trace a test reads from outside says what the window system handed the game's windows.
class PlayTraceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyPressTheWindowSystemHandsIsTraced_data();
    void everyPressTheWindowSystemHandsIsTraced();
    void aCloseRequestIsTracedBeforeTheWindowCloses();
    void aKeyTheProgramSendsItselfIsNoInput();

private:
    FakeDialogs dialogs;
    ClockRandom random{[] { return std::uint64_t(3); }};
    std::unique_ptr<TForm2> form;
    QtMessageHandler previous = nullptr;
};

void PlayTraceTest::initTestCase() {
    // Without this rule the category's debug messages could be filtered out before they reach the
    // handler.
    QLoggingCategory::setFilterRules(u"zrout.play.debug=true"_s);
    traceWhatTheWindowSystemHands();
}

void PlayTraceTest::init() {
    form = std::make_unique<TForm2>(random, &dialogs);
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Cleared once the window is active, so that each test begins with an empty list.
    heard.clear();
    previous = qInstallMessageHandler(keepTheTrace);
}

void PlayTraceTest::cleanup() {
    qInstallMessageHandler(previous);
    form.reset();
}

void PlayTraceTest::everyPressTheWindowSystemHandsIsTraced_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Marks the press as one made by the keyboard's auto-repeat.
    QTest::addColumn<bool>("repeated");
    QTest::addColumn<QString>("traced");
    QTest::newRow("a letter") << int(Qt::Key_D) << Qt::KeyboardModifiers() << false
                              << u"key: D to Form2"_s;
    QTest::newRow("a held letter")
        << int(Qt::Key_A) << Qt::KeyboardModifiers() << true << u"key: A (repeated) to Form2"_s;
    QTest::newRow("a chord the compositor may keep")
        << int(Qt::Key_F4) << Qt::KeyboardModifiers(Qt::AltModifier) << false
        << u"key: Alt+F4 to Form2"_s;
}

void PlayTraceTest::everyPressTheWindowSystemHandsIsTraced() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, repeated);
    QFETCH(QString, traced);
    // Given a QWindow, simulateEvent sends the key in through Qt's window system interface, not
    // straight to a widget.
    QTest::simulateEvent(form->windowHandle(), true, key, modifiers, QString(), repeated);
    // The release must add no line: the expected list holds the press alone.
    QTest::simulateEvent(form->windowHandle(), false, key, modifiers, QString(), repeated);
    QCOMPARE(heard, QStringList{traced});
}

void PlayTraceTest::aCloseRequestIsTracedBeforeTheWindowCloses() {
    // as a window manager's close button or Alt+F4 asks for it
    form->windowHandle()->close();
    // Tracing the request does not swallow it; the window still closes.
    QVERIFY(!form->isVisible());
    QCOMPARE(heard, QStringList{u"window: Form2 asked to close"_s});
}

// What the program hands on itself (a press that reached a box as it closed, given to the game)
// was traced where the window system handed it: it is not traced again.
void PlayTraceTest::aKeyTheProgramSendsItselfIsNoInput() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, u"d"_s);
    QApplication::sendEvent(form->windowHandle(), &press);
    QVERIFY(heard.isEmpty());
    QTest::simulateEvent(form->windowHandle(), true, Qt::Key_D, {}, u"d"_s, false);
    QCOMPARE(heard, QStringList{u"key: D to Form2"_s});
}

QTEST_MAIN(PlayTraceTest)
#include "playtrace_test.moc"
