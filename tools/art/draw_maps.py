"""The eight scenery maps' pictures and their map cards, drawn from the map designs
(tools/maps/designs.py), so that the ground picture follows the ground the fighters stand
on and each card shows its map's own sky, far scenery, ground and platforms.

- sky (bleed): flat bands; far, mid (tile): repeating silhouettes, stretched by the map
  between a top and a bottom height; ground (bleed): the map's ground, the map's width wide,
  from above its highest surface to far below the lowest view; plat_<look> (tile): a
  platform's plank, repeated along it; props: crates, barrels, bombs and weather shared by
  the maps; the other pictures are each map's scenery.
- Behind the fighters every sky and far layer keeps a mid tone (relative luminance 0.1 to
  0.3 once the scene's faded backdrop lies over it), so a black fighter and a white one
  both stand out at 3 : 1 or more; BAND_OK checks each colour as it is drawn.

Writes the SVGs and prints the manifest lines (assets/images.txt holds them).
"""
import math
import os
import random
import sys

from svg import *

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "maps"))
from designs import GROUND_DEPTH, MAPS  # noqa: E402

MANIFEST = []


def entry(name, w, h, flags=""):
    MANIFEST.append(f"{name:<38} {name + '.svg':<42} {w}x{h}" + (f"   {flags}" if flags else ""))


def put(name, w, h, body, flags="", view=None):
    if "tile" not in flags and "bleed" not in flags and not view:
        body = scaled(0.95, body, w / 2, h / 2)  # keeps the transparent margin of assets/STYLE.md
    write(name, w, h, body, view)
    entry(name, w, h, flags)


# ---- colour checks -----------------------------------------------------------------------

def rgb(c):
    return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))


def lum(c):
    def lin(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(v) for v in rgb(c))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def veiled(c, k=0.35):
    """The colour under the scene's faded backdrop (night at 35 %)."""
    n = rgb(NIGHT)
    return "#" + "".join(f"{round(a * (1 - k) + b * k):02x}" for a, b in zip(rgb(c), n))


def band_ok(c, where, low=0.125, high=0.27):
    """The colour, lightened or darkened in steps (its hue kept) until it reads between low
    and high under the faded backdrop: with some room inside 0.1 to 0.3."""
    for _ in range(100):
        L = lum(veiled(c))
        if L < low:
            c = "#" + "".join(f"{min(255, round(v * 1.03 + 1)):02x}" for v in rgb(c))
        elif L > high:
            c = shade(c, 0.97)
        else:
            return c
    raise ValueError(f"{where}: no mid tone found")


def shade(c, k):
    return "#" + "".join(f"{max(0, min(255, round(v * k))):02x}" for v in rgb(c))


# ---- the themes --------------------------------------------------------------------------
# sky bands top to bottom, far and mid silhouette colours, ground top, ground fill, pit
THEMES = {
    "grass": dict(sky=["#4f86c6", "#6a9bd0", "#86acd6"], far="#6f9f86", mid="#4f8f58", top=GREEN, fill="#8a5a34",
                  pit="#3a2a1e", stars=False),
    "gate": dict(sky=["#4a4f8c", "#7a6a9e", "#b08aa0"], far="#6b6688", mid="#5a5470", top="#9aa0a8", fill="#6b5a4e",
                 pit="#24324a", stars=True),
    "cave": dict(sky=["#5a4c78", "#6d5a8c", "#7d6a96"], far="#7a6892", mid="#6a5a80", top="#8a7aa2", fill="#4b3f5e",
                 pit="#1a1426", stars=False),
    "forest": dict(sky=["#5a8aa8", "#76a2b0", "#8fb4aa"], far="#5f8f76", mid="#4a7a5c", top="#3c7a3a", fill="#6b4e2e",
                   pit="#2a2018", stars=False),
    "ghost": dict(sky=["#4a4a86", "#5e5a94", "#7a6aa0"], far="#6a6092", mid="#574e7a", top="#6e7a7e", fill="#3e3648",
                  pit="#16121f", stars=True),
    "pirate": dict(sky=["#4f86c6", "#6b9ed2", "#8ab0d8"], far="#5f8aa8", mid="#3868a8", top="#b07a48", fill="#7a4e2c",
                   pit="#22449c", stars=False),
    "desert": dict(sky=["#c07a4a", "#c8905a", "#cfa070"], far="#b88a5e", mid="#a87a50", top="#e8c078", fill="#c89a5a",
                   pit="#5a3a22", stars=False),
    "city": dict(sky=["#4a3f7a", "#7a4f86", "#a8647e"], far="#6a5a8a", mid="#5a4a78", top="#8c99ad", fill="#4a4e66",
                 pit="#141826", stars=True),
}

OUT = INK
OLW = 4


def ol(w=OLW):
    return f'stroke="{INK}" stroke-width="{fmt(w)}" stroke-linejoin="round" stroke-linecap="round"'


GLINT = 'stroke="#ffffff" stroke-opacity="0.6" stroke-linecap="round" fill="none"'


# ---- skies ---------------------------------------------------------------------------------

