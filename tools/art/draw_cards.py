"""Map cards: a 3 : 2 picture of each battle map in a rounded frame (384 x 256)."""
import math
import random
from svg import *

W, H = 384, 256
OL = f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"'


def sky(top, bottom, mid=None):
    stops = f'<stop offset="0" stop-color="{top}"/>' + (f'<stop offset="0.55" stop-color="{mid}"/>' if mid else "") + f'<stop offset="1" stop-color="{bottom}"/>'
    return (f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">{stops}</linearGradient></defs>'
            f'<rect width="{W}" height="{H}" fill="url(#sky)"/>')


def stars(seed, n=40, color=WHITE, ymax=H):
    rnd = random.Random(seed)
    out = ""
    for _ in range(n):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, ymax), rnd.choice((1.2, 1.6, 2.2, 3))
        out += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{r}" fill="{color}" opacity="{rnd.uniform(0.5, 1):.2f}"/>'
    return out


def hills(y, amp, color, seed, n=5, outline=False):
    rnd = random.Random(seed)
    xs = [i * W / n for i in range(n + 1)]
    d = f"M-10,{H + 10} L-10,{y}"
    for i in range(n):
        x0, x1 = xs[i], xs[i + 1]
        d += f" Q{fmt((x0 + x1) / 2)},{fmt(y - amp * rnd.uniform(0.5, 1.2))} {fmt(x1)},{fmt(y + rnd.uniform(-amp / 4, amp / 4))}"
    d += f" L{W + 10},{H + 10} Z"
    return f'<path d="{d}" fill="{color}" {OL if outline else ""}/>'


def fighter(x, y, color=BLUE, s=1.0, flip=False, pose=0):
    """A small stick fighter standing at (x, y) (its feet), about 40 px tall: its body colour
    inside an ink rim, as the game draws its fighters."""
    f = -1 if flip else 1
    k = s
    pts_ = {
        "hip": (x, y - 18 * k), "chest": (x, y - 32 * k), "head": (x + 1 * f * k, y - 41 * k),
        "kl": (x - 6 * k, y - 9 * k), "kr": (x + 7 * k, y - 9 * k), "fl": (x - 9 * k, y), "fr": (x + 11 * k, y),
        "el": (x - 7 * f * k, y - 26 * k), "er": (x + 9 * f * k, y - 30 * k), "hl": (x - 2 * f * k, y - 31 * k), "hr": (x + 16 * f * k, y - 34 * k),
    }
    if pose == 1:   # kicking
        pts_["kr"] = (x + 10 * f * k, y - 20 * k)
        pts_["fr"] = (x + 22 * f * k, y - 24 * k)
    lines = [("hip", "chest"), ("hip", "kl"), ("kl", "fl"), ("hip", "kr"), ("kr", "fr"), ("chest", "el"), ("el", "hl"), ("chest", "er"), ("er", "hr")]
    d = " ".join(f"M{fmt(pts_[a][0])},{fmt(pts_[a][1])} L{fmt(pts_[b][0])},{fmt(pts_[b][1])}" for a, b in lines)
    hx, hy = pts_["head"]
    rim = 1.6 * k
    return (f'<path d="{d}" stroke="{INK}" stroke-width="{fmt(4.5 * k + 2 * rim)}" stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
            f'<path d="{d}" stroke="{color}" stroke-width="{fmt(4.5 * k)}" stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
            f'<circle cx="{fmt(hx)}" cy="{fmt(hy)}" r="{fmt(7 * k)}" fill="{color}" stroke="{INK}" stroke-width="{fmt(2 * rim)}"/>')


def duel(y, x=W / 2, a=BLUE, b=RED, gap=46):
    return fighter(x - gap / 2, y, a, pose=1) + fighter(x + gap / 2, y, b, flip=True)


