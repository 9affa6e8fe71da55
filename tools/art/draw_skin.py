"""The stick fighter's skin: head, eyes, hands, feet, sticks, the 25 faces and the helmets.

All of it is tinted at run time (body, face and eye colour), so it is drawn in white and
greys; the helmets are drawn in colour because bots wear them with a white face tint.
Geometry (assets/STYLE.md): a 150 x 150 head canvas, head disc radius 70, face disc
radius 60, eyes at (61, 68) and (95, 68), looking towards +x.
"""
from svg import *

C = 75
EYES = [(61, 68), (95, 68)]
MOUTH = (80, 104)
LW = 8          # feature line width on the 150 canvas


def line(d, w=LW, color=T_LINE):
    return f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>'


def blob(d, fill=T_WHITE, w=6, stroke=T_LINE):
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{w}" stroke-linejoin="round"/>'


# ---- the parts ------------------------------------------------------------------------
write("game_images/skin/stick/head", 150, 150, f'<circle cx="{C}" cy="{C}" r="70" fill="{T_WHITE}"/>')
write("game_images/skin/stick/point", 64, 64, f'<circle cx="32" cy="32" r="28" fill="{T_WHITE}"/>')
write("game_images/skin/stick/bar", 64, 32, f'<rect x="0" y="2" width="64" height="28" fill="{T_WHITE}"/>')

eyes = ""
for (x, y) in EYES:
    eyes += (f'<ellipse cx="{x}" cy="{y}" rx="11.5" ry="14.5" fill="{T_WHITE}" stroke="{T_LINE}" stroke-width="5"/>'
             f'<circle cx="{x + 4}" cy="{y + 1}" r="6.5" fill="{T_LINE}"/>'
             f'<circle cx="{x + 2}" cy="{y - 2}" r="2" fill="{T_WHITE}"/>')
write("game_images/skin/stick/face", 150, 150, eyes)

dead = ""
for (x, y) in EYES:
    d = f"M{x - 9},{y - 10} L{x + 9},{y + 10} M{x + 9},{y - 10} L{x - 9},{y + 10}"
    dead += line(d, 15) + line(d, 7, T_WHITE)
write("game_images/skin/stick/face_death", 150, 150, dead)

# the fist: knuckles on the left, wrist on the right (the right hand is drawn mirrored)
write("game_images/skin/stick/hand", 90, 80, f'''
<path d="M30,8 L66,8 Q86,8 86,30 L86,52 Q86,74 62,74 L30,74 Q6,74 6,50 L6,32 Q6,8 30,8 Z" fill="{T_WHITE}"/>
<path d="M8,27 L27,27 M7,43 L27,43 M8,58 L27,58" stroke="{T_SHADE}" stroke-width="5" stroke-linecap="round"/>
<path d="M34,66 Q36,52 52,50 L70,50" fill="none" stroke="{T_SHADE}" stroke-width="5" stroke-linecap="round"/>''')

# the shoe: toe on the left, heel on the right (the right foot is drawn mirrored)
write("game_images/skin/stick/feet", 110, 70, f'''
<path d="M6,44 Q6,22 30,18 L58,12 Q74,8 86,8 Q104,8 104,28 L104,60 Q104,64 100,64 L12,64 Q4,64 6,52 Z" fill="{T_WHITE}"/>
<path d="M7,54 L103,54" stroke="{T_SHADE}" stroke-width="8"/>
<path d="M46,24 L58,36 M60,18 L70,32" stroke="{T_SHADE}" stroke-width="4" stroke-linecap="round"/>''')

# ---- the faces ------------------------------------------------------------------------
mx, my = MOUTH
# the face disc, with a light shade crescent on its lower right (light from the upper left)
BASE = (f'<clipPath id="disc"><circle cx="{C}" cy="{C}" r="60"/></clipPath>'
        f'<circle cx="{C}" cy="{C}" r="60" fill="#e2e2e2"/>'
        f'<circle cx="{C - 5}" cy="{C - 6}" r="60" fill="{T_WHITE}" clip-path="url(#disc)"/>')


def brows(left, right, w=LW + 1):
    return line(left, w) + line(right, w)


