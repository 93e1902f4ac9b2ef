/*
 * Takes the inner edge on every side; a result of zero or negative size means no overlap.
 */
#include "geometry.h"

#include <algorithm>

bool IntersectRect(TRect& dst, const TRect& a, const TRect& b) {
    dst = {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
           std::min(a.Bottom, b.Bottom)};
    if (dst.Left < dst.Right && dst.Top < dst.Bottom)
        return true;
    dst = {};
    return false;
}
