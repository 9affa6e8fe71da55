"""The colour palette the fighters' colours are picked from (game_images/col_palette): 25
columns x 14 rows of square flat cells, read by the game at each cell's centre pixel.

Row 0 is a grey ramp from white to black (index 8, the first-run body and face colour, a
light grey; index 24, the first-run eye colour, black); rows 1 to 13 run through 25 hues
from pale tints down to deep shades. Cells sit on ink, rounded like stickers."""
import colorsys
from svg import *

COLUMNS, ROWS, CELL, GAP = 25, 14, 24, 2


def hexcolor(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v * 255))) for v in (r, g, b))


def cell_colour(column, row):
    if row == 0:
        v = (1 - column / (COLUMNS - 1)) ** 1.25
        return hexcolor(v, v, v)
    hue = column / COLUMNS
    light = 0.86 - (row - 1) * (0.86 - 0.18) / (ROWS - 2)
    sat = 0.9 if row < 4 else 0.8
    return hexcolor(*colorsys.hls_to_rgb(hue, light, sat))


body = f'<rect width="{COLUMNS * CELL}" height="{ROWS * CELL}" fill="{INK}"/>\n'
for row in range(ROWS):
    for column in range(COLUMNS):
        body += (f'<rect x="{column * CELL + GAP}" y="{row * CELL + GAP}" width="{CELL - 2 * GAP}" '
                 f'height="{CELL - 2 * GAP}" rx="3" fill="{cell_colour(column, row)}"/>\n')
write("game_images/col_palette", COLUMNS * CELL, ROWS * CELL, body)
