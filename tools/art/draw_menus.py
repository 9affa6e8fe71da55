"""Menu pictures of the main screen: the battle menu's and the revenge offer's buttons, the
settings panel's Done and backdrop buttons, the store badge and the life icon, the mode
cards of the start menu, and the coin bar's free-coin badge and wait ring.

The menus draw most buttons through a tint (the battle and start menus in (0.5, 0.5, 1),
the revenge offer in (1, 0.75, 0.25), Done in (0.2, 0.8, 0.2)), so their faces are strong
palette colours that keep their hue under it, like the widget buttons beside them."""
import math
import os
import re
from svg import *
from buttons import *


def heart(cx, cy, s):
    return (f"M{fmt(cx)},{fmt(cy + 18 * s)} C{fmt(cx - 30 * s)},{fmt(cy - 2 * s)} {fmt(cx - 18 * s)},{fmt(cy - 24 * s)} "
            f"{fmt(cx)},{fmt(cy - 10 * s)} C{fmt(cx + 18 * s)},{fmt(cy - 24 * s)} {fmt(cx + 30 * s)},{fmt(cy - 2 * s)} "
            f"{fmt(cx)},{fmt(cy + 18 * s)} Z")


def star_path(cx, cy, r_out, r_in, n=5):
    return "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in star(cx, cy, r_out, r_in, n)) + " Z"


# ---- buttons (128 x 128) ----------------------------------------------------------------
HOUSE = "M64,30 L96,58 L86,58 L86,92 L72,92 L72,72 L56,72 L56,92 L42,92 L42,58 L32,58 Z"
button("game_images/menu/btn_menu", SKY, SKY_DARK, filled(HOUSE))
# a circular arrow, open at the top right, its head pointing clockwise
button("game_images/menu/btn_replay", GREEN, GREEN_DARK,
       stroked("M90,56 A28,28 0 1,1 60,38", 11) + filled("M56,27 L73,38 L56,49 Z"))
button("game_images/menu/btn_pause", SKY, SKY_DARK, stroked("M50,40 L50,86 M78,40 L78,86", 14))
button("game_images/menu/btn_done", GREEN, GREEN_DARK, stroked("M38,64 L56,82 L92,44", 14))
# a white flag on its pole
button("game_images/menu/btn_giveup", RED, RED_DARK,
       stroked("M44,96 L44,32", 8) + filled("M48,34 Q66,26 78,36 Q90,46 98,38 L98,66 Q88,74 76,64 Q64,54 48,62 Z"))
