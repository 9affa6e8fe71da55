"""Small helpers shared by the art scripts: they write the SVG sources under assets/svg.

The build never runs these scripts; it rasterises the SVG files they wrote. Run one again
(python3 tools/art/<script>.py) after changing it, and commit the SVGs it rewrites.
"""
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "svg"))

# The palette of assets/STYLE.md.
INK = "#1e1b2e"
WHITE = "#ffffff"
CLOUD = "#e9edf3"
STEEL = "#8c99ad"
STEEL_DARK = "#5d6a80"
SLATE = "#3c4457"
SLATE_DARK = "#232939"
RED = "#e84a3c"
RED_DARK = "#a8281f"
ORANGE = "#f7901e"
ORANGE_DARK = "#c2620c"
GOLD = "#ffcc33"
GOLD_DARK = "#d9951a"
LIME = "#8fd14f"
GREEN = "#3fae5a"
GREEN_DARK = "#23773a"
TEAL = "#25b5b0"
SKY = "#5bc0f5"
SKY_DARK = "#2f86c4"
BLUE = "#3868d8"
BLUE_DARK = "#22449c"
VIOLET = "#8b5bd6"
VIOLET_DARK = "#5c3499"
PINK = "#ff6fa8"
BROWN = "#a0673a"
BROWN_DARK = "#6b4120"
NIGHT = "#1f2a4a"

# Greys of tinted art: the tint multiplies them, so white takes the tint's colour and the
# darker greys become darker shades of it.
T_WHITE = "#ffffff"
T_SHADE = "#c4c4c4"
T_LINE = "#2a2a2a"


def write(name, width, height, body, view=None):
    """Writes assets/svg/<name>.svg, a width x height picture (viewBox in pixels unless given)."""
    path = os.path.join(ROOT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    vb = view or f"0 0 {width} {height}"
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{vb}">\n'
            + body.strip("\n") + "\n</svg>\n")
    with open(path, "w") as f:
        f.write(text)


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def pts(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def scaled(k, body, cx, cy):
    """The body drawn k times its size about (cx, cy): pulls parts that would reach the
    canvas edge in, so that the picture keeps its transparent margin (assets/STYLE.md)."""
    return f'<g transform="matrix({fmt(k)},0,0,{fmt(k)},{fmt(cx * (1 - k))},{fmt(cy * (1 - k))})">{body}</g>'


def inside(width, height, body, margin=2.5):
    """The body clipped to the canvas less a margin: for a round cap at a pivot that must
    stay where it is and would otherwise reach the edge."""
    return (f'<defs><clipPath id="inside"><rect x="{fmt(margin)}" y="{fmt(margin)}" width="{fmt(width - 2 * margin)}" '
            f'height="{fmt(height - 2 * margin)}"/></clipPath></defs><g clip-path="url(#inside)">{body}</g>')


def star(cx, cy, r_out, r_in, n, rot=-90.0, jitter=None):
    """Points of an n-pointed star (or a jagged burst with per-point radius factors)."""
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        if jitter:
            r *= jitter[i % len(jitter)]
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


# Shapes with an optional stroke (rounded joins; paths also round caps). A script with
# other defaults defines its own of the same name.
def circle(cx, cy, r, fill, stroke=None, sw=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{fmt(sw)}"' if stroke else ""
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{fill}"{s}{extra}/>'


def path(d, fill="none", stroke=None, sw=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>'


def poly(points, fill, stroke=None, sw=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round"' if stroke else ""
    return f'<polygon points="{pts(points)}" fill="{fill}"{s}{extra}/>'


def blob(cx, cy, r, n, rng, rough=0.18):
    """A closed, lumpy round path of n points (rocks, clouds, smoke) from the random rng."""
    p = []
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r * (1 + rng.uniform(-rough, rough))
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = f"M{fmt((p[0][0] + p[-1][0]) / 2)},{fmt((p[0][1] + p[-1][1]) / 2)}"
    for i in range(n):
        q, nx = p[i], p[(i + 1) % n]
        d += f" Q{fmt(q[0])},{fmt(q[1])} {fmt((q[0] + nx[0]) / 2)},{fmt((q[1] + nx[1]) / 2)}"
    return d + " Z"
