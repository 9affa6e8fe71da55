"""Helmets: the faces of levelled bots, drawn over the bot's head in its body colour.

A 200 x 200 canvas around the head (head disc radius 70 at the centre); the face opening
stays transparent so the head shows through, and the eyes (drawn on top) sit at
(86, 93) and (120, 93). Bots wear them with a white face tint, so they are in colour.
"""
from svg import *

C = 100
E1, E2 = (86, 93), (120, 93)
O = f'stroke="{INK}" stroke-width="6" stroke-linejoin="round"'


def p(d, fill, extra="", width=6):
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" {extra}/>'


def dome(fill, shade, top=28, brim=86):
    """A helmet bowl over the top of the head down to the brim line."""
    d = f"M{C - 74},{brim} Q{C - 76},{top} {C},{top} Q{C + 76},{top} {C + 74},{brim} Z"
    hl = f"M{C - 50},{brim - 26} Q{C - 46},{top + 16} {C - 12},{top + 10}"
    return (p(d, fill) + f'<path d="M{C + 10},{top + 2} Q{C + 72},{top + 8} {C + 72},{brim - 2} L{C + 50},{brim - 2} Q{C + 50},{top + 30} {C + 10},{top + 2} Z" fill="{shade}"/>'
            + f'<path d="{hl}" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.55"/>'
            + f'<path d="{d}" fill="none" {O}/>')


def toward(k, body):
    """Parts that would reach past the canvas, pulled in towards the head's centre."""
    return scaled(k, body, C, C)


h = {}
# 6: a fighter's headband with trailing knot
h[6] = (p(f"M{C - 72},{C - 30} Q{C},{C - 52} {C + 72},{C - 28} L{C + 71},{C - 8} Q{C},{C - 32} {C - 71},{C - 10} Z", RED)
        + toward(0.9, p(f"M{C - 70},{C - 22} Q{C - 96},{C - 30} {C - 98},{C - 6} Q{C - 86},{C - 16} {C - 70},{C - 12} Z", RED_DARK)
                      + p(f"M{C - 70},{C - 18} Q{C - 90},{C + 4} {C - 80},{C + 22} Q{C - 74},{C + 4} {C - 66},{C - 10} Z", RED))
        + f'<circle cx="{C + 8}" cy="{C - 34}" r="8" fill="{WHITE}" stroke="{INK}" stroke-width="4"/>')
# 2: a cap with its peak towards the look direction
h[2] = (dome(BLUE, BLUE_DARK, 26, 72)
        + toward(0.9, p(f"M{C + 30},{C - 30} Q{C + 90},{C - 36} {C + 98},{C - 20} Q{C + 80},{C - 10} {C + 40},{C - 14} Z", BLUE_DARK))
        + f'<circle cx="{C}" cy="27" r="7" fill="{BLUE_DARK}" stroke="{INK}" stroke-width="4"/>'
        + p(f"M{C - 20},{C - 60} Q{C - 4},{C - 66} {C + 12},{C - 60} L{C + 8},{C - 46} Q{C - 4},{C - 50} {C - 16},{C - 46} Z", WHITE))
# 1: a builder's hard hat
h[1] = (dome(GOLD, GOLD_DARK, 24, 76)
        + p(f"M{C - 88},{C - 22} Q{C},{C - 36} {C + 90},{C - 22} L{C + 88},{C - 12} Q{C},{C - 26} {C - 86},{C - 12} Z", GOLD_DARK)
        + p(f"M{C - 10},{C - 74} Q{C + 2},{C - 78} {C + 14},{C - 74} L{C + 12},{C - 28} L{C - 8},{C - 28} Z", GOLD))