def sky_body(t, w, h, seed):
    bands = t["sky"]
    out = ""
    for i, c in enumerate(bands):
        c = band_ok(c, "sky band")
        y = h * i / len(bands)
        out += f'<rect x="0" y="{fmt(y)}" width="{w}" height="{fmt(h - y)}" fill="{c}"/>'
    if t["stars"]:
        rnd = random.Random(seed)
        for _ in range(50):
            out += (f'<circle cx="{fmt(rnd.uniform(0, w))}" cy="{fmt(rnd.uniform(0, h * 0.5))}" r="{fmt(rnd.choice((1, 1.5, 2)))}" '
                    f'fill="#ffffff" opacity="{rnd.uniform(0.4, 0.8):.2f}"/>')
    return out


def draw_sky(theme):
    put(f"game_images/map/{theme}/sky", 256, 256, sky_body(THEMES[theme], 256, 256, sum(map(ord, theme)) % 97), "bleed drawn=320")


# ---- repeating silhouettes -----------------------------------------------------------------

def wave_line(w, y0, amp, periods, seed, step=8):
    """A periodic height line across w pixels: the tile's ends meet."""
    rnd = random.Random(seed)
    terms = [(p, rnd.uniform(0, 2 * math.pi), rnd.uniform(0.4, 1)) for p in periods]
    pts_ = []
    for i in range(0, w + 1, step):
        v = sum(a * math.sin(2 * math.pi * p * i / w + ph) for p, ph, a in terms) / sum(a for _, _, a in terms)
        pts_.append((i, y0 - amp * v))
    return pts_


def silhouette(w, h, line, color, outline=False):
    # the bottom rows stay clear: the repeat would otherwise bleed them into the top edge
    d = "M0," + fmt(h - 3) + " " + " ".join(f"L{fmt(x)},{fmt(y)}" for x, y in line) + f" L{w},{fmt(h - 3)} Z"
    color = band_ok(color, "far scenery")
    return f'<path d="{d}" fill="{color}"' + (f' {ol(4)}' if outline else "") + "/>"


def skyline(w, h, top, color, seed, windows=True, widths=(30, 60), heights=(0.1, 0.6)):
    rnd = random.Random(seed)
    x, out = 0, ""
    color = band_ok(color, "skyline")
    while x < w:
        bw = min(rnd.randint(*widths), w - x)
        by = top + rnd.uniform(*heights) * (h - top)
        out += f'<rect x="{x}" y="{fmt(by)}" width="{bw}" height="{fmt(h - 3 - by)}" fill="{color}"/>'
        if windows and bw > 16:
            for wy in range(int(by) + 8, h - 8, 14):
                for wx in range(x + 6, x + bw - 8, 12):
                    if rnd.random() < 0.35:
                        out += f'<rect x="{wx}" y="{wy}" width="5" height="7" fill="#f4d67a" opacity="0.75"/>'
        x += bw
    return out