def flat_brows(y=47, tilt=0):
    (lx, _), (rx, _) = EYES
    return brows(f"M{lx - 12},{y - tilt} L{lx + 12},{y + tilt}", f"M{rx - 12},{y + tilt} L{rx + 12},{y - tilt}")


def smile(w=20, depth=10, y=my, x=mx):
    return line(f"M{x - w},{y - depth / 3} Q{x},{y + depth} {x + w},{y - depth / 3}")


faces = {}
faces[0] = smile(16, 8)                                                    # calm
faces[1] = (blob(f"M{mx - 24},{my - 8} L{mx + 24},{my - 8} Q{mx + 22},{my + 18} {mx},{my + 18} "
                 f"Q{mx - 22},{my + 18} {mx - 24},{my - 8} Z", T_LINE, 4)
            + f'<path d="M{mx - 19},{my - 5} L{mx + 19},{my - 5} L{mx + 17},{my + 2} L{mx - 17},{my + 2} Z" fill="{T_WHITE}"/>'
            + flat_brows(45, -3))                                          # grin
faces[2] = flat_brows(48, 7) + line(f"M{mx - 15},{my + 6} Q{mx},{my - 6} {mx + 15},{my + 6}")   # angry
faces[3] = (flat_brows(47, 9) + blob(f"M{mx - 18},{my - 6} L{mx + 18},{my - 6} L{mx + 18},{my + 8} L{mx - 18},{my + 8} Z", T_WHITE, 5)
            + line(f"M{mx - 18},{my + 1} L{mx + 18},{my + 1} M{mx - 6},{my - 6} L{mx - 6},{my + 8} M{mx + 6},{my - 6} L{mx + 6},{my + 8}", 3))  # gritted
faces[4] = (flat_brows(44, 6) + blob(f"M{mx - 14},{my - 4} Q{mx},{my - 14} {mx + 14},{my - 4} Q{mx + 16},{my + 20} {mx},{my + 20} Q{mx - 16},{my + 20} {mx - 14},{my - 4} Z", T_LINE, 4)
            + f'<ellipse cx="{mx + 1}" cy="{my + 13}" rx="8" ry="4.5" fill="#9a9a9a"/>')   # shout
faces[5] = (brows(f"M{EYES[0][0] - 12},{49} L{EYES[0][0] + 12},{49}", f"M{EYES[1][0] - 12},{43} Q{EYES[1][0]},{35} {EYES[1][0] + 12},{42}")
            + line(f"M{mx - 14},{my + 2} Q{mx + 6},{my + 6} {mx + 18},{my - 8}"))    # smirk
faces[6] = (brows(f"M{EYES[0][0] - 12},{44} Q{EYES[0][0]},{32} {EYES[0][0] + 12},{42}", f"M{EYES[1][0] - 12},{42} Q{EYES[1][0]},{32} {EYES[1][0] + 12},{44}")
            + f'<ellipse cx="{mx}" cy="{my + 4}" rx="8" ry="10" fill="{T_LINE}"/>')   # surprised
faces[7] = (smile(18, 9) + blob(f"M{mx + 2},{my + 3} L{mx + 16},{my + 1} Q{mx + 18},{my + 16} {mx + 9},{my + 16} Q{mx + 2},{my + 15} {mx + 2},{my + 3} Z", "#a6a6a6", 4))  # cheeky
faces[8] = (brows(f"M{EYES[0][0] - 12},{46} L{EYES[0][0] + 11},{39}", f"M{EYES[1][0] - 11},{39} L{EYES[1][0] + 12},{46}")
            + line(f"M{mx - 14},{my + 8} Q{mx},{my - 4} {mx + 14},{my + 8}"))         # sad
faces[9] = (smile(10, 6, my + 8)
            + blob(f"M{mx},{my - 8} Q{mx - 12},{my - 14} {mx - 24},{my - 6} Q{mx - 34},{my + 2} {mx - 30},{my - 8} "
                   f"Q{mx - 28},{my + 6} {mx - 14},{my + 2} Q{mx - 4},{my} {mx},{my - 2} Q{mx + 4},{my} {mx + 14},{my + 2} "
                   f"Q{mx + 28},{my + 6} {mx + 30},{my - 8} Q{mx + 34},{my + 2} {mx + 24},{my - 6} Q{mx + 12},{my - 14} {mx},{my - 8} Z", T_LINE, 3))  # moustache
