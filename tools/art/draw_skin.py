"""The stick fighter's skin: head, eyes, hands, feet, sticks and joints, and the 25 faces.

All of it is tinted at run time (body, face and eye colour), so it is drawn in white and
greys (assets/STYLE.md). Every part has a dark rim inside its edge that stays dark under
any tint, so two fighters in a clinch keep their outlines.

Sizes at fighting size (1280 x 720, zoom 1): the head is 34 px, a stick 9.5 px thick, a
fist 20 x 18 px. Rims are 2 screen pixels, expression lines 3 or more.
Geometry: a 150 x 150 head canvas, head disc radius 70 with its rim from 62, face disc
radius 54 (a ring of body colour shows between them),
eyes at (61, 68) and (95, 68), looking towards +x.
"""
from svg import *

C = 75
EYES = [(61, 68), (95, 68)]
MOUTH = (80, 104)
LW = 14          # expression line width on the 150 canvas: 3.2 screen pixels
HEAD_RIM = 8     # about 2 screen pixels on the head, fist and shoe (4.4 canvas pixels each)
FACE_R = 54      # the face disc leaves a ring of body colour inside the head's rim


def line(d, w=LW, color=T_LINE):
    return f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>'


def blob(d, fill=T_WHITE, w=LW * 0.7, stroke=T_LINE):
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{fmt(w)}" stroke-linejoin="round"/>'


def dot(x, y, r, fill=T_LINE):
    return f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{fill}"/>'


def rimmed(d, rim, extra=""):
    """A white shape with a dark rim of the given width inside its edge; the extra detail
    is clipped to the shape and lies under the rim."""
    return (f'<clipPath id="shape"><path d="{d}"/></clipPath>'
            f'<g clip-path="url(#shape)"><path d="{d}" fill="{T_WHITE}"/>{extra}'
            f'<path d="{d}" fill="none" stroke="{T_LINE}" stroke-width="{2 * rim}"/></g>')


# ---- the parts ------------------------------------------------------------------------
write("game_images/skin/stick/head", 150, 150,
      f'<circle cx="{C}" cy="{C}" r="70" fill="{T_WHITE}"/>'
      f'<circle cx="{C}" cy="{C}" r="{70 - HEAD_RIM / 2}" fill="none" stroke="{T_LINE}" stroke-width="{HEAD_RIM}"/>')
# the joint: a disc as wide as the stick's band, rimmed like it (2 screen px = 13.5 px here)
write("game_images/skin/stick/point", 64, 64,
      f'<circle cx="32" cy="32" r="28" fill="{T_WHITE}"/>'
      f'<circle cx="32" cy="32" r="{28 - 13.5 / 2}" fill="none" stroke="{T_LINE}" stroke-width="13.5"/>')
# the stick: stretched along its length between two joints, whose discs cover its ends
write("game_images/skin/stick/bar", 64, 32,
      f'<rect x="2" y="2" width="60" height="28" fill="{T_WHITE}"/>'
      f'<rect x="2" y="2" width="60" height="6.8" fill="{T_LINE}"/>'
      f'<rect x="2" y="23.2" width="60" height="6.8" fill="{T_LINE}"/>')

eyes = ""
for (x, y) in EYES:
    eyes += (f'<ellipse cx="{x}" cy="{y}" rx="12.5" ry="15.5" fill="{T_WHITE}" stroke="{T_LINE}" stroke-width="7"/>'
             f'<circle cx="{x + 4}" cy="{y + 1}" r="7.5" fill="{T_LINE}"/>'
             f'<circle cx="{x + 2}" cy="{y - 2.5}" r="2.5" fill="{T_WHITE}"/>')
write("game_images/skin/stick/face", 150, 150, eyes)

dead = ""
for (x, y) in EYES:
    dead += line(f"M{x - 8},{y - 8} L{x + 8},{y + 8} M{x + 8},{y - 8} L{x - 8},{y + 8}", 14)
write("game_images/skin/stick/face_death", 150, 150, dead)

# the fist: knuckles on the left, wrist on the right (the right hand is drawn mirrored)
FIST = "M30,6 L64,6 Q86,6 86,30 L86,50 Q86,74 62,74 L30,74 Q4,74 4,50 L4,30 Q4,6 30,6 Z"
write("game_images/skin/stick/hand", 90, 80, rimmed(FIST, HEAD_RIM,
      f'<path d="M10,30 L28,30 M10,50 L28,50" stroke="{T_SHADE}" stroke-width="9" stroke-linecap="round"/>'))

