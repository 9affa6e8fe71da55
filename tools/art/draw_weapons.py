"""The hand weapons of the ragdoll world, and the shock wave and dizzy star drawn over hit
fighters (the other item pictures: draw_items.py).

Weapons lie along +x with the handle on the left, at 10 pixels per world unit plus a 2 px
margin (the game stretches them to their length); outlines included, nothing reaches into
the margin (drawn slightly smaller where they would). The sword, sabre, spear and axe are
drawn by the game in black, so their outline is what shows; the hammer and the lightsaber
are drawn in their own colours. The lightsaber's blade and handle share one canvas: the
game lays the handle over the flickering blade at the same size and place.
The shock wave and the dizzy star are tinted at run time, so they are white.
"""
import math
from svg import *

OUT = 3.5     # outline of the small weapon pictures


def shape(d, fill, w=OUT, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{w}" stroke-linejoin="round" {extra}/>'


def glint(d, w=2.5, opacity=0.7):
    return f'<path d="{d}" fill="none" stroke="{WHITE}" stroke-width="{w}" stroke-linecap="round" opacity="{opacity}"/>'


def band(d, color, w=2.5):
    return f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{w}" stroke-linecap="round"/>'


# ---- sword: 9 long, held 1.3 from the back --------------------------------------------
write("game_images/rdworld/sword", 94, 26, scaled(0.96, "".join([
    shape("M8,9.5 L25,9.5 L25,16.5 L8,16.5 Z", BROWN),
    band("M13,10 L13,16 M18,10 L18,16", BROWN_DARK, 2),
    shape("M2.5,13 A4.5,4.5 0 1 1 11.5,13 A4.5,4.5 0 1 1 2.5,13 Z", GOLD),
    shape("M31,7 L83,7 L91.5,13 L83,19 L31,19 Z", STEEL),
    f'<path d="M31,13.5 L89,13.5 L83,18 L31,18 Z" fill="{STEEL_DARK}"/>',
    shape("M31,7 L83,7 L91.5,13 L83,19 L31,19 Z", "none"),
    glint("M34,9.8 L80,9.8"),
    shape("M24,5 Q24,4 27,4 L29,4 Q32,4 32,5 L32,21 Q32,22 29,22 L27,22 Q24,22 24,21 Z", GOLD),
    band("M30,6 L30,20", GOLD_DARK, 2),
]), 47, 13))

# ---- sabre: 7.2 long, a curved blade behind a knuckle bow -----------------------------
write("game_images/rdworld/sabre", 76, 26, scaled(0.94, "".join([
    f'<path d="M23,6.5 Q11,3.5 6.5,11" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>',
    f'<path d="M23,6.5 Q11,3.5 6.5,11" fill="none" stroke="{GOLD}" stroke-width="2.5" stroke-linecap="round"/>',
    shape("M7,10 L22,10 L22,17 L7,17 Z", BROWN),
    band("M11.5,10.5 L11.5,16.5 M16.5,10.5 L16.5,16.5", BROWN_DARK, 2),
    shape("M2.5,13.5 A3.5,3.5 0 1 1 9.5,13.5 A3.5,3.5 0 1 1 2.5,13.5 Z", GOLD),
    shape("M26,8 Q52,11 74,3.5 Q66,13 52,17 Q40,20 26,19 Z", STEEL),
    f'<path d="M26,14 Q44,15 60,11 Q56,15 50,17 Q38,19.5 26,18 Z" fill="{STEEL_DARK}"/>',
    shape("M26,8 Q52,11 74,3.5 Q66,13 52,17 Q40,20 26,19 Z", "none"),
    glint("M29,10.3 Q50,12.5 66,7.5"),
    shape("M21,5 Q21,4 23,4 L25,4 Q27,4 27,5 L27,21 Q27,22 25,22 L23,22 Q21,22 21,21 Z", GOLD),
]), 38, 13))

# ---- spear: 18 long, held at its centre -----------------------------------------------
write("game_images/rdworld/spear", 184, 24, scaled(0.98, "".join([
    shape("M6,9 L150,9 L150,15 L6,15 Z", BROWN),
    band("M8,13.6 L149,13.6", BROWN_DARK, 2),
    shape("M2.5,8 L9,8 L9,16 L2.5,16 Z", SLATE),
    shape("M84,8 L100,8 L100,16 L84,16 Z", BROWN_DARK),
    band("M88,8.5 L88,15.5 M92,8.5 L92,15.5 M96,8.5 L96,15.5", BROWN, 1.8),
    shape("M150,12 L160,4.5 L181.5,12 L160,19.5 Z", STEEL),
    f'<path d="M151,12.8 L180,12.8 L160,18.5 Z" fill="{STEEL_DARK}"/>',
    shape("M150,12 L160,4.5 L181.5,12 L160,19.5 Z", "none"),
    glint("M155,9.5 L162,6.3"),
    shape("M144,7.5 L152,7.5 L152,16.5 L144,16.5 Z", GOLD),
]), 92, 12))

# ---- axe: 8.5 long, a bearded head whose edge is on the lower side -------------------
AXE_HEAD = "M59,7 Q59,5 61,5 L71,5 Q73,5 73,7 L73,15 Q82,17 87,27 Q87.5,33 85,37.5 Q70,38 57,31 Q62,27 61,24 L60,16 Z"
write("game_images/rdworld/axe", 89, 40, scaled(0.9, "".join([
    shape("M8,17 L74,17 L74,24 L8,24 Z", BROWN),
    band("M10,22.4 L72,22.4", BROWN_DARK, 2),
    shape("M2.5,15.5 L11,15.5 L11,25.5 L2.5,25.5 Z", SLATE),
    shape(AXE_HEAD, STEEL),
    f'<path d="M72,24 Q80,27 85,36 Q72,36.5 62,31 Q66,28 66,24 Z" fill="{STEEL_DARK}"/>',
    shape(AXE_HEAD, "none"),
    glint("M63,12 L69,12"),
    glint("M74,18.5 Q81,21 84,27", 2),
]), 44.5, 20))

# ---- hammer: 6 long, drawn in its own colours ----------------------------------------
write("game_images/rdworld/hammer", 64, 36, scaled(0.9, "".join([
    shape("M4,15 L44,15 L44,21 L4,21 Z", BROWN),
    band("M6,19.6 L43,19.6", BROWN_DARK, 2),
    shape("M2.5,13.5 L16,13.5 L16,22.5 L2.5,22.5 Z", RED),
    band("M7,14 L7,22 M11.5,14 L11.5,22", RED_DARK, 2),
    shape("M40,5 Q40,2.5 43,2.5 L58.5,2.5 Q61.5,2.5 61.5,5 L61.5,31 Q61.5,33.5 58.5,33.5 L43,33.5 Q40,33.5 40,31 Z",
          STEEL),
    f'<path d="M52,4 L58.5,4 Q60,4 60,6 L60,30 Q60,32 58.5,32 L52,32 Z" fill="{STEEL_DARK}"/>',
    shape("M40,5 Q40,2.5 43,2.5 L58.5,2.5 Q61.5,2.5 61.5,5 L61.5,31 Q61.5,33.5 58.5,33.5 L43,33.5 Q40,33.5 40,31 Z",
          "none"),
    shape("M38.5,8 L63,8 L63,12 L38.5,12 Z", SLATE, 3),
    shape("M38.5,24 L63,24 L63,28 L38.5,28 Z", SLATE, 3),
    glint("M43.5,6 L43.5,30", 2.5, 0.5),
]), 32, 18))

# ---- lightsaber: 12 long; blade and handle on one 124 x 20 canvas ---------------------
write("game_images/rdworld/lightsaber", 124, 20, "".join([
    f'<path d="M30,3 L115,3 A7,7 0 0 1 115,17 L30,17 Z" fill="{SKY}" opacity="0.45"/>',
    f'<path d="M30,5 L115,5 A5,5 0 0 1 115,15 L30,15 Z" fill="{SKY}"/>',
    f'<path d="M30,7.5 L115,7.5 A2.5,2.5 0 0 1 115,12.5 L30,12.5 Z" fill="{WHITE}"/>',
]))
write("game_images/rdworld/lightsaber_handle", 124, 20, "".join([
    shape("M4.5,6 Q4.5,5 5.5,5 L31,5 L31,15 L5.5,15 Q4.5,15 4.5,14 Z", SLATE),
    f'<path d="M5.5,11.5 L30,11.5 L30,14 L5.5,14 Z" fill="#232939"/>',
    band("M9,6.5 L9,13.5 M13,6.5 L13,13.5 M17,6.5 L17,13.5", STEEL, 2.2),
    shape("M22,7 L27,7 L27,9.5 L22,9.5 Z", RED, 1.8),
    shape("M29,3.5 L34,3.5 L34,16.5 L29,16.5 Z", GOLD, 3),
    glint("M5,7.2 L20,7.2", 1.8, 0.6),
]))

# ---- hit effects (white: tinted at run time) ------------------------------------------
def burst_ring(c, r_out, r_in, hole, points, jitter):
    """A jagged comic burst with a round hole: the shock wave of a blow."""
    outer = star(c, c, r_out, r_in, points, jitter=jitter)
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in outer) + " Z"
    d += f" M{fmt(c - hole)},{c} A{hole},{hole} 0 1 0 {fmt(c + hole)},{c} A{hole},{hole} 0 1 0 {fmt(c - hole)},{c} Z"
    return d


J = [1.0, 1.0, 0.86, 1.0, 0.94, 1.0, 0.8, 1.0, 0.9, 1.0]
write("game_images/rdworld/shockwave", 48, 48,
      f'<path d="{burst_ring(24, 21.5, 15, 10, 10, J)}" fill="{T_WHITE}" fill-rule="evenodd"/>')

# the dizzy star: white with a dark outline (tinted olive at 60 %)
write("game_images/rdworld/star", 48, 48,
      f'<polygon points="{pts(star(24, 25.5, 21, 9.5, 5))}" fill="{T_WHITE}" stroke="{T_LINE}" stroke-width="4" stroke-linejoin="round"/>'
      f'<polygon points="{pts(star(24, 25.5, 12, 5.5, 5))}" fill="none" stroke="{T_SHADE}" stroke-width="2.5" stroke-linejoin="round"/>')
