#pragma once

#include <QHash>
#include <QProxyStyle>

// Fusion, with its standard icons remembered. Every end-of-game box asks for its question
// icon anew, and without an icon theme Qt searches the theme folders on disk each time
// before it falls back to its own picture: a few milliseconds of file lookups per capture.
class GameStyle final : public QProxyStyle {
public:
    GameStyle();
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable QHash<int, QIcon> icons_;
};