# the shoe: toe on the left, heel on the right, flat sole (the right foot is drawn mirrored)
SHOE = "M4,44 Q4,22 28,18 L56,11 Q72,6 86,6 Q106,6 106,28 L106,60 Q106,66 100,66 L10,66 Q2,66 4,52 Z"
write("game_images/skin/stick/feet", 110, 70, rimmed(SHOE, HEAD_RIM,
      f'<path d="M4,52 L106,52" stroke="{T_SHADE}" stroke-width="10"/>'))

# ---- the faces ------------------------------------------------------------------------
mx, my = MOUTH
(lx, ey), (rx, _) = EYES
# the face disc, with a light shade crescent on its lower right (light from the upper left)
BASE = (f'<clipPath id="disc"><circle cx="{C}" cy="{C}" r="{FACE_R}"/></clipPath>'
        f'<circle cx="{C}" cy="{C}" r="{FACE_R}" fill="#e2e2e2"/>'
        f'<circle cx="{C - 6}" cy="{C - 7}" r="{FACE_R}" fill="{T_WHITE}" clip-path="url(#disc)"/>')
BY = 35          # the brows' height: clear of the eyes (their tops at 49)


def brows(kind, y=BY):
    """A pair of brows over the eyes; they reach outwards so that they stay apart."""
    L0, L1, R0, R1 = lx - 14, lx + 6, rx - 6, rx + 14
    shapes = {
        "flat": (f"M{L0},{y} L{L1},{y}", f"M{R0},{y} L{R1},{y}"),
        "angry": (f"M{L0},{y - 6} L{L1},{y + 5}", f"M{R0},{y + 5} L{R1},{y - 6}"),
        "sad": (f"M{L0},{y + 5} L{L1},{y - 5}", f"M{R0},{y - 5} L{R1},{y + 5}"),
        "arched": (f"M{L0},{y + 3} Q{lx - 4},{y - 11} {L1},{y + 1}", f"M{R0},{y + 1} Q{rx + 4},{y - 11} {R1},{y + 3}"),
        "quirk": (f"M{L0},{y + 4} L{L1},{y + 4}", f"M{R0},{y} Q{rx + 4},{y - 14} {R1},{y - 2}"),
    }
    a, b = shapes[kind]
    return line(a) + line(b)


def smile(w=14, depth=9, y=my, x=mx, lw=LW):
    return line(f"M{x - w},{y - depth / 3} Q{x},{y + depth} {x + w},{y - depth / 3}", lw)


def frown(w=14, depth=9, y=my + 4, x=mx):
    return line(f"M{x - w},{y + depth / 3} Q{x},{y - depth} {x + w},{y + depth / 3}")


faces = {}
# 0 calm: the plainest face (the strongest bots wear it in black with red eyes)
faces[0] = smile(12, 7)
# 1 grin: raised brows and a wide open grin with a band of teeth
faces[1] = (brows("flat", BY - 3)
            + blob(f"M{mx - 24},{my - 8} L{mx + 24},{my - 8} Q{mx + 22},{my + 20} {mx},{my + 20} "
                   f"Q{mx - 22},{my + 20} {mx - 24},{my - 8} Z", T_LINE, 6)
            + f'<rect x="{mx - 18}" y="{my - 6}" width="36" height="9" fill="{T_WHITE}"/>')
# 2 angry: brows down to the middle, a frown
faces[2] = brows("angry") + frown(14, 10)
# 3 gritted: angry brows, gritted teeth with a dark outline, no gaps to blur
faces[3] = (brows("angry", BY - 2)
            + f'<rect x="{mx - 18}" y="{my - 7}" width="36" height="18" rx="4" fill="{T_WHITE}" stroke="{T_LINE}" stroke-width="{LW}"/>')
# 4 shout: a battle cry, mouth wide open, brows flat and low
faces[4] = (brows("flat", BY + 3)
            + f'<ellipse cx="{mx}" cy="{my + 4}" rx="17" ry="19" fill="{T_LINE}"/>'
            + f'<ellipse cx="{mx + 1}" cy="{my + 14}" rx="9" ry="5" fill="#8a8a8a"/>')
# 5 smirk: one brow up, a lopsided half smile
faces[5] = brows("quirk") + line(f"M{mx - 14},{my + 4} Q{mx + 4},{my + 8} {mx + 18},{my - 8}")
# 6 surprised: brows arched high, a small round mouth
faces[6] = brows("arched", BY - 4) + f'<ellipse cx="{mx}" cy="{my + 4}" rx="9" ry="11" fill="{T_LINE}"/>'
# 7 cheeky: a smile with the tongue out at its corner
faces[7] = (smile(16, 9)
            + blob(f"M{mx + 2},{my + 3} L{mx + 20},{my} Q{mx + 22},{my + 22} {mx + 11},{my + 22} "
                   f"Q{mx + 2},{my + 21} {mx + 2},{my + 3} Z", "#8a8a8a", 6)
            + brows("flat"))