def ship(cx, cy, w, body=STEEL, trim=SLATE, legs=False, room=False, flame=False):
    hw = w / 2
    out = ""
    if flame:
        for dx in (-hw * 0.55, hw * 0.55):
            out += (f'<path d="M{fmt(cx + dx - 14)},{cy + 18} Q{fmt(cx + dx)},{cy + 78} {fmt(cx + dx + 14)},{cy + 18} Z" fill="{ORANGE}" {OL}/>'
                    f'<path d="M{fmt(cx + dx - 7)},{cy + 18} Q{fmt(cx + dx)},{cy + 52} {fmt(cx + dx + 7)},{cy + 18} Z" fill="{GOLD}"/>')
    if legs:
        for dx in (-hw * 0.7, 0, hw * 0.7):
            out += (f'<path d="M{fmt(cx + dx)},{cy + 10} L{fmt(cx + dx - 10)},{cy + 56}" stroke="{INK}" stroke-width="11" stroke-linecap="round"/>'
                    f'<path d="M{fmt(cx + dx)},{cy + 10} L{fmt(cx + dx - 10)},{cy + 56}" stroke="{STEEL_DARK}" stroke-width="5" stroke-linecap="round"/>'
                    f'<rect x="{fmt(cx + dx - 26)}" y="{cy + 54}" width="32" height="10" rx="4" fill="{SLATE}" {OL}/>')
    out += (f'<path d="M{fmt(cx - hw)},{cy} L{fmt(cx + hw)},{cy} L{fmt(cx + hw - 24)},{cy + 26} L{fmt(cx - hw + 24)},{cy + 26} Z" fill="{body}" {OL}/>'
            f'<path d="M{fmt(cx - hw + 12)},{cy + 12} L{fmt(cx + hw - 12)},{cy + 12}" stroke="{trim}" stroke-width="5"/>'
            + "".join(f'<circle cx="{fmt(cx - hw + 40 + i * (w - 80) / 4)}" cy="{cy + 19}" r="4" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>' for i in range(5)))
    if room:
        out += (f'<path d="M{fmt(cx - hw + 8)},{cy} L{fmt(cx - hw + 8)},{cy - 96} L{fmt(cx + hw - 8)},{cy - 96} L{fmt(cx + hw - 8)},{cy}" fill="{NIGHT}" fill-opacity="0.35" {OL}/>'
                f'<rect x="{fmt(cx - hw)}" y="{cy - 108}" width="{w}" height="16" rx="6" fill="{body}" {OL}/>'
                f'<rect x="{fmt(cx - hw + 2)}" y="{cy - 60}" width="60" height="10" rx="3" fill="{trim}" {OL}/>')
    return out


def frame(scene, name):
    body = (f'<defs><clipPath id="card"><rect x="6" y="6" width="{W - 12}" height="{H - 12}" rx="24"/></clipPath></defs>'
            f'<g clip-path="url(#card)">{scene}'
            f'<rect x="6" y="6" width="{W - 12}" height="{H - 12}" rx="24" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.35"/></g>'
            f'<rect x="6" y="6" width="{W - 12}" height="{H - 12}" rx="24" fill="none" stroke="{INK}" stroke-width="8"/>')
    write("game_images/map/" + name, W, H, body)


# 0: the flat ship in space
frame(sky(NIGHT, "#3a2f6b") + stars(1, 60)
      + f'<circle cx="300" cy="62" r="34" fill="{VIOLET}" {OL}/><path d="M272,52 Q300,40 330,56" stroke="{VIOLET_DARK}" stroke-width="6" fill="none"/>'
      + ship(W / 2, 168, 270, flame=True) + duel(168), "map_ship")
# 1: the ship standing on its feet on the ground
frame(sky("#79c8f2", "#d8f1ff") + hills(214, 40, "#b7d99a", 3) + f'<rect y="218" width="{W}" height="60" fill="{GREEN}" {OL}/>'
      + ship(W / 2, 150, 250, legs=True) + duel(150), "map_ground")
# 2: the ship with a cabin
frame(sky(NIGHT, "#2d4a7a") + stars(2, 40)
      + ship(W / 2, 196, 280, room=True) + duel(196), "map_room")
# 3: the endless climb: the ship flying up through space
speed = "".join(f'<path d="M{x},{y} L{x},{y + 46}" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.5"/>'
                for x, y in ((40, 30), (80, 140), (330, 60), (350, 170), (120, 20), (280, 150), (60, 200), (310, 10)))
