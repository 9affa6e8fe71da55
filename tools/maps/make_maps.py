#!/usr/bin/env python3
"""Writes the eight scenery map data files (assets/Data/KelvoraMap*.dat) from the compact
descriptions in designs.py: the layers, ground, bot paths and bodies with every closing
line, the strokes' points and the arena every map shares (side walls, a ceiling and a catch
floor below the fall limit).

    python3 tools/maps/make_maps.py           # write the files
    python3 tools/maps/make_maps.py --check   # fail when a committed file is not current

The pictures the files name are drawn by tools/art/draw_maps.py from the same designs.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from designs import CATCH_DEPTH, MAPS  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Data")

# Geometry and body type numbers of the map data format.
BOX, CIRCLE, POLYGON, DROP_EDGES, SOLID_EDGES, ONE_WAY_EDGES = 0, 1, 2, 3, 4, 5
DECORATION, DYNAMIC_SHAPE, DYNAMIC_CIRCLE, DYNAMIC_BOX = 1, 2, 3, 4
BREAKABLE_BOX, BOMB, JOINT_PIN, JOINT_HINGE = 8, 9, 10, 12
RAIN, SNOW, FALLING_LEAF, CLOUD, SUN, GRASS = 16, 17, 18, 19, 20, 21
PEN_STROKE, PEN_BODY, PEN_CHAIN, TILE_X, TILE = 22, 23, 24, 30, 32

WALL = 10         # thickness of the side walls, the ceiling and the catch floor
CEILING_GAP = 35  # the ceiling's underside above the map's top edge (ships enter at +10)
# FILTER of the bodies fighters meet (crates, barrels, bombs, chains, planks): their fixtures
# take the category fighters collide with; with 0 fighters would pass through them.
MEETS_FIGHTERS = 1


def num(v):
    s = f"{float(v):.4f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# Pictures every map may use; the others are in the map's own folder.
PROPS = {"crate", "crate_weak", "barrel", "bomb", "link", "pumpkin", "keg", "pot", "log", "coffin", "pivot",
         "sun", "moon", "cloud", "tuft", "snow", "rain", "leaf"}


def picture(theme, name):
    folder = "props" if name in PROPS or name.startswith("plat_") else theme
    return f"game_images/map/{folder}/{name}"


class Writer:
    def __init__(self):
        self.lines = []

    def line(self, *fields):
        self.lines.append(",".join(f if isinstance(f, str) else num(f) for f in fields))

    def leaf(self, keyword, *fields):
        self.line(keyword, *fields)
        self.line(keyword)

    def geometry(self, kind, w=0, h=0, cx=0, cy=0, angle=0, vertices=()):
        self.line("geometry", kind, w, h, cx, cy, angle)
        for x, y in vertices:
            self.leaf("vertex", x, y)
        self.line("geometry")

    def path(self, vertices, links=()):
        self.line("aipath")
        for x, y in vertices:
            self.leaf("vertex", x, y)
        for link in links:
            self.leaf("link", *link)
        self.line("aipath")

    def body(self, kind, image, w, h, x, y, ox=0, oy=0, angle=0, tag=0, joint=0, effect=0, filt=0,
             geometries=(), points=()):
        if points:
            # a stroke's draw size is its points' extent, so the game keeps them as given
            xs, ys = [p[0] for p in points], [p[1] for p in points]
            w, h = max(xs) - min(xs), max(ys) - min(ys)
        self.line("body", kind, image, w, h, x, y, ox, oy, angle, tag, joint, effect, filt)
        for g in geometries:
            self.geometry(**g)
        for px, py in points:
            self.leaf("point", px, py)
        self.line("body")


# ---- physics layer bodies ------------------------------------------------------------------
# Each writer gets the writer, the theme and the item's fields after its kind; positions
# of things that stand are given at the ground they stand on.

def crate(w, theme, x, ground, size):
    w.body(DYNAMIC_BOX, picture(theme, "crate"), size, size, x, ground + size / 2, filt=MEETS_FIGHTERS)


def breakable(w, theme, x, ground, size):
    w.body(BREAKABLE_BOX, picture(theme, "crate_weak"), size, size, x, ground + size / 2, filt=MEETS_FIGHTERS)


def barrel(w, theme, x, ground, size, image="barrel"):
    w.body(DYNAMIC_CIRCLE, picture(theme, image), size, size, x, ground + size / 2, filt=MEETS_FIGHTERS)


def bomb(w, theme, x, ground, size, image="bomb"):
    w.body(BOMB, picture(theme, image), size, size, x, ground + size / 2, filt=MEETS_FIGHTERS)


def inward(points, end, d=0.3):
    """A point d into the stroke from its first (end 0) or last (end -1) point: inside the
    link there, where a pin finds it."""
    (ax, ay), (bx, by) = (points[0], points[1]) if end == 0 else (points[-1], points[-2])
    length = ((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5
    return ax + (bx - ax) * d / length, ay + (by - ay) * d / length


def chain(w, theme, x, y, points, pinned):
    # A chain hangs from a pin at its first point; the links show as the dotted stroke.
    w.body(PEN_CHAIN, picture(theme, "link"), 1, 1, x, y, points=points, filt=MEETS_FIGHTERS)
    if pinned:
        px, py = inward(points, 0)
        w.body(JOINT_PIN, picture(theme, "link"), 1, 1, x + px, y + py)


def bridge(w, theme, x, y, length):
    # A rope bridge over a gap, pinned at both ends; its links break when torn apart.
    n = max(2, int(length / 3))
    points = [(length * i / n, -0.8 * (1 - (2 * i / n - 1) ** 2)) for i in range(n + 1)]
    w.body(PEN_CHAIN, picture(theme, "link"), 1, 1, x, y, points=points, filt=MEETS_FIGHTERS)
    for end in (0, -1):
        px, py = inward(points, end)
        w.body(JOINT_PIN, picture(theme, "link"), 1, 1, x + px, y + py)


def pen(w, theme, x, y, points):
    w.body(PEN_STROKE, picture(theme, "link"), 1, 1, x, y, points=points)


def log(w, theme, x, ground, length):
    # A fallen log: a box body of the log picture lying on the ground.
    w.body(DYNAMIC_BOX, picture(theme, "log"), length, 2.4, x, ground + 1.2, filt=MEETS_FIGHTERS)


def seesaw(w, theme, x, y, length):
    # A plank on a hinge: a stroke body turning about a pin at its middle.
    w.body(PEN_BODY, picture(theme, "link"), 1, 1, x - length / 2, y, points=[(0, 0), (length / 2, 0), (length, 0)],
           filt=MEETS_FIGHTERS)
    w.body(JOINT_PIN, picture(theme, "link"), 1, 1, x, y)
    w.body(DECORATION, picture(theme, "pivot"), 3, 5, x, y - 2.5)


def coffin(w, theme, x, ground, size):
    w.body(DYNAMIC_BOX, picture(theme, "coffin"), size * 0.5, size, x, ground + size / 2, filt=MEETS_FIGHTERS)


BODY_WRITERS = {
    "crate": crate, "breakable": breakable, "barrel": barrel, "bomb": bomb, "chain": chain, "bridge": bridge,
    "pen": pen, "log": log, "seesaw": seesaw, "coffin": coffin,
    "pumpkin": lambda w, t, x, g, s: bomb(w, t, x, g, s, "pumpkin"),
    "keg": lambda w, t, x, g, s: bomb(w, t, x, g, s, "keg"),
    "pot": lambda w, t, x, g, s: barrel(w, t, x, g, s, "pot"),
}


# ---- scenery items -------------------------------------------------------------------------

def scenery_item(w, theme, map_width, item):
    kind, image = item[0], picture(theme, item[1])
    if kind == "strip":
        top, bottom = item[2], item[3]
        # wider than the map: the widest view sees no end wherever the camera stands
        w.body(TILE_X, image, map_width * 1.25, top - bottom, 0, (top + bottom) / 2)
        return
    x, y, bw, bh = item[2:6]
    angle = item[6] if len(item) > 6 else 0
    if kind in ("sky", "deco"):
        w.body(DECORATION, image, bw, bh, x, y, angle=angle)
    elif kind == "sun":
        w.body(SUN, image, bw, bh, x, y, effect=1)
    elif kind == "cloud":
        w.body(CLOUD, image, bw, bh, x, y, effect=1)
    elif kind == "grass":
        # anchored at its foot, so it sways about the ground
        w.body(GRASS, image, bw, bh, x, y + bh / 2, 0, -0.5, effect=1)
    elif kind == "snow":
        w.body(SNOW, image, bw, bh, x, y, effect=1)
    elif kind == "rain":
        w.body(RAIN, image, bw, bh, x, y, angle=angle, effect=1)
    elif kind == "leaves":
        w.body(FALLING_LEAF, image, bw, bh, x, y, effect=1)
    else:
        raise ValueError(f"unknown scenery item {kind}")


# ---- one map ----------------------------------------------------------------------------------

def ground_under(design, x):
    """The height of the ground surface at x (the highest surface there), for bodies that stand."""
    best = None
    for line in design["ground"]:
        for (x0, y0), (x1, y1) in zip(line, line[1:]):
            if x0 <= x <= x1:
                y = y0 + (y1 - y0) * (x - x0) / (x1 - x0) if x1 > x0 else max(y0, y1)
                best = y if best is None else max(best, y)
    for x0, x1, y, _, _ in design["platforms"]:
        if x0 <= x <= x1 and best is not None and abs(y - best) < 0.01:
            best = y
    if best is None:
        raise ValueError(f"{design['file']}: no ground at x = {x}")
    return best


FIGHTER = 8.1     # a standing fighter's height
WALK_OFF = 2      # the link kind: walk on past the edge
STEP_OUT = 4      # how far past the edge the bot walks


def height_at(line, x):
    """The surface's height at x, or None where it does not reach."""
    for (x0, y0), (x1, y1) in zip(line, line[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0) if x1 > x0 else max(y0, y1)
    return None


def walk_off_links(design, surfaces):
    """Links from each one-way platform down to every lower surface under it: the bot walks
    to the platform's end over that surface and on past the edge. The links the bots would
    work out themselves there (drop through) cannot be taken from a one-way platform; a
    link in the file stands in for them."""
    links = {}
    first = len(design["ground"])
    for k, (x0, x1, y, kind, _) in enumerate(design["platforms"]):
        if kind != "oneway":
            continue
        source = first + k
        for t, line in enumerate(surfaces):
            if t == source:
                continue
            xs = [p[0] for p in line]
            if max(xs) <= x0 or min(xs) >= x1:
                continue
            below = [height_at(line, x) for x in (x0 - 2, x1 + 2)]
            mid = height_at(line, max(x0, min(xs)) / 2 + min(x1, max(xs)) / 2)
            if mid is None or mid >= y - 1:
                continue
            # leave by the end past which the lower surface goes on, the right one if both
            if below[1] is not None and below[1] < y - 1:
                end, step, land = x1, STEP_OUT, below[1]
            elif below[0] is not None and below[0] < y - 1:
                end, step, land = x0, -STEP_OUT, below[0]
            else:
                continue
            point = (end - math.copysign(1, step), y + FIGHTER / 2)
            links.setdefault(t, []).append((source, point[0], point[1], 1, WALK_OFF, step, land - y, 0, 0, 0))
    return links


def arena(w, design):
    width, height = design["size"]
    sy = design["start"][1]
    half_w, half_h = width / 2, height / 2
    floor_top = sy - CATCH_DEPTH
    top = half_h + CEILING_GAP
    # side walls from the catch floor to the ceiling, the ceiling and the catch floor
    span = top - floor_top + 2 * WALL
    mid = (top + floor_top) / 2
    w.geometry(BOX, WALL, span, -half_w - WALL / 2, mid)
    w.geometry(BOX, WALL, span, half_w + WALL / 2, mid)
    w.geometry(BOX, width + 2 * WALL, WALL, 0, top + WALL / 2)
    w.geometry(BOX, width + 2 * WALL, WALL, 0, floor_top - WALL / 2)


def physics_layer(w, design):
    theme = design["theme"]
    width, height = design["size"]
    w.line("layer", width, height, 1)
    for line in design["ground"]:
        w.geometry(SOLID_EDGES, vertices=line)
    for x0, x1, y0, y1, _ in design["blocks"]:
        w.geometry(BOX, x1 - x0, y1 - y0, (x0 + x1) / 2, (y0 + y1) / 2)
    for x0, x1, y, kind, _ in design["platforms"]:
        w.geometry(DROP_EDGES if kind == "drop" else ONE_WAY_EDGES, vertices=[(x0, y), (x1, y)])
    arena(w, design)
    # every walkable surface is a bot path; the bots work out the links between them, but
    # for the ways down from a one-way platform, which one cannot drop through
    surfaces = [list(line) for line in design["ground"]] + [[(x0, y), (x1, y)] for x0, x1, y, _, _ in design["platforms"]]
    links = walk_off_links(design, surfaces)
    for i, line in enumerate(surfaces):
        w.path(line, links.get(i, []))
    for item in design["bodies"]:
        BODY_WRITERS[item[0]](w, theme, *item[1:])
    w.line("layer")


def ground_layer(w, design):
    """The ground picture and the platforms' planks, in a layer of the physics layer's size
    drawn right after it: over the faded backdrop the scene lays on the physics layer, so the
    ground the fighters stand on stays crisp."""
    theme = design["theme"]
    width, height = design["size"]
    w.line("layer", width, height, 0)
    lo, hi = ground_picture_box(design)
    w.body(DECORATION, picture(theme, "ground"), hi[0] - lo[0], hi[1] - lo[1], (lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2)
    for x0, x1, y, _, look in design["platforms"]:
        w.body(TILE_X, picture(theme, "plat_" + look), x1 - x0, PLANK, (x0 + x1) / 2, y - PLANK / 2 + PLANK_TOP)
    w.line("layer")


PLANK = 3          # a platform's plank picture: its height
PLANK_TOP = 0.35   # how far its top rises above the walking line (grass, a rim)


def ground_picture_box(design):
    """The ground picture's corners: the whole map wide, from above the highest surface down
    past the lowest view's edge."""
    from designs import GROUND_DEPTH
    width, _ = design["size"]
    ys = [y for line in design["ground"] for _, y in line]
    ys += [y1 for _, _, _, y1, _ in design["blocks"]]
    return (-width / 2, min(ys) - GROUND_DEPTH), (width / 2, max(ys) + 2)


def scenery_layer(w, design, parallax, items):
    width, height = design["size"]
    w.line("layer", width * parallax, height * parallax, 0)
    for item in items:
        scenery_item(w, design["theme"], width, item)
    w.line("layer")


def write_map(design):
    w = Writer()
    w.line("# written by tools/maps/make_maps.py from tools/maps/designs.py: change the design and run it")
    for parallax, items in design["scenery"]:
        scenery_layer(w, design, parallax, items)
    physics_layer(w, design)
    ground_layer(w, design)
    for parallax, items in design.get("front", []):
        scenery_layer(w, design, parallax, items)
    return "\n".join(w.lines) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    os.makedirs(OUT, exist_ok=True)
    for design in MAPS.values():
        path = os.path.join(OUT, design["file"])
        text = write_map(design)
        if check:
            try:
                with open(path) as f:
                    current = f.read() == text
            except OSError:
                current = False
            if not current:
                stale.append(path)
        else:
            with open(path, "w") as f:
                f.write(text)
    if stale:
        for path in stale:
            print(f"{os.path.relpath(path, ROOT)} is not what tools/maps/make_maps.py writes: run it and commit the file")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