# 8 sad: brows up in the middle, a frown, a tear
faces[8] = (brows("sad") + frown(12, 8, my + 6)
            + f'<path d="M{rx + 14},{ey + 10} Q{rx + 28},{ey + 28} {rx + 22},{ey + 36} Q{rx + 10},{ey + 40} {rx + 10},{ey + 28} Z" '
              f'fill="#7a7a7a"/>')
# 9 moustache: a heavy handlebar over a small smile
faces[9] = (smile(9, 6, my + 12)
            + blob(f"M{mx},{my - 10} Q{mx - 14},{my - 16} {mx - 26},{my - 6} Q{mx - 38},{my + 4} {mx - 34},{my - 10} "
                   f"Q{mx - 30},{my + 8} {mx - 14},{my + 4} Q{mx - 4},{my + 2} {mx},{my - 1} Q{mx + 4},{my + 2} {mx + 14},{my + 4} "
                   f"Q{mx + 30},{my + 8} {mx + 34},{my - 10} Q{mx + 38},{my + 4} {mx + 26},{my - 6} Q{mx + 14},{my - 16} {mx},{my - 10} Z",
                   T_LINE, 4))
# 10 bearded: a full grey beard round the chin, a mouth line in it
faces[10] = (blob(f"M{C - 48},{C + 12} Q{C - 34},{C + 60} {C + 6},{C + 60} Q{C + 46},{C + 58} {C + 54},{C + 12} "
                  f"Q{C + 30},{C + 34} {C + 4},{C + 32} Q{C - 26},{C + 34} {C - 48},{C + 12} Z", "#6e6e6e", 0, "none")
             + line(f"M{mx - 13},{my + 2} Q{mx},{my + 9} {mx + 13},{my + 2}", 12, T_WHITE) + brows("flat"))
# 11 scarred: a flat mouth and one thick scar down the left cheek and brow
faces[11] = (brows("flat") + line(f"M{mx - 14},{my + 2} L{mx + 12},{my + 2}")
             + line(f"M{C - 46},{C - 2} L{C - 26},{C + 36}")
             + line(f"M{C - 48},{C + 22} L{C - 24},{C + 12}", 12))
# 12 bandaged: a plaster patch across the right cheek, a smile
faces[12] = (smile(16, 11, my, mx - 8) + brows("angry", BY - 2)
             + f'<g transform="rotate(-25 {C + 36} {C + 20})">'
               f'<rect x="{C + 12}" y="{C + 6}" width="48" height="26" rx="7" fill="#6e6e6e"/>'
               f'<rect x="{C + 28}" y="{C + 6}" width="16" height="26" fill="#c4c4c4"/></g>')
# 13 blushing: big round cheek spots, a wide smile, soft brows
faces[13] = (smile(16, 10) + brows("arched")
             + dot(C - 36, C + 18, 12, "#7a7a7a") + dot(C + 44, C + 16, 11, "#7a7a7a"))
# 14 fangs: a wide flat mouth with two big fangs, brows in a V
faces[14] = (blob(f"M{mx - 28},{my - 10} L{mx + 28},{my - 10} Q{mx + 22},{my + 24} {mx},{my + 24} Q{mx - 22},{my + 24} {mx - 28},{my - 10} Z", T_LINE, 4)
             + f'<path d="M{mx - 16},{my - 9} L{mx - 11},{my + 5} L{mx - 6},{my - 9} Z M{mx + 6},{my - 9} L{mx + 11},{my + 5} L{mx + 16},{my - 9} Z" fill="{T_WHITE}"/>'
             + f'<path d="M{C - 52},{C - 22} Q{C - 40},{C - 58} {C},{C - 58} Q{C + 40},{C - 58} {C + 52},{C - 22} '
               f'Q{C + 30},{C - 40} {C + 3},{C - 28} Q{C - 24},{C - 40} {C - 52},{C - 22} Z" fill="{T_LINE}"/>')
# 15 buck teeth: an open smile with two big front teeth, no brows
faces[15] = (f'<rect x="{mx - 24}" y="{my - 10}" width="48" height="30" rx="12" fill="{T_LINE}"/>'
             + f'<rect x="{mx - 11}" y="{my - 10}" width="10" height="16" rx="2" fill="{T_WHITE}"/>'
               f'<rect x="{mx + 1}" y="{my - 10}" width="10" height="16" rx="2" fill="{T_WHITE}"/>'
             + line(f"M{C - 34},{C - 42} Q{C - 10},{C - 54} {C + 14},{C - 44}"))
# 16 whistling: a ring of pursed lips off to the side, one brow up
faces[16] = (brows("flat", BY - 3)
             + f'<circle cx="{mx + 12}" cy="{my + 2}" r="9" fill="none" stroke="{T_LINE}" stroke-width="{LW}"/>')