# a heart with a play mark: a video brings the fighter back
button("game_images/menu/btn_revenge", GOLD, GOLD_DARK,
       filled(heart(64, 66, 1.45)) + f'<path d="M56,50 L78,63 L56,76 Z" fill="{RED}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
# a cut gem: the table, the girdle and the point
GEM = "M44,42 L84,42 L98,58 L64,98 L30,58 Z"
button("game_images/menu/btn_gem", VIOLET, VIOLET_DARK,
       filled(GEM) + f'<path d="M30,58 L98,58 M52,42 L44,58 L64,98 L84,58 L76,42" fill="none" stroke="{VIOLET}" stroke-width="4" stroke-linejoin="round"/>')

# ---- the store badge (64 x 64): a shopping cart on an orange disc -----------------------
CART = "M14,22 L20,22 L25,40 L46,40 L50,27 L22,27"
write("game_images/menu/btn_store", 64, 64, f'''
<circle cx="32" cy="32" r="27" fill="{ORANGE}"/>
<path d="M12,40 A22,22 0 0,0 52,40 Z" fill="{ORANGE_DARK}" opacity="0.6"/>
<circle cx="32" cy="32" r="27" fill="none" stroke="{INK}" stroke-width="5"/>
<path d="M22,27 L50,27 L46,40 L25,40 Z" fill="{WHITE}"/>
<path d="{CART}" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>
<path d="{CART}" fill="none" stroke="{WHITE}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>
<circle cx="28" cy="47" r="4.5" fill="{WHITE}" stroke="{INK}" stroke-width="3.5"/>
<circle cx="43" cy="47" r="4.5" fill="{WHITE}" stroke="{INK}" stroke-width="3.5"/>''')

# ---- the life icon (64 x 64): a red heart ------------------------------------------------
write("game_images/menu/life", 64, 64, f'''
<path d="{heart(32, 33, 0.95)}" fill="{RED}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
<path d="M20,24 Q22,18 28,19" fill="none" stroke="{WHITE}" stroke-width="4" stroke-linecap="round" opacity="0.8"/>''')


# ---- the six backdrop buttons: each backdrop in a rounded frame -------------------------
def backdrop_body(name):
    with open(os.path.join(ROOT, name + ".svg")) as f:
        text = f.read()
    return re.sub(r"^<svg[^>]*>|</svg>\s*$", "", text.strip(), flags=re.S)


for i, source in enumerate(["game_images/background"] + [f"game_images/background{k}" for k in range(1, 6)]):
    x, s, r = 8, 112, 24
    write(f"game_images/menu/btn_bg{i}", 128, 128, f'''
<defs><clipPath id="thumb"><rect x="{x}" y="{x}" width="{s}" height="{s}" rx="{r}"/></clipPath></defs>
<g clip-path="url(#thumb)"><svg x="{x}" y="{x}" width="{s}" height="{s}" viewBox="256 256 512 512">{backdrop_body(source)}</svg></g>
<rect x="{x + 7}" y="{x + 7}" width="{s - 14}" height="{s - 14}" rx="{r - 6}" fill="none" stroke="{GOLD}" stroke-width="5"/>
<path d="M24,48 Q24,24 48,24" fill="none" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.6"/>
<rect x="{x}" y="{x}" width="{s}" height="{s}" rx="{r}" fill="none" stroke="{INK}" stroke-width="{OUT}"/>''')


# ---- mode cards (200 x 200) -------------------------------------------------------------
C = 200
CARD_OL = 8


def figure(x, y, s=1.0, color=WHITE, arms="up"):
    """A stick fighter standing at (x, y) (its feet), about 70 s px tall, in colour inside an
    ink rim."""
    k = s
    hip, chest, head = (x, y - 30 * k), (x, y - 52 * k), (x, y - 66 * k)
    arm = {"up": [(x - 16 * k, y - 66 * k), (x + 16 * k, y - 66 * k)],
           "guard": [(x - 14 * k, y - 44 * k), (x + 16 * k, y - 56 * k)],
           "down": [(x - 14 * k, y - 34 * k), (x + 14 * k, y - 34 * k)]}[arms]
    d = (f"M{fmt(x - 13 * k)},{fmt(y)} L{fmt(hip[0])},{fmt(hip[1])} L{fmt(x + 13 * k)},{fmt(y)} "
         f"M{fmt(hip[0])},{fmt(hip[1])} L{fmt(chest[0])},{fmt(chest[1])} "
         f"M{fmt(arm[0][0])},{fmt(arm[0][1])} L{fmt(chest[0])},{fmt(chest[1])} L{fmt(arm[1][0])},{fmt(arm[1][1])}")
    w = 8 * k
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{fmt(w + 8)}" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{fmt(w)}" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<circle cx="{fmt(head[0])}" cy="{fmt(head[1])}" r="{fmt(11 * k)}" fill="{color}" stroke="{INK}" stroke-width="5"/>')


def digit_path(ch, x, y, h):
    """Skeleton strokes of a digit or sign, h high, its top left at (x, y)."""
    w = h * 0.58
    paths = {
        "9": f"M{fmt(x + w)},{fmt(y + h * 0.3)} A{fmt(w / 2)},{fmt(h * 0.3)} 0 1,1 {fmt(x + w)},{fmt(y + h * 0.29)} "
             f"L{fmt(x + w)},{fmt(y + h * 0.62)} Q{fmt(x + w)},{fmt(y + h)} {fmt(x + w / 2)},{fmt(y + h)} Q{fmt(x + w * 0.15)},{fmt(y + h)} {fmt(x)},{fmt(y + h * 0.85)}",
        "2": f"M{fmt(x)},{fmt(y + h * 0.22)} Q{fmt(x + w * 0.1)},{fmt(y)} {fmt(x + w / 2)},{fmt(y)} Q{fmt(x + w)},{fmt(y)} {fmt(x + w)},{fmt(y + h * 0.27)} "
             f"Q{fmt(x + w)},{fmt(y + h * 0.5)} {fmt(x)},{fmt(y + h)} L{fmt(x + w)},{fmt(y + h)}",
        "0": f"M{fmt(x + w / 2)},{fmt(y)} Q{fmt(x + w)},{fmt(y)} {fmt(x + w)},{fmt(y + h / 2)} Q{fmt(x + w)},{fmt(y + h)} {fmt(x + w / 2)},{fmt(y + h)} "
             f"Q{fmt(x)},{fmt(y + h)} {fmt(x)},{fmt(y + h / 2)} Q{fmt(x)},{fmt(y)} {fmt(x + w / 2)},{fmt(y)} Z",
        "+": f"M{fmt(x)},{fmt(y + h / 2)} L{fmt(x + w)},{fmt(y + h / 2)} M{fmt(x + w / 2)},{fmt(y + h / 2 - w / 2)} L{fmt(x + w / 2)},{fmt(y + h / 2 + w / 2)}",
    }
    return paths[ch], w


def lettered(text, x, y, h, gap, width, color=WHITE, ink=10):
    """Digits drawn as thick round strokes with an ink outline, from (x, y)."""
    d = ""
    for ch in text:
        p, w = digit_path(ch, x, y, h)
        d += p + " "
        x += w + gap
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width + 2 * ink}" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>')


