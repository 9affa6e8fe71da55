"""Shell pictures: the blank image, the mask, the round corner, the loading spinner, the
aiming arrows and the shot warning, the map-card star and the defeat face."""
import math
from svg import *

MASK = "#121624"   # the dimming overlay and the toast background (tinted at run time)

write("framework_images/blank", 16, 16, "")
write("game_images/mask", 16, 16, f'<rect width="16" height="16" fill="{MASK}"/>')
# a quarter disc centred on the bottom-left corner: the top-right corner of a rounded box
write("game_images/round_corner", 64, 64, f'<path d="M0,64 L0,0 A64,64 0 0 1 64,64 Z" fill="{MASK}"/>')

# spinner: eight balls, the leading one largest, turning clockwise
balls = ""
for i in range(8):
    a = math.radians(-90 - i * 45)          # trailing balls lie counter-clockwise behind
    r = 15 - i * 1.3
    x, y = 64 + 44 * math.cos(a), 64 + 44 * math.sin(a)
    shade = [WHITE, WHITE, CLOUD, CLOUD, "#c9d1dd", "#b3bccb", "#9ca7b8", "#8792a5"][i]
    balls = (f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{shade}" stroke="{INK}" stroke-width="4"/>') + balls
write("game_images/indicator", 128, 128, balls)

# aiming arrow: a chevron pointing along +x, tinted with the bot's aiming colour; the lit
# one running along the row is the same chevron fatter, more colour in the same outline
# (flat: no soft glow)
chev = "M16,16 L32,32 L16,48"
# drawn 1.5 units tall (17 px): the tinted core is 12 px here, 3 px on screen
write("game_images/aiming_direct", 48, 64,
      f'<path d="{chev}" fill="none" stroke="{T_LINE}" stroke-width="21" stroke-linecap="round" stroke-linejoin="round"/>'
      f'<path d="{chev}" fill="none" stroke="{T_WHITE}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>')
write("game_images/aiming_direct_light", 48, 64,
      f'<path d="{chev}" fill="none" stroke="{T_LINE}" stroke-width="26" stroke-linecap="round" stroke-linejoin="round"/>'
      f'<path d="{chev}" fill="none" stroke="{T_WHITE}" stroke-width="17" stroke-linecap="round" stroke-linejoin="round"/>')

# shot warning: a reticle ring with four ticks, tinted red at run time; it shrinks to 5.5
# units (62 px), where its ring and ticks are still 3 px
ticks = ""
for a in (0, 90, 180, 270):
    ticks += (f'<g transform="rotate({a} 128 128)"><path d="M128,15 L128,46" stroke="{T_LINE}" stroke-width="22" stroke-linecap="round"/>'
              f'<path d="M128,15 L128,46" stroke="{T_WHITE}" stroke-width="13" stroke-linecap="round"/></g>')
write("game_images/rdworld/fire_warning", 256, 256,
      f'<circle cx="128" cy="128" r="100" fill="none" stroke="{T_LINE}" stroke-width="24"/>'
      f'<circle cx="128" cy="128" r="100" fill="none" stroke="{T_WHITE}" stroke-width="14"/>'
      f'<circle cx="128" cy="128" r="70" fill="none" stroke="{T_WHITE}" stroke-width="6" stroke-dasharray="18 12" opacity="0.8"/>'
      + ticks + f'<circle cx="128" cy="128" r="12" fill="{T_WHITE}" stroke="{T_LINE}" stroke-width="7"/>')

# the map card's star: white (tinted gold or grey) with a dark outline
sp = pts(star(64, 66, 58, 26, 5))
write("game_images/map/star", 128, 128,
      f'<polygon points="{sp}" fill="{T_WHITE}" stroke="{T_LINE}" stroke-width="8" stroke-linejoin="round"/>'
      f'<polygon points="{pts(star(64, 66, 40, 18, 5))}" fill="none" stroke="{T_SHADE}" stroke-width="4" stroke-linejoin="round" opacity="0.7"/>')

# the defeat face: a knocked-out stick head
write("game_images/info/defeat_face", 128, 128, f'''
<circle cx="64" cy="64" r="56" fill="{CLOUD}" stroke="{INK}" stroke-width="8"/>
<path d="M30,40 L50,60 M50,40 L30,60 M78,40 L98,60 M98,40 L78,60" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>
<path d="M44,90 Q54,80 64,90 Q74,100 84,90" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>
<path d="M96,88 Q104,100 98,108 Q90,112 90,102 Z" fill="{SKY}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>''')
