"""The space behind the battle stage: the six tiled backdrops ("game_images/background" and
"background1" .. "background5", picked by the player's backdrop setting), and the sky's
figures under "game_images/scene/": twinkling stars, faint planets, meteors, the two
astronauts with their separate arms, the big ships drifting by, and the small rocket ship
with its flame (the backdrop's rockets and the win fanfare's congratulation ship).

Everything but the backdrops is tinted by the game (space tints, at 0.1 to 0.5 opacity),
so it is drawn in the tinted greys of STYLE.md: white where the tint shows, light grey
shade, dark grey lines. The astronauts' parts are drawn into a 150-pixel canvas at half
their size (their bodies are 300 pixels tall), so their lines are twice as thick."""
import math
import random
from svg import *

SHADE = T_SHADE          # tinted shade band
MID = "#8a8a8a"          # a darker grey of tinted art (v = 0.54)
LINE = T_LINE            # dark lines that stay dark under any tint


# ---- backdrops: 1024 x 1024 tiles (102.4 world units), seamless both ways ------------------
T = 1024


def wrapped(x, y, r, make):
    """make(x, y) for every copy of a shape of radius r that shows on the tile."""
    out = ""
    for dx in (-T, 0, T):
        for dy in (-T, 0, T):
            if -r < x + dx < T + r and -r < y + dy < T + r:
                out += make(x + dx, y + dy)
    return out


BACKDROPS = [
    # name, sky, deep, nebula colours, dust, seed
    ("game_images/background", NIGHT, "#161e38", ["#3868d8", "#8b5bd6", "#25b5b0"], "#9fb4e8", 11),
    ("game_images/background1", "#2a1f4a", "#1c1433", ["#8b5bd6", "#ff6fa8", "#3868d8"], "#d9c2ff", 12),
    ("game_images/background2", "#14323e", "#0d2430", ["#25b5b0", "#3fae5a", "#5bc0f5"], "#b8f0e8", 13),
    ("game_images/background3", "#3a1f2e", "#281420", ["#e84a3c", "#f7901e", "#8b5bd6"], "#ffd2b0", 14),
    ("game_images/background4", "#182a26", "#0f1d1a", ["#3fae5a", "#8fd14f", "#25b5b0"], "#d0f5b8", 15),
    ("game_images/background5", "#14141f", "#0b0b14", ["#3c4457", "#5d6a80", "#8b5bd6"], "#e9edf3", 16),
]


def backdrop(sky, deep, nebula, dust, seed):
    rng = random.Random(seed)
    body = f'<rect width="{T}" height="{T}" fill="{sky}"/>'
    # broad darker swathes give the flat sky some depth
    for _ in range(5):
        x, y, r = rng.uniform(0, T), rng.uniform(0, T), rng.uniform(160, 260)
        d = blob(0, 0, r, 9, rng, 0.25)
        rot = rng.uniform(0, 180)
        body += wrapped(x, y, r * 1.5, lambda X, Y, d=d, rot=rot: path(
            d, deep, extra=f' transform="translate({fmt(X)},{fmt(Y)}) rotate({fmt(rot)}) scale(1.4,0.8)" opacity="0.75"'))
    # nebula clouds: layered translucent flat blobs, brighter towards the middle
    for k in range(7):
        colour = nebula[k % len(nebula)]
        x, y, r = rng.uniform(0, T), rng.uniform(0, T), rng.uniform(70, 150)
        rot = rng.uniform(0, 180)
        stretch = rng.uniform(1.2, 1.8)
        for scale, op in ((1.0, 0.07), (0.7, 0.08), (0.42, 0.09)):
            d = blob(rng.uniform(-10, 10), rng.uniform(-10, 10), r * scale, 10, rng, 0.24)
            body += wrapped(x, y, r * 2, lambda X, Y, d=d, op=op, c=colour, rot=rot, st=stretch: path(
                d, c, extra=f' transform="translate({fmt(X)},{fmt(Y)}) rotate({fmt(rot)}) scale({fmt(st)},0.7)" opacity="{op}"'))
    # far dust: many small dots, a few bigger ones with a short cross glint
    for _ in range(420):
        x, y = rng.uniform(0, T), rng.uniform(0, T)
        r = rng.choice((1.2, 1.4, 1.7, 2.0, 2.4))
        op = rng.uniform(0.25, 0.7)
        body += wrapped(x, y, 4, lambda X, Y, r=r, op=op: circle(X, Y, r, dust, extra=f' opacity="{fmt(op)}"'))
    for _ in range(16):
        x, y = rng.uniform(0, T), rng.uniform(0, T)
        r = rng.uniform(2.2, 3.0)
        body += wrapped(x, y, 12, lambda X, Y, r=r: circle(X, Y, r, WHITE, extra=' opacity="0.8"') + path(
            f"M{fmt(X - 3 * r)},{fmt(Y)} L{fmt(X + 3 * r)},{fmt(Y)} M{fmt(X)},{fmt(Y - 3 * r)} L{fmt(X)},{fmt(Y + 3 * r)}",
            stroke=WHITE, sw=1.4, extra=' opacity="0.4"'))
    return body


