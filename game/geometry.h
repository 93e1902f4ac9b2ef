#pragma once

#include <cstdint>
#include <string>

// Playfield geometry: signed 32-bit pixels, origin at the top-left of the client area.
struct TPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Right and Bottom lie just outside the rectangle.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

// A point on Right or Bottom is outside.
constexpr bool PtInRect(const TRect& r, TPoint p) {
    return r.Left <= p.x && p.x < r.Right && r.Top <= p.y && p.y < r.Bottom;
}

// Stores the intersection in dst and tells whether it is non-empty; rectangles that only
// share an edge do not intersect, and dst is then cleared.
bool IntersectRect(TRect& dst, const TRect& a, const TRect& b);

// One piece of the game as the rules see it: where it is, how big, whether it is shown.
// Left + Width and Top + Height always fit in 32 bits (the rules keep positions so).
struct Piece {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool Visible = true;
    std::string Caption; // UTF-8

    TRect BoundsRect() const { return {Left, Top, Left + Width, Top + Height}; }
    TPoint Centre() const { return {Left + Width / 2, Top + Height / 2}; }
};