# 3: an army helmet with its chin strap
h[3] = (f'<path d="M{C - 66},{C - 14} Q{C - 70},{C + 40} {C - 30},{C + 64}" fill="none" stroke="{INK}" stroke-width="11" stroke-linecap="round"/>'
        f'<path d="M{C - 66},{C - 14} Q{C - 70},{C + 40} {C - 30},{C + 64}" fill="none" stroke="{BROWN}" stroke-width="5" stroke-linecap="round"/>'
        + dome(GREEN, GREEN_DARK, 22, 82)
        + p(f"M{C - 86},{C - 14} Q{C},{C - 30} {C + 88},{C - 14} L{C + 84},{C - 4} Q{C},{C - 20} {C - 82},{C - 4} Z", GREEN_DARK)
        + "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="{GREEN_DARK}"/>' for x, y in ((C - 30, 52), (C + 22, 46), (C - 2, 64))))
# 10: horns on a steel cap with a nose guard
h[10] = (toward(0.86, p(f"M{C - 64},{C - 34} Q{C - 104},{C - 44} {C - 96},{C - 96} Q{C - 84},{C - 62} {C - 56},{C - 54} Z", "#f2e4c4")
                       + p(f"M{C + 64},{C - 34} Q{C + 104},{C - 44} {C + 96},{C - 96} Q{C + 84},{C - 62} {C + 56},{C - 54} Z", "#f2e4c4"))
         + dome(STEEL, STEEL_DARK, 26, 80)
         + p(f"M{C - 74},{C - 24} L{C + 74},{C - 24} L{C + 74},{C - 10} L{C - 74},{C - 10} Z", BROWN)
         + p(f"M{C + 10},{C - 12} L{C + 20},{C - 12} L{C + 18},{C + 22} L{C + 12},{C + 26} L{C + 8},{C + 22} Z", STEEL)
         + "".join(f'<circle cx="{x}" cy="{C - 17}" r="3.5" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>' for x in range(C - 62, C + 70, 22)))
# 8: a lacquered war helmet with a golden crest and neck guard
h[8] = (p(f"M{C - 78},{C - 20} Q{C - 96},{C + 20} {C - 84},{C + 40} L{C - 60},{C + 26} L{C - 64},{C - 6} Z", RED_DARK)
        + p(f"M{C + 78},{C - 20} Q{C + 96},{C + 20} {C + 84},{C + 40} L{C + 60},{C + 26} L{C + 64},{C - 6} Z", RED_DARK)
        + dome(RED, RED_DARK, 26, 80)
        + p(f"M{C - 80},{C - 22} Q{C},{C - 34} {C + 80},{C - 22} L{C + 80},{C - 10} Q{C},{C - 22} {C - 80},{C - 10} Z", INK)
        + toward(0.9, p(f"M{C + 4},{C - 74} Q{C - 30},{C - 90} {C - 46},{C - 96} Q{C - 20},{C - 70} {C - 4},{C - 66} Z", GOLD)
                      + p(f"M{C + 10},{C - 74} Q{C + 44},{C - 90} {C + 60},{C - 96} Q{C + 34},{C - 70} {C + 16},{C - 66} Z", GOLD)
                      + f'<circle cx="{C + 7}" cy="{C - 68}" r="9" fill="{GOLD}" stroke="{INK}" stroke-width="4"/>'))
# 5: a closed great helm with a visor slit at the eye line
h[5] = (p(f"M{C - 74},{C + 40} L{C - 74},{C - 14} Q{C - 74},{C - 76} {C},{C - 76} Q{C + 74},{C - 76} {C + 74},{C - 14} L{C + 74},{C + 40} "
          f"Q{C + 74},{C + 74} {C + 40},{C + 74} L{C - 40},{C + 74} Q{C - 74},{C + 74} {C - 74},{C + 40} Z", STEEL)
        + f'<path d="M{C + 20},{C - 74} Q{C + 72},{C - 70} {C + 72},{C - 14} L{C + 72},{C + 40} Q{C + 72},{C + 72} {C + 40},{C + 72} L{C + 20},{C + 72} Z" fill="{STEEL_DARK}"/>'
        + f'<path d="M{C - 50},{C - 46} Q{C - 40},{C - 66} {C - 10},{C - 68}" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.5"/>'
        + p(f"M{C - 62},{C - 24} L{C + 66},{C - 24} L{C + 66},{C + 8} L{C - 62},{C + 8} Z", INK)
        + p(f"M{C + 14},{C - 76} L{C + 14},{C + 74}", "none", width=5)
        + "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="{INK}"/>' for x in (C + 30, C + 44, C + 58) for y in (C + 32, C + 48))
        + p(f"M{C - 74},{C + 40} L{C - 74},{C - 14} Q{C - 74},{C - 76} {C},{C - 76} Q{C + 74},{C - 76} {C + 74},{C - 14} L{C + 74},{C + 40} "
            f"Q{C + 74},{C + 74} {C + 40},{C + 74} L{C - 40},{C + 74} Q{C - 74},{C + 74} {C - 74},{C + 40} Z", "none"))
# 7: a dark hood and mask with an open band for the eyes
hood = (f"M{C - 72},{C - 20} Q{C - 74},{C - 74} {C},{C - 74} Q{C + 74},{C - 74} {C + 72},{C - 20} "
        f"Q{C + 20},{C - 34} {C - 72},{C - 20} Z")
mask = (f"M{C - 72},{C + 14} Q{C + 20},{C + 4} {C + 72},{C + 12} Q{C + 74},{C + 72} {C},{C + 72} Q{C - 74},{C + 72} {C - 72},{C + 14} Z")
h[7] = (toward(0.88, p(f"M{C - 70},{C - 36} Q{C - 100},{C - 44} {C - 100},{C - 20} Q{C - 86},{C - 28} {C - 70},{C - 24} Z", SLATE))
        + p(hood, SLATE) + p(mask, SLATE)
        + f'<path d="M{C - 40},{C + 40} Q{C},{C + 30} {C + 50},{C + 38}" fill="none" stroke="{INK}" stroke-width="4" opacity="0.6"/>'
        + p(f"M{C - 60},{C - 44} L{C + 60},{C - 44}", "none", 'opacity="0.5"', 4))
# 11: a bronze crested helmet with cheek guards
h[11] = (toward(0.84, p(f"M{C - 60},{C - 66} Q{C - 20},{C - 112} {C + 60},{C - 96} Q{C + 10},{C - 86} {C - 36},{C - 58} Z", RED)
                       + f'<path d="M{C - 40},{C - 72} L{C - 30},{C - 90} M{C - 20},{C - 80} L{C - 6},{C - 98} M{C},{C - 86} L{C + 16},{C - 100} M{C + 22},{C - 90} L{C + 38},{C - 100}" stroke="{RED_DARK}" stroke-width="5"/>')
         + p(f"M{C - 74},{C + 50} L{C - 74},{C - 14} Q{C - 74},{C - 76} {C},{C - 76} Q{C + 74},{C - 76} {C + 74},{C - 14} L{C + 74},{C + 50} "
             f"L{C + 44},{C + 70} L{C + 40},{C + 16} Q{C + 20},{C + 4} {C - 20},{C + 8} L{C - 44},{C + 16} L{C - 48},{C + 70} Z "
             f"M{C - 56},{C - 26} L{C + 62},{C - 26} L{C + 62},{C + 6} L{C + 24},{C + 6} L{C + 22},{C + 40} L{C + 8},{C + 40} L{C + 6},{C + 6} L{C - 56},{C + 6} Z",
             GOLD_DARK, 'fill-rule="evenodd"')
         + f'<path d="M{C - 50},{C - 44} Q{C - 40},{C - 66} {C - 8},{C - 68}" fill="none" stroke="#ffe7a0" stroke-width="7" stroke-linecap="round"/>')
# 9: a golden crowned helm with gems
h[9] = (dome(GOLD, GOLD_DARK, 30, 78)
        + toward(0.88, p(f"M{C - 62},{C - 44} L{C - 56},{C - 92} L{C - 30},{C - 66} L{C},{C - 100} L{C + 30},{C - 66} L{C + 56},{C - 92} L{C + 62},{C - 44} Z", GOLD))
        + p(f"M{C - 76},{C - 26} Q{C},{C - 40} {C + 76},{C - 26} L{C + 76},{C - 10} Q{C},{C - 24} {C - 76},{C - 10} Z", GOLD_DARK)
        + f'<circle cx="{C}" cy="{C - 58}" r="10" fill="{RED}" stroke="{INK}" stroke-width="4"/>'
        + "".join(f'<circle cx="{x}" cy="{C - 52}" r="7" fill="{SKY}" stroke="{INK}" stroke-width="3.5"/>' for x in (C - 34, C + 34))
        + toward(0.88, "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{GREEN}" stroke="{INK}" stroke-width="3"/>'
                               for x, y in ((C - 56, C - 90), (C, C - 98), (C + 56, C - 90)))))