for name, sky, deep, neb, dust, seed in BACKDROPS:
    write(name, T, T, backdrop(sky, deep, neb, dust, seed))

# ---- stars: 64 x 64 white glows (tinted, twinkling up to half opacity) --------------------


def sparkle(n, r_out, r_in, rot=-90.0):
    return pts(star(32, 32, r_out, r_in, n, rot))


STARS = [
    # a four-point sparkle
    poly(star(32, 32, 29, 9, 4), "#9a9a9a") + poly(star(32, 32, 23, 5, 4), WHITE) + circle(32, 32, 6, WHITE),
    # a round five-point star
    poly(star(32, 33, 25, 11, 5), "#9a9a9a", "#9a9a9a", 6) + poly(star(32, 33, 19, 9, 5), WHITE, WHITE, 4),
    # a dot with a faint ring and short rays
    circle(32, 32, 20, "#9a9a9a", extra=' opacity="0.5"') + circle(32, 32, 12, WHITE)
    + path("M32,5 L32,14 M32,50 L32,59 M5,32 L14,32 M50,32 L59,32", stroke=WHITE, sw=4),
    # a six-point sparkle
    poly(star(32, 32, 29, 8, 6), "#9a9a9a") + poly(star(32, 32, 21, 5, 6), WHITE) + circle(32, 32, 5, WHITE),
    # a long cross, one arm longer (the classic glint)
    poly([(32, 3), (36, 28), (61, 32), (36, 36), (32, 61), (28, 36), (3, 32), (28, 28)], "#9a9a9a")
    + poly([(32, 8), (34.5, 29.5), (56, 32), (34.5, 34.5), (32, 56), (29.5, 34.5), (8, 32), (29.5, 29.5)], WHITE)
    + circle(32, 32, 7, WHITE),
    # an eight-point twinkle: a big and a small four-point star crossed
    poly(star(32, 32, 30, 7, 4), "#9a9a9a") + poly(star(32, 32, 20, 6, 4, -45), "#b8b8b8")
    + poly(star(32, 32, 22, 4, 4), WHITE) + circle(32, 32, 5, WHITE),
]
for i, s in enumerate(STARS):
    write(f"game_images/scene/star{i}", 64, 64, s)

# ---- planets: 256 x 256, drawn 30 - 50 wide at 0.1 opacity, turning slowly -----------------
P, PC, PR = 256, 128, 100
clip = f'<clipPath id="disc"><circle cx="{PC}" cy="{PC}" r="{PR}"/></clipPath>'
rim = circle(PC, PC, PR, "none", LINE, 10)


def planet(inner, ring_back="", ring_front=""):
    shade = (f'<g clip-path="url(#disc)"><circle cx="{PC + 30}" cy="{PC + 30}" r="{PR + 20}" fill="none" '
             f'stroke="{SHADE}" stroke-width="46" opacity="0.85"/></g>')
    glint = path(f"M{PC - 62},{PC - 38} A74,74 0 0 1 {PC - 28},{PC - 68}", stroke=WHITE, sw=12)
    return (f"<defs>{clip}</defs>" + ring_back + circle(PC, PC, PR, WHITE)
            + f'<g clip-path="url(#disc)">{inner}</g>' + shade + glint + rim + ring_front)


