"""The eight scenery maps, each in a few lines: make_maps.py turns them into the map data
files and tools/art/draw_maps.py draws their ground, platforms and cards from the same
numbers, so a map is changed here and nowhere else.

World units, y up, the map centred on the origin. Per map:
- file, start (where fighters enter: the ground is there), size (W, H of the physics layer);
- ground: solid surfaces, each a list of points left to right; each is a bot path too;
- platforms: (x0, x1, y, kind, look) with kind "drop" (one may drop through) or "oneway";
  each is a bot path and is drawn as a tiled plank of its look;
- blocks: solid static boxes (x0, x1, y0, y1, look), drawn as their look; not walkable unless
  listed as ground too;
- bodies: the things of the physics layer, see make_maps.BODY_WRITERS;
- scenery: the layers behind the physics layer, front: those drawn after it (over the
  faded backdrop the scene lays over the physics layer), each (parallax, [items]); an item
  is (kind, picture, ...) as make_maps.SCENERY_WRITERS reads it. A strip is a picture
  repeated across the layer between a top and a bottom height (in the layer's own units,
  which the camera crosses at the layer's parallax).
Every map also gets from the generator: side walls, a ceiling and a catch floor far below
the fall limit, so a fighter knocked out of the arena lands there and is fetched back.
"""

# The fall limit lies 20 below the lowest view; with the widest view the game offers it is
# never higher than start y - 60, so the catch floor sits lower still.
CATCH_DEPTH = 80
# Ground pictures reach this far below the lowest surface: past the visible bottom edge.
GROUND_DEPTH = 60

MAPS = {}

MAPS["grass"] = dict(
    file="KelvoraMapGrass.dat", start=(0, -34), size=(240, 150), theme="grass",
    ground=[[(-120, -27), (-100, -28), (-78, -33), (-52, -34), (52, -34), (78, -32), (100, -28), (120, -26)]],
    platforms=[(-64, -34, -20, "drop", "plank"), (34, 64, -20, "drop", "plank"), (-18, 18, -7, "oneway", "plank"),
               (-112, -92, -13, "drop", "plank")],
    blocks=[],
    bodies=[("crate", -30, -34, 4), ("crate", -30, -30, 4), ("crate", 84, -31, 3.5), ("barrel", 30, -34, 3.4),
            ("breakable", 60, -34, 4), ("bomb", -52, -20, 2.6),
            ("chain", -101, -13, [(0, 0), (0, -4), (0, -8)], True)],
    scenery=[(0.25, [("sky", "sky", 0, 10, 320, 240), ("sun", "sun", 18, 14, 12, 12), ("cloud", "cloud", -10, 16, 24, 9),
                     ("cloud", "cloud", 30, 8, 18, 7)]),
             (0.5, [("strip", "far", 3, -56)]),
             (0.75, [("strip", "mid", -7, -56), ("deco", "tree", -60, -12, 22, 30), ("deco", "tree", 70, -13, 18, 26)])],
    front=[(1.0, [("grass", "tuft", -96, -27.5, 5, 4), ("grass", "tuft", -40, -33.5, 5, 4), ("grass", "tuft", 12, -33.5, 5, 4),
                  ("grass", "tuft", 66, -32.8, 5, 4), ("grass", "tuft", 110, -26.8, 5, 4)])],
)

MAPS["gate"] = dict(
    file="KelvoraMapGate.dat", start=(-15, -41.5), size=(240, 150), theme="gate",
    ground=[[(-120, -41.5), (30, -41.5)], [(46, -41.5), (120, -41.5)]],
    platforms=[(-84, -58, -29, "oneway", "stone"), (-84, -58, -15, "drop", "stone"), (-40, 12, -8, "drop", "stone"),
               (66, 92, -29, "oneway", "stone"), (66, 92, -15, "drop", "stone"), (-118, -100, -28, "drop", "plank")],
    blocks=[],
    bodies=[("barrel", -100, -41.5, 3.4), ("barrel", 104, -41.5, 3.4), ("bomb", 56, -41.5, 2.6), ("bomb", 110, -41.5, 2.6),
            ("crate", -48, -41.5, 4), ("breakable", 0, -41.5, 4),
            ("chain", -26, -8, [(0, 0), (0, -4), (0, -8), (0, -12)], True),
            ("chain", 2, -8, [(0, 0), (0, -4), (0, -8), (0, -12)], True)],
    scenery=[(0.25, [("sky", "sky", 0, 10, 320, 240), ("sun", "moon", -22, 14, 12, 12)]),
             (0.5, [("strip", "far", 0, -56)]),
             (0.8, [("deco", "keep", 14, -4, 56, 50)])],
    front=[(1.0, [("snow", "snow", 0, 0, 1.5, 1.5)])],
)

