#!/usr/bin/env python3
"""The pictures of location 0 ("SUBURB"): the four map tiles map_0 (top) to map_3 (bottom), 1240 x 1920 each,
with a light grey road winding past the 50 level buttons, and the particle pictures and effects of the map.
Flat and soft as ART.md asks: warm greens and sand, outlines of each object's own hue, one highlight.
Writes tiles/*.svg and particles/*.svg + *.pex beside this script; run it again after a change."""

import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
# The tiles are wider than the 1080-unit screen: the map stands centred, 80 units cut on each side, so
# every level button (level 1's reaches to 1128) lies fully on the screen.
W, TILE, TILES = 1240, 1920, 4

# The level buttons' centres, level 1 first (the built-in locations table lists the same).
BUTTONS = [
    (1048, 7406), (840, 7350), (368, 7209), (246, 7068), (211, 6928), (273, 6787), (414, 6646), (592, 6505),
    (755, 6364), (854, 6223), (861, 6082), (773, 5942), (616, 5801), (437, 5660), (288, 5519), (214, 5378),
    (236, 5238), (347, 5097), (515, 4956), (691, 4815), (822, 4674), (870, 4533), (821, 4392), (688, 4252),
    (512, 4111), (345, 3970), (234, 3829), (214, 3688), (290, 3548), (440, 3407), (619, 3266), (775, 3125),
    (861, 2984), (853, 2843), (752, 2702), (589, 2562), (411, 2421), (271, 2280), (211, 2139), (247, 1998),
    (370, 1858), (543, 1717), (715, 1576), (835, 1435), (869, 1294), (805, 1153), (663, 1012), (485, 872),
    (323, 731), (878, 590)]
# Where the map's particle effects stand (the table's `particles`), so the scenery gives them a source.
FOUNTAINS = [(200, 2620), (900, 2190)]
POND = (550, 6730)
CHIMNEY = (975, 2800)
SLEEPER = (760, 4160)

GRASS, GRASS_LIGHT, GRASS_DARK = 0x8CCB5E, 0xA4D872, 0x6FAE45
SAND, SAND_DARK = 0xEAD7A4, 0xC9B27A
ROAD, ROAD_EDGE = 0xD9DCE0, 0x9EA4AB


def hexc(c):
    return "#%06X" % c


def mix(c, o, k):
    a = [(c >> s) & 255 for s in (16, 8, 0)]
    b = [(o >> s) & 255 for s in (16, 8, 0)]
    v = [round(x + (y - x) * k) for x, y in zip(a, b)]
    return (v[0] << 16) | (v[1] << 8) | v[2]


def dark(c, k=0.4):
    return mix(c, 0, k)


def light(c, k=0.5):
    return mix(c, 0xFFFFFF, k)


