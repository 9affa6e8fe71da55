"""The pictures of the map bodies' effects, under "game_images/map/scenery/": the map bomb's
six explosion frames (a flash that swells into fire and thins into smoke, shown one frame an
update at their own size) and the splinters that fly from a breaking crate. The explosion
glows and blows, so it has no ink outline; the splinter is solid and has one."""
import math
import random
from svg import *


S = "game_images/map/scenery/"

# ---- a breaking crate's splinter: a wooden shard
write(S + "splinter", 48, 20, (
    poly([(4, 12), (20, 5), (44, 8), (30, 15), (10, 16)], BROWN, INK, 4)
    + path("M12,11 L32,9", stroke="#c08552", sw=2.5)))

# ---- the map bomb's explosion: six frames, a flash that swells into fire and thins into smoke
def explosion(frame):
    rng = random.Random(30 + frame)
    c = 80
    out = ""
    grow = [0.35, 0.6, 0.82, 0.95, 1.0, 1.0][frame]
    fire = [1.0, 1.0, 0.9, 0.6, 0.3, 0.0][frame]
    smoke = [0.0, 0.1, 0.35, 0.7, 0.85, 0.75][frame]
    if smoke > 0:
        for _ in range(7):
            a = rng.uniform(0, 2 * math.pi)
            d = rng.uniform(24, 46) * grow
            out += path(blob(c + d * math.cos(a), c + d * math.sin(a) - 3 * frame, rng.uniform(20, 28) * grow, 9, rng),
                        CLOUD, extra=f' opacity="{fmt(smoke)}"')
    if fire > 0:
        jitter = [1.0, 0.8, 0.95, 0.7, 1.05, 0.85, 0.9, 0.75]
        out += poly(star(c, c, 74 * grow, 40 * grow, 10, rot=frame * 7, jitter=jitter), RED, extra=f' opacity="{fmt(fire)}"')
        out += poly(star(c, c, 58 * grow, 32 * grow, 9, rot=10 + frame * 5, jitter=jitter), ORANGE,
                    extra=f' opacity="{fmt(fire)}"')
        out += circle(c, c, 30 * grow, GOLD, extra=f' opacity="{fmt(fire)}"')
        out += circle(c, c, 16 * grow * (1.2 - 0.2 * frame), WHITE, extra=f' opacity="{fmt(min(1, fire * 1.2))}"')
    if frame >= 4:
        for _ in range(5):
            a = rng.uniform(0, 2 * math.pi)
            d = rng.uniform(30, 60)
            out += circle(c + d * math.cos(a), c + d * math.sin(a), rng.uniform(5, 9), SLATE,
                          extra=f' opacity="{fmt(0.5 if frame == 4 else 0.3)}"')
    return out


for f in range(6):
    write(S + f"explosion{f}", 160, 160, scaled(0.85, explosion(f), 80, 80))
