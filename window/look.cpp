#include "look.h"
#include "style.h"

#include <QApplication>
#include <QPixmap>

#include "icon.xpm"

namespace {

QFont face(const QString& designed, int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({designed, QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

QFont tahoma(int pixelSize, bool bold) {
    return face(QStringLiteral("Tahoma"), pixelSize, bold);
}

QFont arial(int pixelSize) {
    return face(QStringLiteral("Arial"), pixelSize, false);
}

QFont fontOf(const form::Font& font) {
    return face(QString::fromUtf8(font.face.data(), qsizetype(font.face.size())), font.pixels,
                font.bold);
}

// The 32 x 32 picture, and the same enlarged pixel for pixel for screens that scale up to
// twice. No larger: every window, each end-of-game box too, hands all the sizes to the X
// server, and the 256 px one alone made a box cost half a megabyte. Launchers take the
// larger picture from the icon theme.
QIcon appIcon() {
    const QPixmap picture(zrout_icon_xpm);
    QIcon icon(picture);
    for (int size : {48, 64})
        icon.addPixmap(picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return icon;
}

void useGameLook() {
    QApplication::setStyle(new GameStyle);
    QApplication::setFont(tahoma(11));
}
