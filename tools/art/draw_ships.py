"""The four ships built in code, the small delivery ship and the propeller: hulls, the
ground ship's platforms and pillars, the propeller blades and stick.

The game places these pictures by fixed numbers, so the rows named below matter:
- flat ship (1000 x 70, drawn 100 wide, anchor 0.33 up): the deck fighters stand on is
  row 12; the propeller sticks rise into the hull at x 100, 500 and 900.
- ground ship (1000 x 200, anchor 0.43): the deck's edge is traced from DECK below, which
  the game reads from the same pixel points; fighters stand 5 rows below the line.
- room ship (900 x 600, drawn 90 wide, anchor 0.41 down): the floor's top is row 546, the
  roof's underside row 61, the walls' inner faces columns 55 and 845.
- infinite ship (256 x 128 tile): the deck is row 67; the game draws the tile twice, the
  second copy 59 rows lower, so the band at rows 55 to 67 shows again as a trim line.
- platforms: fighters stand on the middle row of a pad.
- delivery ship (250 x 70, drawn 25 x 7, anchor 0.33 up): the deck the carried fighter
  stands on is row 12; its propeller hangs 64 rows below that, its stick rising into the
  keel at x 125.
"""
from svg import *

OL = f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"'
THIN = f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"'
GLINT = 'stroke="#ffffff" stroke-opacity="0.7" stroke-width="3" stroke-linecap="round" fill="none"'

# The ground ship's deck edge in hull pixels (the game holds the same points).
DECK = [(8, 15), (114, 8), (161, 19), (317, 14), (405, 29), (479, 29), (566, 12), (641, 12), (773, 23), (981, 10), (989, 12)]


def rivets(xs, y, r=4):
    return "".join(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{r}" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>' for x in xs)


def smooth(points):
    """A path through the points, each corner rounded with a quadratic curve."""
    d = f"M{fmt(points[0][0])},{fmt(points[0][1])}"
    for i in range(1, len(points) - 1):
        (x0, y0), (x1, y1), (x2, y2) = points[i - 1], points[i], points[i + 1]
        a = ((x0 + x1) / 2, (y0 + y1) / 2)
        b = ((x1 + x2) / 2, (y1 + y2) / 2)
        d += f" L{fmt(a[0])},{fmt(a[1])} Q{fmt(x1)},{fmt(y1)} {fmt(b[0])},{fmt(b[1])}"
    d += f" L{fmt(points[-1][0])},{fmt(points[-1][1])}"
    return d


# ---- flat ship ---------------------------------------------------------------------------
W, H = 1000, 70
hull = "M4,12 L996,12 C990,40 800,64 500,66 C200,64 10,40 4,12 Z"
flat = (
    # the deck plate seen from above, behind the fighters' feet
    f'<path d="M24,4 L976,4 L996,12 L4,12 Z" fill="{CLOUD}" {OL}/>'
    f'<path d="M60,7.5 L940,7.5" stroke="{STEEL}" stroke-width="2" stroke-dasharray="30 14"/>'
    # the hull side
    f'<path d="{hull}" fill="{STEEL}" {OL}/>'
    f'<path d="M140,46 C300,60 700,60 860,46 C800,60 650,64 500,64 C350,64 200,60 140,46 Z" fill="{STEEL_DARK}"/>'
    f'<path d="M12,21 L988,21" stroke="{SLATE}" stroke-width="5"/>'
    + rivets(range(70, 1000, 86), 31)
    + f'<path d="M30,16 L300,16" {GLINT}/>'
    f'<path d="{hull}" fill="none" {OL}/>'
)
write("game_images/map/flat_ship/ship", W, H, flat)

# ---- ground ship -------------------------------------------------------------------------
W, H = 1000, 200
top = smooth(DECK)
earth = top + " L996,30 L996,96 C800,104 200,104 4,96 L4,30 Z"
grass_band = [(x, y + 10) for x, y in DECK]
ground = (
    # the steel hull carrying the earth
    f'<path d="M4,84 L996,84 L950,168 L50,168 Z" fill="{STEEL}" {OL}/>'
    f'<path d="M90,150 L910,150 L950,168 L50,168 Z" fill="{STEEL_DARK}"/>'
    f'<path d="M14,104 L986,104" stroke="{SLATE}" stroke-width="6"/>'
    + rivets(range(80, 960, 80), 126, 5)
    + f'<path d="M50,168 L950,168 L900,192 L100,192 Z" fill="{SLATE}" {OL}/>'
    f'<path d="M4,84 L996,84 L950,168 L50,168 Z" fill="none" {OL}/>'
    # earth with a grass top along the deck edge
    f'<path d="{earth}" fill="{BROWN}" {OL}/>'
    f'<path d="M10,80 C200,92 800,92 990,80 L996,96 C800,104 200,104 4,96 Z" fill="{BROWN_DARK}"/>'
    + "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{BROWN_DARK}"/>' for x, y in
              ((120, 52), (260, 60), (380, 70), (540, 48), (700, 62), (860, 50), (930, 70), (60, 66)))
    + f'<path d="{top} L{DECK[-1][0]},{DECK[-1][1] + 12} ' + " ".join(f"L{x},{y}" for x, y in reversed(grass_band)) + f' Z" fill="{GREEN}"/>'
    f'<path d="{smooth(grass_band)}" stroke="{GREEN_DARK}" stroke-width="4" fill="none"/>'
    f'<path d="{top}" stroke="{INK}" stroke-width="4" fill="none" stroke-linecap="round"/>'
    f'<path d="M130,16 L300,20" {GLINT}/>'
    f'<path d="{earth}" fill="none" {OL}/>'
)
write("game_images/map/ground_ship/ship", W, H, ground)


