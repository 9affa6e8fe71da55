"""The gem menu's pictures, all tinted by the game (white with dark lines and light
shades): the card (drawn 16.2 x 14.5 in a faint violet), the video card with its play
badge, the price tag and the eight gem icons (drawn 10.5 units wide, in a light blue or in
white)."""
import math
from svg import *

LINE = 8   # dark rim of the icons' shapes


def solid(d, extra=""):
    return f'<path d="{d}" fill="{T_WHITE}" stroke="{T_LINE}" stroke-width="{LINE}" stroke-linejoin="round" {extra}/>'


def line(d, w, color=T_LINE):
    return f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>'


def outlined(d, w):
    """A white stroke of width w inside a dark rim."""
    return line(d, w + 2 * LINE) + line(d, w, T_WHITE)


def circle(cx, cy, r, fill=T_WHITE, w=LINE):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{fill}" stroke="{T_LINE}" stroke-width="{w}"/>'


def gem(name, body):
    write("game_images/menu/gem/" + name, 128, 128, body)


# ---- cards ------------------------------------------------------------------------------
CW, CH = 224, 200


def card(extra=""):
    return (f'<defs><clipPath id="c"><rect x="6" y="6" width="{CW - 12}" height="{CH - 12}" rx="34"/></clipPath></defs>'
            f'<rect x="6" y="6" width="{CW - 12}" height="{CH - 12}" rx="34" fill="{T_WHITE}"/>'
            f'<rect x="0" y="{CH - 32}" width="{CW}" height="40" fill="{T_SHADE}" clip-path="url(#c)"/>'
            f'<rect x="6" y="6" width="{CW - 12}" height="{CH - 12}" rx="34" fill="none" stroke="{T_LINE}" stroke-width="8"/>'
            + extra)


write("game_images/menu/gem/frame", CW, CH, card())
play = (circle(186, 38, 22) + f'<path d="M179,27 L197,38 L179,49 Z" fill="{T_LINE}" stroke="{T_LINE}" stroke-width="3" '
        f'stroke-linejoin="round"/>')
write("game_images/menu/gem/frame_vid", CW, CH, card(play))
write("game_images/menu/gem/price_tag", 160, 48,
      f'<path d="M28,5 L150,5 Q155,5 155,10 L155,38 Q155,43 150,43 L28,43 L6,24 Z" fill="{T_WHITE}" stroke="{T_LINE}" '
      f'stroke-width="5" stroke-linejoin="round"/>' + circle(26, 24, 5, T_SHADE, 3))

# ---- gem icons --------------------------------------------------------------------------
# skip: fast-forward to the best wave
gem("skip", solid("M18,30 L62,64 L18,98 Z") + solid("M60,30 L104,64 L60,98 Z")
    + f'<rect x="98" y="28" width="14" height="72" rx="5" fill="{T_WHITE}" stroke="{T_LINE}" stroke-width="{LINE}"/>')

# levelup: a bold arrow up with a plus
gem("levelup", solid("M46,112 L46,64 L24,64 L64,18 L104,64 L82,64 L82,112 Z")
    + line("M58,84 L70,84 M64,78 L64,90", 6) + line("M56,42 L64,32", 5, T_SHADE))

# sniper: a scope's reticle
gem("sniper", circle(64, 64, 44) + circle(64, 64, 26, T_SHADE, 5)
    + line("M64,12 L64,44 M64,84 L64,116 M12,64 L44,64 M84,64 L116,64", 8)
    + circle(64, 64, 6, T_LINE, 2))

# speed: a stopwatch with speed lines
hand = f"M64,70 L{fmt(64 + 26 * math.cos(math.radians(-50)))},{fmt(70 + 26 * math.sin(math.radians(-50)))}"
gem("speed", line("M12,52 L30,52 M8,70 L26,70 M14,88 L30,88", 8)
    + f'<rect x="56" y="10" width="16" height="14" rx="3" fill="{T_WHITE}" stroke="{T_LINE}" stroke-width="6"/>'
    + circle(70, 72, 44) + circle(70, 72, 33, T_SHADE, 4) + line(hand.replace("64,70", "70,72"), 8) + circle(70, 72, 6, T_LINE, 2))

# custom: a stick head with a pencil
gem("custom", circle(54, 62, 40) + circle(40, 58, 7, T_LINE, 2) + circle(68, 58, 7, T_LINE, 2)
    + line("M38,80 Q54,92 70,80", 7)
    + f'<g transform="rotate(-45 98 94)"><path d="M84,86 L118,86 L118,102 L84,102 L72,94 Z" fill="{T_WHITE}" '
      f'stroke="{T_LINE}" stroke-width="6" stroke-linejoin="round"/>'
      f'<path d="M84,86 L84,102" stroke="{T_LINE}" stroke-width="5"/><path d="M72,94 L78,94" stroke="{T_LINE}" stroke-width="6" stroke-linecap="round"/></g>')

# more supply: a crate under a parachute
gem("more_supply", line("M30,52 L50,84 M98,52 L78,84", 5)
    + solid("M18,52 Q18,14 64,14 Q110,14 110,52 Q98,44 86,52 Q74,44 64,52 Q54,44 42,52 Q30,44 18,52 Z")
    + f'<rect x="42" y="80" width="44" height="36" rx="4" fill="{T_WHITE}" stroke="{T_LINE}" stroke-width="{LINE}"/>'
    + line("M46,84 L82,112 M82,84 L46,112", 5, T_SHADE) + line("M64,80 L64,116", 5))

# more ki spots: a glowing orb with rays
rays = " ".join(f"M{fmt(64 + 36 * math.cos(math.radians(a)))},{fmt(64 + 36 * math.sin(math.radians(a)))} "
                f"L{fmt(64 + 49 * math.cos(math.radians(a)))},{fmt(64 + 49 * math.sin(math.radians(a)))}"
                for a in range(0, 360, 45))
gem("more_kispot", outlined(rays, 6) + circle(64, 64, 30) + circle(56, 56, 10, T_SHADE, 0))

# more barrier: two rings round a point
gem("more_barrier", f'<circle cx="64" cy="64" r="48" fill="none" stroke="{T_LINE}" stroke-width="20"/>'
    f'<circle cx="64" cy="64" r="48" fill="none" stroke="{T_WHITE}" stroke-width="8"/>'
    f'<circle cx="64" cy="64" r="26" fill="none" stroke="{T_LINE}" stroke-width="20"/>'
    f'<circle cx="64" cy="64" r="26" fill="none" stroke="{T_WHITE}" stroke-width="8"/>' + circle(64, 64, 7, T_LINE, 2))