# 4: a black demon helm with red horns and glowing marks
h[4] = (toward(0.85, p(f"M{C - 56},{C - 50} Q{C - 92},{C - 70} {C - 80},{C - 108} Q{C - 62},{C - 80} {C - 36},{C - 66} Z", RED)
                     + p(f"M{C + 56},{C - 50} Q{C + 92},{C - 70} {C + 80},{C - 108} Q{C + 62},{C - 80} {C + 36},{C - 66} Z", RED))
        + p(f"M{C - 74},{C + 50} L{C - 74},{C - 14} Q{C - 74},{C - 76} {C},{C - 76} Q{C + 74},{C - 76} {C + 74},{C - 14} L{C + 74},{C + 50} "
            f"L{C + 50},{C + 72} L{C + 38},{C + 30} L{C + 20},{C + 46} L{C},{C + 28} L{C - 20},{C + 46} L{C - 38},{C + 30} L{C - 50},{C + 72} Z "
            f"M{C - 58},{C - 22} L{C - 20},{C - 26} L{C + 14},{C - 14} L{C + 48},{C - 28} L{C + 64},{C - 20} L{C + 62},{C + 12} L{C - 58},{C + 12} Z",
            "#2b2838", 'fill-rule="evenodd"')
        + f'<path d="M{C - 6},{C - 70} L{C + 6},{C - 52} L{C - 2},{C - 40} M{C - 62},{C + 30} L{C - 54},{C + 44} M{C + 64},{C + 30} L{C + 56},{C + 44}" fill="none" stroke="{ORANGE}" stroke-width="5" stroke-linecap="round"/>'
        + f'<path d="M{C - 46},{C - 50} Q{C - 36},{C - 66} {C - 10},{C - 68}" fill="none" stroke="#6a6580" stroke-width="6" stroke-linecap="round"/>')

for n, body in h.items():
    write(f"game_images/skin/stick/helmet/helmet{n}", 200, 200, body)