def pad(name, w, h):
    """A steel platform: its top face above the middle row (where fighters stand), its front below."""
    m = h / 2
    body = (f'<path d="M{fmt(w * 0.05)},4 L{fmt(w * 0.95)},4 L{w - 4},{fmt(m)} L4,{fmt(m)} Z" fill="{CLOUD}" {OL}/>'
            f'<rect x="4" y="{fmt(m)}" width="{w - 8}" height="{fmt(h - m - 4)}" rx="3" fill="{STEEL}" {OL}/>'
            f'<path d="M8,{fmt(m + (h - m) * 0.45)} L{w - 8},{fmt(m + (h - m) * 0.45)}" stroke="{SLATE}" stroke-width="4"/>'
            + rivets([w * f for f in (0.12, 0.5, 0.88)], m + (h - m) * 0.45, 3)
            + f'<path d="M{fmt(w * 0.1)},{fmt(m / 2 + 1)} L{fmt(w * 0.4)},{fmt(m / 2 + 1)}" {GLINT}/>')
    write("game_images/map/ground_ship/" + name, w, h, body)


def feet(name, w, h):
    """A pillar under a platform: a steel column with slate bands."""
    body = (f'<rect x="{fmt(w * 0.18)}" y="4" width="{fmt(w * 0.64)}" height="{h - 8}" fill="{STEEL}" {OL}/>'
            f'<rect x="{fmt(w * 0.55)}" y="6" width="{fmt(w * 0.25)}" height="{h - 12}" fill="{STEEL_DARK}"/>'
            f'<rect x="{fmt(w * 0.18)}" y="4" width="{fmt(w * 0.64)}" height="{h - 8}" fill="none" {OL}/>'
            + "".join(f'<rect x="4" y="{fmt(y)}" width="{w - 8}" height="12" rx="3" fill="{SLATE}" {THIN}/>'
                      for y in (5, h * 0.5 - 6, h - 40))
            + f'<path d="M{fmt(w * 0.3)},22 L{fmt(w * 0.3)},{fmt(h * 0.4)}" {GLINT}/>')
    write("game_images/map/ground_ship/" + name, w, h, body)


pad("pad1", 440, 60)
pad("pad2", 320, 50)
pad("pad3", 320, 50)
feet("feet1", 70, 160)
feet("feet2", 100, 270)
feet("feet3", 120, 150)

