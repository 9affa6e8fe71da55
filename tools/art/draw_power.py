"""Pictures of the power gauge and its ki spots.

- The bottle (drawn 10 world units wide at the bottom-left of the screen): a round flask of
  dark glass with a cork, a glint and white notches at a quarter of the liquid's height,
  where the fill turns from grey to yellow (the gauge can be tapped from there on).
- The fill: a tinted picture (white, a grey shade and bubbles) of the liquid alone, drawn
  as wide as the bottle and centred on it; the code cuts it flat at the gauge's level, so
  its canvas is the liquid's height (with the margin) and the level runs over the liquid
  from the bottom to the top. The glint is cut out of it, so the bottle's shows through.
- The ki spot (drawn 2.5 units wide, swelling to 22.5 as it is absorbed): a glowing dot,
  white at the core with the gauge's gold around it, no outline.
"""
import math

from svg import *

S = 160                   # the bottle's square canvas: it stands on the screen's bottom edge
CX, CY, R = 80, 95, 47.5  # the flask's round body (the outline's middle)
LINE = 7
NECK = (62, 98)           # the neck's sides
NECK_TOP = 20
LIQ_R = 42                # the liquid's round part
LIQ_NECK = (69, 91)
LIQ_TOP = 2 * 80 - (CY + LIQ_R)  # liquid centred on the canvas: 23
RATE_TOP = LIQ_TOP - 2           # the fill's canvas in bottle pixels, with its margin
RATE_H = int(CY + LIQ_R - LIQ_TOP + 4)


def flask(r, left, right, top, dy=0):
    """A round body of radius r with a neck from left to right up to top (moved up by dy)."""
    y = CY - math.sqrt(r * r - (CX - left) ** 2)
    return (f"M{fmt(left)},{fmt(top - dy)} L{fmt(left)},{fmt(y - dy)} A{fmt(r)},{fmt(r)} 0 1 0 {fmt(right)},"
            f"{fmt(y - dy)} L{fmt(right)},{fmt(top - dy)} Z")


def arc(r, a0, a1, dy=0):
    """An arc of the body's circle from angle a0 to a1 (degrees, 0 to the right, y down)."""
    p = [(CX + r * math.cos(math.radians(a)), CY - dy + r * math.sin(math.radians(a))) for a in (a0, a1)]
    return f"M{fmt(p[0][0])},{fmt(p[0][1])} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(p[1][0])},{fmt(p[1][1])}"


GLINT = (LIQ_R - 8, 196, 236)

glass = flask(R, NECK[0], NECK[1], NECK_TOP)
notch_y = RATE_TOP + RATE_H * 0.75  # a quarter of the fill's height up from its bottom
outer = math.sqrt((R + LINE / 2) ** 2 - (notch_y - CY) ** 2)
inner = math.sqrt(LIQ_R ** 2 - (notch_y - CY) ** 2)
notches = "".join(
    f'<path d="M{fmt(CX + s * (inner - 4))},{fmt(notch_y)} L{fmt(CX + s * (outer + 1))},{fmt(notch_y)}" '
    f'stroke="{WHITE}" stroke-width="4" stroke-linecap="round" opacity="0.9"/>' for s in (-1, 1))
write("game_images/rdworld/power_potion", S, S,
      f'<defs><clipPath id="gl"><path d="{glass}"/></clipPath></defs>'
      # dark glass, so that an empty bottle reads empty, its shade on the lower right
      + f'<path d="{glass}" fill="{SLATE}" opacity="0.72"/>'
      + f'<g clip-path="url(#gl)"><circle cx="{CX - 12}" cy="{CY - 12}" r="{R + 14}" fill="none" '
        f'stroke="{NIGHT}" stroke-width="18" opacity="0.8"/></g>'
      + f'<path d="{arc(*GLINT)}" fill="none" stroke="{WHITE}" stroke-width="5" stroke-linecap="round" '
        f'opacity="0.85"/>'
      + notches
      + f'<path d="{glass}" fill="none" stroke="{INK}" stroke-width="{LINE}" stroke-linejoin="round"/>'
      # the rim of the neck and the cork
      + f'<rect x="55" y="11" width="50" height="11" rx="4.5" fill="{STEEL}" stroke="{INK}" stroke-width="5"/>'
      + f'<path d="M58,19 L102,19" stroke="{STEEL_DARK}" stroke-width="2.5"/>'
      + f'<rect x="66" y="4.5" width="28" height="9" rx="3.5" fill="{BROWN}" stroke="{INK}" stroke-width="4"/>'
      + f'<path d="M86,7.5 L86,11" stroke="{BROWN_DARK}" stroke-width="4" stroke-linecap="round"/>')

dy = RATE_TOP
liquid = flask(LIQ_R, LIQ_NECK[0], LIQ_NECK[1], LIQ_TOP, dy)
bubbles = "".join(f'<circle cx="{x}" cy="{fmt(y - dy)}" r="{r}" fill="none" stroke="#d6d6d6" stroke-width="3"/>'
                  for x, y, r in ((64, 112, 5), (95, 86, 4), (80, 128, 3.5), (104, 110, 3), (80, 42, 3)))
write("game_images/rdworld/power_potion_rate", S, RATE_H,
      f'<defs><clipPath id="lq"><path d="{liquid}"/></clipPath>'
      f'<clipPath id="lo"><rect x="0" y="{fmt(CY - dy - 20)}" width="{S}" height="{RATE_H}"/></clipPath>'
      f'<mask id="gm"><rect width="{S}" height="{RATE_H}" fill="#fff"/>'
      f'<path d="{arc(*GLINT, dy=dy)}" fill="none" stroke="#000" stroke-width="7" stroke-linecap="round"/></mask>'
      '</defs>'
      + '<g mask="url(#gm)">'
      + f'<path d="{liquid}" fill="{T_WHITE}"/>'
      # the shade on the lower right of the round part only
      + f'<g clip-path="url(#lq)"><g clip-path="url(#lo)"><circle cx="{CX - 10}" cy="{fmt(CY - dy - 10)}" '
        f'r="{LIQ_R + 12}" fill="none" stroke="{T_SHADE}" stroke-width="16"/></g></g>'
      + bubbles + '</g>')

write("game_images/rdworld/ki_spot", 64, 64,
      '<defs><radialGradient id="ks" cx="0.5" cy="0.5" r="0.5">'
      f'<stop offset="0" stop-color="{WHITE}" stop-opacity="1"/>'
      f'<stop offset="0.3" stop-color="{WHITE}" stop-opacity="1"/>'
      f'<stop offset="0.5" stop-color="{GOLD}" stop-opacity="0.95"/>'
      f'<stop offset="0.78" stop-color="{GOLD_DARK}" stop-opacity="0.45"/>'
      f'<stop offset="1" stop-color="{GOLD}" stop-opacity="0"/></radialGradient></defs>'
      '<circle cx="32" cy="32" r="29" fill="url(#ks)"/>'
      f'<circle cx="32" cy="32" r="10" fill="{WHITE}" stroke="{GOLD_DARK}" stroke-width="2.5" stroke-opacity="0.7"/>')
