"""Comic lettering drawn as paths: the fifteen sound words.

Each letter is a skeleton of strokes on a cap height of 100 (y down, baseline at 100),
stroked thick with round ends; a word is its letters set with a little bounce (size, tilt
and height vary per letter), stroked four times: an ink drop to the lower right, the ink
outline, the colour and a light glint along the top. The heavy hits have a jagged burst
behind them.

The game draws the words at half opacity over the fight (assets/STYLE.md), so:
- the outline and the drop are ink and heavy (about 3 screen pixels at the word's usual
  size): they carry the word over a light sky;
- the fill is a strong, light colour: it carries the word over the night;
- a burst behind is light as well, so that the letters' ink outline stands out of it.
"""
import math
import random
from svg import *

# letter: (advance width, skeleton path); dots are zero-length strokes
GLYPHS = {
    "A": (80, "M0,100 L30,0 L50,0 L80,100 M15,68 L65,68"),
    "B": (58, "M0,100 L0,0 L28,0 Q54,0 54,25 Q54,48 30,48 L0,48 M30,48 Q58,48 58,74 Q58,100 30,100 L0,100"),
    "C": (62, "M62,20 Q52,0 32,0 Q0,0 0,50 Q0,100 32,100 Q52,100 62,80"),
    "E": (52, "M52,0 L0,0 L0,100 L52,100 M0,50 L40,50"),
    "F": (50, "M50,0 L0,0 L0,100 M0,48 L38,48"),
    "G": (66, "M62,18 Q52,0 32,0 Q0,0 0,50 Q0,100 34,100 Q64,100 64,60 L38,60"),
    "H": (62, "M0,0 L0,100 M62,0 L62,100 M0,50 L62,50"),
    "I": (40, "M0,0 L40,0 M20,0 L20,100 M0,100 L40,100"),
    "K": (60, "M0,0 L0,100 M58,0 L4,58 M22,38 L60,100"),
    "M": (84, "M0,100 L0,0 L42,62 L84,0 L84,100"),
    "N": (64, "M0,100 L0,0 L64,100 L64,0"),
    "O": (72, "M36,0 Q72,0 72,50 Q72,100 36,100 Q0,100 0,50 Q0,0 36,0 Z"),
    "P": (56, "M0,100 L0,0 L28,0 Q56,0 56,28 Q56,56 28,56 L0,56"),
    "S": (58, "M56,14 Q48,0 28,0 Q2,0 2,26 Q2,46 29,50 Q58,54 58,76 Q58,100 30,100 Q8,100 0,84"),
    "T": (64, "M0,0 L64,0 M32,0 L32,100"),
    "U": (62, "M0,0 L0,62 Q0,100 31,100 Q62,100 62,62 L62,0"),
    "V": (70, "M0,0 L35,100 L70,0"),
    "W": (104, "M0,0 L24,100 L52,34 L80,100 L104,0"),
    "Y": (66, "M0,0 L33,50 L66,0 M33,50 L33,100"),
    "Z": (58, "M0,0 L58,0 L0,100 L58,100"),
    "!": (0, "M0,0 L0,60 M0,100 L0,100.5"),
    "-": (30, "M0,56 L30,56"),
}
FILL = 30        # the colour stroke on the 100 cap height (heavier on small words)
GAP = 18         # room between two letters' fills: ink shows between them
NARROW = {"!": 10}   # extra room on each side of the thin glyphs
STEADY = {"I", "!"}  # letters that would read as a slash when tilted stand nearly upright
SCREEN_OUTLINE = 3.0     # outline width in screen pixels at the word's usual size
MAX_OUTLINE = 24         # ... but never more than this on the 100 cap height
SCREEN_FILL = 4.5        # the fill at least this wide in screen pixels ...
MAX_FILL = 40            # ... up to this on the 100 cap height
MARGIN_PX = 3            # transparent pixels kept around the picture
WORLD_PX = 720 / 64      # screen pixels per world unit at 1280 x 720, zoom 1


