"""Widget pictures: the round-cornered menu buttons (a face colour, a darker lip along the
bottom, a glint, a white symbol with an ink outline) and the slider parts (the groove,
its fill, the four thumbs and the minus and plus marks at the slider's ends)."""
import math
from svg import *
from buttons import *

SPEAKER = "M28,52 L42,52 L62,34 L62,94 L42,76 L28,76 Z"
WAVES = "M74,52 Q81,64 74,76 M84,42 Q97,64 84,86"
# two quavers joined by a beam
NOTES = "M44,88 m-12,0 a12,9 -20 1,0 24,0 a12,9 -20 1,0 -24,0 Z M82,80 m-12,0 a12,9 -20 1,0 24,0 a12,9 -20 1,0 -24,0 Z"
STEMS = "M54,86 L54,40 L92,32 L92,78"


def gear(cx, cy, r_out, r_in, teeth):
    pts_ = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if i % 4 in (1, 2) else r_in
        pts_.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in pts_) + " Z"
    hole = f"M{cx + 11},{cy} A11,11 0 1,0 {cx - 11},{cy} A11,11 0 1,0 {cx + 11},{cy} Z"
    return (f'<path d="{d}" fill="{INK}" stroke="{INK}" stroke-width="{2 * SYM}" stroke-linejoin="round"/>'
            f'<path d="{d} {hole}" fill="{WHITE}" fill-rule="evenodd"/>'
            f'<circle cx="{cx}" cy="{cy}" r="11" fill="none" stroke="{INK}" stroke-width="5"/>')


button("game_images/menu/btn_sound_on", SKY, SKY_DARK, filled(SPEAKER) + stroked(WAVES, 8))
button("game_images/menu/btn_sound_off", STEEL, STEEL_DARK, filled(SPEAKER) + cross(86, 64, 11, 9))
button("game_images/menu/btn_music_on", SKY, SKY_DARK, stroked(STEMS, 8) + filled(NOTES))
# off: one quaver and the cross of the sound button
NOTE = "M46,84 m-13,0 a13,10 -20 1,0 26,0 a13,10 -20 1,0 -26,0 Z"
button("game_images/menu/btn_music_off", STEEL, STEEL_DARK,
       stroked("M57,82 L57,36 Q72,42 72,58", 8) + filled(NOTE) + cross(88, 64, 11, 9))
button("game_images/menu/btn_setting", SKY, SKY_DARK, gear(64, 62, 36, 27, 8))
button("game_images/menu/btn_close", RED, RED_DARK, cross(64, 62, 22, 14))
button("game_images/menu/btn_play", GREEN, GREEN_DARK, filled("M50,34 L92,62 L50,90 Z"))

# ---- slider ---------------------------------------------------------------------------
# The groove is drawn 32 x 1.4 world units and the fill as wide as the thumb's place, so
# both are made of horizontal bands only: they stretch along the bar without changing.
BW, BH = 512, 24
write("game_images/slider/slider_bar", BW, BH, f'''
<rect x="4" y="4" width="{BW - 8}" height="{BH - 8}" rx="7" fill="#232939"/>
<rect x="7" y="6" width="{BW - 14}" height="4" fill="#161b28"/>
<rect x="6" y="{BH - 7}" width="{BW - 12}" height="2" fill="{STEEL_DARK}" opacity="0.6"/>
<rect x="4" y="4" width="{BW - 8}" height="{BH - 8}" rx="7" fill="none" stroke="{INK}" stroke-width="4"/>''')
write("game_images/slider/slider_process", 64, BH, f'''
<rect x="0" y="5" width="64" height="{BH - 10}" fill="{GOLD}"/>
<rect x="0" y="{BH - 10}" width="64" height="5" fill="{GOLD_DARK}"/>
<rect x="0" y="7" width="64" height="3" fill="{WHITE}" opacity="0.6"/>''')


def thumb(name, face, shade, symbol):
    """A 96 x 96 knob: a disc with a shade crescent on the lower right, a glint and a symbol."""
    write(name, 96, 96, f'''
<defs><clipPath id="knob"><circle cx="48" cy="48" r="41"/></clipPath></defs>
<g clip-path="url(#knob)"><rect width="96" height="96" fill="{shade}"/><circle cx="43" cy="43" r="40" fill="{face}"/></g>
<path d="M20,40 Q24,22 42,18" fill="none" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.7"/>
<circle cx="48" cy="48" r="41" fill="none" stroke="{INK}" stroke-width="6"/>
{symbol}''')


def heart(cx, cy, s):
    return (f"M{cx},{cy + 18 * s} C{cx - 30 * s},{cy - 2 * s} {cx - 18 * s},{cy - 24 * s} {cx},{cy - 10 * s} "
            f"C{cx + 18 * s},{cy - 24 * s} {cx + 30 * s},{cy - 2 * s} {cx},{cy + 18 * s} Z")


thumb("game_images/slider/speed_thumb", GOLD, GOLD_DARK, stroked("M30,32 L46,48 L30,64 M52,32 L68,48 L52,64", 8))
thumb("game_images/slider/zoom_thumb", SKY, SKY_DARK,
      stroked("M58,58 L70,70", 10) + f'<circle cx="43" cy="43" r="15" fill="{WHITE}" stroke="{INK}" stroke-width="{SYM}"/>'
      f'<circle cx="43" cy="43" r="8" fill="none" stroke="{SKY}" stroke-width="4"/>')
thumb("game_images/slider/life_thumb", RED, RED_DARK, filled(heart(48, 49, 1.05)))
thumb("game_images/slider/level_thumb", VIOLET, VIOLET_DARK, filled("M" + pts(star(48, 50, 27, 12, 5)).replace(" ", " L") + " Z"))


def mark(name, d):
    """A 64 x 64 slate disc with a white mark, at a slider's end."""
    write(name, 64, 64, f'''
<circle cx="32" cy="32" r="27" fill="{SLATE}" stroke="{INK}" stroke-width="5"/>
<path d="M14,26 Q16,16 26,13" fill="none" stroke="{WHITE}" stroke-width="4" stroke-linecap="round" opacity="0.5"/>
{d}''')


import buttons
buttons.SYM = 5  # thinner ink round the small marks
mark("game_images/slider/minus", stroked("M19,32 L45,32", 8))
mark("game_images/slider/plus", stroked("M19,32 L45,32 M32,19 L32,45", 8))
