#include "style.h"

GameStyle::GameStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

QIcon GameStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                              const QWidget* widget) const {
    // an option may ask for a particular state or size: only the plain request is the same
    // every time
    if (option)
        return QProxyStyle::standardIcon(which, option, widget);
    auto found = icons_.constFind(which);
    if (found == icons_.constEnd())
        found = icons_.insert(which, QProxyStyle::standardIcon(which, option, widget));
    return *found;
}
