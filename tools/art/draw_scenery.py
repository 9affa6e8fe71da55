"""The pictures of the scenery maps' weather, nature and bodies, under
"game_images/map/scenery/": the rain streak, the snow flake, a falling leaf, a cloud, the
sun, a grass tuft, a tree, the breakable crate with its splinters, the map bomb's six
explosion frames, the pen stroke's dot, and two tiles for map ground and far hills.

The weather is drawn to be stretched: the rain streak is squeezed to a drop's length, the
leaf and the flake are drawn small. Lines are sized for the size the maps draw them at
(drawn= in assets/images.txt): 3 screen pixels or more at 1280 x 720. Glowing and blowing
things (the explosion, rain, clouds) have no ink outline; solid ones do."""
import math
import random
from svg import *


def circle(cx, cy, r, fill, stroke=None, sw=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{fmt(sw)}"' if stroke else ""
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{fill}"{s}{extra}/>'


def path(d, fill="none", stroke=None, sw=0, extra=""):
    s = (f' stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round" stroke-linecap="round"'
         if stroke else "")
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>'


def poly(points, fill, stroke=None, sw=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round"' if stroke else ""
    return f'<polygon points="{pts(points)}" fill="{fill}"{s}{extra}/>'


def blob_d(cx, cy, r, n, rng, rough=0.18):
    p = []
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r * (1 + rng.uniform(-rough, rough))
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = f"M{fmt((p[0][0] + p[-1][0]) / 2)},{fmt((p[0][1] + p[-1][1]) / 2)}"
    for i in range(n):
        q, nx = p[i], p[(i + 1) % n]
        d += f" Q{fmt(q[0])},{fmt(q[1])} {fmt((q[0] + nx[0]) / 2)},{fmt((q[1] + nx[1]) / 2)}"
    return d + " Z"


S = "game_images/map/scenery/"

# ---- rain: a falling streak, tapered at the top, squeezed to each drop's length ----------
write(S + "rain", 16, 96, (
    path("M8,4 C11,30 13,60 13,80 A5,5 0 0 1 3,80 C3,60 5,30 8,4 Z", SKY_DARK, extra=' opacity="0.85"')
    + path("M8,22 C9.5,40 10,60 10,78", stroke=WHITE, sw=3, extra=' opacity="0.8"')))

# ---- snow: a soft white ball with a six-armed star, rimmed in sky so it shows on light sky
flake = circle(24, 24, 19, WHITE, SKY_DARK, 4)
arms = ""
for i in range(3):
    a = math.radians(90 + 60 * i)
    dx, dy = 12 * math.cos(a), 12 * math.sin(a)
    arms += f"M{fmt(24 - dx)},{fmt(24 - dy)} L{fmt(24 + dx)},{fmt(24 + dy)} "
write(S + "snow", 48, 48, flake + path(arms, stroke=SKY, sw=4) + circle(17, 16, 4, WHITE, extra=' opacity="0.9"'))

# ---- a falling leaf: an autumn leaf, tip to the upper right, stalk at the lower left -----
leaf = "M10,54 C8,34 22,12 54,8 C52,38 34,56 10,54 Z"
write(S + "leaf", 64, 64, (
    path(leaf, ORANGE)
    + f'<clipPath id="lf"><path d="{leaf}"/></clipPath>'
    + f'<g clip-path="url(#lf)">{path("M54,8 C52,38 34,56 10,54 L40,40 Z", ORANGE_DARK)}</g>'
    + path("M6,58 L12,52 C24,40 36,26 50,12", stroke=BROWN_DARK, sw=4)
    + path(leaf, stroke=INK, sw=5)
    + path("M20,30 C26,20 34,15 42,13", stroke=WHITE, sw=3, extra=' opacity="0.6"')))

# ---- a cloud: flat white puffs with a cloud-grey band along the bottom, no outline -------
puffs = [(120, 150, 72), (200, 110, 88), (300, 100, 92), (380, 140, 70), (250, 160, 80), (160, 175, 50),
         (340, 178, 52)]
cloud = "".join(circle(x, y, r, WHITE) for x, y, r in puffs)
shade = "".join(circle(x, y + 14, r, CLOUD) for x, y, r in puffs)
write(S + "cloud", 512, 256, (
    f'<clipPath id="cl"><rect x="0" y="170" width="512" height="86"/></clipPath>'
    f'<g>{cloud}</g><g clip-path="url(#cl)">{shade}</g>'))

# ---- the sun: a gold disc with an orange shade and a ring of rays, ink outlines ----------
rays = []
for i in range(12):
    a = math.radians(i * 30)
    b1, b2 = math.radians(i * 30 - 9), math.radians(i * 30 + 9)
    rays.append(poly([(128 + 78 * math.cos(b1), 128 + 78 * math.sin(b1)),
                      (128 + 116 * math.cos(a), 128 + 116 * math.sin(a)),
                      (128 + 78 * math.cos(b2), 128 + 78 * math.sin(b2))], GOLD, INK, 7))
sun_disc = circle(128, 128, 80, GOLD)
write(S + "sun", 256, 256, (
    "".join(rays) + sun_disc
    + f'<clipPath id="sn"><circle cx="128" cy="128" r="80"/></clipPath>'
    + '<g clip-path="url(#sn)">' + circle(150, 150, 80, GOLD_DARK, extra=' opacity="0.35"')
    + circle(128, 128, 80, "none", ORANGE, 14, ' opacity="0.5"') + '</g>'
    + circle(128, 128, 80, "none", INK, 8)
    + path("M78,104 C88,82 104,70 124,66", stroke=WHITE, sw=10, extra=' opacity="0.7"')))

# ---- a grass tuft: blades from one root at the bottom middle ----------------------------
blades = [(-46, 56, -30), (-28, 82, -16), (-4, 90, -4), (18, 84, 10), (36, 66, 24), (50, 44, 34)]
g = ""
for tip_x, h, lean in blades:
    base_l, base_r = 64 + tip_x * 0.3 - 13, 64 + tip_x * 0.3 + 13
    tip = (64 + tip_x, 94 - h)
    d = (f"M{fmt(base_l)},92 Q{fmt(base_l + lean * 0.2)},{fmt(94 - h * 0.5)} {fmt(tip[0])},{fmt(tip[1])} "
         f"Q{fmt(base_r + lean * 0.3)},{fmt(94 - h * 0.45)} {fmt(base_r)},92 Z")
    g += path(d, GREEN, INK, 5)
    g += path(f"M{fmt(64 + tip_x * 0.3 - 3)},86 Q{fmt(64 + tip_x * 0.6)},{fmt(94 - h * 0.6)} "
              f"{fmt(64 + tip_x * 0.85)},{fmt(94 - h * 0.8)}", stroke=LIME, sw=3, extra=' opacity="0.8"')
write(S + "grass", 128, 96, scaled(0.9, g, 64, 50))

# ---- a tree: a brown trunk under a round green crown (leaves fall from its crown) ---------
rng = random.Random(7)
crown = blob_d(128, 130, 100, 14, rng, 0.12)
write(S + "tree", 256, 384, scaled(0.96, (
    path("M108,380 L116,220 Q92,190 80,160 L96,156 Q112,180 124,196 L132,150 L146,150 L144,200 "
         "Q160,176 176,160 L188,168 Q168,196 146,226 L152,380 Z", BROWN, INK, 8)
    + path(crown, GREEN, INK, 8)
    + f'<clipPath id="tr"><path d="{crown}"/></clipPath>'
    + '<g clip-path="url(#tr)">' + circle(160, 170, 100, GREEN_DARK, extra=' opacity="0.6"') + '</g>'
    + path(crown, stroke=INK, sw=8)
    + path("M66,110 C76,74 104,50 140,44", stroke=WHITE, sw=9, extra=' opacity="0.55"')), 128, 192))

# ---- the breakable crate: planks in a frame with a cross brace; its quarters break off ----
def crate():
    body = f'<rect x="6" y="6" width="116" height="116" rx="6" fill="{BROWN}"/>'
    for y in (40, 64, 88):
        body += path(f"M14,{y} L114,{y}", stroke=BROWN_DARK, sw=4)
    body += path("M14,114 L114,14", stroke=BROWN_DARK, sw=14) + path("M14,114 L114,14", stroke="#c08552", sw=8)
    frame = (f'<rect x="6" y="6" width="116" height="116" rx="6" fill="none" stroke="{INK}" stroke-width="8"/>'
             f'<rect x="18" y="18" width="92" height="92" fill="none" stroke="{INK}" stroke-width="5"/>')
    bolts = "".join(circle(x, y, 4, SLATE) for x, y in ((12, 12), (116, 12), (12, 116), (116, 116)))
    glint = path("M16,14 L60,14", stroke=WHITE, sw=4, extra=' opacity="0.6"')
    return body + frame + bolts + glint


write(S + "crate", 128, 128, crate())
write(S + "splinter", 48, 20, (
    poly([(4, 12), (20, 5), (44, 8), (30, 15), (10, 16)], BROWN, INK, 4)
    + path("M12,11 L32,9", stroke="#c08552", sw=2.5)))

# ---- the map bomb's explosion: six frames, a flash that swells into fire and thins into smoke
def explosion(frame):
    rng = random.Random(30 + frame)
    c = 80
    out = ""
    grow = [0.35, 0.6, 0.82, 0.95, 1.0, 1.0][frame]
    fire = [1.0, 1.0, 0.9, 0.6, 0.3, 0.0][frame]
    smoke = [0.0, 0.1, 0.35, 0.7, 0.85, 0.75][frame]
    if smoke > 0:
        for _ in range(7):
            a = rng.uniform(0, 2 * math.pi)
            d = rng.uniform(24, 46) * grow
            out += path(blob_d(c + d * math.cos(a), c + d * math.sin(a) - 3 * frame, rng.uniform(20, 28) * grow, 9, rng),
                        CLOUD, extra=f' opacity="{fmt(smoke)}"')
    if fire > 0:
        jitter = [1.0, 0.8, 0.95, 0.7, 1.05, 0.85, 0.9, 0.75]
        out += poly(star(c, c, 74 * grow, 40 * grow, 10, rot=frame * 7, jitter=jitter), RED, extra=f' opacity="{fmt(fire)}"')
        out += poly(star(c, c, 58 * grow, 32 * grow, 9, rot=10 + frame * 5, jitter=jitter), ORANGE,
                    extra=f' opacity="{fmt(fire)}"')
        out += circle(c, c, 30 * grow, GOLD, extra=f' opacity="{fmt(fire)}"')
        out += circle(c, c, 16 * grow * (1.2 - 0.2 * frame), WHITE, extra=f' opacity="{fmt(min(1, fire * 1.2))}"')
    if frame >= 4:
        for _ in range(5):
            a = rng.uniform(0, 2 * math.pi)
            d = rng.uniform(30, 60)
            out += circle(c + d * math.cos(a), c + d * math.sin(a), rng.uniform(5, 9), SLATE,
                          extra=f' opacity="{fmt(0.5 if frame == 4 else 0.3)}"')
    return out


for f in range(6):
    write(S + f"explosion{f}", 160, 160, scaled(0.85, explosion(f), 80, 80))

# ---- the pen stroke's dot: ink, so that the dots of a stroke run together into a line ----
write(S + "dot", 32, 32, circle(16, 16, 13, INK))

# ---- tiles: map ground (soil under a grass top) and far hills, seamless left to right ----
rng = random.Random(3)
soil = f'<rect width="256" height="128" fill="{BROWN}"/>'
for _ in range(26):
    x, y = rng.uniform(0, 256), rng.uniform(34, 124)
    r = rng.uniform(4, 9)
    for dx in (-256, 0, 256):
        if -r < x + dx < 256 + r:
            soil += path(blob_d(x + dx, y, r, 6, rng, 0.25), BROWN_DARK, extra=' opacity="0.6"')
top = f'<rect width="256" height="22" fill="{GREEN}"/><rect y="16" width="256" height="6" fill="{GREEN_DARK}"/>'
wave = "M0,22 " + " ".join(f"Q{fmt(x + 8)},{34} {fmt(x + 16)},22" for x in range(0, 256, 16)) + " L256,0 L0,0 Z"
write(S + "ground", 256, 128, soil + top + path(wave, GREEN) + path(
    "M0,22 " + " ".join(f"Q{fmt(x + 8)},{34} {fmt(x + 16)},22" for x in range(0, 256, 16)), stroke=INK, sw=5))

d = "M0,128 L0,70 "
for i in range(8):
    x0 = i * 64
    d += f"C{fmt(x0 + 16)},{fmt(40 + (i % 3) * 10)} {fmt(x0 + 48)},{fmt(40 + ((i + 1) % 3) * 10)} {fmt(x0 + 64)},70 "
d += "L512,128 Z"
far = "M0,128 L0,50 " + "".join(
    f"C{fmt(i * 128 + 40)},{fmt(10 + (i % 2) * 14)} {fmt(i * 128 + 88)},{fmt(10 + (i % 2) * 14)} {fmt(i * 128 + 128)},50 "
    for i in range(4)) + "L512,128 Z"
write(S + "hills", 512, 128, path(far, "#a9dcb4") + path(d, "#7cc48c"))