MAPS["cave"] = dict(
    file="KelvoraMapCave.dat", start=(25, -37), size=(220, 150), theme="cave", cut=26,
    ground=[[(-97, -35), (-70, -36), (-40, -37)], [(-22, -37), (20, -37), (60, -36), (97, -34)]],
    platforms=[(-92, -70, -22, "oneway", "ledge"), (-14, 10, -24, "drop", "ledge"), (32, 58, -22, "drop", "ledge"),
               (70, 94, -11, "oneway", "ledge"), (-52, -28, -9, "drop", "ledge")],
    blocks=[(-110, -97, -60, 75, "rock"), (97, 110, -60, 75, "rock")],
    bodies=[("bridge", -40, -37, 18), ("crate", 80, -35, 3.5), ("barrel", -84, -35.5, 3.4), ("bomb", 44, -22, 2.6),
            ("breakable", 2, -37, 4), ("pen", -14, -2, [(0, 0), (3, 2), (7, 1.2), (10, 3)])],
    scenery=[(0.3, [("sky", "sky", 0, 10, 320, 240)]),
             (0.6, [("strip", "far", 1, -56), ("strip", "roof", 60, 2)]),
             (0.85, [("deco", "crystal", -60, -25, 8, 12), ("deco", "crystal", 60, -22, 10, 14)])],
    front=[(1.0, [("strip", "stalactites", 80, 40)])],
)

MAPS["forest"] = dict(
    file="KelvoraMapForest.dat", start=(-20, -35), size=(260, 150), theme="forest",
    ground=[[(-130, -30), (-104, -31), (-80, -35), (40, -35), (70, -33), (100, -31), (130, -29)]],
    platforms=[(-96, -70, -20, "drop", "branch"), (-60, -34, -6, "drop", "branch"), (-10, 26, -20, "drop", "plank"),
               (40, 64, -7, "drop", "branch"), (82, 110, -18, "oneway", "branch")],
    blocks=[],
    bodies=[("log", 10, -35, 12), ("crate", 50, -35, 3.5), ("barrel", -110, -31, 3.4), ("breakable", 0, -20, 3.5),
            ("chain", -47, -6, [(0, 0), (0, -4), (0, -8), (0, -12), (0, -15)], True)],
    scenery=[(0.25, [("sky", "sky", 0, 10, 320, 240), ("sun", "sun", -26, 16, 10, 10)]),
             (0.5, [("strip", "far", 5, -56)]),
             (0.75, [("strip", "mid", -1, -56)]),
             (1.0, [("deco", "trunk", -83, -8, 8, 50), ("deco", "trunk", -47, -8, 8, 50), ("deco", "trunk", 52, -8, 8, 50),
                    ("deco", "trunk", 96, -8, 8, 50)])],
    front=[(1.0, [("leaves", "leaf", -70, 10, 20, 2), ("leaves", "leaf", 40, 12, 24, 2), ("leaves", "leaf", 100, 6, 16, 2)])],
)

MAPS["ghost"] = dict(
    file="KelvoraMapGhost.dat", start=(10, -33.5), size=(230, 150), theme="ghost",
    ground=[[(-115, -30), (-92, -31), (-70, -33.5), (60, -33.5), (84, -31), (115, -29)]],
    platforms=[(-88, -60, -20, "drop", "roof"), (-40, -14, -15, "oneway", "plank"), (24, 50, -20, "drop", "plank"),
               (64, 96, -17, "drop", "roof"), (-4, 40, -6, "drop", "plank")],
    blocks=[],
    bodies=[("pumpkin", -50, -33.5, 3), ("pumpkin", 100, -30, 3), ("coffin", 30, -33.5, 5), ("breakable", -20, -33.5, 4),
            ("crate", 70, -32.5, 3.5), ("pen", 4, 6, [(0, 0), (4, 3), (8, 0), (12, 3), (16, 0)])],
    scenery=[(0.25, [("sky", "sky", 0, 10, 320, 240), ("sun", "moon", 20, 14, 14, 14)]),
             (0.5, [("strip", "far", 3, -56)]),
             (0.8, [("deco", "house", -60, -6, 46, 44), ("deco", "deadtree", 60, -10, 24, 32)]),
             (1.0, [("deco", "grave", -96, -28.5, 5, 6), ("deco", "grave", -30, -31, 4, 5),
                    ("deco", "grave", 44, -31, 4, 5.5), ("deco", "grave", 108, -27, 5, 6)])],
    front=[(1.0, [("rain", "rain", 0, 0, 0.4, 3, 0.2)])],
)

