"""Comic lettering drawn as paths: the fifteen sound words.

Each letter is a skeleton of strokes on a cap height of 100 (y down, baseline at 100),
stroked thick with round ends; a word is its letters set with a little bounce (size,
tilt and height vary per letter), stroked three times: a dark drop, the ink outline and
the colour, with a light glint along the top.
"""
import math
import random
from svg import *

# letter: (advance width, skeleton path); dots are zero-length strokes
GLYPHS = {
    "A": (72, "M0,100 L36,0 L72,100 M16,64 L56,64"),
    "B": (58, "M0,100 L0,0 L28,0 Q54,0 54,25 Q54,48 30,48 L0,48 M30,48 Q58,48 58,74 Q58,100 30,100 L0,100"),
    "C": (62, "M62,20 Q52,0 32,0 Q0,0 0,50 Q0,100 32,100 Q52,100 62,80"),
    "E": (52, "M52,0 L0,0 L0,100 L52,100 M0,50 L40,50"),
    "F": (50, "M50,0 L0,0 L0,100 M0,48 L38,48"),
    "G": (66, "M62,18 Q52,0 32,0 Q0,0 0,50 Q0,100 34,100 Q64,100 64,60 L38,60"),
    "H": (62, "M0,0 L0,100 M62,0 L62,100 M0,50 L62,50"),
    "I": (0, "M0,0 L0,100"),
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
STROKE = 34      # letter stroke on the 100 cap height
GAP = 44         # space between letters' skeletons (the strokes nearly touch)
NARROW = {"I": 12, "!": 8}   # extra room on each side of the thin glyphs


def transform_path(d, sx, sy, angle, ox, oy, cx, cy):
    """Scales a skeleton about (cx, cy), turns it by angle (degrees) and moves it by (ox, oy)."""
    out = []
    toks = d.replace(",", " ").replace("M", " M ").replace("L", " L ").replace("Q", " Q ").replace("Z", " Z ").split()
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    nums = []
    for t in toks:
        if t in "MLQZ":
            out.append(t)
            continue
        nums.append(float(t))
        if len(nums) == 2:
            x, y = (nums[0] - cx) * sx, (nums[1] - cy) * sy
            out.append(f"{fmt(x * ca - y * sa + cx + ox)},{fmt(x * sa + y * ca + cy + oy)}")
            nums = []
    return " ".join(out)


def layout(text, seed, first_scale=1.15, bounce=1.0):
    """The word's letters as (path, bounding box) in word coordinates."""
    rnd = random.Random(seed)
    x = 0.0
    paths = []
    for i, ch in enumerate(text):
        w, d = GLYPHS[ch]
        x += NARROW.get(ch, 0)
        s = (first_scale if i == 0 else 1.0) * (1 + bounce * rnd.uniform(-0.06, 0.08))
        ang = bounce * rnd.uniform(-9, 9)
        dy = bounce * rnd.uniform(-7, 7)
        cx, cy = w / 2, 50
        # scale about the letter's foot so bigger letters stand on the same line
        paths.append(transform_path(d, s, s, ang, x + (w * s - w) / 2, dy - (s - 1) * 50, cx, cy))
        x += w * s + GAP + NARROW.get(ch, 0)
    return paths, x - GAP


def word_svg(name, text, fill, drop, px_width, seed, burst=None, glint=WHITE, bounce=1.0):
    paths, width = layout(text, seed, bounce=bounce)
    m = STROKE / 2 + 16           # margin for the outline and the drop
    x0, y0 = -m - 6, -m - 14
    vw, vh = width + 2 * m + 20, 100 + 2 * m + 28
    d = " ".join(paths)
    body = ""
    if burst:
        cx, cy = width / 2, 50
        rx, ry = vw * 0.5, vh * 0.58
        pts_ = []
        rnd = random.Random(seed + 7)
        n = 14
        for i in range(2 * n):
            r = 1.0 if i % 2 == 0 else 0.72
            r *= rnd.uniform(0.9, 1.0)
            a = math.radians(-90 + i * 180 / n)
            pts_.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
        body += f'<polygon points="{pts(pts_)}" fill="{burst}" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'
    body += (f'<path d="{d}" transform="translate(9,10)" fill="none" stroke="{drop}" stroke-width="{STROKE + 16}" stroke-linecap="round" stroke-linejoin="round"/>'
             f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{STROKE + 16}" stroke-linecap="round" stroke-linejoin="round"/>'
             f'<path d="{d}" fill="none" stroke="{fill}" stroke-width="{STROKE}" stroke-linecap="round" stroke-linejoin="round"/>'
             f'<path d="{d}" transform="translate(-5,-6)" fill="none" stroke="{glint}" stroke-width="{STROKE * 0.22:.1f}" stroke-linecap="round" stroke-linejoin="round" opacity="0.55"/>')
    px_h = round(px_width * vh / vw)
    write(name, px_width, px_h, body, view=f"{fmt(x0)} {fmt(y0)} {fmt(vw)} {fmt(vh)}")
    return px_width, px_h


WORDS = [
    # name, text, fill, drop colour, pixel width, burst behind
    ("msg_bop", "BAM!", GOLD, RED_DARK, 240, None),
    ("msg_bopcombo", "KA-POW!", GOLD, RED_DARK, 320, RED),
    ("msg_attack", "HYA!", WHITE, BLUE_DARK, 160, None),
    ("msg_ki", "HAAA!", SKY, BLUE_DARK, 320, None),
    ("msg_throw", "FWIP!", CLOUD, SLATE, 180, None),
    ("msg_slash", "SHING!", WHITE, STEEL_DARK, 200, None),
    ("msg_hitted", "STAB!", RED, RED_DARK, 180, None),
    ("msg_disappear", "POOF!", "#d9c7ff", VIOLET_DARK, 200, None),
    ("msg_explore", "KABOOM!", ORANGE, RED_DARK, 320, GOLD),
    ("msg_lightning", "ZZZAP!", GOLD, BLUE_DARK, 300, None),
    ("msg_wind", "WHOOSH!", "#bfe8ff", SKY_DARK, 320, None),
    ("msg_lazer", "PEW!", PINK, RED_DARK, 160, None),
    ("msg_saber", "VWOM!", LIME, GREEN_DARK, 180, None),
    ("msg_lazer_hit", "ZZT!", RED, "#5a1410", 150, None),
    ("msg_eating", "NOM!", LIME, GREEN_DARK, 140, None),
]

if __name__ == "__main__":
    for i, (name, text, fill, drop, pw, burst) in enumerate(WORDS):
        w, h = word_svg("game_images/sound_msg/" + name, text, fill, drop, pw, seed=11 + i * 7, burst=burst)
        print(f"game_images/sound_msg/{name} {w}x{h}")