rng = random.Random(7)
# 0: a cratered moon
craters = ""
for cx, cy, r in ((98, 92, 22), (160, 120, 16), (120, 168, 26), (70, 150, 12), (175, 70, 11), (140, 60, 9)):
    craters += circle(cx, cy, r, SHADE, LINE, 6) + path(f"M{cx - r * 0.7},{cy - r * 0.1} A{r * 0.8},{r * 0.8} 0 0 1 {cx + r * 0.2},{cy - r * 0.75}", stroke=MID, sw=4)
write("game_images/scene/planet0", P, P, planet(craters))
# 1: a banded gas giant with a storm eye
bands = ""
for y, h, c in ((58, 18, SHADE), (92, 26, MID), (132, 14, SHADE), (160, 24, MID), (196, 16, SHADE)):
    bands += path(f"M20,{y} Q128,{y - 14} 236,{y} L236,{y + h} Q128,{y + h - 14} 20,{y + h} Z", c)
bands += f'<ellipse cx="162" cy="150" rx="24" ry="13" fill="{WHITE}" stroke="{LINE}" stroke-width="6"/>'
write("game_images/scene/planet1", P, P, planet(bands))
# 2: a ringed planet (the ring's back half behind the disc, the front half over it)
PR2 = 78
clip2 = f'<clipPath id="disc2"><circle cx="{PC}" cy="{PC}" r="{PR2}"/></clipPath>'
ring = lambda half: (f'<g transform="rotate(-18 {PC} {PC})"><path d="M{PC - 112},{PC} A112,32 0 0 {1 if half else 0} {PC + 112},{PC}" '
                     f'fill="none" stroke="{LINE}" stroke-width="26"/><path d="M{PC - 112},{PC} A112,32 0 0 {1 if half else 0} {PC + 112},{PC}" '
                     f'fill="none" stroke="{SHADE}" stroke-width="14"/></g>')
ringed = (f"<defs>{clip2}</defs>" + ring(True) + circle(PC, PC, PR2, WHITE)
          + f'<g clip-path="url(#disc2)"><path d="M40,110 Q128,96 216,110 L216,126 Q128,112 40,126 Z" fill="{SHADE}"/>'
          f'<circle cx="{PC + 26}" cy="{PC + 26}" r="{PR2 + 14}" fill="none" stroke="{SHADE}" stroke-width="34" opacity="0.85"/></g>'
          + path(f"M{PC - 48},{PC - 30} A58,58 0 0 1 {PC - 20},{PC - 54}", stroke=WHITE, sw=10)
          + circle(PC, PC, PR2, "none", LINE, 9) + ring(False))
write("game_images/scene/planet2", P, P, ringed)
# 3: an ocean world with continents
land = ""
for cx, cy, r, n in ((96, 100, 38, 9), (168, 150, 30, 8), (110, 182, 20, 7), (178, 78, 14, 6)):
    land += path(blob(cx, cy, r, n, rng, 0.3), MID, LINE, 6)
land += path("M40,70 Q90,60 130,74 M120,210 Q160,200 200,212", stroke=WHITE, sw=8)
write("game_images/scene/planet3", P, P, planet(land))
# 4: a small planet with its moon
PR4 = 84
clip4 = f'<clipPath id="disc4"><circle cx="112" cy="140" r="{PR4}"/></clipPath>'
moon_planet = (f"<defs>{clip4}</defs>" + circle(112, 140, PR4, WHITE)
               + f'<g clip-path="url(#disc4)"><path d="M20,120 Q112,104 200,126 L200,146 Q112,124 20,142 Z" fill="{SHADE}"/>'
               f'<path d="M20,170 Q112,156 200,176 L200,188 Q112,170 20,184 Z" fill="{SHADE}"/>'
               f'<circle cx="136" cy="164" r="{PR4 + 14}" fill="none" stroke="{SHADE}" stroke-width="36" opacity="0.85"/></g>'
               + path("M58,110 A64,64 0 0 1 86,82", stroke=WHITE, sw=10) + circle(112, 140, PR4, "none", LINE, 9)
               + circle(210, 52, 28, WHITE, LINE, 8) + circle(218, 60, 9, SHADE, LINE, 4))
write("game_images/scene/planet4", P, P, moon_planet)

