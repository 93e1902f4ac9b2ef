/*
 * Climbs from the widget's window to the root's child that holds it, then compares that child's
 * rectangle with those of the siblings stacked above it. Every step is a question to the X server
 * that waits for its answer, and windows may go between two of them, so replies are tested before
 * use.
 */
#include "inview.h"
#include "x11.h"

#include <QRect>
#include <QWidget>

#include <cstdlib>
#include <memory>

namespace {

// xcb allocates a reply with malloc and leaves freeing it to the caller; a null one, from a failed
// request, is held without harm.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> reply(T* r) {
    return Reply<T>(r, &std::free);
}

// Where a child of the root window is, border included.
QRect placeOf(xcb_connection_t* c, xcb_window_t window) {
    const auto geometry = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    // A sibling that has gone meanwhile gets an empty rectangle, which intersects nothing.
    if (!geometry)
        return {};
    const int border = geometry->border_width;
    // X gives the border's outer corner as the position, so only the size grows: 100 wide with a
    // border of 2 takes 104.
    return {geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border};
}

bool showsOnScreen(xcb_connection_t* c, xcb_window_t window) {
    const auto attributes =
        reply(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    // An input-only window draws nothing, so it hides nothing.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
           attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
}

} // namespace

bool inFullView(const QWidget* widget) {
    xcb_connection_t* c = x11Connection();
    const QWidget* window = widget->window();
    if (!c || isXWayland(c) || !window->isVisible() || window->isMinimized())
        return false;
    // The game's frame is the root's child that holds it (the game itself without a window
    // manager); the root's children come bottom to top.
    xcb_window_t top = xcb_window_t(window->winId());
    xcb_window_t root = XCB_NONE;
    for (;;) {
        const auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr));
        if (!tree)
            return false;
        root = tree->root;
        if (tree->parent == root)
            break;
        top = tree->parent;
    }
    if (!showsOnScreen(c, top))
        return false;
    const QRect game = placeOf(c, top);
    const auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    int i = 0;
    while (i < count && children[i] != top)
        ++i;
    for (++i; i < count; ++i)
        if (showsOnScreen(c, children[i]) && placeOf(c, children[i]).intersects(game))
            return false;
    return true;
}
