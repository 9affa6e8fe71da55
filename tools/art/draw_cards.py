"""Map cards: a 3 : 2 picture of each battle map in a rounded frame (384 x 256). The four
ships' cards are drawn here; the scenery maps' cards by draw_maps.py, from the maps
themselves."""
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


if __name__ == "__main__":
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
