"""The battle HUD's pictures: the player's panel behind face and bars (drawn 39 x 13.5
units in a faint black), the frame the three bars are placed on (its pixels are the bars'
coordinates; the game does not draw it), the experience, hurt and stamina bars (tinted by
the game: white with a dark rim) and the red edge arrow pointing at fighters outside the
view (tinted: a white arrow along +x with a dark rim)."""
from svg import *

# ---- the panel: a soft rounded plate, tinted black at a few per cent --------------------
W, H = 390, 135
write("game_images/info/battle_info_bg", W, H, f'''
<rect x="3" y="3" width="{W - 6}" height="{H - 6}" rx="27" fill="{T_WHITE}"/>
<rect x="12" y="12" width="{W - 24}" height="{H - 24}" rx="20" fill="none" stroke="{T_SHADE}" stroke-width="6"/>''')

# ---- the bars' frame: 220 x 60, drawn 6 units high, so 1 pixel = 0.1 unit --------------
# Experience bar: top-left (6, 3), 200 x 18; hurt bar: bottom-left (14, 39), 170 x 14;
# stamina bar: bottom-left (4, 56), 190 x 14 (each picture's size includes its margin).
BARS = [("epx_progress", 6, 3, 200, 18), ("hur_progress", 14, 25, 170, 14), ("sta_progress", 4, 42, 190, 14)]
slots = "".join(f'<rect x="{x + 2}" y="{y + 2}" width="{w - 4}" height="{h - 4}" rx="{(h - 4) / 2}" '
                f'fill="{SLATE_DARK}" stroke="{GOLD}" stroke-width="1.5"/>' for _, x, y, w, h in BARS)
write("game_images/info/info_bar", 220, 60, f'''
<rect x="2" y="2" width="216" height="56" rx="10" fill="{SLATE}" opacity="0.5"/>
{slots}''')


def bar(name, w, h):
    """A tinted bar: white inside a dark rim, a light shade along its lower third."""
    r = (h - 4) / 2
    body = (f'<defs><clipPath id="b"><rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{fmt(r)}"/></clipPath></defs>'
            f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{fmt(r)}" fill="{T_WHITE}"/>'
            f'<rect x="0" y="{fmt(h - 2 - (h - 4) / 3)}" width="{w}" height="{h}" fill="{T_SHADE}" clip-path="url(#b)"/>'
            f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{fmt(r - 1)}" fill="none" stroke="{T_LINE}" stroke-width="2"/>')
    write("game_images/info/" + name, w, h, body)


for name, _, _, w, h in BARS:
    bar(name, w, h)

# ---- the edge arrow: 64 x 64, drawn 3 x 3 units, pointing along +x ----------------------
arrow = "M12,22 L34,22 L34,10 L56,32 L34,54 L34,42 L12,42 Z"
write("game_images/bot_pointer", 64, 64,
      f'<path d="{arrow}" fill="{T_WHITE}" stroke="{T_LINE}" stroke-width="6" stroke-linejoin="round"/>'
      f'<path d="M16,38 L36,38 L36,48 L50,33" fill="none" stroke="{T_SHADE}" stroke-width="3" stroke-linejoin="round"/>')