MAPS["pirate"] = dict(
    file="KelvoraMapPirate.dat", start=(0, -35), size=(260, 150), theme="pirate",
    ground=[[(-130, -38), (-80, -38)], [(-62, -35), (-30, -35), (30, -35), (62, -35)], [(80, -37), (130, -37)]],
    platforms=[(30, 58, -22, "oneway", "deck"), (-58, -36, -24, "oneway", "deck"), (-12, 14, -4, "drop", "nest"),
               (-122, -98, -24, "drop", "plank"), (96, 122, -23, "drop", "plank")],
    blocks=[],
    bodies=[("barrel", -20, -35, 3.4), ("barrel", 16, -35, 3.4), ("keg", -110, -38, 3), ("keg", 44, -22, 3),
            ("crate", 110, -37, 4), ("breakable", -46, -35, 4),
            ("chain", 20, -4, [(0, 0), (0, -5), (0, -10), (0, -15), (0, -20)], True),
            ("chain", -90, -14, [(0, 0), (3, -4), (5, -9)], True)],
    scenery=[(0.25, [("sky", "sky", 0, 10, 320, 240), ("sun", "sun", 26, 18, 12, 12), ("cloud", "cloud", -30, 14, 24, 9)]),
             (0.5, [("strip", "far", -4, -56)]),
             (1.0, [("deco", "mast", 0, -14, 6, 46), ("deco", "sail", -2, -4, 26, 18)])],
    front=[(1.0, [("strip", "waves", -44, -62)])],
)

MAPS["desert"] = dict(
    file="KelvoraMapDesert.dat", start=(-25, -35), size=(250, 150), theme="desert",
    ground=[[(-125, -31), (-100, -33), (-70, -35), (10, -35)], [(26, -35), (60, -35), (90, -32), (125, -29)]],
    platforms=[(-64, -44, -23, "oneway", "sandstone"), (-40, -10, -11, "drop", "sandstone"), (30, 56, -22, "drop", "sandstone"),
               (70, 98, -12, "oneway", "sandstone"), (-116, -94, -19, "drop", "sandstone")],
    blocks=[],
    bodies=[("pot", -80, -34, 3), ("pot", 100, -31, 3), ("crate", -6, -35, 3.5), ("bomb", 42, -22, 2.6),
            ("breakable", 70, -34.5, 4), ("seesaw", 18, -30, 22)],
    scenery=[(0.25, [("sky", "sky", 0, 10, 320, 240), ("sun", "sun", -18, 18, 14, 14), ("cloud", "cloud", 24, 12, 22, 7)]),
             (0.5, [("strip", "far", 3, -56)]),
             (0.8, [("deco", "pyramid", 40, -16, 60, 36)]),
             (1.0, [("deco", "cactus", -104, -28, 6, 10), ("deco", "cactus", 112, -24, 6, 11), ("deco", "pillar", -54, -29, 4, 12),
                    ("deco", "pillar", 84, -22, 4, 20)])],
    front=[],
)

MAPS["city"] = dict(
    file="KelvoraMapCity.dat", start=(-8, -32.5), size=(240, 150), theme="city",
    ground=[[(-120, -28), (-70, -28)], [(-54, -32.5), (30, -32.5)], [(46, -30), (120, -30)]],
    platforms=[(-112, -86, -14, "oneway", "steel"), (-44, -18, -19, "drop", "steel"), (0, 26, -19, "drop", "steel"),
               (-22, 4, -6, "oneway", "billboard"), (60, 86, -17, "drop", "steel"), (94, 116, -4, "oneway", "steel")],
    blocks=[],
    bodies=[("crate", -100, -28, 4), ("crate", 80, -30, 3.5), ("barrel", 14, -32.5, 3.4), ("bomb", 100, -30, 2.6),
            ("breakable", -36, -32.5, 4), ("chain", 74, -17, [(0, 0), (0, -4), (0, -8)], True)],
    scenery=[(0.25, [("sky", "sky", 0, 10, 320, 240), ("sun", "moon", -24, 16, 10, 10)]),
             (0.5, [("strip", "far", 16, -56)]),
             (0.75, [("strip", "mid", 6, -56)]),
             (1.0, [("deco", "tower", -99, -20, 12, 16), ("deco", "antenna", 104, -18, 6, 24), ("deco", "sign", -9, 1, 28, 12)])],
    front=[(1.0, [("rain", "rain", 0, 0, 0.4, 3, -0.15)])],
)
