#!/usr/bin/env python3
"""Writes the program icon: korvane.svg (scalable) and the 32 x 32 and 16 x 16
XPM pictures of the same design.

The design is a core-type transformer on a blue tile: a grey core with one
window, the primary coil (many thin turns) on the left leg and the secondary
coil (few thick turns) on the right leg. Shapes are axis-aligned rectangles on
a 32-unit grid with even coordinates, so the 16-pixel picture is an exact
halving; only the coil bands are drawn per size.
"""
from pathlib import Path

PALETTE = {  # XPM key: colour
    " ": "None",
    "b": "#2B5797",  # tile
    "d": "#1D3F6E",  # tile edge
    "g": "#B8BEC6",  # core
    "k": "#7C848E",  # core shadow
    "c": "#E08A2E",  # copper
    "r": "#9C5318",  # copper band
}

# (key, x0, y0, x1, y1) on the 32 grid, painted in order.
SHAPES = [
    ("g", 4, 4, 28, 28),      # core
    ("k", 4, 26, 28, 28),     # core's lower edge
    ("b", 10, 10, 22, 22),    # core window
    ("c", 2, 10, 12, 22),     # primary coil
    ("c", 20, 10, 30, 22),    # secondary coil
]

# Coil bands per picture size: (x0, x1, rows) in that size's pixels.
BANDS = {
    32: [(2, 12, [11, 14, 17, 20]), (20, 30, [13, 18])],
    16: [(1, 6, [6, 9]), (10, 15, [])],
}

TILE_RADIUS = 6


def tile_pixel(x, y, size):
    """Key of the tile at a pixel: transparent outside the rounded corners."""
    corner = 2 if size == 32 else 1
    last = size - 1
    dx = min(x, last - x)
    dy = min(y, last - y)
    if dx + dy < corner:
        return " "
    edge = x in (0, last) or y in (0, last) or dx + dy == corner
    return "d" if edge else "b"


def raster(size):
    scale = size // 32 if size >= 32 else None
    grid = [[tile_pixel(x, y, size) for x in range(size)] for y in range(size)]
    for key, x0, y0, x1, y1 in SHAPES:
        if scale:
            x0, y0, x1, y1 = (v * scale for v in (x0, y0, x1, y1))
        else:
            x0, y0, x1, y1 = (v // 2 for v in (x0, y0, x1, y1))
        for y in range(y0, y1):
            for x in range(x0, x1):
                grid[y][x] = key
    for x0, x1, rows in BANDS[size]:
        for y in rows:
            for x in range(x0, x1):
                grid[y][x] = "r"
    return ["".join(row) for row in grid]


def xpm(name, size):
    rows = raster(size)
    used = [k for k in PALETTE if any(k in row for row in rows)]
    lines = [f"/* XPM */", f"static const char *{name}[] = {{",
             f'"{size} {size} {len(used)} 1",']
    lines += [f'"{k} c {PALETTE[k]}",' for k in used]
    lines += [f'"{row}",' for row in rows[:-1]] + [f'"{rows[-1]}"', "};", ""]
    return "\n".join(lines)


def svg():
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">',
        f'  <rect x="0.5" y="0.5" width="31" height="31" rx="{TILE_RADIUS}" '
        f'fill="{PALETTE["b"]}" stroke="{PALETTE["d"]}" stroke-width="1"/>',
    ]
    for key, x0, y0, x1, y1 in SHAPES:
        parts.append(f'  <rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" '
                     f'fill="{PALETTE[key]}"/>')
    for x0, x1, rows in BANDS[32]:
        for y in rows:
            parts.append(f'  <rect x="{x0}" y="{y}" width="{x1 - x0}" height="1" '
                         f'fill="{PALETTE["r"]}"/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    here = Path(__file__).resolve().parent
    (here / "korvane.svg").write_text(svg())
    (here / "korvane-32.xpm").write_text(xpm("korvane_32", 32))
    (here / "korvane-16.xpm").write_text(xpm("korvane_16", 16))


if __name__ == "__main__":
    main()