frame(sky("#101733", "#3b2a6e") + stars(3, 50) + speed + ship(W / 2, 150, 230, flame=True) + duel(150), "map_infinite")
# 4: grass: hills and a meadow
frame(sky("#6cc3f5", "#d9f3ff") + f'<circle cx="318" cy="54" r="26" fill="{GOLD}" {OL}/>'
      + f'<path d="M40,60 Q50,44 70,50 Q84,38 100,52 Q116,52 112,64 L44,66 Q32,66 40,60 Z" fill="#ffffff" {OL}/>'
      + hills(170, 46, "#9bd67a", 4) + hills(204, 30, GREEN, 5, outline=True)
      + f'<path d="M-10,214 Q{W / 2},196 {W + 10},214 L{W + 10},{H + 10} L-10,{H + 10} Z" fill="{GREEN_DARK}" {OL}/>' + duel(208), "map_grass")
# 5: the gate: a stone fortress gate
gate = (f'<rect x="96" y="70" width="192" height="150" fill="#a9a39a" {OL}/>'
        f'<path d="M150,220 L150,150 Q192,104 234,150 L234,220 Z" fill="{SLATE}" {OL}/>'
        + "".join(f'<rect x="{x}" y="52" width="26" height="22" fill="#a9a39a" {OL}/>' for x in range(96, 290, 42))
        + f'<rect x="60" y="96" width="50" height="124" fill="#c2bcb2" {OL}/><rect x="274" y="96" width="50" height="124" fill="#c2bcb2" {OL}/>'
        + f'<path d="M56,96 L85,60 L114,96 Z M270,96 L299,60 L328,96 Z" fill="{RED}" {OL}/>'
        + "".join(f'<path d="M{x},{y} L{x + 22},{y}" stroke="#7f786e" stroke-width="4"/>' for x, y in ((110, 100), (200, 90), (240, 120), (120, 130))))
frame(sky("#f7b267", "#fde3b5") + hills(190, 30, "#d9a066", 6) + gate
      + f'<rect y="218" width="{W}" height="60" fill="{BROWN}" {OL}/>' + duel(218, W / 2, gap=90), "map_gate")
# 6: the cave: rock walls, stalactites, a glowing crystal
cave = (f'<path d="M-10,-10 L{W + 10},-10 L{W + 10},60 L340,40 L320,84 L290,44 L250,70 L220,30 L190,76 L160,36 L120,66 L96,30 L70,80 L40,46 L-10,70 Z" fill="#4a3f5c" {OL}/>'
        f'<path d="M-10,{H + 10} L-10,196 Q80,180 150,200 Q230,214 300,190 Q350,176 {W + 10},190 L{W + 10},{H + 10} Z" fill="#5b4d6e" {OL}/>'
        f'<path d="M300,190 L312,150 L322,188 Z M318,190 L332,160 L340,190 Z" fill="{SKY}" {OL}/>')
frame(sky("#1d1630", "#3a2d52") + f'<circle cx="316" cy="170" r="60" fill="{SKY}" opacity="0.18"/>' + cave + duel(200, 150), "map_cave")
# 7: the forest: layered trees
trees = ""
rnd = random.Random(7)
for layer, (col, y, sc) in enumerate((("#2f6b4a", 150, 0.8), ("#3f8a54", 180, 1.0), (GREEN_DARK, 214, 1.2))):
    for i in range(7):
        x = i * 64 + rnd.uniform(-10, 10) + layer * 20
        h = 90 * sc
        trees += (f'<rect x="{fmt(x - 5 * sc)}" y="{fmt(y - 20)}" width="{fmt(10 * sc)}" height="40" fill="{BROWN_DARK}"/>'
                  f'<path d="M{fmt(x)},{fmt(y - h)} L{fmt(x + 30 * sc)},{fmt(y - 10)} L{fmt(x - 30 * sc)},{fmt(y - 10)} Z" fill="{col}" {OL if layer == 2 else ""}/>')
frame(sky("#a9e0c0", "#e7f7d8") + trees + f'<rect y="214" width="{W}" height="60" fill="#6b4e2e" {OL}/>' + duel(214), "map_forest")
# 8: the ghost map: a full moon, bare trees and graves
ghost = (f'<circle cx="290" cy="70" r="44" fill="#f4efd0" {OL}/><circle cx="276" cy="60" r="8" fill="#ddd6b0"/><circle cx="302" cy="84" r="6" fill="#ddd6b0"/>'
         f'<path d="M40,214 L52,120 M52,150 L24,118 M50,134 L80,104 M60,170 L90,150" stroke="#1a1428" stroke-width="9" stroke-linecap="round"/>'
         + "".join(f'<path d="M{x},214 L{x},{y + 12} Q{x + 14},{y - 4} {x + 28},{y + 12} L{x + 28},214 Z" fill="#8d86a3" {OL}/>' for x, y in ((250, 180), (310, 172)))
         + f'<path d="M120,110 Q132,84 146,110 L146,132 L140,126 L134,132 L128,126 L120,132 Z" fill="#ffffff" opacity="0.85" {OL}/>'
         f'<circle cx="128" cy="108" r="3" fill="{INK}"/><circle cx="138" cy="108" r="3" fill="{INK}"/>')