def transform(points, sx, angle, ox, oy, cx, cy):
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    out = []
    for x, y in points:
        x, y = (x - cx) * sx, (y - cy) * sx
        out.append((x * ca - y * sa + cx + ox, x * sa + y * ca + cy + oy))
    return out


def parse(d):
    """A skeleton path as a list of (command, points)."""
    toks = d.replace(",", " ").replace("M", " M ").replace("L", " L ").replace("Q", " Q ").replace("Z", " Z ").split()
    cmds, i = [], 0
    while i < len(toks):
        c = toks[i]
        n = {"M": 1, "L": 1, "Q": 2, "Z": 0}[c]
        pts_ = [(float(toks[i + 1 + 2 * k]), float(toks[i + 2 + 2 * k])) for k in range(n)]
        cmds.append((c, pts_))
        i += 1 + 2 * n
    return cmds


def layout(text, seed, fill, first_scale=1.15, bounce=1.0):
    """The word's letters as one path and the bounding box of its skeleton points."""
    rnd = random.Random(seed)
    x = 0.0
    parts, allpts = [], []
    for i, ch in enumerate(text):
        w, d = GLYPHS[ch]
        x += NARROW.get(ch, 0)
        s = (first_scale if i == 0 else 1.0) * (1 + bounce * rnd.uniform(-0.06, 0.08))
        ang = bounce * rnd.uniform(-9, 9)
        if ch in STEADY:
            ang *= 0.25
        dy = bounce * rnd.uniform(-7, 7)
        cx, cy = w / 2, 50
        # scaled about the letter's foot so that bigger letters stand on the same line
        ox, oy = x + (w * s - w) / 2, dy - (s - 1) * 50
        for c, p in parse(d):
            q = transform(p, s, ang, ox, oy, cx, cy)
            allpts += q
            parts.append(c + " ".join(f"{fmt(a)},{fmt(b)}" for a, b in q))
        x += w * s + fill + GAP + NARROW.get(ch, 0)
    xs, ys = [p[0] for p in allpts], [p[1] for p in allpts]
    return " ".join(parts), (min(xs), min(ys), max(xs), max(ys))


def burst_points(cx, cy, rx, ry, seed, n=14):
    rnd = random.Random(seed + 7)
    out = []
    for i in range(2 * n):
        r = 1.0 if i % 2 == 0 else 0.74
        r *= rnd.uniform(0.9, 1.0)
        a = math.radians(-90 + i * 180 / n)
        out.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    return out


def word_svg(name, text, fill, drawn, px_width, seed, burst=None, glint=WHITE, bounce=1.0):
    """Writes one word; drawn is its usual width in world units (sets the outline weight)."""
    game_px = drawn * WORLD_PX
    outline, fill_w = 14.0, FILL
    for _ in range(12):   # the strokes set the picture's width, which sets the strokes
        d, (bx0, by0, bx1, by1) = layout(text, seed, fill_w, bounce=bounce)
        half = fill_w / 2 + outline           # stroke reach around the skeleton
        drop = (0.55 * outline, 0.65 * outline)
        x0, y0, x1, y1 = bx0 - half, by0 - half, bx1 + half + drop[0], by1 + half + drop[1]
        if burst:
            # an ellipse through the word's corners, jagged; its own outline outside it
            rx, ry = (x1 - x0) / 2 * 1.16, (y1 - y0) / 2 * 1.9
            bcx, bcy = (x0 + x1) / 2, (y0 + y1) / 2
            x0, x1 = bcx - rx - outline, bcx + rx + outline
            y0, y1 = bcy - ry - outline, bcy + ry + outline
        vw0, vh0 = x1 - x0, y1 - y0
        vw = vw0 / (1 - 2 * MARGIN_PX / px_width)
        outline = min(MAX_OUTLINE, SCREEN_OUTLINE * vw / game_px)
        fill_w = min(MAX_FILL, max(FILL, SCREEN_FILL * vw / game_px))
    m = (vw - vw0) / 2
    vx, vy, vh = x0 - m, y0 - m, vh0 + 2 * m
    body = ""
    if burst:
        bp = burst_points(bcx, bcy, rx, ry, seed)
        body += (f'<polygon points="{pts(bp)}" fill="{burst}" stroke="{INK}" stroke-width="{fmt(2 * outline)}" '
                 f'stroke-linejoin="round"/>')
    wide = fmt(fill_w + 2 * outline)
    body += (f'<path d="{d}" transform="translate({fmt(drop[0])},{fmt(drop[1])})" fill="none" stroke="{INK}" '
             f'stroke-width="{wide}" stroke-linecap="round" stroke-linejoin="round"/>'
             f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{wide}" stroke-linecap="round" stroke-linejoin="round"/>'
             f'<path d="{d}" fill="none" stroke="{fill}" stroke-width="{fmt(fill_w)}" stroke-linecap="round" stroke-linejoin="round"/>'
             f'<path d="{d}" transform="translate(-4,-5)" fill="none" stroke="{glint}" stroke-width="{fmt(fill_w * 0.26)}" '
             f'stroke-linecap="round" stroke-linejoin="round" opacity="0.6"/>')
    px_h = round(px_width * vh / vw)
    write(name, px_width, px_h, body, view=f"{fmt(vx)} {fmt(vy)} {fmt(vw)} {fmt(vh)}")
    return px_width, px_h, outline * game_px / vw, fill_w * game_px / vw


