"""Items of the ragdoll world: the thrown weapons, claw and glove, the five foods, the three
bombs, and the effect pictures they burst into (smoke, the smack flash, ice).

Items lie along +x (grip on the left, business end on the right). Several are drawn by the
game in black at their opacity (shuriken, kunai, claw, glove, plain and blast bomb), so
their outlines must read as silhouettes: holes and notches are real transparent gaps.
The rock's outline is fixed by the game's shatter polygon, in the 100 x 100 picture's
pixels: (20, 22), (63, 11), (91, 51), (51, 89), (13, 64).
"""
import math
from svg import *

LW = 4  # outline at native size


def poly(points, fill, w=LW, stroke=INK, extra=""):
    return (f'<polygon points="{pts(points)}" fill="{fill}" stroke="{stroke}" stroke-width="{fmt(w)}" '
            f'stroke-linejoin="round"{extra}/>')


def path(d, fill, w=LW, stroke=INK, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{fmt(w)}" stroke-linejoin="round"{extra}/>'


def line(d, color, w, extra=""):
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{fmt(w)}" stroke-linecap="round" '
            f'stroke-linejoin="round"{extra}/>')


def circle_d(cx, cy, r):
    """A circle as a path, to punch holes with fill-rule evenodd."""
    return f"M{fmt(cx - r)},{fmt(cy)} a{fmt(r)},{fmt(r)} 0 1,0 {fmt(2 * r)},0 a{fmt(r)},{fmt(r)} 0 1,0 {fmt(-2 * r)},0 Z"


def poly_d(points):
    return "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points) + " Z"


# ---- thrown weapons ------------------------------------------------------------------
# shuriken: a four-pointed steel star with a hole in the middle
c = 24
star_pts = star(c, c, 22.5, 7.5, 4, rot=-45)
body = poly_d(star_pts) + " " + circle_d(c, c, 3.6)
shade = (f'<clipPath id="sh"><path d="{body}" fill-rule="evenodd"/></clipPath>'
         f'<polygon points="{pts([(c, c), (48, 48), (48, 0), (c + 30, c)])}" fill="{STEEL_DARK}" clip-path="url(#sh)"/>'
         f'<polygon points="{pts([(c, c), (48, 48), (0, 48), (c, c + 30)])}" fill="{STEEL_DARK}" clip-path="url(#sh)"/>')
write("game_images/rdworld/shuriken", 48, 48,
      path(body, STEEL, 0, extra=' fill-rule="evenodd"') + shade
      + path(body, "none", 3.5, extra=' fill-rule="evenodd"')
      + line("M10,10 L17,17", WHITE, 2.5, ' opacity="0.75"'))

# kunai: ring pommel, wrapped grip, a leaf blade with a ridge
write("game_images/rdworld/kunai", 80, 24, scaled(0.92,
      path(circle_d(8, 12, 6) + " " + circle_d(8, 12, 2.6), SLATE, 3, extra=' fill-rule="evenodd"')
      + path("M13,8.5 L37,8.5 L37,15.5 L13,15.5 Z", BROWN, 3)
      + line("M19,9 L17,15 M25,9 L23,15 M31,9 L29,15", BROWN_DARK, 2)
      + path("M35,12 L42,4 Q62,4.5 78,12 Q62,19.5 42,20 Z", STEEL, 3.5)
      + path("M42,12 L77,12 Q62,19 42,19.5 Z", STEEL_DARK, 0)
      + line("M35,12 L42,4 Q62,4.5 78,12 Q62,19.5 42,20 Z", INK, 3.5)
      + line("M42,12 L72,12", INK, 1.8, ' opacity="0.6"')
      + line("M46,7.5 L62,7.5", WHITE, 2, ' opacity="0.8"'), 40, 12))

# rock: the shatter outline with rounded facets lit from the upper left
R = [(20, 22), (63, 11), (91, 51), (51, 89), (13, 64)]
centre = (49, 46)
facets = ""
tones = [CLOUD, STEEL, STEEL_DARK, STEEL_DARK, STEEL]
for i in range(5):
    a, b = R[i], R[(i + 1) % 5]
    facets += f'<polygon points="{pts([centre, a, b])}" fill="{tones[i]}"/>'
