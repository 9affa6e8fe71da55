"""The weapon buttons' pictures: the button frame (tinted by the game: white with a dark
rim, a light lip) and the twenty weapon icons with the unknown one. An icon is the
weapon's own picture of the ragdoll world, larger and tilted 45 degrees up to the right,
inside an ink outline around the whole shape (the weapons the game draws in black are
shown here in their colours); the spells and the laser gun, which have no picture of
their own lying in the world, are drawn here."""
import math
import os
import re
from svg import *

S = 128
OUTLINE = 4.5   # ink around the whole weapon, in icon pixels

INK_FILTER = (f'<defs><filter id="ink" filterUnits="userSpaceOnUse" x="0" y="0" width="{S}" height="{S}">'
              f'<feMorphology in="SourceAlpha" operator="dilate" radius="{OUTLINE}" result="grown"/>'
              f'<feFlood flood-color="{INK}"/><feComposite in2="grown" operator="in" result="rim"/>'
              f'<feMerge><feMergeNode in="rim"/><feMergeNode in="SourceGraphic"/></feMerge></filter></defs>')


def source(name):
    """The inner SVG of a ragdoll-world picture, its ids prefixed, and its size."""
    text = open(os.path.join(ROOT, "game_images", "rdworld", name + ".svg")).read()
    m = re.search(r'<svg[^>]*viewBox="0 0 ([\d.]+) ([\d.]+)"[^>]*>(.*)</svg>', text, re.S)
    w, h, body = float(m.group(1)), float(m.group(2)), m.group(3)
    body = re.sub(r'id="([^"]+)"', lambda i: f'id="{name}_{i.group(1)}"', body)
    body = re.sub(r'url\(#([^)]+)\)', lambda i: f'url(#{name}_{i.group(1)})', body)
    return w, h, body


def icon(out, parts, k, angle=-45, dx=0, dy=0, outline=True):
    """The pictures (names of the ragdoll world, laid over each other) k times their size,
    turned by angle about the icon's centre."""
    body = ""
    for name in parts:
        w, h, inner = source(name)
        body += (f'<g transform="translate({fmt(S / 2 + dx)},{fmt(S / 2 + dy)}) rotate({angle}) scale({fmt(k)}) '
                 f'translate({fmt(-w / 2)},{fmt(-h / 2)})">{inner}</g>')
    if outline:
        body = INK_FILTER + f'<g filter="url(#ink)">{body}</g>'
    write("game_images/weapon_trade/" + out, S, S, body)


def drawn(out, body, outline=True):
    if outline:
        body = INK_FILTER + f'<g filter="url(#ink)">{body}</g>'
    write("game_images/weapon_trade/" + out, S, S, body)


# ---- the frame: a rounded plate, white inside a dark rim, a light lip -------------------
write("game_images/weapon_trade/frame", S, S, f'''
<defs><clipPath id="face"><rect x="7" y="7" width="114" height="114" rx="23"/></clipPath></defs>
<rect x="7" y="7" width="114" height="114" rx="23" fill="{T_WHITE}"/>
<rect x="0" y="104" width="128" height="24" fill="{T_SHADE}" clip-path="url(#face)"/>
<path d="M22,44 Q22,22 44,22" fill="none" stroke="{T_SHADE}" stroke-width="6" stroke-linecap="round"/>
<rect x="7" y="7" width="114" height="114" rx="23" fill="none" stroke="{T_LINE}" stroke-width="7"/>''')

# ---- weapons of the world, tilted -------------------------------------------------------
icon("sword", ["sword"], 1.15)
icon("sabre", ["sabre"], 1.35)
icon("spear", ["spear"], 0.6)
icon("axe", ["axe"], 1.2)
icon("hammer", ["hammer"], 1.5)
icon("lightsaber", ["lightsaber", "lightsaber_handle"], 0.8)
icon("kunai", ["kunai"], 1.3)
icon("claw", ["claw"], 1.15)
icon("glove", ["glove"], 1.45, angle=-20)
icon("shuriken", ["shuriken"], 2.0, angle=0)
icon("bomb", ["bomb"], 1.55, angle=0, dx=-2, dy=3)
icon("bomb_frozen", ["bomb_frozen"], 1.55, angle=0, dx=-2, dy=3)
icon("bomb_blash", ["bomb_blash"], 1.55, angle=0, dx=-2, dy=3)
icon("gun", ["gun"], 1.6, angle=-30)
icon("sniper", ["sniper"], 0.6)
icon("ki_ball", ["ki_ball"], 0.82, angle=0, outline=False)

