"""The loading screen: the closed hangar door ("game_images/door_bg", stretched over the
whole screen) and the "TAMVIK" logo drawn over its middle, 30 world units wide."""
import math
from svg import *

# ---- the logo -------------------------------------------------------------------------
LETTERS = [
    (84, ["0,0 84,0 84,26 55,26 55,100 29,100 29,26 0,26"]),
    (92, ["0,100 31,0 61,0 92,100 64,100 58,80 34,80 28,100", "40,58 52,58 46,36"]),
    (96, ["0,100 0,0 30,0 48,42 66,0 96,0 96,100 70,100 70,48 56,80 40,80 26,48 26,100"]),
    (90, ["0,0 28,0 45,62 62,0 90,0 60,100 30,100"]),
    (28, ["0,0 28,0 28,100 0,100"]),
    (94, ["0,0 28,0 28,38 58,0 92,0 52,50 94,100 60,100 28,62 28,100 0,100"]),
]
SPACE = 12
SKEW = -0.22                # italic lean


def logo_path():
    x = 0
    parts = []
    for w, polys in LETTERS:
        for poly in polys:
            pp = []
            for pair in poly.split():
                px, py = (float(v) for v in pair.split(","))
                pp.append((px + x + SKEW * (py - 100), py))
            parts.append("M" + " L".join(f"{fmt(a)},{fmt(b)}" for a, b in pp) + " Z")
        x += w + SPACE
    return " ".join(parts), x - SPACE


d, width = logo_path()
depth = 14
EDGE = 30            # the light sticker edge round the ink outline, so that the logo keeps
EDGE_COLOUR = "#fff6d0"   # its outline on the dark name plate
# the drawn shape's box: the letters (leaning), the extrusion to the lower right, the edge
corners = [v.split(",") for v in d.replace("M", " ").replace("L", " ").replace("Z", " ").split()]
xs, ys = [float(x) for x, _ in corners], [float(y) for _, y in corners]
bx0, bx1 = min(xs) - EDGE / 2, max(xs) + depth * 0.8 + EDGE / 2
by0, by1 = min(ys) - EDGE / 2, max(ys) + depth + EDGE / 2
m = 16               # equal margins all round: the logo is drawn centred on the screen
x0, y0 = bx0 - m, by0 - m
vw, vh = bx1 - bx0 + 2 * m, by1 - by0 + 2 * m
edge = "".join(f'<path d="{d}" transform="translate({fmt(i * 0.8)},{fmt(i)})" fill="{EDGE_COLOUR}" stroke="{EDGE_COLOUR}" stroke-width="{EDGE}" stroke-linejoin="round" fill-rule="evenodd"/>'
               for i in range(depth, -1, -2))
ext = "".join(f'<path d="{d}" transform="translate({fmt(i * 0.8)},{fmt(i)})" fill="{RED_DARK}" stroke="{INK}" stroke-width="14" stroke-linejoin="round" fill-rule="evenodd"/>'
              for i in range(depth, 0, -2))
logo = f'''
<defs>
  <clipPath id="low"><rect x="{fmt(x0)}" y="58" width="{fmt(vw)}" height="80"/></clipPath>
  <clipPath id="letters"><path d="{d}" fill-rule="evenodd"/></clipPath>
</defs>
{edge}
{ext}
<path d="{d}" fill="{INK}" stroke="{INK}" stroke-width="14" stroke-linejoin="round" fill-rule="evenodd"/>
<path d="{d}" fill="{GOLD}" fill-rule="evenodd"/>
<g clip-path="url(#letters)">
  <rect x="{fmt(x0)}" y="60" width="{fmt(vw)}" height="60" fill="{ORANGE}"/>
  <rect x="{fmt(x0)}" y="56" width="{fmt(vw)}" height="6" fill="#ffe08a"/>
  <path d="{d}" transform="translate(-3,-4)" fill="none" stroke="#fff6d0" stroke-width="5" opacity="0.8" fill-rule="evenodd"/>
</g>
'''
LOGO_W = 768
logo_h = round(LOGO_W * vh / vw)
write("game_images/logo", LOGO_W, logo_h, logo, view=f"{fmt(x0)} {fmt(y0)} {fmt(vw)} {fmt(vh)}")
print(f"game_images/logo {LOGO_W}x{logo_h}")

# ---- the door -------------------------------------------------------------------------
W, H = 1280, 720
cx, cy = W / 2, H / 2
STEEL_A, STEEL_B, STEEL_C = "#5f6f8a", "#4b5a73", "#3a4659"   # face, shade, deep shade


def hazard(x, y, w, h, phase=0):
    out = f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{GOLD}"/>'
    step = 36
    clip = f"hz{x}_{y}"
    out = f'<clipPath id="{clip}"><rect x="{x}" y="{y}" width="{w}" height="{h}"/></clipPath>' + out
    stripes = ""
    for k in range(-h // step - 2, w // step + h // step + 3):
        sx = x + k * step + phase
        stripes += f'<path d="M{sx},{y + h} L{sx + 18},{y + h} L{sx + 18 + h},{y} L{sx + h},{y} Z" fill="{INK}"/>'
    return out + f'<g clip-path="url(#{clip})">{stripes}</g>' + f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="none" stroke="{INK}" stroke-width="6"/>'


def panel(x, y, w, h):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="10" fill="{STEEL_A}" stroke="{INK}" stroke-width="6"/>'
            f'<path d="M{x + 8},{y + h - 8} L{x + w - 8},{y + h - 8} L{x + w - 8},{y + 10}" fill="none" stroke="{STEEL_B}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M{x + 10},{y + h - 12} L{x + 10},{y + 10} L{x + w - 12},{y + 10}" fill="none" stroke="#7d8ca6" stroke-width="5" stroke-linecap="round"/>')