write("game_images/rdworld/rock", 100, 100,
      f'<clipPath id="rk"><polygon points="{pts(R)}"/></clipPath>'
      f'<polygon points="{pts(R)}" fill="{STEEL}"/>'
      f'<g clip-path="url(#rk)" opacity="0.55">{facets}</g>'
      f'<polygon points="{pts([(32, 30), (50, 26), (58, 44), (42, 54), (28, 46)])}" fill="{STEEL}" opacity="0.9"/>'
      + line("M49,46 L20,22 M49,46 L63,11 M49,46 L91,51 M49,46 L51,89 M49,46 L13,64", INK, 2.2, ' opacity="0.35"')
      + line("M62,62 L70,70 L68,78 M34,60 L40,66", INK, 2.5, ' opacity="0.6"')
      + poly(R, "none", 4.5)
      + line("M26,26 L52,17", WHITE, 3, ' opacity="0.7"'))

# ---- hand weapons --------------------------------------------------------------------
# claw: a grip bar with a knuckle guard and three blades reaching to the right
blades = ""
for y in (6, 14, 22):
    blades += path(f"M26,{y - 2.2} L62,{y - 2} Q72,{y - 1} 78,{y} Q70,{y + 1.8} 62,{y + 2} L26,{y + 2.2} Z",
                   STEEL, 2)
    blades += line(f"M30,{y - 0.6} L62,{y - 0.5}", WHITE, 1.2, ' opacity="0.7"')
write("game_images/rdworld/claw", 80, 28,
      scaled(0.96, blades + path("M4,5 Q4,3.5 7,3.5 L28,3.5 Q30.5,3.5 30.5,6 L30.5,22 Q30.5,24.5 28,24.5 L7,24.5 Q4,24.5 4,23 Z", BROWN, 3)
             + line("M10,4.5 L10,23.5 M17,4.5 L17,23.5 M24,4.5 L24,23.5", BROWN_DARK, 2.2), 40, 14))

# glove: a red boxing glove, cuff on the left, knuckles to the right, thumb on top
write("game_images/rdworld/glove", 64, 56, scaled(0.93,
      path("M4,16 Q4,12 8,12 L18,12 L18,44 L8,44 Q4,44 4,40 Z", CLOUD, 3.5)
      + path("M21,14 Q26,4 40,4 Q60,4 61,26 Q62,50 40,51 Q26,52 21,42 Z", RED, 3.5)
      + path("M40,51 Q60,50 61,30 Q58,44 40,46 Q28,47 24,42 Q26,52 40,51 Z", RED_DARK, 0)
      + path("M24,18 Q28,10 38,12 Q46,14 44,22 Q40,27 30,25 Z", RED, 3)
      + line("M29,33 Q42,36 54,30", RED_DARK, 2.5)
      + line("M30,9 Q40,6 50,10", WHITE, 3, ' opacity="0.7"')
      + line("M8,19 L14,19 M8,28 L14,28 M8,37 L14,37", STEEL, 2), 32, 28))

# ---- food ----------------------------------------------------------------------------
# an apple
write("game_images/rdworld/food1", 64, 64,
      path("M32,18 Q22,10 12,18 Q2,28 8,44 Q14,60 26,59 Q32,57 38,59 Q50,60 56,44 Q62,28 52,18 Q42,10 32,18 Z",
           RED, LW)
      + path("M56,44 Q50,58 38,58 Q32,56 26,58 Q44,54 52,40 Q57,30 55,24 Q62,32 56,44 Z", RED_DARK, 0)
      + line("M32,18 Q32,10 35,5", BROWN, 4)
      + path("M35,12 Q44,3 54,7 Q48,16 35,12 Z", GREEN, 3)
      + line("M15,27 Q18,21 24,20", WHITE, 3.5, ' opacity="0.75"'))
