"""A way through the dots, as the rules have the player eat them: keys that take his 25 pixels,
in 5-pixel steps, over the centre of every dot given, nearest first. Shared by the tests that
walk a real window to its win."""

# the dots' places and sizes, RadioButton1 to 6, as the form has them
DOTS = [(56, 128, 25), (240, 48, 25), (144, 80, 25), (80, 200, 17), (368, 96, 17),
        (240, 232, 17)]


def _over(centre, at):
    # the place on the player's 5-pixel grid from at, nearest at, whose 25 pixels hold centre
    highest = at + (centre - at) // 5 * 5
    lowest = highest
    while lowest - 5 > centre - 25:
        lowest -= 5
    return min(max(at, lowest), highest)


def route(left, top, dots):
    """The keys from the player's place (left, top) through each dot of dots, (left, top, size)
    each."""
    centres = [(x + size // 2, y + size // 2) for x, y, size in dots]
    keys = []
    while centres:
        centres.sort(key=lambda c: abs(c[0] - left) + abs(c[1] - top))
        cx, cy = centres.pop(0)
        to_left, to_top = _over(cx, left), _over(cy, top)
        keys += ["d" if to_left > left else "a"] * (abs(to_left - left) // 5)
        keys += ["s" if to_top > top else "w"] * (abs(to_top - top) // 5)
        left, top = to_left, to_top
    return keys
