#include "look.h"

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

QIcon appIcon() {
    return QIcon(QPixmap(zrout_icon_xpm));
}