def card(name, face, shade, body):
    x, s, r = 8, C - 16, 36
    write(name, C, C, f'''
<defs><clipPath id="card"><rect x="{x}" y="{x}" width="{s}" height="{s}" rx="{r}"/></clipPath></defs>
<g clip-path="url(#card)"><rect width="{C}" height="{C}" fill="{face}"/>
<rect x="0" y="{C - 40}" width="{C}" height="40" fill="{shade}"/>{body}</g>
<path d="M30,70 Q30,30 70,30" fill="none" stroke="{WHITE}" stroke-width="9" stroke-linecap="round" opacity="0.6"/>
<rect x="{x}" y="{x}" width="{s}" height="{s}" rx="{r}" fill="none" stroke="{INK}" stroke-width="{CARD_OL}"/>''')


GROUND = 160

# practice: a fighter in guard before a target on its post
card("game_images/map/mode_train", GREEN, GREEN_DARK,
     f'<rect x="124" y="96" width="12" height="66" fill="{BROWN}" stroke="{INK}" stroke-width="5"/>'
     f'<circle cx="130" cy="80" r="34" fill="{WHITE}" stroke="{INK}" stroke-width="6"/>'
     f'<circle cx="130" cy="80" r="22" fill="{RED}" stroke="{INK}" stroke-width="4"/>'
     f'<circle cx="130" cy="80" r="9" fill="{WHITE}" stroke="{INK}" stroke-width="4"/>'
     + figure(66, GROUND, 1.05, arms="guard"))

# waves: three fighters in a row under the endless loop
LOOP = "M100,52 C84,30 56,30 56,52 C56,74 84,74 100,52 C116,30 144,30 144,52 C144,74 116,74 100,52 Z"
card("game_images/map/mode_vsInfinite", SKY, SKY_DARK,
     stroked(LOOP, 10) + figure(52, GROUND, 0.8, arms="guard") + figure(100, GROUND + 4, 0.9, arms="up")
     + figure(148, GROUND, 0.8, arms="guard"))

# extreme: 99 in big figures over a dark burst
card("game_images/map/mode_vs99", RED, RED_DARK,
     f'<path d="{star_path(100, 96, 88, 58, 12)}" fill="{RED_DARK}" opacity="0.7"/>'
     + lettered("99", 46, 54, 84, 12, 18))

