// Looks at the X screen as a user would: saves a picture of it, or tells where the player's
// blue mouth is on it or on a picture of a screen, so the real-window tests can see the game
// from outside the program.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

namespace {

QImage screen(const QRect& area) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage();
}

// Pure-ish blue: the player's caption colour, and nothing else in the window is that blue.
bool playerBlue(QRgb c) {
    return qBlue(c) > 150 && qRed(c) < 90 && qGreen(c) < 90;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "shot")
        return screen(QGuiApplication::primaryScreen()->geometry()).save(args[2]) ? 0 : 1;
    if (args.size() == 7 && args[1] == "shot")
        return screen({args[3].toInt(), args[4].toInt(), args[5].toInt(), args[6].toInt()})
                       .save(args[2])
                   ? 0
                   : 1;
    // centre of the blue pixels within the given area of the screen, or of a picture of it
    // (as a Wayland compositor hands one out), or nothing when there are none
    const bool fromFile = args.size() == 7 && args[1] == "blue-in";
    if ((args.size() == 6 && args[1] == "blue") || fromFile) {
        const int at = fromFile ? 3 : 2;
        const QRect area(args[at].toInt(), args[at + 1].toInt(), args[at + 2].toInt(),
                         args[at + 3].toInt());
        const QImage image = fromFile ? QImage(args[2]).copy(area) : screen(area);
        long sx = 0, sy = 0, n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (playerBlue(image.pixel(x, y))) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        if (n == 0)
            return 1;
        std::printf("%ld %ld\n", area.x() + sx / n, area.y() + sy / n);
        return 0;
    }
    std::fprintf(stderr,
                 "usage: screenprobe shot FILE [X Y W H] | blue X Y W H | blue-in FILE X Y W H\n");
    return 2;
}