# 17 unibrow: one heavy bar over both eyes, a flat mouth
faces[17] = line(f"M{lx - 16},{BY + 4} Q{C + 4},{BY - 8} {rx + 16},{BY + 2}", 17) + line(f"M{mx - 12},{my + 2} L{mx + 12},{my + 2}")
# 18 headband: a band over the brow with its knot at the back
faces[18] = (f'<path d="M{C - 58},{C - 34} Q{C},{C - 48} {C + 58},{C - 30} L{C + 58},{C - 14} Q{C},{C - 32} {C - 60},{C - 16} Z" '
             f'fill="#6a6a6a"/>'
             + line(f"M{C - 56},{C - 26} Q{C - 64},{C - 24} {C - 64},{C - 10} M{C - 56},{C - 20} Q{C - 60},{C - 6} {C - 54},{C + 6}", 12, "#6a6a6a")
             + line(f"M{mx - 14},{my + 3} Q{mx},{my - 2} {mx + 14},{my + 3}"))
# 19 spiky hair: a dark crest of spikes, a big smile
faces[19] = (f'<path d="M{C - 56},{C - 18} L{C - 60},{C - 50} L{C - 38},{C - 40} L{C - 30},{C - 66} L{C - 12},{C - 46} L{C + 2},{C - 70} L{C + 14},{C - 46} '
             f'L{C + 32},{C - 64} L{C + 36},{C - 40} L{C + 60},{C - 48} L{C + 56},{C - 18} Q{C},{C - 42} {C - 56},{C - 18} Z" '
             f'fill="{T_LINE}" stroke="{T_LINE}" stroke-width="3" stroke-linejoin="round"/>'
             + smile(18, 12))
# 20 cat: a small w mouth, a nose and thick whiskers
faces[20] = (line(f"M{mx - 17},{my + 2} Q{mx - 8},{my + 14} {mx},{my + 2} Q{mx + 8},{my + 14} {mx + 17},{my + 2}")
             + line(f"M{C - 30},{C + 20} L{C - 52},{C + 14} M{C - 30},{C + 34} L{C - 50},{C + 38} "
                    f"M{C + 44},{C + 20} L{C + 56},{C + 14} M{C + 44},{C + 34} L{C + 56},{C + 38}", 13)
             + f'<path d="M{mx - 10},{my - 16} L{mx + 10},{my - 16} L{mx},{my - 5} Z" fill="{T_LINE}" stroke="{T_LINE}" stroke-width="8" stroke-linejoin="round"/>')
# 21 robot: a grille mouth, bolts at the sides, a visor line
faces[21] = (f'<rect x="{mx - 20}" y="{my - 6}" width="40" height="16" rx="2" fill="#b0b0b0" stroke="{T_LINE}" stroke-width="{LW}"/>'
             + "".join(dot(x, C + 8, 9) for x in (C - 46, C + 52))
             + line(f"M{lx - 16},{BY + 2} L{rx + 16},{BY + 2}"))
# 22 drooling: a dozy open mouth with a drop, lids of flat brows low
faces[22] = (blob(f"M{mx - 22},{my - 6} Q{mx},{my + 24} {mx + 22},{my - 6} Z", T_LINE, 8)
             + f'<path d="M{mx + 6},{my + 8} Q{mx + 16},{my + 26} {mx + 14},{my + 32} Q{mx + 6},{my + 36} {mx + 4},{my + 26} Z" fill="#8a8a8a"/>'
             + brows("sad", BY + 3))
# 23 goggles: one frame round both eyes with a light lens, and the strap to the sides
faces[23] = (line(f"M{C - 60},{ey} L{lx - 18},{ey} M{rx + 18},{ey} L{C + 60},{ey}")
             + f'<rect x="{lx - 24}" y="{ey - 23}" width="{rx - lx + 48}" height="46" rx="18" fill="#d6d6d6" stroke="{T_LINE}" stroke-width="{LW}"/>'
             + smile(12, 7))
# 24 war paint: two thick stripes on each cheek, a zigzag mouth, V brows
faces[24] = (brows("angry", BY - 2)
             + line(f"M{C - 52},{C + 4} L{C - 34},{C + 8} M{C - 52},{C + 24} L{C - 34},{C + 26} "
                    f"M{C + 40},{C + 8} L{C + 54},{C + 4} M{C + 40},{C + 26} L{C + 54},{C + 24}", LW, "#5a5a5a")
             + line(f"M{mx - 17},{my + 5} L{mx - 6},{my - 5} L{mx + 6},{my + 5} L{mx + 17},{my - 5}"))

for n in range(25):
    write(f"game_images/skin/stick/head/head{n}", 150, 150, BASE + faces[n])