# ---- the spells and the laser gun -------------------------------------------------------
# fire: a fireball flying up to the right, flames trailing behind it
flame = "M96,30 Q104,52 86,74 Q70,96 44,102 Q24,106 20,96 Q34,94 40,86 Q22,88 18,78 Q34,76 42,66 Q30,62 30,52 Q46,58 56,50 Q62,30 96,30 Z"
drawn("fire", f'''
<path d="{flame}" fill="{RED}"/>
<path d="M90,38 Q94,56 80,70 Q66,86 46,92 Q60,80 56,70 Q70,70 74,56 Q82,46 90,38 Z" fill="{ORANGE}"/>
<circle cx="80" cy="52" r="17" fill="{GOLD}"/>
<circle cx="76" cy="48" r="8" fill="{WHITE}" opacity="0.85"/>''')

# air: a lance of wind, sky with white swirls, pointing up to the right
drawn("air_spear", scaled(0.86, f'''
<g transform="rotate(-45 64 64)">
<path d="M14,56 L86,52 L118,64 L86,76 L14,72 Q6,64 14,56 Z" fill="{SKY}"/>
<path d="M14,66 L86,68 L118,64 L86,76 L14,72 Z" fill="{SKY_DARK}"/>
<path d="M24,60 Q40,52 52,62 Q60,70 72,60" fill="none" stroke="{WHITE}" stroke-width="5" stroke-linecap="round"/>
<path d="M60,68 Q72,76 88,64" fill="none" stroke="{WHITE}" stroke-width="4" stroke-linecap="round" opacity="0.8"/>
<path d="M4,48 Q14,44 22,50 M2,80 Q12,84 20,78" fill="none" stroke="{SKY}" stroke-width="5" stroke-linecap="round"/>
</g>''', 64, 64))

# lightning: a gold bolt with a white core, striking up to the right
bolt = "M100,14 L58,58 L76,62 L28,114 L48,70 L30,66 L62,22 Z"
drawn("lightning", f'''
<path d="{bolt}" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2" stroke-linejoin="round"/>
<path d="M88,26 L58,62 L70,64 L44,96" fill="none" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>''')

# laser gun: a slate ray gun with a pink emitter and a short beam
drawn("lazer", f'''
<g transform="rotate(-35 64 64)">
<path d="M18,52 L92,52 Q100,52 100,60 L100,68 Q100,74 92,74 L58,74 L52,98 Q50,104 44,104 L34,104 Q28,104 30,98 L36,74 L18,74 Q12,74 12,66 L12,60 Q12,52 18,52 Z" fill="{SLATE}"/>
<path d="M18,55 L92,55 L92,61 L18,61 Z" fill="{STEEL}"/>
<circle cx="46" cy="64" r="5" fill="{PINK}"/>
<path d="M100,58 L112,56 L112,70 L100,68 Z" fill="{PINK}"/>
<path d="M112,60 L124,60 L124,66 L112,66 Z" fill="{WHITE}"/>
</g>''')

# unknown: a question mark
q = "M44,46 Q44,22 66,22 Q88,22 88,42 Q88,56 72,62 Q66,65 66,74 L66,80"
drawn("unknown", f'''
<path d="{q}" fill="none" stroke="{INK}" stroke-width="26" stroke-linecap="round" stroke-linejoin="round"/>
<path d="{q}" fill="none" stroke="{CLOUD}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>
<circle cx="66" cy="102" r="13" fill="{INK}"/><circle cx="66" cy="102" r="7" fill="{CLOUD}"/>''', outline=False)
