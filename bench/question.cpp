// The game's own cost of a question: CPU time of the whole process (its X event thread too)
// per question asked, shown, answered Yes and closed, in a real window. The chasers and the
// mouth are stopped, so nothing else runs meanwhile. Prints milliseconds per question.
// With --standard, the questions are the toolkit's standard question box instead, asked as
// bench/baseline asks it (in the game's style): what the game's own box is held against.
//   question [--standard] [COUNT]
#include "dialogs.h"
#include "realgame.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace {

double cpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Clicks Yes on the open question once it is on the screen and has the keyboard.
class Answerer final : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose || event->type() == QEvent::WindowActivate)
            QTimer::singleShot(0, this, [] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box && box->windowHandle() && box->windowHandle()->isExposed() &&
                    box->isActiveWindow() && box->isVisible())
                    box->button(QMessageBox::Yes)->click();
            });
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    RealGame game(argc, argv);
    if (!game.ready())
        return 1;
    TForm2& form = game.form;
    form.Timer1->stop(); // the mouth too: nothing but the questions runs

    // answers Yes as soon as the question is on the screen and has the keyboard (with a click:
    // the standard box would take y as an animated click, which every later y puts off); it
    // looks when a window is shown or activated, not on a clock whose wakeups would outweigh
    // the box
    Answerer answer;
    qApp->installEventFilter(&answer);

    MessageBoxes boxes(&form);
    const QString text = QStringLiteral(u"Dostali tě, ještě jednou?");
    const QStringList arguments = QCoreApplication::arguments();
    const bool standard = arguments.contains(QStringLiteral("--standard"));
    const auto ask = [&] {
        if (!standard) {
            // (the game's loop runs on meanwhile, as the standard box's own loop does for it)
            QEventLoop untilAnswered;
            boxes.MessageDlg(text.toStdString(), [&](ModalResult) { untilAnswered.quit(); });
            untilAnswered.exec();
            return;
        }
        QMessageBox::question(&form, QStringLiteral("Confirm"), text);
        form.activateWindow();
    };
    ask(); // the first one loads what every later one shares
    QTest::qWait(300);
    const int count = arguments.size() > 1 ? arguments.last().toInt() : 0;
    const double start = cpuMilliseconds();
    for (int i = 0; i < (count > 0 ? count : 40); ++i) {
        ask();
        QTest::qWait(50); // the window repaints where the box was
    }
    std::printf("%.2f\n", (cpuMilliseconds() - start) / (count > 0 ? count : 40));
    return 0;
}