# Light fills: half of each over the night still reaches 3 : 1 (assets/STYLE.md).
HIT_GOLD = "#ffc21a"
KI_SKY = "#7dd3ff"
STRIKE_ORANGE = "#ffb347"
THROW_MINT = "#7ef0d0"
BLADE_STEEL = "#9ccfff"
STAB_CORAL = "#ffab9a"
POOF_VIOLET = "#cfb0ff"
BOLT_LEMON = "#ffe45c"
WIND_CYAN = "#8ff0e0"
LASER_PINK = "#ffa6d0"
SABER_LIME = "#a4e35e"
ZAP_ROSE = "#ffa8e8"
FOOD_LIME = "#a4e35e"
# Bursts are light too: the letters' ink outline stands out of them on any backdrop.
BURST_CORAL = STAB_CORAL
BURST_FIRE = STRIKE_ORANGE

WORDS = [
    # name, text, fill, usual width (world units), pixel width, burst behind
    ("msg_bop", "BAM!", HIT_GOLD, 13, 240, None),
    ("msg_bopcombo", "KA-POW!", BOLT_LEMON, 16, 320, BURST_CORAL),
    ("msg_attack", "HYA!", STRIKE_ORANGE, 7.5, 160, None),
    ("msg_ki", "HAAA!", KI_SKY, 16, 320, None),
    ("msg_throw", "FWIP!", THROW_MINT, 7, 180, None),
    ("msg_slash", "SHING!", BLADE_STEEL, 7, 200, None),
    ("msg_hitted", "STAB!", STAB_CORAL, 7, 180, None),
    ("msg_disappear", "POOF!", POOF_VIOLET, 8, 200, None),
    ("msg_explore", "KABOOM!", BOLT_LEMON, 13, 320, BURST_FIRE),
    ("msg_lightning", "ZZZAP!", BOLT_LEMON, 13, 300, None),
    ("msg_wind", "WHOOSH!", WIND_CYAN, 13, 320, None),
    ("msg_lazer", "PEW!", LASER_PINK, 7, 160, None),
    ("msg_saber", "VWOM!", SABER_LIME, 7, 180, None),
    ("msg_lazer_hit", "ZZT!", ZAP_ROSE, 7, 150, None),
    ("msg_eating", "NOM!", FOOD_LIME, 5, 140, None),
]

if __name__ == "__main__":
    for i, (name, text, fill, drawn, pw, burst) in enumerate(WORDS):
        w, h, o, f = word_svg("game_images/sound_msg/" + name, text, fill, drawn, pw, seed=11 + i * 7, burst=burst)
        print(f"game_images/sound_msg/{name} {w}x{h}  outline {o:.1f} px, fill {f:.1f} px at {drawn} wide")