def draw_strips(theme):
    t = THEMES[theme]
    W, H = 512, 256
    if theme == "grass":
        far = silhouette(W, H, wave_line(W, 60, 40, (1, 2, 3), 1), t["far"])
        mid = silhouette(W, H, wave_line(W, 50, 30, (2, 3), 2), t["mid"], True)
    elif theme == "gate":
        line = []
        for i in range(0, W + 1, 16):  # a jagged mountain range
            line.append((i, 70 + 50 * abs(math.sin(i / W * 3 * math.pi)) * (1 if (i // 16) % 2 else 0.7)))
        far = silhouette(W, H, line, t["far"])
        mid = None
    elif theme == "cave":
        far = silhouette(W, H, wave_line(W, 90, 60, (2, 5), 3, 16), t["far"])
        roof_line = wave_line(W, 150, 70, (3, 4), 4, 16)
        roof = f'<path d="M0,3 ' + " ".join(f"L{fmt(x)},{fmt(y)}" for x, y in roof_line) + f' L{W},3 Z" fill="{t["mid"]}" {ol(5)}/>'
        put(f"game_images/map/{theme}/roof", W, H, roof, "tile")
        st = ""
        for i in range(8):
            x = i * 64 + 10
            L = 80 + (i * 37) % 90
            st += f'<path d="M{x},3 L{x + 22},{L} L{x + 44},3 Z" fill="{t["top"]}" {ol(5)}/>'
            st += f'<path d="M{x + 14},6 L{x + 20},{L * 0.6}" {GLINT} stroke-width="4"/>'
        put(f"game_images/map/{theme}/stalactites", W, H, f'<rect x="-4" y="3" width="{W + 8}" height="26" fill="{t["fill"]}" {ol(5)}/>' + st, "tile")
        mid = None
    elif theme == "forest":
        far = silhouette(W, H, wave_line(W, 70, 30, (2, 5), 5), t["far"])
        t = dict(t, mid=band_ok(t["mid"], "forest trees"))
        trees = ""
        for i in range(8):
            x = i * 64 + 32
            trees += f'<path d="M{x},{20 + (i % 3) * 12} L{x + 34},{150} L{x - 34},{150} Z" fill="{t["mid"]}" {ol(4)}/>'
        mid = trees + f'<rect x="-4" y="140" width="{W + 8}" height="{H - 143}" fill="{t["mid"]}"/>'
    elif theme == "ghost":
        far = silhouette(W, H, wave_line(W, 100, 40, (1, 3), 6), t["far"])
        mid = None
    elif theme == "pirate":
        far = silhouette(W, H, wave_line(W, 110, 30, (1, 2), 7), t["far"])
        # waves over the sea between the decks
        wv = wave_line(W, 50, 14, (8,), 8, 4)
        waves = (f'<path d="M0,{H + 4} ' + " ".join(f"L{fmt(x)},{fmt(y)}" for x, y in wv) + f' L{W},{H + 4} Z" fill="{BLUE}" {ol(5)}/>'
                 f'<path d="M0,{H + 4} ' + " ".join(f"L{fmt(x)},{fmt(y + 40)}" for x, y in wv) + f' L{W},{H + 4} Z" fill="{BLUE_DARK}"/>'
                 + "".join(f'<path d="M{x},70 Q{x + 12},62 {x + 24},70" stroke="#ffffff" stroke-width="5" opacity="0.6" fill="none"/>' for x in range(20, W, 64)))
        put(f"game_images/map/{theme}/waves", W, 128, waves.replace(f"{H + 4}", "132"), "tile")
        mid = None
    elif theme == "desert":
        far = silhouette(W, H, wave_line(W, 90, 40, (1, 2), 9), t["far"])
        mid = None
    elif theme == "city":
        far = skyline(W, H, 20, t["far"], 10, widths=(30, 50), heights=(0.05, 0.5))
        mid = skyline(W, H, 40, t["mid"], 11, widths=(40, 80), heights=(0.1, 0.6))
    put(f"game_images/map/{theme}/far", W, H, far, "tile")
    if mid:
        put(f"game_images/map/{theme}/mid", W, H, mid, "tile")


# ---- the ground ------------------------------------------------------------------------------
PX = 4  # pixels per world unit of the ground pictures


def ground_box(design):
    width, _ = design["size"]
    ys = [y for line in design["ground"] for _, y in line] + [y1 for _, _, _, y1, _ in design["blocks"]]
    return (-width / 2, min(ys) - GROUND_DEPTH), (width / 2, max(ys) + 2)


def ground_body(design, t, with_details=True):
    """The ground in world units, y flipped (the SVG's y grows down)."""
    (x0, y0), (x1, y1) = ground_box(design)
    out = ""
    lowest = min(y for line in design["ground"] for _, y in line)
    # the pits between the pieces of ground, dark below their rims
    out += f'<rect x="{fmt(x0 - 1)}" y="{fmt(-(lowest - 3))}" width="{fmt(x1 - x0 + 2)}" height="{fmt(lowest - 3 - y0 + 1)}" fill="{t["pit"]}"/>'
    rnd = random.Random(design["file"])
    for line in design["ground"]:
        top = [(x, -y) for x, y in line]
        d = f"M{fmt(top[0][0])},{fmt(-y0 + 1)} " + " ".join(f"L{fmt(x)},{fmt(y)}" for x, y in top) + f" L{fmt(top[-1][0])},{fmt(-y0 + 1)} Z"
        out += f'<path d="{d}" fill="{t["fill"]}" {ol(0.45)}/>'
        if with_details:
            # stones in the soil
            xa, xb = top[0][0], top[-1][0]
            for _ in range(int((xb - xa) / 6)):
                sx = rnd.uniform(xa + 2, xb - 2)
                sy = -min(y for x, y in line) + rnd.uniform(5, GROUND_DEPTH - 8)
                out += f'<ellipse cx="{fmt(sx)}" cy="{fmt(sy)}" rx="{fmt(rnd.uniform(0.8, 1.8))}" ry="{fmt(rnd.uniform(0.5, 1))}" fill="{shade(t["fill"], 0.75)}"/>'
        # the top band along the surface, its lower edge a darker line
        band = " ".join(f"L{fmt(x)},{fmt(y)}" for x, y in top)
        low = " ".join(f"L{fmt(x)},{fmt(y + 1.1)}" for x, y in top)
        out += f'<path d="M{fmt(top[0][0])},{fmt(top[0][1] + 1.1)} {low}" stroke="{t["top"]}" stroke-width="2.2" fill="none" stroke-linejoin="round"/>'
        out += f'<path d="M{fmt(top[0][0])},{fmt(top[0][1] + 2.2)} ' + " ".join(f"L{fmt(x)},{fmt(y + 2.2)}" for x, y in top) + f'" stroke="{shade(t["top"], 0.7)}" stroke-width="0.5" fill="none"/>'
        out += f'<path d="M{fmt(top[0][0])},{fmt(top[0][1])} {band}" {ol(0.45)} fill="none"/>'
        out += f'<path d="M{fmt(top[0][0] + 2)},{fmt(top[0][1] + 0.5)} L{fmt(top[0][0] + 14)},{fmt(top[1][1] + 0.5 if len(top) > 1 else top[0][1] + 0.5)}" {GLINT} stroke-width="0.35"/>'
    for bx0, bx1, by0, by1, _ in design["blocks"]:
        out += f'<rect x="{fmt(bx0)}" y="{fmt(-by1)}" width="{fmt(bx1 - bx0)}" height="{fmt(by1 - by0)}" fill="{t["fill"]}" {ol(0.45)}/>'
        out += f'<rect x="{fmt(bx0 + 1)}" y="{fmt(-by1)}" width="{fmt((bx1 - bx0) * 0.35)}" height="{fmt(by1 - by0)}" fill="{shade(t["fill"], 1.2)}"/>'
    return out


def draw_ground(name, design):
    t = THEMES[design["theme"]]
    (x0, y0), (x1, y1) = ground_box(design)
    w, h = round((x1 - x0) * PX), round((y1 - y0) * PX)
    view = f"{fmt(x0)} {fmt(-y1)} {fmt(x1 - x0)} {fmt(y1 - y0)}"
    put(f"game_images/map/{design['theme']}/ground", w, h, ground_body(design, t), f"bleed drawn={fmt(x1 - x0)}", view)


# ---- platforms -----------------------------------------------------------------------------
# a tile 128 x 32 is one plank 12.8 long and 3.2 high; the walking line is 3.5 px under its top
LOOKS = {
    "plank": (BROWN, BROWN_DARK), "stone": ("#a9a39a", "#7f786e"), "ledge": ("#8a7aa2", "#5e4f78"),
    "branch": ("#7a5432", "#4f3420"), "roof": ("#5a5070", "#3c344e"), "deck": ("#b07a48", "#7a4e2c"),
    "nest": ("#8a5a34", "#5a3a20"), "sandstone": ("#e0b070", "#b0844a"), "steel": (STEEL, STEEL_DARK),
    "billboard": (RED, RED_DARK),
}


def draw_platforms():
    for look, (c, d) in LOOKS.items():
        body = (f'<rect x="0" y="2" width="128" height="24" fill="{c}"/>'
                f'<rect x="0" y="18" width="128" height="8" fill="{d}"/>'
                f'<path d="M0,2 L128,2 M0,26 L128,26" stroke="{INK}" stroke-width="4"/>'
                f'<path d="M2,2 L2,26 M126,2 L126,26" stroke="{INK}" stroke-width="3"/>'
                f'<path d="M10,8 L50,8" {GLINT} stroke-width="3"/>')
        if look in ("steel", "billboard"):
            body += "".join(f'<circle cx="{x}" cy="14" r="3" fill="{GOLD}" stroke="{INK}" stroke-width="1.5"/>' for x in (16, 64, 112))
        elif look in ("stone", "ledge", "sandstone"):
            body += f'<path d="M44,2 L44,26 M88,2 L88,26" stroke="{INK}" stroke-width="2.5"/>'
        else:
            body += f'<path d="M20,14 L60,14 M76,12 L110,12" stroke="{d}" stroke-width="2.5"/>'
        if look == "branch":
            body += f'<path d="M0,2 Q64,-2 128,2 L128,6 L0,6 Z" fill="{GREEN}"/>'
        put(f"game_images/map/props/plat_{look}", 128, 32, body, "tile")


# ---- props (shared) --------------------------------------------------------------------------

def draw_props():
    P = "game_images/map/props/"
    put(P + "crate", 64, 64, f'<rect x="4" y="4" width="56" height="56" rx="3" fill="{BROWN}" {ol()}/>'
        f'<path d="M6,52 L58,52 L58,58 L6,58 Z" fill="{BROWN_DARK}"/><path d="M10,10 L54,54 M54,10 L10,54" stroke="{BROWN_DARK}" stroke-width="6"/>'
        f'<rect x="4" y="4" width="56" height="56" rx="3" fill="none" {ol()}/><rect x="12" y="12" width="40" height="40" fill="none" {ol(3)}/>'
        f'<path d="M10,9 L30,9" {GLINT} stroke-width="3"/>', "drawn=4")
    put(P + "crate_weak", 64, 64, f'<rect x="4" y="4" width="56" height="56" rx="3" fill="#c8955a" {ol()}/>'
        f'<path d="M6,22 L58,22 M6,42 L58,42" stroke="{INK}" stroke-width="3"/>'
        f'<path d="M20,4 L26,14 L20,22 M44,42 L38,50 L46,60" stroke="{INK}" stroke-width="3" fill="none"/>'
        f'<path d="M10,9 L30,9" {GLINT} stroke-width="3"/>', "drawn=4")
    put(P + "barrel", 64, 64, f'<circle cx="32" cy="32" r="28" fill="{BROWN}" {ol()}/><circle cx="32" cy="32" r="18" fill="none" stroke="{STEEL_DARK}" stroke-width="5"/>'
        f'<circle cx="32" cy="32" r="6" fill="{BROWN_DARK}" {ol(3)}/><path d="M16,18 Q22,10 32,9" {GLINT} stroke-width="4"/>', "drawn=3.4")
    put(P + "bomb", 64, 64, f'<circle cx="30" cy="36" r="24" fill="{SLATE}" {ol()}/><rect x="36" y="8" width="12" height="10" rx="2" fill="{STEEL}" {ol(3)}/>'
        f'<path d="M46,10 Q54,2 58,8" stroke="{GOLD}" stroke-width="4" fill="none"/><path d="M16,28 Q20,20 28,18" {GLINT} stroke-width="4"/>', "drawn=2.6")
    put(P + "keg", 64, 64, f'<circle cx="32" cy="32" r="27" fill="{RED}" {ol()}/><path d="M10,32 L54,32" stroke="{INK}" stroke-width="4"/>'
        f'<circle cx="32" cy="32" r="9" fill="{GOLD}" {ol(3)}/><path d="M16,18 Q22,10 32,9" {GLINT} stroke-width="4"/>', "drawn=3")
    put(P + "pumpkin", 64, 64, f'<ellipse cx="32" cy="36" rx="27" ry="23" fill="{ORANGE}" {ol()}/><path d="M32,14 L32,58 M20,16 Q12,36 20,58 M44,16 Q52,36 44,58" stroke="{ORANGE_DARK}" stroke-width="3" fill="none"/>'
        f'<path d="M30,14 L34,5" stroke="{GREEN_DARK}" stroke-width="5" stroke-linecap="round"/><path d="M20,32 L26,28 L28,34 Z M38,34 L40,28 L46,32 Z" fill="{INK}"/>'
        f'<path d="M22,44 L28,48 L32,44 L36,48 L42,44" stroke="{INK}" stroke-width="3" fill="none"/>', "drawn=3")
    put(P + "pot", 64, 64, f'<path d="M20,8 L44,8 L42,16 Q60,28 54,46 Q48,60 32,60 Q16,60 10,46 Q4,28 22,16 Z" fill="#c86a3a" {ol()}/>'
        f'<path d="M10,38 L54,38" stroke="{GOLD}" stroke-width="4"/><path d="M16,26 Q20,20 26,18" {GLINT} stroke-width="4"/>', "drawn=3")
    put(P + "log", 256, 52, f'<rect x="4" y="4" width="248" height="44" rx="20" fill="{BROWN}" {ol()}/><path d="M12,36 L244,36" stroke="{BROWN_DARK}" stroke-width="6"/>'
        f'<ellipse cx="228" cy="26" rx="14" ry="18" fill="#d9a066" {ol(3)}/><path d="M30,14 L120,14" {GLINT} stroke-width="4"/>', "drawn=12")
    put(P + "coffin", 40, 80, f'<path d="M12,4 L28,4 L36,20 L30,76 L10,76 L4,20 Z" fill="{BROWN_DARK}" {ol()}/>'
        f'<path d="M20,24 L20,48 M13,32 L27,32" stroke="{CLOUD}" stroke-width="4"/>', "drawn=2.5")
    put(P + "pivot", 48, 80, f'<path d="M24,6 L42,74 L6,74 Z" fill="{SLATE}" {ol()}/><circle cx="24" cy="14" r="6" fill="{GOLD}" {ol(3)}/>', "drawn=3")
    put(P + "link", 32, 32, f'<circle cx="16" cy="16" r="11" fill="{STEEL}" {ol(4)}/><circle cx="13" cy="13" r="3" fill="#ffffff" opacity="0.6"/>', "drawn=0.6")
    put(P + "sun", 128, 128, f'<circle cx="64" cy="64" r="40" fill="{GOLD}" {ol(5)}/>' + "".join(
        f'<path d="M{fmt(64 + 46 * math.cos(a))},{fmt(64 + 46 * math.sin(a))} L{fmt(64 + 58 * math.cos(a))},{fmt(64 + 58 * math.sin(a))}" stroke="{GOLD}" stroke-width="7" stroke-linecap="round"/>'
        for a in (i * math.pi / 4 for i in range(8))) + f'<path d="M40,50 Q48,36 62,32" {GLINT} stroke-width="6"/>', "drawn=12")
    put(P + "moon", 128, 128, f'<circle cx="64" cy="64" r="52" fill="#f4efd0" {ol(5)}/><circle cx="48" cy="52" r="10" fill="#ddd6b0"/><circle cx="80" cy="82" r="8" fill="#ddd6b0"/><circle cx="84" cy="44" r="5" fill="#ddd6b0"/>', "drawn=12")
    put(P + "cloud", 256, 96, f'<path d="M30,80 Q6,80 12,60 Q18,40 44,46 Q50,16 86,20 Q110,4 140,22 Q170,10 190,36 Q230,30 240,58 Q248,82 220,82 Z" fill="#ffffff" {ol(5)}/>'
        f'<path d="M40,76 L220,76" stroke="{CLOUD}" stroke-width="8" stroke-linecap="round"/>', "drawn=24")
    put(P + "tuft", 64, 52, f'<path d="M8,48 Q14,20 20,6 Q24,30 28,48 Q32,14 38,4 Q40,30 42,48 Q48,22 58,12 Q52,34 56,48 Z" fill="{LIME}" {ol(3)}/>', "drawn=5")
    put(P + "snow", 32, 32, f'<circle cx="16" cy="16" r="9" fill="#ffffff" stroke="{STEEL_DARK}" stroke-width="2"/>', "drawn=1.5")
    put(P + "rain", 12, 64, f'<path d="M6,4 L6,60" stroke="#bcd8f0" stroke-width="4" stroke-linecap="round" opacity="0.8"/>', "drawn=0.4")
    put(P + "leaf", 48, 48, f'<path d="M6,42 Q6,8 42,6 Q42,40 6,42 Z" fill="{ORANGE}" {ol(3)}/><path d="M8,40 L34,14" stroke="{ORANGE_DARK}" stroke-width="3"/>', "drawn=2")


# ---- each map's own scenery -----------------------------------------------------------------

def tree(w, h, crown, trunk=BROWN):
    cx = w / 2
    return (f'<rect x="{fmt(cx - w * 0.06)}" y="{fmt(h * 0.5)}" width="{fmt(w * 0.12)}" height="{fmt(h * 0.48)}" fill="{trunk}" {ol()}/>'
            f'<circle cx="{fmt(cx)}" cy="{fmt(h * 0.32)}" r="{fmt(w * 0.36)}" fill="{crown}" {ol()}/>'
            f'<circle cx="{fmt(cx - w * 0.2)}" cy="{fmt(h * 0.44)}" r="{fmt(w * 0.22)}" fill="{crown}" {ol()}/>'
            f'<circle cx="{fmt(cx + w * 0.22)}" cy="{fmt(h * 0.42)}" r="{fmt(w * 0.2)}" fill="{shade(crown, 0.8)}" {ol()}/>'
            f'<path d="M{fmt(cx - w * 0.2)},{fmt(h * 0.18)} Q{fmt(cx - w * 0.1)},{fmt(h * 0.08)} {fmt(cx + w * 0.05)},{fmt(h * 0.08)}" {GLINT} stroke-width="5"/>')


def draw_scenery():
    M = "game_images/map/"
    put(M + "grass/tree", 220, 300, tree(220, 300, "#4f9f58"), "drawn=22")
    keep = (f'<rect x="80" y="120" width="400" height="376" fill="#8a8496" {ol(6)}/>'
            + "".join(f'<rect x="{x}" y="96" width="40" height="30" fill="#8a8496" {ol(6)}/>' for x in range(80, 480, 72))
            + f'<rect x="20" y="60" width="110" height="436" fill="#9a94a6" {ol(6)}/><rect x="430" y="60" width="110" height="436" fill="#9a94a6" {ol(6)}/>'
            f'<path d="M12,64 L75,8 L138,64 Z M422,64 L485,8 L548,64 Z" fill="{RED}" {ol(6)}/>'
            f'<path d="M200,496 L200,330 Q280,250 360,330 L360,496 Z" fill="{SLATE}" {ol(6)}/>'
            + "".join(f'<path d="M{x},300 L{x},496" stroke="{STEEL_DARK}" stroke-width="8"/>' for x in range(216, 360, 24))
            + "".join(f'<rect x="{x}" y="{y}" width="20" height="36" rx="10" fill="{NIGHT}" {ol(4)}/>' for x, y in ((65, 150), (475, 150), (160, 180), (400, 180))))
    put(M + "gate/keep", 560, 500, keep, "drawn=56")
    put(M + "cave/crystal", 80, 120, f'<path d="M40,6 L62,50 L50,114 L28,114 L16,50 Z" fill="{SKY}" {ol()}/><path d="M40,6 L40,114" stroke="{SKY_DARK}" stroke-width="4"/>'
        f'<path d="M30,30 L24,60" {GLINT} stroke-width="4"/>', "drawn=8")
    put(M + "forest/trunk", 80, 500, f'<rect x="16" y="4" width="48" height="492" fill="{BROWN_DARK}" {ol()}/><rect x="46" y="6" width="14" height="488" fill="#4f3420"/>'
        + "".join(f'<path d="M24,{y} Q36,{y + 10} 30,{y + 30}" stroke="{INK}" stroke-width="3" fill="none"/>' for y in range(40, 480, 90)), "bleed drawn=8")
    house = (f'<rect x="40" y="180" width="380" height="256" fill="#5a5070" {ol(6)}/><path d="M20,190 L230,40 L440,190 Z" fill="#3c344e" {ol(6)}/>'
             f'<rect x="300" y="60" width="40" height="90" fill="#5a5070" {ol(6)}/>'
             + "".join(f'<rect x="{x}" y="{y}" width="50" height="60" fill="#f4d67a" {ol(5)}/><path d="M{x + 25},{y} L{x + 25},{y + 60} M{x},{y + 30} L{x + 50},{y + 30}" stroke="{INK}" stroke-width="4"/>'
                       for x, y in ((90, 230), (320, 230), (205, 120)))
             + f'<path d="M200,436 L200,330 Q230,300 260,330 L260,436 Z" fill="{INK}"/>')
    put(M + "ghost/house", 460, 440, house, "drawn=46")
    put(M + "ghost/deadtree", 240, 320, f'<path d="M120,296 L112,160 L60,90 M114,190 L180,110 L210,120 M116,140 L100,40 M150,140 L160,70" stroke="{INK}" stroke-width="26" stroke-linecap="round" fill="none"/>'
        f'<path d="M120,296 L112,160 L60,90 M114,190 L180,110 L210,120 M116,140 L100,40 M150,140 L160,70" stroke="#4a4058" stroke-width="16" stroke-linecap="round" fill="none"/>', "drawn=24")
    put(M + "ghost/grave", 50, 60, f'<path d="M6,56 L6,22 Q25,2 44,22 L44,56 Z" fill="#9a94aa" {ol()}/><path d="M25,20 L25,42 M16,28 L34,28" stroke="{INK}" stroke-width="4"/>', "drawn=5")
    put(M + "pirate/mast", 60, 460, f'<rect x="20" y="4" width="20" height="452" fill="{BROWN}" {ol()}/><rect x="4" y="120" width="52" height="12" fill="{BROWN_DARK}" {ol(3)}/>'
        f'<path d="M30,4 L30,-4" stroke="{INK}"/><path d="M40,10 L52,18 L40,26 Z" fill="{RED}" {ol(3)}/>', "drawn=6")
    put(M + "pirate/sail", 260, 180, f'<path d="M10,10 Q130,40 250,10 Q230,90 250,170 Q130,140 10,170 Q30,90 10,10 Z" fill="{CLOUD}" {ol(5)}/>'
        f'<circle cx="130" cy="90" r="34" fill="{INK}"/><path d="M114,84 L124,84 M136,84 L146,84" stroke="#ffffff" stroke-width="8"/><path d="M110,120 L150,130 M150,120 L110,130" stroke="#ffffff" stroke-width="7"/>', "drawn=26")
    put(M + "desert/pyramid", 600, 360, f'<path d="M300,10 L590,352 L10,352 Z" fill="#d8a866" {ol(6)}/><path d="M300,10 L590,352 L380,352 Z" fill="#b8864a"/>'
        + "".join(f'<path d="M{fmt(300 - k * 29)},{10 + k * 34} L{fmt(300 + k * 29)},{10 + k * 34}" stroke="#9a6a3a" stroke-width="4"/>' for k in range(1, 10))
        + f'<path d="M300,10 L590,352 L10,352 Z" fill="none" {ol(6)}/>', "drawn=60")
    put(M + "desert/cactus", 60, 100, f'<path d="M24,96 L24,14 Q30,4 36,14 L36,96 Z M24,56 L12,56 L12,34 M36,46 L48,46 L48,26" fill="{GREEN}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
        f'<path d="M12,56 L12,34 M48,46 L48,26" stroke="{GREEN}" stroke-width="8" stroke-linecap="round"/>', "drawn=6")
    put(M + "desert/pillar", 40, 200, f'<rect x="8" y="14" width="24" height="180" fill="#e0b070" {ol()}/><rect x="4" y="6" width="32" height="12" fill="#c8955a" {ol(3)}/>'
        f'<path d="M16,24 L16,186 M24,24 L24,186" stroke="#b0844a" stroke-width="3"/>', "drawn=4")
    put(M + "city/tower", 120, 160, f'<rect x="14" y="14" width="92" height="80" rx="10" fill="{BROWN}" {ol()}/><path d="M10,14 L60,2 L110,14 Z" fill="{BROWN_DARK}" {ol()}/>'
        f'<path d="M24,94 L14,156 M96,94 L106,156 M60,94 L60,156" stroke="{SLATE}" stroke-width="8"/><path d="M24,40 L96,40 M24,66 L96,66" stroke="{BROWN_DARK}" stroke-width="4"/>', "drawn=12")
    put(M + "city/antenna", 60, 240, f'<path d="M30,236 L30,20 M10,60 L50,60 M14,100 L46,100" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
        f'<path d="M30,236 L30,20 M10,60 L50,60 M14,100 L46,100" stroke="{STEEL}" stroke-width="4" stroke-linecap="round"/><circle cx="30" cy="14" r="7" fill="{RED}" {ol(3)}/>', "drawn=6")
    put(M + "city/sign", 280, 120, f'<rect x="6" y="6" width="268" height="86" rx="8" fill="{PINK}" {ol(6)}/><path d="M40,112 L40,92 M240,112 L240,92" stroke="{INK}" stroke-width="8"/>'
        f'<path d="M40,32 L80,32 L80,66 M100,32 L100,66 L130,66 M150,32 L150,66 M150,32 L180,66 L180,32 M200,32 L240,32 M220,32 L220,66" stroke="#ffffff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round" fill="none"/>', "drawn=28")


# ---- map cards: each map as it looks --------------------------------------------------------

CW, CH = 384, 256


def card(key, design):
    """The map seen from the start point at a wide zoom: sky, far silhouette, ground, platforms
    and two fighters."""
    t = THEMES[design["theme"]]
    sx, sy = design["start"]
    span = 150.0  # world units across the card
    k = CW / span
    cy = sy + 22

    def X(x):
        return (x - sx) * k + CW / 2

    def Y(y):
        return CH / 2 - (y - cy) * k

    out = sky_body(t, CW, CH, 5)
    if key in ("grass", "forest", "ghost", "desert", "pirate"):
        out += f'<circle cx="{CW * 0.78}" cy="48" r="22" fill="{GOLD if key in ("grass", "desert", "pirate", "forest") else "#f4efd0"}" {ol(4)}/>'
    if key in ("gate", "city"):
        out += f'<circle cx="{CW * 0.22}" cy="44" r="18" fill="#f4efd0" {ol(4)}/>'
    far = wave_line(CW, CH * 0.5, 26, (1, 2, 3), sum(map(ord, key)) % 11)
    out += silhouette(CW, CH, far, t["far"])
    if key == "city":
        out += skyline(CW, CH, 70, t["mid"], 3, widths=(24, 48), heights=(0.1, 0.5))
    elif key == "forest":
        out += "".join(f'<path d="M{x},{90 + (x % 3) * 8} L{x + 24},190 L{x - 24},190 Z" fill="{t["mid"]}" {ol(3)}/>' for x in range(0, CW + 40, 44))
    elif key == "gate":
        out += f'<rect x="{X(-10) - 60}" y="{Y(10)}" width="150" height="{CH}" fill="#8a8496" {ol(4)}/><path d="M{X(-10) - 20},{Y(-41.5)} L{X(-10) - 20},{Y(-25)} Q{X(-10) + 15},{Y(-15)} {X(-10) + 50},{Y(-25)} L{X(-10) + 50},{Y(-41.5)} Z" fill="{SLATE}" {ol(4)}/>'
    elif key == "pirate":
        out += f'<rect x="0" y="{Y(-40)}" width="{CW}" height="{CH}" fill="{BLUE}"/>'
        out += f'<rect x="{X(-1.5)}" y="{Y(-4)}" width="{3 * k}" height="{31 * k}" fill="{BROWN}" {ol(3)}/><path d="M{X(-12)},{Y(0)} Q{X(0)},{Y(-3)} {X(12)},{Y(0)} L{X(12)},{Y(-16)} Q{X(0)},{Y(-13)} {X(-12)},{Y(-16)} Z" fill="{CLOUD}" {ol(3)}/>'
    elif key == "cave":
        out += f'<path d="M0,-4 ' + " ".join(f"L{fmt(x)},{fmt(y)}" for x, y in wave_line(CW, 40, 26, (3, 5), 2, 8)) + f' L{CW},-4 Z" fill="{t["mid"]}" {ol(4)}/>'
        out += f'<path d="M{X(-60)},{Y(-31)} L{X(-57)},{Y(-21)} L{X(-54)},{Y(-31)} Z" fill="{SKY}" {ol(3)}/>'
    elif key == "desert":
        out += f'<path d="M{X(40) - 90},{Y(-34)} L{X(40)},{Y(10)} L{X(40) + 90},{Y(-34)} Z" fill="#d8a866" {ol(4)}/>'
    elif key == "ghost":
        out += f'<rect x="{X(-60) - 50}" y="{Y(-2)}" width="100" height="80" fill="#5a5070" {ol(4)}/><path d="M{X(-60) - 60},{Y(-2)} L{X(-60)},{Y(18)} L{X(-60) + 60},{Y(-2)} Z" fill="#3c344e" {ol(4)}/>'
        out += f'<rect x="{X(-60) - 30}" y="{Y(-8)}" width="16" height="18" fill="#f4d67a" {ol(3)}/><rect x="{X(-60) + 14}" y="{Y(-8)}" width="16" height="18" fill="#f4d67a" {ol(3)}/>'
    lowest = min(y for line in design["ground"] for _, y in line)
    out += f'<rect x="0" y="{fmt(Y(lowest - 3))}" width="{CW}" height="{CH}" fill="{t["pit"]}"/>'
    for line in design["ground"]:
        d = f"M{fmt(X(line[0][0]))},{CH + 10} " + " ".join(f"L{fmt(X(x))},{fmt(Y(y))}" for x, y in line) + f" L{fmt(X(line[-1][0]))},{CH + 10} Z"
        out += f'<path d="{d}" fill="{t["fill"]}" {ol(4)}/>'
        out += f'<path d="M' + " L".join(f"{fmt(X(x))},{fmt(Y(y) + 3)}" for x, y in line) + f'" stroke="{t["top"]}" stroke-width="7" fill="none"/>'
        out += f'<path d="M' + " L".join(f"{fmt(X(x))},{fmt(Y(y))}" for x, y in line) + f'" {ol(4)} fill="none"/>'
    for bx0, bx1, by0, by1, _ in design["blocks"]:
        out += f'<rect x="{fmt(X(bx0))}" y="{fmt(Y(by1))}" width="{fmt((bx1 - bx0) * k)}" height="{fmt((by1 - by0) * k)}" fill="{t["fill"]}" {ol(4)}/>'
    for x0, x1, y, _, look in design["platforms"]:
        c, d = LOOKS[look]
        out += f'<rect x="{fmt(X(x0))}" y="{fmt(Y(y))}" width="{fmt((x1 - x0) * k)}" height="{fmt(3 * k)}" fill="{c}" {ol(3)}/>'
    # two fighters: one at the start, one on the nearest platform to its right
    from draw_cards import fighter
    plats = sorted(design["platforms"], key=lambda p: abs((p[0] + p[1]) / 2 - sx - 20))
    px0, px1, py = plats[0][0], plats[0][1], plats[0][2]
    out += fighter(X(sx - 6), Y(sy), BLUE, s=0.9, pose=1) + fighter(X((px0 + px1) / 2), Y(py), RED, s=0.9, flip=True)
    body = (f'<defs><clipPath id="card"><rect x="6" y="6" width="{CW - 12}" height="{CH - 12}" rx="24"/></clipPath></defs>'
            f'<g clip-path="url(#card)">{out}'
            f'<rect x="6" y="6" width="{CW - 12}" height="{CH - 12}" rx="24" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.35"/></g>'
            f'<rect x="6" y="6" width="{CW - 12}" height="{CH - 12}" rx="24" fill="none" stroke="{INK}" stroke-width="8"/>')
    write(f"game_images/map/map_{key}", CW, CH, body)


if __name__ == "__main__":
    for key, design in MAPS.items():
        draw_sky(design["theme"])
        draw_strips(design["theme"])
        draw_ground(key, design)
        card(key, design)
    draw_platforms()
    draw_props()
    draw_scenery()
    # the manifest's block of these pictures is rewritten in place
    header = "# the eight scenery maps (tools/art/draw_maps.py draws them from tools/maps/designs.py)"
    folders = tuple(f"game_images/map/{f}/" for f in list(THEMES) + ["props"])
    path = os.path.join(ROOT, "..", "images.txt")
    lines = [l for l in open(path).read().rstrip("\n").split("\n") if l != header and not l.startswith(folders)]
    while lines and not lines[-1].strip():
        lines.pop()
    open(path, "w").write("\n".join(lines + ["", header] + MANIFEST) + "\n")
