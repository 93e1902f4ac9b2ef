// In-process input latency: from a key press handed to Qt, as the window system hands it, to
// the start of the moved player's next paint. Prints the median and the 99th percentile.
#include "realgame.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

class PaintWatch : public QObject {
public:
    bool painted = false;
    QElapsedTimer* clock = nullptr;
    qint64 at = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !painted) {
            painted = true;
            at = clock->nsecsElapsed();
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    RealGame game(argc, argv);
    if (!game.ready())
        return 1;
    TForm2& form = game.form;

    QElapsedTimer clock;
    clock.start();
    PaintWatch watch;
    watch.clock = &clock;
    form.zrout->installEventFilter(&watch);

    const int presses = argc > 1 ? std::atoi(argv[1]) : 1000;
    std::vector<double> micros;
    for (int i = 0; i < presses; ++i) {
        QTest::qWait(5); // a fast typist, not a flood
        const bool right = (i / 10) % 2 == 0;
        watch.painted = false;
        const qint64 sent = clock.nsecsElapsed();
        QTest::simulateEvent(form.windowHandle(), true, right ? Qt::Key_D : Qt::Key_A, {},
                             right ? "d" : "a", false);
        while (!watch.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        micros.push_back(double(watch.at - sent) / 1000.0);
        QTest::simulateEvent(form.windowHandle(), false, right ? Qt::Key_D : Qt::Key_A, {},
                             right ? "d" : "a", false);
    }
    std::sort(micros.begin(), micros.end());
    std::printf("%.1f %.1f\n", micros[micros.size() / 2], micros[micros.size() * 99 / 100]);
    return 0;
}