# ---- room ship ---------------------------------------------------------------------------
W, H = 900, 600
room = (
    # the room's glass back wall, dark and clear enough for the sky to show through
    f'<rect x="55" y="61" width="790" height="485" fill="{NIGHT}" fill-opacity="0.35"/>'
    + "".join(f'<path d="M{x},61 L{x},546" stroke="{SLATE}" stroke-width="10" stroke-opacity="0.8"/>' for x in (252, 450, 648))
    + f'<path d="M55,300 L845,300" stroke="{SLATE}" stroke-width="6" stroke-opacity="0.6"/>'
    f'<path d="M90,100 L200,100 M90,120 L150,120" stroke="#ffffff" stroke-opacity="0.3" stroke-width="3" stroke-linecap="round" fill="none"/>'
    # walls
    f'<rect x="4" y="40" width="51" height="512" fill="{STEEL}" {OL}/>'
    f'<rect x="845" y="40" width="51" height="512" fill="{STEEL}" {OL}/>'
    f'<rect x="30" y="44" width="22" height="504" fill="{STEEL_DARK}"/><rect x="870" y="44" width="22" height="504" fill="{STEEL_DARK}"/>'
    f'<rect x="4" y="40" width="51" height="512" fill="none" {OL}/><rect x="845" y="40" width="51" height="512" fill="none" {OL}/>'
    + "".join(rivets([29.5, 870.5], y, 5) for y in range(110, 540, 100))
    # the roof: its underside is row 61
    + f'<path d="M300,30 Q450,-6 600,30 Z" fill="{SKY}" fill-opacity="0.85" {OL}/>'
    f'<rect x="4" y="26" width="892" height="35" rx="10" fill="{CLOUD}" {OL}/>'
    f'<path d="M14,48 L886,48" stroke="{STEEL}" stroke-width="5"/>'
    f'<path d="M30,36 L330,36" {GLINT}/>'
    # the floor: its top is row 546
    f'<path d="M4,546 L896,546 L876,594 L24,594 Z" fill="{STEEL}" {OL}/>'
    f'<path d="M4,546 L896,546 L894,556 L6,556 Z" fill="{CLOUD}" {THIN}/>'
    f'<path d="M12,572 L888,572" stroke="{SLATE}" stroke-width="5"/>'
    + rivets(range(80, 900, 92), 584, 4)
)
write("game_images/map/room_ship/ship", W, H, room)

# ---- infinite ship (a tile) --------------------------------------------------------------
W, H = 256, 128
tile = (
    f'<path d="M0,55 L256,55 L256,67 L0,67 Z" fill="{CLOUD}"/>'
    f'<path d="M0,56 L256,56 M0,67 L256,67" stroke="{INK}" stroke-width="4"/>'
    f'<path d="M10,61 L50,61 M138,61 L178,61" stroke="{STEEL}" stroke-width="2"/>'
    f'<rect x="0" y="69" width="256" height="57" fill="{STEEL}"/>'
    f'<rect x="0" y="108" width="256" height="18" fill="{STEEL_DARK}"/>'
    f'<path d="M0,80 L256,80" stroke="{SLATE}" stroke-width="6"/>'
    f'<path d="M0,69 L0,126 M128,69 L128,126" stroke="{INK}" stroke-width="3" stroke-opacity="0.5"/>'
    + rivets((32, 96, 160, 224), 94, 5)
    + f'<path d="M0,125 L256,125" stroke="{INK}" stroke-width="6"/>'
)
write("game_images/map/infinite_ship/ship", W, H, tile)

# ---- delivery ship ----------------------------------------------------------------------
# A small boat of the sky with a gold band and a round window at each end, so that it
# tells itself apart from the flat ship it looks like.
W, H = 250, 70
keel = "M4,12 L246,12 C240,40 190,62 125,64 C60,62 10,40 4,12 Z"
delivery = (
    f'<path d="M16,5 L234,5 L246,12 L4,12 Z" fill="{CLOUD}" {OL}/>'
    f'<path d="{keel}" fill="{STEEL}" {OL}/>'
    f'<path d="M40,46 C80,58 170,58 210,46 C190,58 160,62 125,62 C90,62 60,58 40,46 Z" fill="{STEEL_DARK}"/>'
    f'<path d="M9,22 L241,22" stroke="{GOLD}" stroke-width="8"/>'
    + "".join(f'<circle cx="{x}" cy="36" r="7" fill="{SKY}" {THIN}/>' for x in (62, 188))
    + rivets((100, 125, 150), 38, 3)
    + f'<path d="M22,16 L90,16" {GLINT}/>'
    f'<path d="{keel}" fill="none" {OL}/>'
)
write("game_images/ship_small", W, H, delivery)

# ---- propeller ---------------------------------------------------------------------------
# Two blades through a hub along x. The game squeezes the bar to half its height at full
# spread, so the shapes are drawn twice as tall as they show.
W, H = 140, 28
blade = "M70,14 C60,4 30,3 9,8 C5,10 5,18 9,20 C30,25 60,24 70,14 Z"
prop = (f'<path d="{blade}" fill="{STEEL}" {OL}/>'
        f'<path d="{blade}" fill="{STEEL}" {OL} transform="rotate(180 70 14)"/>'
        f'<path d="M16,12 L50,10" {GLINT}/>'
        f'<circle cx="70" cy="14" r="9" fill="{GOLD}" {OL}/>')
write("game_images/propeller", W, H, prop)
W, H = 20, 40
write("game_images/propeller_stick", W, H,
      f'<rect x="5" y="4" width="10" height="32" rx="3" fill="{SLATE}" {OL}/>'
      f'<rect x="4" y="26" width="12" height="8" rx="2" fill="{GOLD}" {THIN}/>')
