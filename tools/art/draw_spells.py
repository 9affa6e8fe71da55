"""Firearms, the laser and the spells: pistol, sniper rifle, bullet and muzzle flash; the
laser beam, its tail and the glow particle; the lightning crackle and bolt, the air swirl,
the fire spark, the ki ball and the ki flame.

The guns and the bullet are drawn by the game in black at their opacity, so their outlines
read as silhouettes (the trigger guard is a real gap). The pistol's muzzle and grip sit
where the game puts them: muzzle at (0.4 W, 0.35 H) and grip at (-0.2 W, -0.05 H) from the
centre; the rifle's at (0.46 W, 0.22 H) and (-0.075 W, -0.1 H) (y up). Beams and bolts are
stretched along x and drawn piece after piece, so each piece starts and ends on the
middle line. The glow, the beam, the air swirl, the spark and the ki flame are tinted by
the code and are white.
"""
import math
from svg import *

LW = 4  # outline at native size


def path(d, fill, w=LW, stroke=INK, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{fmt(w)}" stroke-linejoin="round"{extra}/>'


def line(d, color, w, extra=""):
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{fmt(w)}" stroke-linecap="round" '
            f'stroke-linejoin="round"{extra}/>')


def poly_d(points):
    return "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points) + " Z"


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'


def vertical(gid, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">{s}</linearGradient>'


# ---- firearms ------------------------------------------------------------------------
# pistol, 64 x 40: slide along the top with the muzzle at (57.6, 6), the hand at (19, 22)
# on a grip that slants down to the lower left, a trigger guard with a hole.
pistol = ("M6,4.5 L57,4.5 Q59.5,4.5 59.5,7 L59.5,11.5 Q59.5,13.5 57,13.5 L40,13.5 L40,15.5 Q40,24 30,24 "
          "L29,24 L27.5,33.5 Q27,35.5 24.5,35.5 L13.5,35.5 Q10.5,35.5 11,32.5 L14.5,15.5 L7,13.5 "
          "Q4.5,12.5 4.5,10 L4.5,6.5 Q4.5,4.5 6,4.5 Z")
guard_hole = "M29,15.5 L37,15.5 Q36,21 31,21 L29,21 Z"
write("game_images/rdworld/gun", 64, 40,
      path(pistol + " " + guard_hole, SLATE, LW, extra=' fill-rule="evenodd"')
      + path("M6.5,6 L57.5,6 L57.5,9 L6.5,9 Z", STEEL, 0)
      + line("M44,7 L47.5,12 M49,7 L52.5,12", INK, 1.8, ' opacity="0.6"')
      + path("M15.5,18 L26,18 L24.5,32 L14,32 Z", BROWN, 2.5)
      + line("M17.5,22 L23.5,22 M16.8,26.5 L22.8,26.5 M16,31 L22,31", BROWN_DARK, 1.8)
      + line("M9,6.5 L30,6.5", WHITE, 2, ' opacity="0.7"'))

# sniper rifle, 200 x 44: stock on the left, the hand at (85, 26) on the pistol grip, the
# receiver with a scope on top, a long barrel with the muzzle at (192, 12.5) and a brake.
rifle = ("M5,15 Q5,11 9,11 L52,13 L60,9 L126,9 L126,11 L183,11 L183,9 L195,9 L195,16 L183,16 L183,14 "
         "L126,14 L126,22 L104,22 L104,24 Q104,31 96,31 L93,31 L90.5,38 Q89.5,39.5 87,39.5 L79,39.5 "
         "Q76.5,39.5 77,37 L80,24 L60,24 L30,32 Q24,34 16,34 L9,34 Q5,34 5,30 Z")
guard = "M93,23.5 L101,23.5 Q100,29 95,29 L93,29 Z"
write("game_images/rdworld/sniper", 200, 44,
      path(rifle + " " + guard, SLATE, LW, extra=' fill-rule="evenodd"')
      + path("M9.5,13 L50,15 L58,22 L30,30 Q22,32 14,32 L10,32 Q7,32 7,28.5 Z", BROWN, 2.5)
      + line("M14,17 L40,18", WHITE, 2, ' opacity="0.5"')
      + path("M64,10.5 L124,10.5 L124,13.5 L64,13.5 Z", STEEL, 0)
      + path("M78,4 L112,4 Q115,4 115,6.25 Q115,8.5 112,8.5 L78,8.5 Q75,8.5 75,6.25 Q75,4 78,4 Z", SLATE, 2.5)
      + line("M84,8.5 L84,10 M106,8.5 L106,10", INK, 2.5)
      + f'<circle cx="114" cy="6.25" r="1.6" fill="{SKY}"/>'
      + path("M82,25 L92,25 L88.5,37 L80.5,37 Z", BROWN, 2)
      + line("M130,12 L181,12", WHITE, 1.6, ' opacity="0.6"')
      + line("M187,10.5 L187,14.5 M191,10.5 L191,14.5", INK, 1.6, ' opacity="0.7"'))

# bullet, 48 x 16: a tracer slug, blunt at the back and pointed to the right, with a
# short streak behind it.
write("game_images/rdworld/bullet", 48, 16,
      path("M3,6.5 L18,5.5 L18,10.5 L3,9.5 Z", GOLD_DARK, 0, extra=' opacity="0.6"')
      + path("M16,4 L31,4 Q41.5,5 44,8 Q41.5,11 31,12 L16,12 Q14,12 14,10.5 L14,5.5 Q14,4 16,4 Z", GOLD, 2.5)
      + path("M22,4.5 L22,11.5", "none", 2)
      + line("M24,6 L38,6", WHITE, 1.8, ' opacity="0.8"'))

# muzzle flash, 128 x 64: it starts at the left edge (the muzzle) and blows out to the
# right: red spikes, an orange and gold flame, a white core.
def flash(cx, cy, rx, ry, n, rot, jit):
    out = []
    for i in range(2 * n):
        r = 1.0 if i % 2 == 0 else 0.45
        r *= jit[i % len(jit)]
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    return out


jit = [1, 0.8, 0.7, 0.9, 0.85, 1, 0.75, 0.95, 0.8, 0.9]
write("game_images/rdworld/gun_fire", 128, 64,
      f'<defs>{radial("fl", [(0, WHITE, 1), (0.35, GOLD, 1), (0.7, ORANGE, 1), (1, RED, 1)], 0.2, 0.5, 0.7)}</defs>'
      + inside(128, 64,
               f'<polygon points="{pts(flash(55, 32, 68, 28, 9, 0, jit))}" fill="{RED}" opacity="0.85"/>'
               f'<polygon points="{pts(flash(47, 32, 56, 22, 7, 10, jit[::-1]))}" fill="url(#fl)"/>'
               f'<ellipse cx="31" cy="32" rx="26" ry="11" fill="{GOLD}"/>'
               f'<ellipse cx="22.5" cy="32" rx="18" ry="6.5" fill="{WHITE}"/>'))

# ---- the laser -----------------------------------------------------------------------
# the beam, 64 x 32, stretched along x to the shot's length and 2 units high: a white core
# that fades out above and below (tinted pink by the laser).
beam_stops = [(0, WHITE, 0), (0.15, WHITE, 0.35), (0.3, WHITE, 0.95), (0.5, WHITE, 1), (0.7, WHITE, 0.95),
              (0.85, WHITE, 0.35), (1, WHITE, 0)]
write("game_images/rdworld/lazerbeam", 64, 32,
      f'<defs>{vertical("bm", beam_stops)}</defs><rect x="0" y="0" width="64" height="32" fill="url(#bm)"/>')

# the tail, 32 x 32, just behind the start of the beam: the beam's band, rounded off and
# fading out to the left.
write("game_images/rdworld/lazerbeamtail", 32, 32,
      f'<defs>{vertical("bt", beam_stops)}'
      f'<linearGradient id="fade" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#fff" stop-opacity="0"/>'
      f'<stop offset="0.75" stop-color="#fff" stop-opacity="1"/></linearGradient>'
      f'<mask id="mk"><rect x="0" y="0" width="32" height="32" fill="url(#fade)"/></mask></defs>'
      f'<path d="M32,0 L16,0 Q0,0 0,16 Q0,32 16,32 L32,32 Z" fill="url(#bt)" mask="url(#mk)"/>')

# the glow, 64 x 64: a soft white disc (laser, lightning and fire tint it).
write("game_images/rdworld/particle", 64, 64,
      f'<defs>{radial("gl", [(0, WHITE, 1), (0.3, WHITE, 0.8), (0.65, WHITE, 0.3), (1, WHITE, 0)])}</defs>'
      f'<circle cx="32" cy="32" r="29.5" fill="url(#gl)"/>')


# ---- lightning -----------------------------------------------------------------------
def bolt(w, h, zig, glow, body, core):
    """A gold bolt across the picture from the middle of the left edge to the middle of
    the right one, with a soft glow and a white core."""
    mid = h / 2
    d = "M0," + fmt(mid) + "".join(f" L{fmt(x * w)},{fmt(mid + y * h)}" for x, y in zig) + f" L{w},{fmt(mid)}"
    return (line(d, GOLD, glow, ' opacity="0.3"')
            + line(d, ORANGE, body + 2.5)
            + line(d, GOLD, body)
            + line(d, WHITE, core))


# the crackle, 96 x 80 (pieces of 2 to 6 units drawn 5 high): a short jagged spark.
write("game_images/rdworld/lightning_aura", 96, 80,
      bolt(96, 80, [(0.18, -0.2), (0.36, 0.14), (0.55, -0.16), (0.72, 0.2), (0.86, -0.06)], 22, 7, 3))

# the bolt, 96 x 64 (pieces of about 6 units drawn 4 high): a thicker zigzag.
write("game_images/rdworld/lightning", 96, 64,
      bolt(96, 64, [(0.2, -0.24), (0.42, 0.2), (0.6, -0.12), (0.8, 0.22)], 26, 10, 4))

# ---- air, fire, ki -------------------------------------------------------------------
# the air swirl, 64 x 64: three curling gusts around a calm eye (drawn black and faint).
swirl = ""
for k in range(3):
    rot = k * 120
    swirl += (f'<g transform="rotate({rot} 32 32)">'
              + line("M32,6 Q56,8 57,30 Q57,44 46,50", WHITE, 6)
              + line("M46,50 Q40,54 34,52", WHITE, 3.5)
              + "</g>")
write("game_images/rdworld/air_particle", 64, 64,
      swirl + f'<circle cx="32" cy="32" r="7" fill="none" stroke="{WHITE}" stroke-width="4"/>')


def flame(w, h, tip, base, gid):
    """A soft white flame tongue pointing up: white core, grey edge fading out."""
    cx = w / 2
    d = (f"M{fmt(cx)},{fmt(tip)} Q{fmt(cx + 0.1 * w)},{fmt(0.35 * h)} {fmt(cx + 0.42 * w)},{fmt(0.62 * h)} "
         f"Q{fmt(cx + 0.5 * w)},{fmt(base)} {fmt(cx)},{fmt(base)} Q{fmt(cx - 0.5 * w)},{fmt(base)} "
         f"{fmt(cx - 0.42 * w)},{fmt(0.62 * h)} Q{fmt(cx - 0.1 * w)},{fmt(0.35 * h)} {fmt(cx)},{fmt(tip)} Z")
    inner = (f"M{fmt(cx)},{fmt(0.3 * h)} Q{fmt(cx + 0.25 * w)},{fmt(0.62 * h)} {fmt(cx + 0.2 * w)},{fmt(0.78 * h)} "
             f"Q{fmt(cx)},{fmt(0.9 * h)} {fmt(cx - 0.2 * w)},{fmt(0.78 * h)} "
             f"Q{fmt(cx - 0.25 * w)},{fmt(0.62 * h)} {fmt(cx)},{fmt(0.3 * h)} Z")
    return (f'<defs>{radial(gid, [(0, WHITE, 1), (0.6, WHITE, 0.9), (1, T_SHADE, 0.5)], 0.5, 0.7, 0.6)}'
            f'<filter id="{gid}b"><feGaussianBlur stdDeviation="{fmt(w / 40)}"/></filter></defs>'
            f'<path d="{d}" fill="url(#{gid})" filter="url(#{gid}b)"/>'
            f'<path d="{inner}" fill="{WHITE}"/>')


# the spark of the fire item and the fire skill, 64 x 64 (tinted orange).
write("game_images/rdworld/fire_aura", 64, 64, scaled(0.86, flame(64, 64, 4, 60, "fa"), 32, 32))

# the ki flame of the ki skill, 64 x 128: a tall tongue rising along the fighter (tinted).
write("game_images/rdworld/ki_aura", 64, 128, scaled(0.88, flame(64, 128, 4, 124, "ka"), 32, 64))

# the ki ball, 128 x 128: a sky-blue energy ball with a white core and a soft halo (it
# swells to an 80-unit flash when it bursts).
write("game_images/rdworld/ki_ball", 128, 128,
      f'<defs>{radial("kh", [(0, WHITE, 1), (0.45, SKY, 0.9), (0.75, SKY_DARK, 0.45), (1, SKY, 0)])}'
      f'{radial("kc", [(0, WHITE, 1), (0.55, WHITE, 0.95), (1, SKY, 1)], 0.42, 0.4, 0.6)}</defs>'
      f'<circle cx="64" cy="64" r="61" fill="url(#kh)"/>'
      f'<circle cx="64" cy="64" r="30" fill="url(#kc)" stroke="{SKY_DARK}" stroke-width="3" stroke-opacity="0.6"/>'
      + line("M46,50 Q50,42 60,40", WHITE, 4, ' opacity="0.9"'))
