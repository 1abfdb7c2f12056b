#!/usr/bin/env python3
"""The pictures and data of location 1 ("HARBOUR"), levels 51-100: a harbour town by the sea. The sea runs down the
map's left side with piers, moored boats and a lighthouse at the top; the town's cobbled ground carries a light road
past the fifty level buttons, painted houses, crates, barrels and palms. Writes the map tiles, particle effects,
decoration clips, header themes (harbour, pier, lighthouse), story pages with their captions, the list icon and
entry.json (the location's entry of the locations table) beside this script; run it again after a change."""

import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import location_art as art  # noqa: E402
from location_art import HEAD, STORY, dark, hexc, light  # noqa: E402

ART = os.path.join(HERE, "art")
W, TILE, TILES = art.W, art.TILE, art.TILES
GROUND, GROUND_LIGHT = 0xEAD7A4, 0xF3E6C0
SEA, SEA_DEEP = 0x4FB6F0, 0x2D8BE0
ROAD, ROAD_EDGE = 0xD9DCE0, 0x9EA4AB

BUTTONS = art.winding_buttons(phase=1.2, turns=0.42, amplitude=300)
# The sea's shore: x of the waterline at height y, so the road (which stays right of x 200) keeps on land.
SHORE = lambda y: 120 + 30 * __import__("math").sin(y / 300.0)  # noqa: E731
LIGHTHOUSE = (150, 900)
CHIMNEYS = [(930, 2350), (880, 5600)]
FOUNTAIN = (880, 4000)
# Portals: to the previous location at the bottom left, to the next one at the top right (top-left corners).
PORTALS = [(200, 7040), (700, 160)]


def sea():
    items = []
    for k in range(TILES):
        top = k * TILE
        pts = ["%.0f %.0f" % (art.MAP.W * 0 + SHORE(y) + 40, y) for y in range(top - 20, top + TILE + 40, 40)]
        d = "M-20 %d L%s L-20 %d Z" % (top - 20, " L".join(pts), top + TILE + 20)
        items.append((top - 20, top + TILE + 20, 0,
                      '<path d="%s" fill="%s" stroke="%s" stroke-width="8"/>' % (d, hexc(SEA), hexc(dark(SEA, 0.25)))))
    rng = random.Random(3)
    for _ in range(70):
        y = rng.uniform(0, TILE * TILES)
        x = rng.uniform(10, SHORE(y) - 30)
        items.append((y - 10, y + 10, 0, '<path d="M%.0f %.0f q16 -10 32 0 q16 10 32 0" fill="none" stroke="#FFF" '
                                         'stroke-width="6" stroke-linecap="round" opacity="0.75"/>' % (x - 30, y)))
    return items