def road_points():
    """The road: in from the right edge below level 1, through every button, out at the top."""
    pts = [(W + 40, 7580), (1140, 7480)] + BUTTONS + [(1010, 470), (W + 40, 380)]
    # Catmull-Rom through the points, as cubic Bezier segments.
    segs = []
    for i in range(len(pts) - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, len(pts) - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        segs.append((p1, c1, c2, p2))
    return segs


def bezier(seg, t):
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = seg
    u = 1 - t
    return (u ** 3 * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t ** 3 * x3,
            u ** 3 * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t ** 3 * y3)


SEGS = road_points()
ROAD_SAMPLES = [bezier(s, t / 12) for s in SEGS for t in range(13)]


def road_d(segs):
    d = "M%.0f %.0f" % segs[0][0]
    for _, c1, c2, p in segs:
        d += " C%.0f %.0f %.0f %.0f %.0f %.0f" % (c1 + c2 + p)
    return d


def clear_of_road(x, y, margin):
    return all((x - rx) ** 2 + (y - ry) ** 2 > margin * margin for rx, ry in ROAD_SAMPLES)


def tree(x, y, r, hue):
    out = dark(hue)
    return ('<g><ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="#000" opacity="0.16"/>'
            '<rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" rx="%.0f" fill="#9A6A3A" stroke="#5C3F22" stroke-width="4"/>'
            '<circle cx="%.0f" cy="%.0f" r="%.0f" fill="%s" stroke="%s" stroke-width="5"/>'
            '<circle cx="%.0f" cy="%.0f" r="%.0f" fill="#FFF" opacity="0.28"/></g>'
            % (x, y + r * 0.95, r * 0.9, r * 0.3, x - r * 0.14, y + r * 0.2, r * 0.28, r * 0.75, r * 0.1,
               x, y - r * 0.15, r, hexc(hue), hexc(out), x - r * 0.35, y - r * 0.5, r * 0.35))


def bush(x, y, r):
    return ('<g><ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="#5E9E3A" stroke="#3F6E25" stroke-width="4"/>'
            '<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="#FFF" opacity="0.22"/></g>'
            % (x, y, r * 1.4, r, x - r * 0.4, y - r * 0.35, r * 0.5, r * 0.3))


def flowers(x, y, rng):
    out = []
    for _ in range(5):
        fx, fy = x + rng.uniform(-30, 30), y + rng.uniform(-18, 18)
        c = rng.choice([0xFFFFFF, 0xFFD54A, 0xFF8FB1, 0xC59BFF])
        out.append('<circle cx="%.0f" cy="%.0f" r="6" fill="%s" stroke="%s" stroke-width="2"/>' % (fx, fy, hexc(c), hexc(dark(c, 0.3))))
    return "".join(out)


def house(x, y, w, body, roof):
    h = w * 0.75
    return ('<g><rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" rx="10" fill="#000" opacity="0.16"/>'
            '<rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" rx="12" fill="%s" stroke="%s" stroke-width="5"/>'
            '<path d="M%.0f %.0f L%.0f %.0f L%.0f %.0f Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
            '<rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" rx="6" fill="#8FD3FF" stroke="%s" stroke-width="4"/>'
            '<rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" rx="6" fill="#9A6A3A" stroke="#5C3F22" stroke-width="4"/></g>'
            % (x - w / 2 + 8, y - h / 2 + 14, w, h,
               x - w / 2, y - h / 2, w, h, hexc(body), hexc(dark(body)),
               x - w / 2 - 16, y - h / 2 + 4, x, y - h / 2 - w * 0.45, x + w / 2 + 16, y - h / 2 + 4, hexc(roof), hexc(dark(roof)),
               x - w * 0.36, y - h * 0.2, w * 0.26, w * 0.22, hexc(dark(body)),
               x + w * 0.1, y, w * 0.22, h * 0.5 - 5))


def pond(x, y):
    return ('<g><ellipse cx="%d" cy="%d" rx="190" ry="95" fill="%s" stroke="%s" stroke-width="8"/>'
            '<ellipse cx="%d" cy="%d" rx="170" ry="78" fill="#4FB6F0" stroke="#2E7FB5" stroke-width="5"/>'
            '<path d="M%d %d q30 -14 60 0 M%d %d q30 -14 60 0" stroke="#FFF" stroke-width="6" fill="none" opacity="0.7" stroke-linecap="round"/></g>'
            % (x, y + 10, hexc(SAND), hexc(SAND_DARK), x, y + 10, x - 90, y - 10, x + 20, y + 30))


def fountain(x, y):
    return ('<g><ellipse cx="%d" cy="%d" rx="120" ry="56" fill="#C9CDD2" stroke="#7F868E" stroke-width="6"/>'
            '<ellipse cx="%d" cy="%d" rx="98" ry="40" fill="#4FB6F0" stroke="#2E7FB5" stroke-width="4"/>'
            '<rect x="%d" y="%d" width="28" height="60" rx="10" fill="#D9DCE0" stroke="#7F868E" stroke-width="5"/>'
            '<ellipse cx="%d" cy="%d" rx="40" ry="14" fill="#D9DCE0" stroke="#7F868E" stroke-width="5"/></g>'
            % (x, y + 40, x, y + 36, x - 14, y - 20, x, y - 20))


def chimney_house(x, y):
    return (house(x - 40, y + 130, 190, 0xF2B36B, 0xD9534F) +
            '<rect x="%d" y="%d" width="34" height="70" rx="6" fill="#B05A3C" stroke="#6B3523" stroke-width="5"/>' % (x - 17, y - 10))


def dog_house(x, y):
    return ('<g><path d="M%d %d L%d %d L%d %d L%d %d L%d %d Z" fill="#E0A85E" stroke="#8A5E2A" stroke-width="5" stroke-linejoin="round"/>'
            '<path d="M%d %d a34 34 0 0 1 68 0 L%d %d L%d %d Z" fill="#5C3F22"/></g>'
            % (x - 80, y + 80, x - 80, y, x, y - 70, x + 80, y, x + 80, y + 80, x - 34, y + 80, x + 34, y + 80, x - 34, y + 80))


def scene(rng):
    """Everything on the map, as (bottom y, svg) so a tile keeps only what it shows."""
    items = []
    # Sand patches and lighter meadows under everything else.
    for _ in range(26):
        x, y = rng.uniform(0, W), rng.uniform(0, TILE * TILES)
        rx, ry = rng.uniform(90, 200), rng.uniform(50, 110)
        c = rng.choice([GRASS_LIGHT, GRASS_LIGHT, SAND])
        items.append((y - ry, y + ry, 0, '<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="%s" opacity="0.8"/>' % (x, y, rx, ry, hexc(c))))
    # The road: a dark edge, the grey surface, a dashed white middle line.
    d = road_d(SEGS)
    items.append((0, TILE * TILES, 1,
                  '<path d="%s" fill="none" stroke="%s" stroke-width="132" stroke-linecap="round" stroke-linejoin="round"/>'
                  '<path d="%s" fill="none" stroke="%s" stroke-width="116" stroke-linecap="round" stroke-linejoin="round"/>'
                  '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-dasharray="34 30" opacity="0.8"/>'
                  % (d, hexc(ROAD_EDGE), d, hexc(ROAD), d)))
    # Set pieces where the particle effects are.
    items.append((POND[1] - 110, POND[1] + 110, 2, pond(*POND)))
    for fx, fy in FOUNTAINS:
        items.append((fy - 90, fy + 100, 2, fountain(fx, fy)))
    items.append((CHIMNEY[1] - 20, CHIMNEY[1] + 240, 2, chimney_house(*CHIMNEY)))
    items.append((SLEEPER[1] - 80, SLEEPER[1] + 90, 2, dog_house(SLEEPER[0], SLEEPER[1] + 60)))
    taken = [POND, CHIMNEY, SLEEPER] + FOUNTAINS
    # Houses along the road, then trees, bushes and flowers in the free ground.
    palette = [(0xFFE3A3, 0xE8453C), (0xBFE3FF, 0x2D8BE0), (0xFFD1DC, 0xB86B25), (0xE4F5C8, 0x5BC236)]
    placed = 0
    for _ in range(400):
        if placed >= 14:
            break
        x, y = rng.uniform(120, W - 120), rng.uniform(250, TILE * TILES - 250)
        if clear_of_road(x, y, 210) and all((x - a) ** 2 + (y - b) ** 2 > 300 ** 2 for a, b in taken):
            body, roof = rng.choice(palette)
            items.append((y - 200, y + 120, 3, house(x, y, rng.uniform(150, 190), body, roof)))
            taken.append((x, y))
            placed += 1
    for _ in range(900):
        x, y = rng.uniform(-20, W + 20), rng.uniform(0, TILE * TILES)
        if not clear_of_road(x, y, 140) or any((x - a) ** 2 + (y - b) ** 2 < 190 ** 2 for a, b in taken):
            continue
        kind = rng.random()
        if kind < 0.45:
            r = rng.uniform(42, 64)
            items.append((y - r * 1.3, y + r * 1.3, 4, tree(x, y, r, rng.choice([0x4FA83A, 0x5DB544, 0x3E9A4B]))))
            taken.append((x, y))
        elif kind < 0.7:
            items.append((y - 40, y + 40, 3, bush(x, y, rng.uniform(22, 32))))
            taken.append((x, y))
        elif kind < 0.8:
            items.append((y - 25, y + 25, 2, flowers(x, y, rng)))
    return items


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def tiles():
    items = scene(random.Random(7))
    for k in range(TILES):
        top, bottom = k * TILE, (k + 1) * TILE
        # Within a layer, lower things are drawn later so they stand in front.
        shown = sorted((it for it in items if it[1] >= top - 10 and it[0] <= bottom + 10), key=lambda it: (it[2], it[1]))
        body = "".join(it[3] for it in shown)
        write(os.path.join(HERE, "tiles", "map_%d.svg" % k),
              '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">\n'
              '<rect width="%d" height="%d" fill="%s"/>\n<g transform="translate(0,%d)">%s</g>\n</svg>\n'
              % (W, TILE, W, TILE, W, TILE, hexc(GRASS), -top, body))


def particle_svg(name, size, body):
    write(os.path.join(HERE, "particles", name + ".svg"),
          '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">%s</svg>\n' % (size, size, size, size, body))


PEX_KEYS = ["sourcePositionVariance", "speed", "speedVariance", "particleLifeSpan", "particleLifespanVariance", "angle",
            "angleVariance", "gravity", "startColor", "finishColor", "maxParticles", "startParticleSize",
            "startParticleSizeVariance", "finishParticleSize", "rotatePerSecond", "blend"]


def pex(name, texture, v):
    def point(key, p):
        return '  <%s x="%g" y="%g"/>\n' % (key, p[0], p[1])

    def value(key, x):
        return '  <%s value="%g"/>\n' % (key, x)

    def colour(key, c):
        return '  <%s red="%g" green="%g" blue="%g" alpha="%g"/>\n' % ((key,) + c)

    out = '<?xml version="1.0"?>\n<particleEmitterConfig>\n  <texture name="%s"/>\n' % texture
    out += point("sourcePosition", (0, 0)) + point("sourcePositionVariance", v["spread"])
    out += value("speed", v["speed"]) + value("speedVariance", v["speed"] * 0.25)
    out += value("particleLifeSpan", v["life"]) + value("particleLifespanVariance", v["life"] * 0.25)
    out += value("angle", v["angle"]) + value("angleVariance", v["angleVariance"])
    out += point("gravity", v["gravity"])
    for key in ["radialAcceleration", "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance"]:
        out += value(key, 0)
    out += colour("startColor", v["start"]) + colour("startColorVariance", (0, 0, 0, 0))
    out += colour("finishColor", v["finish"]) + colour("finishColorVariance", (0, 0, 0, 0))
    out += value("maxParticles", v["max"]) + value("startParticleSize", v["size"][0])
    out += value("startParticleSizeVariance", v["size"][0] * 0.2) + value("finishParticleSize", v["size"][1])
    out += value("FinishParticleSizeVariance", v["size"][1] * 0.2) + value("duration", -1) + value("emitterType", 0)
    out += value("maxRadius", 0) + value("maxRadiusVariance", 0) + value("minRadius", 0)
    out += value("rotatePerSecond", v.get("spin", 0)) + value("rotatePerSecondVariance", v.get("spin", 0) * 0.5)
    out += value("blendFuncSource", 770) + value("blendFuncDestination", 771)
    for key in ["rotationStart", "rotationStartVariance", "rotationEnd", "rotationEndVariance"]:
        out += value(key, 0)
    write(os.path.join(HERE, "particles", name + ".pex"), out + "</particleEmitterConfig>\n")


def particles():
    particle_svg("bubbles", 48, '<circle cx="24" cy="24" r="19" fill="#BFE9FF" fill-opacity="0.55" stroke="#FFFFFF" stroke-width="4"/>'
                 '<circle cx="17" cy="16" r="6" fill="#FFF" opacity="0.85"/>')
    drop = ('<path d="M24 4 C34 18 40 26 40 32 A16 16 0 0 1 8 32 C8 26 14 18 24 4 Z" fill="#6FCBFF" stroke="#2E7FB5" stroke-width="3"/>'
            '<ellipse cx="18" cy="30" rx="4" ry="6" fill="#FFF" opacity="0.7"/>')
    particle_svg("fontainleft", 48, drop)
    particle_svg("fontainright", 48, drop)
    particle_svg("smoke", 64, '<circle cx="32" cy="34" r="24" fill="#F2F4F6" stroke="#B9C0C7" stroke-width="3"/>'
                 '<circle cx="24" cy="26" r="9" fill="#FFF"/>')
    particle_svg("zzzz", 56, '<path d="M12 12 H44 L14 44 H46" fill="none" stroke="#37549B" stroke-width="14" stroke-linejoin="round" stroke-linecap="round"/>'
                 '<path d="M12 12 H44 L14 44 H46" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"/>')
    pex("bubbles", "bubbles", dict(spread=(150, 50), speed=30, life=2.2, angle=270, angleVariance=30, gravity=(0, -8),
                                   start=(1, 1, 1, 0.9), finish=(1, 1, 1, 0), max=14, size=(22, 40)))
    water = dict(spread=(4, 0), speed=190, life=0.9, angleVariance=8, gravity=(0, 380),
                 start=(0.75, 0.9, 1, 1), finish=(0.9, 0.97, 1, 0.2), max=40, size=(26, 12))
    pex("fontainleft", "fontainleft", dict(water, angle=250))
    pex("fontainright", "fontainright", dict(water, angle=290))
    pex("smoke", "smoke", dict(spread=(6, 0), speed=40, life=3.0, angle=285, angleVariance=10, gravity=(12, -6),
                               start=(1, 1, 1, 0.85), finish=(0.9, 0.92, 0.95, 0), max=16, size=(26, 80), spin=20))
    pex("zzzz", "zzzz", dict(spread=(4, 0), speed=26, life=2.6, angle=300, angleVariance=12, gravity=(0, 0),
                             start=(1, 1, 1, 1), finish=(1, 1, 1, 0), max=4, size=(24, 48)))


if __name__ == "__main__":
    tiles()
    particles()
