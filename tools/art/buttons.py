"""The round-cornered menu button and its white, ink-outlined symbols, shared by the
widget and menu art scripts."""
import math
from svg import *

OUT = 7          # button outline, 128 px picture
SYM = 7          # ink around a symbol


def button(name, face, shade, symbol):
    """A 128 x 128 button: rounded face (radius about a fifth of the height), lip, glint, symbol."""
    x, y, s, r = 8, 8, 112, 24
    body = f'''
<defs><clipPath id="face"><rect x="{x}" y="{y}" width="{s}" height="{s}" rx="{r}"/></clipPath></defs>
<rect x="{x}" y="{y}" width="{s}" height="{s}" rx="{r}" fill="{face}"/>
<rect x="0" y="{y + s - 15}" width="128" height="20" fill="{shade}" clip-path="url(#face)"/>
<path d="M22,46 Q22,22 46,22" fill="none" stroke="{WHITE}" stroke-width="7" stroke-linecap="round" opacity="0.7"/>
<rect x="{x}" y="{y}" width="{s}" height="{s}" rx="{r}" fill="none" stroke="{INK}" stroke-width="{OUT}"/>
{symbol}'''
    write(name, 128, 128, body)


def filled(d, extra=""):
    """A white shape with an ink outline."""
    return (f'<path d="{d}" fill="{INK}" stroke="{INK}" stroke-width="{2 * SYM}" stroke-linejoin="round" {extra}/>'
            f'<path d="{d}" fill="{WHITE}" {extra}/>')


def stroked(d, width):
    """A white line of that width with an ink outline."""
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width + 2 * SYM}" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{WHITE}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>')


def cross(cx, cy, h, width=10):
    return stroked(f"M{cx - h},{cy - h} L{cx + h},{cy + h} M{cx + h},{cy - h} L{cx - h},{cy + h}", width)