faces[10] = (blob(f"M{C - 44},{C + 20} Q{C - 30},{C + 62} {C + 6},{C + 62} Q{C + 44},{C + 60} {C + 52},{C + 20} "
                  f"Q{C + 30},{C + 36} {C + 4},{C + 34} Q{C - 24},{C + 36} {C - 44},{C + 20} Z", "#8a8a8a", 5)
             + line(f"M{mx - 12},{my + 1} Q{mx},{my + 7} {mx + 12},{my + 1}", 6, T_WHITE) + flat_brows(46, 2))   # bearded
faces[11] = (flat_brows(47, 4) + line(f"M{mx - 14},{my + 2} L{mx + 14},{my + 2}")
             + line(f"M{C - 38},{C - 2} L{C - 16},{C + 28}", 6)
             + line(f"M{C - 36},{C + 10} L{C - 26},{C + 5} M{C - 29},{C + 20} L{C - 19},{C + 15}", 4))        # scarred
faces[12] = (smile(18, 10) + flat_brows(45, -2)
             + f'<g transform="rotate(-25 {C + 38} {C + 22})"><rect x="{C + 24}" y="{C + 15}" width="28" height="14" rx="5" fill="#d0d0d0" stroke="{T_LINE}" stroke-width="4"/>'
             f'<path d="M{C + 33},{C + 19} L{C + 43},{C + 25} M{C + 43},{C + 19} L{C + 33},{C + 25}" stroke="{T_LINE}" stroke-width="2.5"/></g>')  # bandaged
frk = "".join(f'<circle cx="{x}" cy="{y}" r="3.2" fill="#7a7a7a"/>' for x, y in
              [(C - 34, C + 14), (C - 26, C + 19), (C - 36, C + 24), (C + 38, C + 12), (C + 45, C + 18), (C + 36, C + 21)])
faces[13] = smile(16, 9) + frk                                                 # freckles
faces[14] = (smile(20, 10) + f'<path d="M{mx - 11},{my + 3} L{mx - 7},{my + 13} L{mx - 3},{my + 5} Z M{mx + 5},{my + 5} L{mx + 9},{my + 13} L{mx + 13},{my + 3} Z" fill="{T_WHITE}" stroke="{T_LINE}" stroke-width="2.5" stroke-linejoin="round"/>'
             + flat_brows(47, 5))                                              # fangs
faces[15] = (blob(f"M{mx - 20},{my - 4} Q{mx},{my + 12} {mx + 20},{my - 4} Z", T_LINE, 5)
             + f'<rect x="{mx - 9}" y="{my - 4}" width="8" height="12" rx="2" fill="{T_WHITE}" stroke="{T_LINE}" stroke-width="2.5"/>'
             f'<rect x="{mx + 1}" y="{my - 4}" width="8" height="12" rx="2" fill="{T_WHITE}" stroke="{T_LINE}" stroke-width="2.5"/>')  # buck teeth
faces[16] = (brows(f"M{EYES[0][0] - 12},{45} Q{EYES[0][0]},{39} {EYES[0][0] + 12},{45}", f"M{EYES[1][0] - 12},{41} Q{EYES[1][0]},{36} {EYES[1][0] + 12},{42}")
             + f'<circle cx="{mx + 12}" cy="{my + 2}" r="6" fill="none" stroke="{T_LINE}" stroke-width="5"/>')  # whistle
faces[17] = (line(f"M{EYES[0][0] - 14},{49} Q{C + 6},{38} {EYES[1][0] + 14},{47}", 12)
             + line(f"M{mx - 12},{my + 2} L{mx + 12},{my + 2}"))            # unibrow