RAIL_RIVETS = [40 + 80 * k for k in range(16)]   # the same on both halves of the door


def rivets(xs, y):
    return "".join(f'<circle cx="{fmt(x)}" cy="{y}" r="7" fill="#8796ae" stroke="{INK}" stroke-width="3.5"/>' for x in xs)


door = f'<rect width="{W}" height="{H}" fill="{STEEL_C}"/>'
for side in (0, 1):
    x0d = 0 if side == 0 else cx
    door += f'<rect x="{x0d}" y="0" width="{cx}" height="{H}" fill="{STEEL_B}"/>'
    # three rows of panels on each half, leaving the seam strip free
    px0 = x0d + (40 if side == 0 else 70)
    for row, (py, ph) in enumerate(((86, 160), (266, 188), (474, 160))):
        door += panel(px0, py, cx - 110, ph)
        pw = cx - 110
        door += rivets([px0 + 30 + k * (pw - 60) / 8 for k in range(9)], py + ph + 11)
# seam: hazard strips on both inner edges and the dark gap between them
door += hazard(cx - 64, 60, 56, H - 120, 0) + hazard(cx + 8, 60, 56, H - 120, 18)
door += f'<rect x="{cx - 8}" y="0" width="16" height="{H}" fill="{INK}"/>'
# top and bottom rails
door += (f'<rect x="-10" y="-10" width="{W + 20}" height="70" fill="{SLATE}" stroke="{INK}" stroke-width="6"/>'
         f'<rect x="-10" y="{H - 60}" width="{W + 20}" height="70" fill="{SLATE}" stroke="{INK}" stroke-width="6"/>'
         f'<path d="M0,52 L{W},52" stroke="#59627a" stroke-width="6"/>'
         + rivets(RAIL_RIVETS, 28) + rivets(RAIL_RIVETS, H - 30))
# warning lights on the rails
for lx in (160, W - 160):   # halfway between two rivets
    door += (f'<circle cx="{lx}" cy="30" r="16" fill="{RED}" stroke="{INK}" stroke-width="5"/>'
             f'<circle cx="{lx - 5}" cy="25" r="5" fill="#ffb3a8"/>')
# the lock wheel behind the logo
spokes = "".join(f'<path d="M{cx},{cy} L{fmt(cx + 196 * math.cos(math.radians(a)))},{fmt(cy + 196 * math.sin(math.radians(a)))}" stroke="{INK}" stroke-width="26" stroke-linecap="round"/>'
                 f'<path d="M{cx},{cy} L{fmt(cx + 196 * math.cos(math.radians(a)))},{fmt(cy + 196 * math.sin(math.radians(a)))}" stroke="{STEEL}" stroke-width="14" stroke-linecap="round"/>'
                 for a in range(0, 360, 45))
bolts = "".join(f'<circle cx="{fmt(cx + 236 * math.cos(math.radians(a)))}" cy="{fmt(cy + 236 * math.sin(math.radians(a)))}" r="10" fill="{GOLD}" stroke="{INK}" stroke-width="4"/>'
                for a in range(0, 360, 30))
door += (f'<circle cx="{cx}" cy="{cy}" r="262" fill="{STEEL_C}" stroke="{INK}" stroke-width="8"/>'
         f'<circle cx="{cx}" cy="{cy}" r="236" fill="none" stroke="{SLATE}" stroke-width="34"/>'
         + bolts + spokes
         + f'<circle cx="{cx}" cy="{cy}" r="200" fill="none" stroke="{INK}" stroke-width="30"/>'
         f'<circle cx="{cx}" cy="{cy}" r="200" fill="none" stroke="{STEEL}" stroke-width="18"/>'
         f'<path d="M{cx - 170},{cy - 100} A196,196 0 0 1 {cx + 40},{cy - 194}" fill="none" stroke="#b9c4d4" stroke-width="6" stroke-linecap="round"/>'
         f'<circle cx="{cx}" cy="{cy}" r="54" fill="{SLATE}" stroke="{INK}" stroke-width="8"/>'
         f'<circle cx="{cx}" cy="{cy}" r="22" fill="{GOLD}" stroke="{INK}" stroke-width="6"/>')
# the name plate behind the logo, and the seam running through wheel and plate
door += (f'<rect x="{cx - 222}" y="{cy - 74}" width="444" height="148" rx="26" fill="#232939" stroke="{INK}" stroke-width="8"/>'
         f'<rect x="{cx - 208}" y="{cy - 60}" width="416" height="120" rx="16" fill="none" stroke="{GOLD_DARK}" stroke-width="4"/>'
         + "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="{GOLD_DARK}" stroke="{INK}" stroke-width="3"/>'
                   for x in (cx - 194, cx + 194) for y in (cy - 46, cy + 46))
         + f'<path d="M{cx},{cy - 262} L{cx},{cy + 262}" stroke="{INK}" stroke-width="5"/>')
# a soft vignette towards the corners
door += (f'<defs><radialGradient id="vig" cx="50%" cy="50%" r="75%">'
         f'<stop offset="0.6" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.45"/></radialGradient></defs>'
         f'<rect width="{W}" height="{H}" fill="url(#vig)"/>')
write("game_images/door_bg", W, H, door)
print(f"game_images/door_bg {W}x{H}")