def pier(y, length):
    x0 = SHORE(y) + 30
    b = ''.join('<rect x="%.0f" y="%.0f" width="14" height="44" rx="5" fill="#7A5230" stroke="#4A311B" stroke-width="3"/>'
                % (x0 - length + i * 44, y + 16) for i in range(length // 44 + 1))
    b += ('<rect x="%.0f" y="%.0f" width="%d" height="36" rx="10" fill="#C68B4E" stroke="#7A5230" stroke-width="5"/>'
          % (x0 - length, y, length + 20))
    b += ''.join('<path d="M%.0f %.0f V%.0f" stroke="#7A5230" stroke-width="3"/>' % (x0 - length + i * 30, y + 4, y + 32)
                 for i in range(1, length // 30 + 1))
    return (y - 10, y + 70, 2, b)


def boat(x, y, hull, sail=None):
    b = ('<ellipse cx="%.0f" cy="%.0f" rx="70" ry="14" fill="#000" opacity="0.15"/>'
         '<path d="M%.0f %.0f L%.0f %.0f Q%.0f %.0f %.0f %.0f L%.0f %.0f Z" fill="%s" stroke="%s" stroke-width="5" '
         'stroke-linejoin="round"/>'
         % (x, y + 34, x - 70, y, x + 70, y, x + 50, y + 36, x, y + 36, x - 50, y + 36, hexc(hull), hexc(dark(hull))))
    b += '<rect x="%.0f" y="%.0f" width="100" height="8" rx="4" fill="#FFF" opacity="0.6"/>' % (x - 50, y + 6)
    if sail:
        b += ('<rect x="%.0f" y="%.0f" width="8" height="110" rx="3" fill="#7A5230"/>'
              '<path d="M%.0f %.0f L%.0f %.0f L%.0f %.0f Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
              % (x - 4, y - 110, x + 8, y - 104, x + 8, y - 10, x + 62, y - 16, hexc(sail), hexc(dark(sail, 0.3))))
    return (y - 120, y + 50, 2, b)


def lighthouse(x, y):
    b = '<ellipse cx="%d" cy="%d" rx="110" ry="40" fill="#B9C2CC" stroke="#7F868E" stroke-width="6"/>' % (x, y + 150)
    for i in range(4):
        c = 0xE8453C if i % 2 == 0 else 0xFFFFFF
        b += ('<path d="M%.0f %.0f L%.0f %.0f L%.0f %.0f L%.0f %.0f Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
              % (x - 50 + i * 5, y + 150 - i * 60, x + 50 - i * 5, y + 150 - i * 60, x + 45 - i * 5, y + 90 - i * 60,
                 x - 45 + i * 5, y + 90 - i * 60, hexc(c), hexc(dark(c, 0.4 if c != 0xFFFFFF else 0.3))))
    b += ('<rect x="%d" y="%d" width="60" height="50" rx="10" fill="#FFE36A" stroke="#C98A00" stroke-width="5"/>'
          '<path d="M%d %d L%d %d L%d %d Z" fill="#E8453C" stroke="#8B2A24" stroke-width="5" stroke-linejoin="round"/>'
          % (x - 30, y - 140, x - 42, y - 138, x, y - 185, x + 42, y - 138))
    return (y - 200, y + 200, 3, b)


def house(x, y, w, body, roof):
    return (y - w * 0.9, y + w * 0.5, 3, art.MAP.house(x, y, w, body, roof))


def crates(x, y):
    b = ''.join('<rect x="%.0f" y="%.0f" width="54" height="54" rx="8" fill="#C68B4E" stroke="#7A5230" stroke-width="5"/>'
                '<path d="M%.0f %.0f L%.0f %.0f M%.0f %.0f L%.0f %.0f" stroke="#7A5230" stroke-width="4"/>'
                % (x + dx, y + dy, x + dx + 8, y + dy + 8, x + dx + 46, y + dy + 46, x + dx + 46, y + dy + 8, x + dx + 8, y + dy + 46)
                for dx, dy in ((0, 0), (58, 0), (29, -56)))
    return (y - 60, y + 60, 3, b)


def barrel(x, y):
    return (y - 40, y + 40, 3,
            '<rect x="%.0f" y="%.0f" width="52" height="70" rx="18" fill="#A86B3C" stroke="#5C3F22" stroke-width="5"/>'
            '<path d="M%.0f %.0f H%.0f M%.0f %.0f H%.0f" stroke="#5C3F22" stroke-width="5"/>'
            '<ellipse cx="%.0f" cy="%.0f" rx="8" ry="16" fill="#FFF" opacity="0.3"/>'
            % (x - 26, y - 35, x - 26, y - 14, x + 26, x - 26, y + 14, x + 26, x - 12, y - 6))


def palm(x, y):
    leaves = ''.join('<path d="M%.0f %.0f q%.0f %.0f %.0f %.0f q%.0f %.0f %.0f %.0f Z" fill="#3E9A4B" stroke="#24613A" '
                     'stroke-width="4" stroke-linejoin="round"/>'
                     % (x, y - 110, dx * 0.5, -40, dx, 10, -dx * 0.45, -18, -dx, -10) for dx in (-90, -60, 60, 90))
    return (y - 160, y + 20, 4,
            '<ellipse cx="%.0f" cy="%.0f" rx="40" ry="12" fill="#000" opacity="0.15"/>'
            '<path d="M%.0f %.0f Q%.0f %.0f %.0f %.0f" fill="none" stroke="#9A6A3A" stroke-width="18" stroke-linecap="round"/>'
            % (x, y + 6, x, y, x + 16, y - 60, x, y - 110) + leaves)


def fountain(x, y):
    return (y - 90, y + 100, 2, art.MAP.fountain(x, y))


def chimney_house(x, y):
    return (y - 20, y + 240, 3, art.MAP.chimney_house(x, y))


def scene(rng, road):
    items = sea() + [road.item(ROAD_EDGE, ROAD)]
    for _ in range(28):
        x, y = rng.uniform(250, W), rng.uniform(0, TILE * TILES)
        rx, ry = rng.uniform(90, 200), rng.uniform(50, 110)
        items.append((y - ry, y + ry, 0, '<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="%s" opacity="0.8"/>'
                      % (x, y, rx, ry, hexc(GROUND_LIGHT))))
    taken = [LIGHTHOUSE, FOUNTAIN] + CHIMNEYS
    # Nothing stands under the portals' arches.
    taken += [(x + dx, y + dy) for x, y in PORTALS for dx in (60, 270) for dy in (60, 170)]
    items.append(lighthouse(*LIGHTHOUSE))
    items.append(fountain(*FOUNTAIN))
    items += [chimney_house(*c) for c in CHIMNEYS]
    for y, length in ((1900, 160), (3300, 200), (4700, 150), (6300, 190)):
        items.append(pier(y, length))
    for x, y, hull, sail in ((70, 1700, 0xE8453C, 0xFFFFFF), (60, 3100, 0x2D8BE0, None), (80, 4500, 0xFFC20E, 0xFFFFFF),
                             (60, 6100, 0x5BC236, None), (70, 7200, 0xD65AFC, 0xFFF6E0)):
        items.append(boat(x, y, hull, sail))
    palette = [(0xFFE3A3, 0xE8453C), (0xBFE3FF, 0x2D8BE0), (0xFFD1DC, 0xB86B25), (0xE4F5C8, 0x5BC236), (0xFFF6E0, 0xD65AFC)]
    placed = 0
    for _ in range(500):
        if placed >= 16:
            break
        x, y = rng.uniform(330, W - 110), rng.uniform(250, TILE * TILES - 250)
        if road.clear(x, y, 200) and all((x - a) ** 2 + (y - b) ** 2 > 290 ** 2 for a, b in taken):
            body, roof = rng.choice(palette)
            items.append(house(x, y, rng.uniform(150, 185), body, roof))
            taken.append((x, y))
            placed += 1
    for _ in range(900):
        x, y = rng.uniform(SHORE(0) + 150, W + 20), rng.uniform(0, TILE * TILES)
        if x < SHORE(y) + 110 or not road.clear(x, y, 130) or any((x - a) ** 2 + (y - b) ** 2 < 180 ** 2 for a, b in taken):
            continue
        kind = rng.random()
        if kind < 0.3:
            if not road.clear(x, y - 110, 120):
                continue
            items.append(palm(x, y))
        elif kind < 0.45:
            items.append(crates(x - 55, y))
        elif kind < 0.6:
            items.append(barrel(x, y))
        elif kind < 0.7:
            items.append((y - 40, y + 40, 3, art.MAP.bush(x, y, rng.uniform(22, 30))))
        else:
            continue
        taken.append((x, y))
    return items


DROP = ('<path d="M24 4 C34 18 40 26 40 32 A16 16 0 0 1 8 32 C8 26 14 18 24 4 Z" fill="#6FCBFF" stroke="#2E7FB5" stroke-width="3"/>'
        '<ellipse cx="18" cy="30" rx="4" ry="6" fill="#FFF" opacity="0.7"/>')
SMOKE = '<circle cx="32" cy="34" r="24" fill="#F2F4F6" stroke="#B9C0C7" stroke-width="3"/><circle cx="24" cy="26" r="9" fill="#FFF"/>'
GLEAM = ('<path d="M32 2 L38 26 L62 32 L38 38 L32 62 L26 38 L2 32 L26 26 Z" fill="#FFF6B0" stroke="#F9AC00" stroke-width="3" '
         'stroke-linejoin="round"/>')
SPARKLE = '<path d="M20 2 L24 16 L38 20 L24 24 L20 38 L16 24 L2 20 L16 16 Z" fill="#FFFFFF" stroke="#8FD3FF" stroke-width="2"/>'

EFFECTS = {
    "smoke": (64, SMOKE, dict(spread=(6, 0), speed=40, life=3.0, angle=285, angleVariance=10, gravity=(12, -6),
                              start=(1, 1, 1, 0.85), finish=(0.9, 0.92, 0.95, 0), max=16, size=(26, 80), spin=20)),
    "beam": (64, GLEAM, dict(spread=(10, 6), speed=14, life=1.6, angle=270, angleVariance=180, gravity=(0, 0),
                             start=(1, 1, 0.8, 1), finish=(1, 1, 1, 0), max=6, size=(30, 70), spin=60)),
    "sparkle": (40, SPARKLE, dict(spread=(60, 500), speed=6, life=1.4, angle=270, angleVariance=40, gravity=(0, 0),
                                  start=(1, 1, 1, 0.9), finish=(1, 1, 1, 0), max=10, size=(16, 34), spin=90)),
    "splash": (48, DROP, dict(spread=(4, 0), speed=190, life=0.9, angle=270, angleVariance=14, gravity=(0, 380),
                              start=(0.75, 0.9, 1, 1), finish=(0.9, 0.97, 1, 0.2), max=40, size=(26, 12))),
}
PARTICLES = [("beam", (LIGHTHOUSE[0], LIGHTHOUSE[1] - 115)), ("smoke", (CHIMNEYS[0][0], CHIMNEYS[0][1])),
             ("smoke", (CHIMNEYS[1][0], CHIMNEYS[1][1])), ("splash", (FOUNTAIN[0], FOUNTAIN[1] - 20)),
             ("sparkle", (70, 2600)), ("sparkle", (70, 5400))]


def decoration_parts():
    rr, gloss = art.DECOR.rr, art.DECOR.gloss
    parts = {}
    parts["gull"] = (90, 40, '<path d="M4 26 Q24 2 45 24 Q66 2 86 26 Q66 16 45 34 Q24 16 4 26 Z" fill="#FFFFFF" stroke="#7F868E" '
                             'stroke-width="4" stroke-linejoin="round"/>')
    parts["hull_red"] = (150, 60, '<path d="M4 8 L146 8 Q140 52 110 54 L40 54 Q10 52 4 8 Z" fill="#E8453C" stroke="#8B2A24" '
                                  'stroke-width="5" stroke-linejoin="round"/>' + gloss(50, 20, 30, 5))
    parts["sail"] = (70, 110, '<path d="M6 4 L6 104 L64 98 Z" fill="#FFF6E0" stroke="#B86B25" stroke-width="5" stroke-linejoin="round"/>')
    parts["crab"] = (80, 50, '<ellipse cx="40" cy="30" rx="26" ry="16" fill="#FC7A2B" stroke="#9A4412" stroke-width="5"/>'
                             '<circle cx="10" cy="14" r="9" fill="#FC7A2B" stroke="#9A4412" stroke-width="4"/>'
                             '<circle cx="70" cy="14" r="9" fill="#FC7A2B" stroke="#9A4412" stroke-width="4"/>'
                             '<circle cx="32" cy="22" r="4" fill="#333"/><circle cx="48" cy="22" r="4" fill="#333"/>')
    parts["buoy"] = (50, 70, rr(8, 20, 34, 44, 14, 0xE8453C) + '<rect x="8" y="34" width="34" height="10" fill="#FFF"/>'
                             '<rect x="21" y="4" width="8" height="20" rx="3" fill="#7F868E"/>')
    parts.update(art.person_parts({"fisher": 0xFFC20E, "sailor": 0x2D8BE0}))
    parts["rod"] = (120, 110, '<path d="M6 104 L110 8" stroke="#7A5230" stroke-width="6" stroke-linecap="round"/>'
                              '<path d="M110 8 Q116 60 112 100" fill="none" stroke="#FFF" stroke-width="2"/>')
    parts["cap"] = (52, 26, rr(6, 6, 40, 16, 8, 0xFFFFFF, 4) + '<rect x="6" y="12" width="40" height="5" fill="#2D8BE0"/>')
    return parts


def decoration_timelines():
    key, part, loop, person = art.DECOR.key, art.DECOR.part, art.DECOR.loop, art.DECOR.person
    return [
        loop("gull", 400, 120, 96, [part("gull", "gull", [45, 20], [
            key(0, x=40, y=60, ease="easeInOut"), key(24, x=200, y=30, scaleY=0.7, ease="easeInOut"),
            key(48, x=360, y=60, ease="step"), key(50, x=360, y=60, scaleX=-1, ease="easeInOut"),
            key(72, x=200, y=90, scaleX=-1, scaleY=0.7, ease="easeInOut"), key(94, x=40, y=60, scaleX=-1, ease="step"),
            key(95, x=40, y=60)])]),
        loop("sailboat", 170, 170, 48, [
            part("sail", "sail", [6, 104], [key(0, x=80, y=110, rotation=-4, ease="easeInOut"), key(24, x=80, y=112, rotation=4, ease="easeInOut"),
                                            key(47, x=80, y=110, rotation=-4)]),
            part("hull", "hull_red", [75, 20], [key(0, x=85, y=124, rotation=-3, ease="easeInOut"), key(24, x=85, y=128, rotation=3, ease="easeInOut"),
                                                key(47, x=85, y=124, rotation=-3)])]),
        loop("crab", 240, 60, 72, [part("crab", "crab", [40, 46], [
            key(0, x=40, y=54, ease="easeInOut"), key(34, x=200, y=54, ease="easeInOut"), key(70, x=40, y=54, ease="step"), key(71, x=40, y=54)])]),
        loop("buoy", 60, 80, 36, [part("buoy", "buoy", [25, 64], [
            key(0, x=30, y=74, rotation=-8, ease="easeInOut"), key(18, x=30, y=78, rotation=8, ease="easeInOut"), key(35, x=30, y=74, rotation=-8)])]),
        person("fisher", [part("rod", "rod", [6, 104], [key(0, x=60, y=100, rotation=-6, ease="easeInOut"), key(12, x=60, y=100, rotation=4, ease="easeInOut"),
                                                        key(23, x=60, y=100, rotation=-6)])]),
        person("sailor", [part("cap", "cap", [26, 22], [key(0, x=40, y=34, ease="easeInOut"), key(12, x=40, y=30, ease="easeInOut"), key(23, x=40, y=34)])], sway=6),
    ]


GAFS = [("gull", (300, 1200)), ("gull", (80, 5000)), ("sailboat", (40, 2500)), ("sailboat", (30, 5800)), ("crab", (230, 3650)),
        ("crab", (240, 6900)), ("buoy", (60, 3900)), ("buoy", (70, 6600)), ("fisher", (60, 1760)), ("fisher", (220, 4620)),
        ("sailor", (250, 3220))]


def header_themes():
    W, H = HEAD.W, HEAD.H
    sea_band = (f'<rect y="250" width="{W}" height="200" fill="#27AAFB" stroke="{hexc(dark(0x27AAFB))}" stroke-width="5"/>'
                f'<rect y="330" width="{W}" height="120" fill="#1685D6"/>')
    waves = "".join(f'<path d="M{x} {y} q20 -14 40 0 q20 14 40 0" fill="none" stroke="#FFFFFF" stroke-width="6" '
                    f'stroke-linecap="round" opacity="0.8"/>' for y in (290, 370, 420) for x in range(40, W, 220))
    quay = (f'<rect y="440" width="{W}" height="{H - 440}" fill="#C68B4E" stroke="#7A5230" stroke-width="5"/>'
            + "".join(f'<path d="M{x} 444 V{H}" stroke="#7A5230" stroke-width="4"/>' for x in range(0, W, 90)))
    houses = "".join(art.MAP.house(x, 240, 150, body, roof) for x, body, roof in
                     ((140, 0xFFE3A3, 0xE8453C), (400, 0xBFE3FF, 0x2D8BE0), (660, 0xFFD1DC, 0xB86B25), (1000, 0xE4F5C8, 0x5BC236)))
    town = (f'<rect y="230" width="{W}" height="90" fill="#27AAFB" stroke="{hexc(dark(0x27AAFB))}" stroke-width="5"/>'
            + f'<rect y="300" width="{W}" height="{H - 300}" fill="#EAD7A4" stroke="#C9B27A" stroke-width="5"/>' + houses
            + f'<rect y="470" width="{W}" height="{H - 470}" fill="#D9DCE0" stroke="#9EA4AB" stroke-width="5"/>')
    tower = lighthouse(1180, 240)[3]
    boats = boat(300, 400, 0xE8453C, 0xFFFFFF)[3] + boat(720, 410, 0xFFC20E, None)[3]
    return {
        "harbour": dict(background=art.header_sky(town, "#5CC2FF", "#DDF4FF"), critter="#FC7A2B", flag="#E8453C", particle="#FFFFFF"),
        "pier": dict(background=art.header_sky(sea_band + waves + boats + quay, "#7FD3FF", "#E4F8FF"), critter="#FEFB03",
                     flag="#27AAFB", particle="#BFE9FF"),
        "lighthouse": dict(background=art.header_sky(sea_band + waves + tower + quay, "#FFB870", "#FFE9C4", sun=False),
                           critter="#D65AFC", flag="#F9AC00", particle="#FFF2A8"),
    }


def story():
    frame, cloud, sun, pup, piece = STORY.frame, STORY.cloud, STORY.sun, STORY.pup, STORY.piece
    shore = ('<path d="M0 380 C200 360 420 390 640 370 C760 360 840 372 900 366 L900 640 L0 640 Z" fill="#27AAFB"/>'
             '<path d="M0 470 C200 450 420 480 640 460 C760 450 840 462 900 456 L900 640 L0 640 Z" fill="#1685D6"/>')
    quay = '<rect x="0" y="540" width="900" height="100" fill="#C68B4E" stroke="#7A5230" stroke-width="6"/>'

    page_arrive = frame(sun(760, 110, 56) + cloud(90, 90, 0.7) + shore + art.placed(lighthouse(0, 0)[3], 140, 320, 1.0)
                        + art.placed(boat(0, 0, 0xE8453C, 0xFFFFFF)[3], 760, 440, 1.4) + quay + pup(330, 250, 1.15), 0x46B4FF, 0xBDE8FF)
    fog = "".join(cloud(x, y, k, "#E6ECF2", 0.85) for x, y, k in ((0, 110, 1.2), (300, 160, 1.0), (600, 120, 1.1)))
    nets = "".join(piece(STORY.COLOURS[i % 5], 120 + i * 75, 390 + (i % 3) * 40, 64, (-1) ** i * 20) for i in range(9))
    # A fishing net hangs from the boat over the sea, the pieces caught in its meshes.
    outline = "M90 370 Q450 330 820 370 L780 560 Q450 600 130 560 Z"
    ropes = "".join('<path d="M%d 360 L%d 600 M%d 360 L%d 600" stroke="#8A5A2B" stroke-width="4" opacity="0.8"/>'
                    % (x, x + 80, x + 80, x) for x in range(40, 840, 60))
    net = ('<clipPath id="net"><path d="%s"/></clipPath><path d="%s" fill="#E8D3A8" fill-opacity="0.35"/>'
           '<g clip-path="url(#net)">%s</g><path d="%s" fill="none" stroke="#8A5A2B" stroke-width="8" stroke-linejoin="round"/>'
           % (outline, outline, ropes, outline))
    page_fog = frame(shore + art.placed(boat(0, 0, 0x2D8BE0, None)[3], 260, 330, 1.6) + nets + net + fog + quay,
                     0x6B7A90, 0xB4C2D0)
    page_chain = frame(shore + quay + "".join(piece(STORY.COLOURS[(i // 3) % 5], 150 + (i % 3) * 130, 160 + (i // 3) * 120, 100)
                                             for i in range(9))
                       + '<polyline points="200,210 330,210 460,210" fill="none" stroke="#FFF" stroke-width="14" '
                         'stroke-linecap="round" opacity="0.8"/>' + pup(560, 250, 1.0, waving=False), 0x46B4FF, 0xBDE8FF)
    page_sail = frame(sun(150, 120, 60) + cloud(560, 70, 0.7) + shore + art.placed(boat(0, 0, 0x5BC236, 0xFFFFFF)[3], 300, 430, 1.8)
                      + art.placed(boat(0, 0, 0xFFC20E, 0xFFF6E0)[3], 680, 450, 1.3) + quay + pup(540, 300, 0.95), 0x46B4FF, 0xBDE8FF)
    captions = {
        "en": ["Ahoy! Biscuit has sailed to the harbour town by the sea.",
               "A thick sea fog rolled in and tangled the colour pieces in the fishing nets!",
               "Link pieces of one colour to free them from the nets, one chain at a time.",
               "Clear the harbour so the boats can sail again. Full steam ahead!"],
        "ru": ["Эй, на палубе! Бисквит приплыл в портовый городок у моря.",
               "С моря пришёл густой туман и запутал цветные фишки в рыбацких сетях!",
               "Соединяй фишки одного цвета, чтобы освободить их из сетей, цепочка за цепочкой.",
               "Очисти гавань, чтобы лодки снова вышли в море. Полный вперёд!"],
    }
    return [page_arrive, page_fog, page_chain, page_sail], STORY.hero(), captions


def icon():
    return art.framed_icon(0x7FD3FF, (
        '<circle cx="110" cy="38" r="16" fill="#FFD23F" stroke="#E8A317" stroke-width="4"/>'
        '<rect x="0" y="92" width="150" height="60" fill="#27AAFB" stroke="#1685D6" stroke-width="5"/>'
        '<path d="M14 112 q12 -8 24 0 q12 8 24 0 M84 126 q12 -8 24 0 q12 8 24 0" fill="none" stroke="#FFF" stroke-width="5" '
        'stroke-linecap="round"/>'
        + art.placed(boat(0, 0, 0xE8453C, 0xFFFFFF)[3], 48, 68, 0.55) + art.placed(lighthouse(0, 0)[3], 104, 48, 0.3)))


def main():
    art.write_location(HERE, 1, "HARBOUR", (scene(random.Random(11), art.Road(BUTTONS)), GROUND), EFFECTS,
                       (decoration_parts(), decoration_timelines()), header_themes(), story(), icon(),
                       (BUTTONS, GAFS, PARTICLES, PORTALS))


if __name__ == "__main__":
    main()
