"""Pictures of the world plugins that the code tints: the drop of blood (drawn green at its
opacity, 0.3 of its size, pointing along its flight: its tip is up) and the coin (drawn
2.2 world units wide in a gold tint, and untinted white while it swells after a pick-up).

Both are tinted pictures (assets/STYLE.md): white where the tint shows, greys for the shade,
T_LINE for the rim that stays dark under any tint.
"""
from svg import *


def circle(cx, cy, r, fill, stroke="none", w=0, extra=""):
    return (f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="{fmt(w)}"{extra}/>')


# ---- blood: a drop, tip up, round at the bottom ---------------------------------------
drop = "M20,5 C24,16 35,24 35,37 A15,15 0 0 1 5,37 C5,24 16,16 20,5 Z"
write("game_images/rdworld/blood", 40, 58,
      f'<defs><clipPath id="dr"><path d="{drop}"/></clipPath></defs>'
      f'<path d="{drop}" fill="#dcdcdc"/>'
      f'<g clip-path="url(#dr)"><circle cx="12" cy="32" r="22" fill="none" stroke="{T_SHADE}" stroke-width="9" '
      f'transform="translate(9 6)"/></g>'
      + f'<ellipse cx="14" cy="33" rx="3.5" ry="6" fill="{T_WHITE}" transform="rotate(20 14 33)"/>'
      + f'<path d="{drop}" fill="none" stroke="{T_LINE}" stroke-width="5" stroke-linejoin="round"/>')

# ---- coin: a disc with a raised ring and a star, shaded on the lower right -------------
c, r = 32, 26
write("game_images/rdworld/coin", 64, 64,
      f'<defs><clipPath id="cn"><circle cx="{c}" cy="{c}" r="{r}"/></clipPath></defs>'
      + circle(c, c, r, T_WHITE)
      + f'<g clip-path="url(#cn)">' + circle(c - 8, c - 8, 32, "none", T_SHADE, 11) + "</g>"
      + circle(c, c, 16, "none", "#9a9a9a", 5)
      + f'<polygon points="{pts(star(c, c + 0.8, 10, 4.4, 5))}" fill="{T_SHADE}" stroke="#7a7a7a" '
        f'stroke-width="2.5" stroke-linejoin="round"/>'
      + circle(c, c, r, "none", T_LINE, 7))