faces[18] = (f'<path d="M{C - 59},{C - 38} Q{C},{C - 50} {C + 59},{C - 34} L{C + 60},{C - 20} Q{C},{C - 36} {C - 60},{C - 24} Z" fill="#9c9c9c" stroke="{T_LINE}" stroke-width="4"/>'
             f'<path d="M{C - 56},{C - 30} Q{C - 72},{C - 34} {C - 74},{C - 18} M{C - 56},{C - 28} Q{C - 68},{C - 20} {C - 64},{C - 6}" fill="none" stroke="{T_LINE}" stroke-width="6" stroke-linecap="round"/>'
             + line(f"M{mx - 14},{my + 3} Q{mx},{my - 1} {mx + 14},{my + 3}"))     # headband
faces[19] = (f'<path d="M{C - 56},{C - 20} L{C - 58},{C - 52} L{C - 38},{C - 40} L{C - 30},{C - 66} L{C - 12},{C - 46} L{C + 2},{C - 70} L{C + 14},{C - 46} '
             f'L{C + 32},{C - 64} L{C + 36},{C - 40} L{C + 58},{C - 48} L{C + 56},{C - 20} Q{C},{C - 44} {C - 56},{C - 20} Z" fill="{T_LINE}" stroke="{T_LINE}" stroke-width="3" stroke-linejoin="round"/>'
             + smile(20, 12))                                                    # spiky hair
faces[20] = (line(f"M{mx - 14},{my} Q{mx - 7},{my + 9} {mx},{my} Q{mx + 7},{my + 9} {mx + 14},{my}", 6)
             + line(f"M{C - 22},{C + 22} L{C - 50},{C + 16} M{C - 22},{C + 28} L{C - 50},{C + 30} M{C + 40},{C + 20} L{C + 60},{C + 12} M{C + 40},{C + 26} L{C + 60},{C + 28}", 3)
             + f'<path d="M{mx - 5},{my - 10} L{mx + 5},{my - 10} L{mx},{my - 4} Z" fill="{T_LINE}"/>')   # cat
faces[21] = (f'<rect x="{mx - 22}" y="{my - 8}" width="44" height="20" rx="5" fill="#b0b0b0" stroke="{T_LINE}" stroke-width="5"/>'
             + line(f"M{mx - 11},{my - 6} L{mx - 11},{my + 10} M{mx},{my - 6} L{mx},{my + 10} M{mx + 11},{my - 6} L{mx + 11},{my + 10}", 3)
             + "".join(f'<circle cx="{x}" cy="{C + 10}" r="5" fill="#8a8a8a" stroke="{T_LINE}" stroke-width="3"/>' for x in (C - 40, C + 50))
             + line(f"M{EYES[0][0] - 12},{46} L{EYES[1][0] + 12},{46}", 6))  # robot
faces[22] = (blob(f"M{mx - 16},{my - 4} Q{mx},{my + 16} {mx + 16},{my - 4} Z", T_LINE, 5)
             + blob(f"M{mx + 8},{my + 4} Q{mx + 12},{my + 22} {mx + 10},{my + 26} Q{mx + 5},{my + 26} {mx + 5},{my + 20} Z", "#d8d8d8", 3)
             + flat_brows(46, -4))                                               # drool
faces[23] = ("".join(f'<circle cx="{x}" cy="{y}" r="19" fill="#f2f2f2" stroke="{T_LINE}" stroke-width="6"/>' for x, y in EYES)
             + line(f"M{EYES[0][0] + 19},{EYES[0][1]} L{EYES[1][0] - 19},{EYES[1][1]} M{EYES[0][0] - 19},{EYES[0][1] - 3} L{C - 58},{C - 12}", 6)
             + smile(12, 6))                                                    # glasses
faces[24] = (flat_brows(47, 8)
             + line(f"M{C - 54},{C + 8} L{C - 32},{C + 12} M{C - 54},{C + 20} L{C - 34},{C + 22} M{C + 56},{C + 6} L{C + 40},{C + 12} M{C + 54},{C + 18} L{C + 40},{C + 22}", 7, "#5a5a5a")
             + line(f"M{mx - 16},{my + 4} L{mx - 6},{my - 2} L{mx + 6},{my + 4} L{mx + 16},{my - 2}", 6))   # war paint

for n in range(25):
    write(f"game_images/skin/stick/head/head{n}", 150, 150, BASE + faces[n])