# ---- meteors: 96 x 96 glowing rocks; their small faded copies make the trail ---------------
for i, seed in enumerate((3, 5)):
    r = random.Random(seed)
    rock = blob(48, 48, 27, 10, r, 0.17)
    pits = ""
    for k in range(3):
        a, d = 2 * math.pi * k / 3 + r.uniform(-0.4, 0.4) + i, r.uniform(8, 14)
        pits += circle(48 + d * math.cos(a), 48 + d * math.sin(a), r.uniform(3.5, 5.5), SHADE)
    write(f"game_images/scene/meteor{i}", 96, 96,
          circle(48, 48, 46, "#7a7a7a", extra=' opacity="0.45"') + circle(48, 48, 38, "#a8a8a8", extra=' opacity="0.6"')
          + f'<defs><clipPath id="rock"><path d="{rock}"/></clipPath></defs>'
          + path(rock, WHITE)
          + f'<g clip-path="url(#rock)"><circle cx="60" cy="60" r="32" fill="none" stroke="{SHADE}" stroke-width="16"/>{pits}</g>'
          + path("M30,42 Q34,30 46,25", stroke=WHITE, sw=5) + path(rock, stroke=MID, sw=4))

# ---- astronauts: bodies 200 x 300 (drawn into the canvas at half size) ----------------------
AW = 9  # outline at native size: about 4 px once drawn into the canvas and shown


def helmet(cx, cy, r):
    visor = f'<ellipse cx="{fmt(cx + r * 0.08)}" cy="{fmt(cy + r * 0.05)}" rx="{fmt(r * 0.66)}" ry="{fmt(r * 0.5)}"'
    return (circle(cx, cy, r, WHITE, LINE, AW)
            + path(f"M{fmt(cx + r * 0.2)},{fmt(cy + r * 0.9)} A{fmt(r * 0.95)},{fmt(r * 0.95)} 0 0 0 {fmt(cx + r * 0.92)},{fmt(cy + r * 0.1)}",
                   stroke=SHADE, sw=12)
            + visor + f' fill="{LINE}" stroke="{LINE}" stroke-width="{AW}"/>'
            + path(f"M{fmt(cx - r * 0.42)},{fmt(cy - r * 0.1)} Q{fmt(cx - r * 0.3)},{fmt(cy - r * 0.36)} {fmt(cx)},{fmt(cy - r * 0.38)}",
                   stroke=WHITE, sw=9, extra=' opacity="0.85"')
            + circle(cx + r * 0.42, cy + r * 0.2, r * 0.07, WHITE, extra=' opacity="0.7"'))


def suit_block(x, y, w, h, rx):
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(rx)}" fill="{WHITE}" stroke="{LINE}" stroke-width="{AW}"/>'
            + path(f"M{fmt(x + w - 10)},{fmt(y + 14)} L{fmt(x + w - 10)},{fmt(y + h - 12)} L{fmt(x + 14)},{fmt(y + h - 10)}", stroke=SHADE, sw=10))


def leg(x0, y0, x1, y1):
    return (path(f"M{x0},{y0} L{x1},{y1}", stroke=LINE, sw=38 + 2 * AW) + path(f"M{x0},{y0} L{x1},{y1}", stroke=WHITE, sw=38)
            + f'<ellipse cx="{x1}" cy="{y1 + 4}" rx="24" ry="15" fill="{SHADE}" stroke="{LINE}" stroke-width="{AW}"/>')


def arm(points, glove):
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
    gx, gy = glove
    return (path(d, stroke=LINE, sw=26 + 2 * AW) + path(d, stroke=WHITE, sw=26)
            + circle(gx, gy, 17, SHADE, LINE, AW) + path(f"M{fmt(gx - 8)},{fmt(gy - 6)} L{fmt(gx - 3)},{fmt(gy - 1)}", stroke=WHITE, sw=5))


# The greeting astronaut: a front view, its left arm (on the picture's left) separate.
# Its shoulder joint is at (32, 160) of the body; the arm's pivot is (79, 85) of its picture.
# The game swings the arm between its drawn pose (out to the left and up) and 60 degrees
# clockwise of it (straight up): a wave.
hi_body = (f'<rect x="22" y="150" width="156" height="96" rx="20" fill="{SHADE}" stroke="{LINE}" stroke-width="{AW}"/>'  # backpack
           + leg(78, 240, 70, 268) + leg(122, 240, 132, 268)
           + suit_block(38, 150, 124, 104, 30)
           + f'<rect x="72" y="182" width="56" height="34" rx="8" fill="{SHADE}" stroke="{LINE}" stroke-width="6"/>'
           + circle(86, 199, 6, LINE) + circle(104, 199, 6, WHITE, LINE, 4)
           + arm([(160, 172), (176, 206), (170, 236)], (168, 240))
           + helmet(100, 88, 74))