frame(sky("#2a1d47", "#6a4a8c") + stars(8, 30) + hills(196, 24, "#3c2c5c", 9) + ghost
      + f'<rect y="214" width="{W}" height="60" fill="#2b2240" {OL}/>' + duel(214), "map_ghost")
# 9: the pirate ship's deck on the sea
pirate = (f'<path d="M-10,180 Q60,170 130,182 Q210,194 280,180 Q340,170 {W + 10},180 L{W + 10},{H + 10} L-10,{H + 10} Z" fill="{BLUE}" {OL}/>'
          f'<path d="M40,196 L344,196 L318,244 L66,244 Z" fill="{BROWN}" {OL}/>'
          f'<path d="M60,212 L324,212" stroke="{BROWN_DARK}" stroke-width="5"/>'
          f'<rect x="186" y="40" width="12" height="156" fill="{BROWN_DARK}" {OL}/>'
          f'<path d="M198,50 Q270,80 262,150 L198,150 Z" fill="{CLOUD}" {OL}/><path d="M186,62 Q126,92 132,146 L186,146 Z" fill="{CLOUD}" {OL}/>'
          f'<path d="M198,40 L236,48 L198,58 Z" fill="{INK}"/>')
frame(sky("#5bc0f5", "#c7ecff") + f'<circle cx="70" cy="60" r="24" fill="{GOLD}" {OL}/>' + pirate + duel(196, 192, gap=110), "map_pirate")
# 10: the desert: dunes, pyramid, cactus, a hot sun
desert = (f'<circle cx="92" cy="70" r="34" fill="#fff1a8" {OL}/>'
          f'<path d="M210,176 L262,92 L314,176 Z" fill="#e8b96a" {OL}/><path d="M262,92 L314,176 L282,176 Z" fill="#c9964a"/>'
          + hills(184, 30, "#f2cf8a", 10, outline=True)
          + f'<path d="M52,214 L52,160 Q52,150 60,150 Q68,150 68,160 L68,214 M52,186 L40,186 L40,170 M68,178 L80,178 L80,164" stroke="{INK}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
          f'<path d="M52,214 L52,160 Q52,150 60,150 Q68,150 68,160 L68,214 M52,186 L40,186 L40,170 M68,178 L80,178 L80,164" stroke="{GREEN}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
          f'<path d="M-10,214 Q{W / 2},200 {W + 10},214 L{W + 10},{H + 10} L-10,{H + 10} Z" fill="#e0a85a" {OL}/>')
frame(sky("#f6a04d", "#fde3a7") + desert + duel(210), "map_desert")
# 11: the city: a skyline, lit windows, a rooftop
city = ""
rnd = random.Random(11)
x = -6
while x < W:
    w = rnd.randint(36, 64)
    h = rnd.randint(70, 160)
    city += f'<rect x="{x}" y="{214 - h}" width="{w}" height="{h}" fill="#2c3654" {OL}/>'
    for wy in range(214 - h + 12, 200, 18):
        for wx in range(x + 8, x + w - 10, 14):
            if rnd.random() < 0.55:
                city += f'<rect x="{wx}" y="{wy}" width="7" height="9" fill="{GOLD}"/>'
    x += w + rnd.randint(-4, 6)
frame(sky("#3b2b6b", "#f08a5d", "#b34f7a") + f'<circle cx="300" cy="118" r="40" fill="#ffcf70"/>' + hills(150, 20, "#4b3a78", 12) + city
      + f'<rect x="40" y="206" width="{W - 80}" height="20" fill="{SLATE}" {OL}/><rect y="224" width="{W}" height="40" fill="#232939" {OL}/>' + duel(206), "map_city")
