// Writes the application icon as PNG files for the desktop's icon theme: the 32 x 32 picture as
// it is, and the same picture enlarged pixel for pixel.
//   iconexport OUT32.png OUT256.png
#include <QImage>

#include "icon.xpm"

int main(int argc, char* argv[]) {
    if (argc != 3)
        return 2;
    const QImage icon(zrout_icon_xpm);
    const bool ok =
        icon.save(argv[1]) &&
        icon.scaled(256, 256, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(argv[2]);
    return ok ? 0 : 1;
}