write("game_images/scene/hi_astronaut/body", 200, 300, hi_body)
write("game_images/scene/hi_astronaut/left_hand", 100, 110,
      inside(100, 110, scaled(0.93, arm([(79, 85), (46, 76), (22, 54)], (19, 50)) + circle(79, 85, 15, WHITE, LINE, AW), 79, 85)))

# The waving astronaut: tumbling happily, both arms out. The far (left) arm's shoulder is
# (74, 161) of the body and its pivot (105, 68) of its picture; the near (right) arm's
# shoulder is (136, 123) and its pivot (15, 85).
wave_body = (f'<g transform="rotate(-16 112 190)"><rect x="70" y="118" width="112" height="110" rx="22" fill="{SHADE}" stroke="{LINE}" stroke-width="{AW}"/></g>'
             + leg(92, 238, 56, 266) + leg(128, 236, 148, 268)
             + f'<g transform="rotate(-16 112 190)">' + suit_block(58, 132, 112, 108, 28)
             + f'<rect x="86" y="162" width="52" height="30" rx="8" fill="{SHADE}" stroke="{LINE}" stroke-width="6"/>'
             + circle(100, 177, 5, LINE) + circle(118, 177, 5, WHITE, LINE, 4) + '</g>'
             + helmet(84, 76, 66))
write("game_images/scene/waving_astronaut/body", 200, 300, wave_body)
write("game_images/scene/waving_astronaut/left_hand", 120, 100,
      inside(120, 100, scaled(0.92, arm([(105, 68), (70, 56), (30, 36)], (26, 34)) + circle(105, 68, 14, SHADE, LINE, AW), 105, 68)))
write("game_images/scene/waving_astronaut/right_hand", 110, 110,
      # the shoulder is near the picture's edge: the arm starts a little out along itself and
      # the shoulder knob is small, so that both stay inside the margin
      inside(110, 110, scaled(0.92, arm([(23.2, 79.3), (48, 62), (80, 28)], (84, 24)) + circle(15, 85, 9, WHITE, LINE, AW), 15, 85)))

# ---- big ships: 256 wide, drawn 20 - 25 wide at half opacity, mirrored half of the time ------
SW = 6
window = lambda x, y, r: circle(x, y, r, LINE, LINE, SW) + circle(x - r * 0.3, y - r * 0.3, r * 0.3, WHITE, extra=' opacity="0.8"')

# 0: a flying saucer
saucer = (f'<ellipse cx="128" cy="52" rx="46" ry="36" fill="{LINE}" stroke="{LINE}" stroke-width="{SW}"/>'
          + path("M98,40 Q110,24 132,22", stroke=WHITE, sw=7, extra=' opacity="0.8"')
          + f'<ellipse cx="128" cy="74" rx="118" ry="30" fill="{WHITE}" stroke="{LINE}" stroke-width="{SW}"/>'
          + path("M24,82 Q128,116 232,82", stroke=SHADE, sw=12)
          + "".join(circle(40 + i * 35, 78, 7, SHADE, LINE, 4) for i in range(6))
          + f'<ellipse cx="128" cy="104" rx="40" ry="11" fill="{SHADE}" stroke="{LINE}" stroke-width="{SW}"/>')
write("game_images/scene/spaceship0", 256, 128, saucer)
# 1: a satellite with two solar wings
def wing(x):
    cells = "".join(path(f"M{x + 10 + i * 18},12 L{x + 10 + i * 18},116", stroke=MID, sw=3) for i in range(4))
    return (f'<rect x="{x}" y="8" width="84" height="112" rx="6" fill="{SHADE}" stroke="{LINE}" stroke-width="{SW}"/>' + cells
            + path(f"M{x + 4},64 L{x + 80},64", stroke=MID, sw=3))