# network play: two fighters together under the radio waves
WAVE = "M70,52 Q100,26 130,52 M82,66 Q100,50 118,66"
card("game_images/map/mode_coop", BLUE, BLUE_DARK,
     stroked(WAVE, 9) + f'<circle cx="100" cy="80" r="8" fill="{WHITE}" stroke="{INK}" stroke-width="5"/>'
     + figure(66, GROUND + 6, 0.95, arms="up") + figure(134, GROUND + 6, 0.95, arms="up"))

# shooting: cross hairs on a fighter
card("game_images/map/mode_gunfire", SLATE, "#232939",
     figure(100, GROUND + 4, 1.05, color=STEEL, arms="down")
     + f'<circle cx="100" cy="100" r="52" fill="none" stroke="{INK}" stroke-width="20"/>'
     + f'<circle cx="100" cy="100" r="52" fill="none" stroke="{RED}" stroke-width="8"/>'
     + stroked("M100,36 L100,70 M100,130 L100,164 M36,100 L70,100 M130,100 L164,100", 6))

# meteor: a burning rock falls on the ring that shields the fighter
card("game_images/map/mode_protector", VIOLET, VIOLET_DARK,
     f'<path d="M150,26 L112,64 M166,44 L128,82" stroke="{GOLD}" stroke-width="12" stroke-linecap="round" opacity="0.9"/>'
     f'<path d="M150,26 L112,64 M166,44 L128,82" stroke="{ORANGE}" stroke-width="5" stroke-linecap="round"/>'
     f'<circle cx="108" cy="84" r="20" fill="{BROWN}" stroke="{INK}" stroke-width="6"/>'
     f'<circle cx="102" cy="80" r="6" fill="{BROWN_DARK}"/>'
     f'<path d="M38,{GROUND} A62,62 0 0,1 162,{GROUND}" fill="none" stroke="{INK}" stroke-width="16"/>'
     f'<path d="M38,{GROUND} A62,62 0 0,1 162,{GROUND}" fill="none" stroke="{SKY}" stroke-width="8"/>'
     + figure(100, GROUND, 0.8, arms="up"))

# the demo shooter: a gun and its shot
card("game_images/map/mode_demo", ORANGE, ORANGE_DARK,
     f'<path d="M40,88 L132,88 L132,110 L86,110 L76,146 L52,146 L60,110 L40,110 Z" fill="{SLATE}" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
     f'<rect x="46" y="93" width="80" height="6" fill="{STEEL}"/>'
     f'<path d="{star_path(156, 99, 22, 10, 8)}" fill="{GOLD}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')

# ---- the coin bar: the free-coin badge (240 x 96) and the wait ring (64 x 64) ------------
FW, FH = 240, 96
COIN = f'''<circle cx="50" cy="48" r="32" fill="{GOLD}" stroke="{INK}" stroke-width="6"/>
<path d="M28,60 A26,26 0 0,0 72,60" fill="none" stroke="{GOLD_DARK}" stroke-width="7"/>
<path d="{star_path(50, 48, 16, 7)}" fill="{WHITE}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'''
write("game_images/info/free_coin", FW, FH, f'''
<rect x="20" y="14" width="212" height="68" rx="34" fill="{GREEN}"/>
<rect x="20" y="64" width="212" height="18" rx="9" fill="{GREEN_DARK}"/>
<rect x="20" y="14" width="212" height="68" rx="34" fill="none" stroke="{INK}" stroke-width="6"/>
{lettered("+200", 90, 30, 36, 6, 8, ink=5)}
<circle cx="212" cy="48" r="15" fill="{RED}" stroke="{INK}" stroke-width="5"/>
<path d="M207,40 L219,48 L207,56 Z" fill="{WHITE}"/>
{COIN}''')

write("game_images/info/coin_progress", 64, 64, f'''
<circle cx="32" cy="32" r="27" fill="{WHITE}" opacity="0.85"/>
<circle cx="32" cy="32" r="27" fill="none" stroke="{INK}" stroke-width="4"/>''')