# a roast drumstick
write("game_images/rdworld/food2", 64, 64, scaled(0.92,
      path("M32,36 L48,52 Q50,48 55,49 Q61,52 58,57 Q61,61 56,62 Q51,62 52,57 L36,42 Z", WHITE, 3)
      + path("M8,26 Q6,10 22,6 Q40,3 44,20 Q46,32 36,40 Q26,46 16,40 Q9,35 8,26 Z", BROWN, LW)
      + path("M44,20 Q46,32 36,40 Q26,46 16,40 Q30,40 38,30 Q42,24 44,20 Z", BROWN_DARK, 0)
      + line("M15,16 Q19,10 26,9", WHITE, 3.5, ' opacity="0.6"')
      + line("M24,24 L28,20 M30,30 L34,26", BROWN_DARK, 2.5), 32, 32))
# a burger
write("game_images/rdworld/food3", 64, 64,
      path("M6,30 Q6,10 32,9 Q58,10 58,30 Z", GOLD, LW)
      + line("M20,18 L22,18 M31,14 L33,14 M42,18 L44,18", WHITE, 3)
      + path("M4,32 Q10,38 16,32 Q22,38 28,32 Q34,38 40,32 Q46,38 52,32 Q58,38 60,32 L60,36 L4,36 Z", GREEN, 3)
      + path("M6,36 L58,36 Q60,43 56,45 L8,45 Q4,43 6,36 Z", BROWN_DARK, 3)
      + path("M7,47 L57,47 Q58,57 48,57 L16,57 Q6,57 7,47 Z", GOLD_DARK, LW))
# a watermelon slice
write("game_images/rdworld/food4", 64, 64,
      path("M4,22 L60,22 Q60,56 32,58 Q4,56 4,22 Z", GREEN, LW)
      + path("M9,22 L55,22 Q54,50 32,52 Q10,50 9,22 Z", RED, 0)
      + line("M4,22 L60,22", INK, LW)
      + "".join(f'<ellipse cx="{x}" cy="{y}" rx="2.2" ry="3.2" fill="{INK}"/>'
                for x, y in ((20, 30), (32, 34), (44, 30), (26, 42), (38, 42)))
      + line("M12,27 L24,27", WHITE, 3, ' opacity="0.6"'))
# a rice ball wrapped in seaweed
write("game_images/rdworld/food5", 64, 64,
      path("M32,5 Q38,5 44,15 L58,42 Q63,56 48,58 L16,58 Q1,56 6,42 L20,15 Q26,5 32,5 Z", WHITE, LW)
      + path("M58,42 Q63,56 48,58 L40,58 Q56,52 52,36 Z", CLOUD, 0)
      + path("M20,38 L44,38 L46,58 L18,58 Z", SLATE, 3)
      + line("M24,18 Q27,12 32,11", SKY, 3, ' opacity="0.5"'))

# ---- bombs ---------------------------------------------------------------------------
def ball_bomb(name, fill, shade, cap, spark, extra_face=""):
    cx, cy, r = 30, 36, 21
    write(name, 64, 64,
          line("M44,18 Q49,10 54,12", BROWN, 4)
          + f'<polygon points="{pts(star(54, 12, 7, 3, 5, rot=-60))}" fill="{spark}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'
          + f'<g transform="rotate(40 42 22)">{path("M36,17 L48,17 L48,27 L36,27 Z", cap, 3)}</g>'
          + f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{INK}" stroke-width="{LW}"/>'
          + path(f"M{cx + r - 2},{cy + 6} Q{cx + 12},{cy + r - 1} {cx - 6},{cy + r - 2} Q{cx + 14},{cy + 10} {cx + r - 2},{cy - 6} Z",
                 shade, 0)
          + extra_face
          + line(f"M{cx - 13},{cy - 6} Q{cx - 10},{cy - 14} {cx - 2},{cy - 16}", WHITE, 4, ' opacity="0.75"'))