sat = (path("M84,64 L172,64", stroke=LINE, sw=14) + wing(7) + wing(165)
       + f'<rect x="100" y="30" width="56" height="68" rx="12" fill="{WHITE}" stroke="{LINE}" stroke-width="{SW}"/>'
       + path("M146,40 L146,88 L110,88", stroke=SHADE, sw=8) + window(128, 56, 10)
       + path("M128,30 L128,14", stroke=LINE, sw=6) + circle(128, 12, 6, WHITE, LINE, 4))
write("game_images/scene/spaceship1", 256, 128, sat)
# 2: a ring station with a hub and spokes
station = (f'<ellipse cx="128" cy="80" rx="106" ry="54" fill="none" stroke="{LINE}" stroke-width="34"/>'
           + f'<ellipse cx="128" cy="80" rx="106" ry="54" fill="none" stroke="{WHITE}" stroke-width="20"/>'
           + path("M128,80 L36,67 M128,80 L220,93 M128,80 L111,28 M128,80 L145,132", stroke=LINE, sw=10)
           + path("M128,80 L36,67 M128,80 L220,93 M128,80 L111,28 M128,80 L145,132", stroke=SHADE, sw=4)
           + circle(128, 80, 28, WHITE, LINE, SW) + window(128, 80, 11)
           + "".join(circle(128 + 106 * math.cos(a), 80 + 54 * math.sin(a), 5, LINE) for a in (0.5, 1.7, 2.9, 4.1, 5.3)))
write("game_images/scene/spaceship2", 256, 160, station)
# 3: a cruiser with engines on both ends (it drifts either way)
cruiser = (f'<path d="M18,56 L60,30 L196,30 L238,56 L196,82 L60,82 Z" fill="{WHITE}" stroke="{LINE}" stroke-width="{SW}" stroke-linejoin="round"/>'
           + path("M60,72 L196,72 L226,56", stroke=SHADE, sw=10)
           + f'<rect x="94" y="12" width="68" height="24" rx="8" fill="{SHADE}" stroke="{LINE}" stroke-width="{SW}"/>'
           + "".join(window(80 + i * 24, 52, 7) for i in range(5))
           + f'<rect x="6" y="46" width="17" height="20" rx="4" fill="{MID}" stroke="{LINE}" stroke-width="{SW}"/>'
           + f'<rect x="233" y="46" width="17" height="20" rx="4" fill="{MID}" stroke="{LINE}" stroke-width="{SW}"/>'
           + path("M70,96 L100,82 L156,82 L186,96", stroke=LINE, sw=8))
write("game_images/scene/spaceship3", 256, 112, cruiser)

# ---- the small rocket ship (nose up) and its flame ------------------------------------------
rocket = (poly([(20, 120), (6, 150), (30, 146)], SHADE, LINE, SW) + poly([(76, 120), (90, 150), (66, 146)], SHADE, LINE, SW)
          + path("M48,6 C80,30 82,90 72,146 L24,146 C14,90 16,30 48,6 Z", WHITE, LINE, SW)
          + path("M66,40 C74,70 72,110 66,140", stroke=SHADE, sw=10)
          + path("M24,146 L72,146 L66,154 L30,154 Z", MID, LINE, SW)
          + circle(48, 70, 15, LINE, LINE, SW) + circle(43, 65, 5, WHITE, extra=' opacity="0.85"')
          + path("M33,34 Q38,20 48,14", stroke=WHITE, sw=5, extra=' opacity="0.8"')
          + path("M48,104 L48,140", stroke=SHADE, sw=6))
write("game_images/scene/level_ship/ship", 96, 160, rocket)
# The game hangs the flame 0.05 of its width right of the hull's tail, so its axis is at
# 0.45 of the picture; it is drawn three times, red, green and blue, at half opacity.
FX = 48 * 0.45
flame = (path(f"M{fmt(FX - 18)},6 C{fmt(FX - 19)},50 {fmt(FX - 6)},90 {fmt(FX)},124 C{fmt(FX + 6)},90 {fmt(FX + 19)},50 {fmt(FX + 18)},6 Z", SHADE)
         + path(f"M{fmt(FX - 12)},6 C{fmt(FX - 13)},40 {fmt(FX - 4)},70 {fmt(FX)},100 C{fmt(FX + 4)},70 {fmt(FX + 13)},40 {fmt(FX + 12)},6 Z", WHITE))
write("game_images/scene/level_ship/fire", 48, 128, flame)
