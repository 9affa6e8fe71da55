"""Sets the pixel size of every line of assets/images.txt to the width and height of its
SVG source, keeping the flags and the columns: run it after an art script rewrote SVGs."""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
ROW = re.compile(r"^(\S+\s+)(\S+)(\s+)(\d+x\d+)(.*)$")
SIZE = re.compile(r'<svg[^>]*\swidth="(\d+)"[^>]*\sheight="(\d+)"')

path = os.path.join(ASSETS, "images.txt")
out = []
for line in open(path).read().split("\n"):
    m = ROW.match(line)
    if m and not line.startswith("#"):
        svg = open(os.path.join(ASSETS, "svg", m.group(2))).read()
        s = SIZE.search(svg)
        if s:
            size = f"{s.group(1)}x{s.group(2)}"
            if size != m.group(4):
                print(f"{m.group(1).strip()}: {m.group(4)} -> {size}")
            rest = m.group(5)
            pad = len(m.group(4)) - len(size)
            if rest and pad != 0:   # keep the flags' column where the spaces allow
                lead = len(rest) - len(rest.lstrip())
                rest = " " * max(1, lead + pad) + rest.lstrip()
            line = m.group(1) + m.group(2) + m.group(3) + size + rest
    out.append(line)
open(path, "w").write("\n".join(out))