ball_bomb("game_images/rdworld/bomb", SLATE, NIGHT, STEEL, GOLD)
flake = ""
for a in (0, 60, 120):
    flake += f'<g transform="rotate({a} 30 38)">' + line("M30,27 L30,49 M26,30 L30,33 L34,30 M26,46 L30,43 L34,46", WHITE, 2.6) + "</g>"
ball_bomb("game_images/rdworld/bomb_frozen", SKY, SKY_DARK, CLOUD, WHITE, flake)

# the blast bomb: a spiked mine (it reads as a silhouette), red with a hazard band
spikes = ""
for i in range(8):
    a = math.radians(i * 45 + 22.5)
    tip = (32 + 29 * math.cos(a), 33 + 29 * math.sin(a))
    l = (32 + 17 * math.cos(a - 0.28), 33 + 17 * math.sin(a - 0.28))
    rr = (32 + 17 * math.cos(a + 0.28), 33 + 17 * math.sin(a + 0.28))
    spikes += poly([l, tip, rr], STEEL, 3)
write("game_images/rdworld/bomb_blash", 64, 64,
      spikes
      + f'<circle cx="32" cy="33" r="19" fill="{RED}" stroke="{INK}" stroke-width="{LW}"/>'
      + path("M49,39 Q42,52 26,51 Q44,44 48,28 Z", RED_DARK, 0)
      + f'<circle cx="32" cy="33" r="7" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>'
      + line("M20,26 Q23,19 30,17", WHITE, 3.5, ' opacity="0.75"'))

# ---- effect pictures -----------------------------------------------------------------
# smoke: a soft cloud-white puff (tinted by the bursts and the smoke plugin)
puffs = [(64, 66, 40), (40, 74, 26), (88, 74, 26), (50, 46, 26), (80, 48, 24)]
cloud = "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in puffs)
write("game_images/rdworld/smoke", 128, 128,
      f'<defs><radialGradient id="sm" cx="0.42" cy="0.4" r="0.62">'
      f'<stop offset="0" stop-color="{WHITE}"/><stop offset="0.7" stop-color="{CLOUD}"/>'
      f'<stop offset="1" stop-color="#c9d1dd"/></radialGradient>'
      f'<filter id="soft"><feGaussianBlur stdDeviation="3"/></filter></defs>'
      f'<g fill="url(#sm)" filter="url(#soft)">{cloud}</g>')

# smack: a jagged white flash (tinted cyan or red by the bombs' flash)
burst = star(64, 64, 60, 30, 10, jitter=[1, 0.82, 0.95, 0.78, 1.05, 0.86, 0.9, 0.8, 1, 0.84])
write("game_images/rdworld/smack", 128, 128,
      f'<polygon points="{pts(burst)}" fill="{WHITE}" opacity="0.85"/>'
      f'<polygon points="{pts(star(64, 64, 38, 20, 10))}" fill="{WHITE}"/>')

# ice: a clear crystal chunk (drawn at 0.6 alpha, stretched over a fighter's limbs)
ice = [(8, 24), (24, 6), (48, 8), (60, 30), (50, 56), (22, 58), (4, 42)]
write("game_images/rdworld/ice", 64, 64,
      poly(ice, CLOUD, LW)
      + f'<polygon points="{pts([(24, 6), (48, 8), (36, 30)])}" fill="{WHITE}"/>'
      + f'<polygon points="{pts([(48, 8), (60, 30), (36, 30)])}" fill="{SKY}"/>'
      + f'<polygon points="{pts([(60, 30), (50, 56), (36, 30)])}" fill="{SKY_DARK}"/>'
      + f'<polygon points="{pts([(50, 56), (22, 58), (36, 30)])}" fill="{SKY}"/>'
      + f'<polygon points="{pts([(4, 42), (8, 24), (36, 30)])}" fill="{WHITE}"/>'
      + poly(ice, "none", LW)
      + line("M36,30 L24,6 M36,30 L48,8 M36,30 L60,30 M36,30 L50,56 M36,30 L22,58 M36,30 L8,24", INK, 2,
             ' opacity="0.45"')
      + line("M13,24 L23,12", WHITE, 3, ' opacity="0.9"'))
