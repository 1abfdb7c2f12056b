#!/usr/bin/env python3
"""The pictures and data of location 2 ("PEAKS"), levels 101-150: a snowy mountain village. Snowy ground with
drifts, snow-capped pines and chalets, a frozen lake, and the peaks at the top of the map; a cleared road winds past
the fifty level buttons. Writes the map tiles, particle effects, decoration clips, header themes (snowfield,
pinewood, peak), story pages with their captions, the list icon and entry.json (the location's entry of the
locations table) beside this script; run it again after a change."""

import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import location_art as art  # noqa: E402
from location_art import HEAD, STORY, dark, hexc  # noqa: E402

ART = os.path.join(HERE, "art")
W, TILE, TILES = art.W, art.TILE, art.TILES
SNOW, SNOW_SHADE = 0xF2F8FF, 0xD6E6F5
ROAD, ROAD_LINEEDGE = 0xC9CFD6, 0x8E959D

BUTTONS = art.winding_buttons(phase=1.0, turns=0.38, amplitude=310, top=700)
ROAD_LINE = art.Road(BUTTONS)


def clear_spot(road, ys, margin):
    """The first point, row by row from the top of `ys`, that keeps `margin` from the road."""
    for y in ys:
        for x in range(220, W - 210, 20):
            if road.clear(x, y, margin):
                return (x, y)
    raise ValueError("no room beside the road")


LAKE = clear_spot(ROAD_LINE, range(4000, 5000, 20), 250)
CHIMNEYS = [(140, 2300), (930, 5900)]
# Portals: to the previous location at the bottom left, to the next one at the top right (top-left corners).
PORTALS = [(200, 7040), (720, 380)]


def pine(x, y, r):
    green, deep = 0x2E8B57, 0x1E5E3A
    b = '<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="#8FA8C2" opacity="0.35"/>' % (x, y + 8, r * 0.9, r * 0.25)
    b += '<rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" rx="4" fill="#8A5A2B" stroke="#5C3F22" stroke-width="4"/>' % (
        x - r * 0.12, y - r * 0.3, r * 0.24, r * 0.4)
    for k, (w, top) in enumerate(((1.0, 1.0), (0.8, 1.55), (0.58, 2.05))):
        base = y - r * (0.25 + 0.5 * k)
        b += ('<path d="M%.0f %.0f L%.0f %.0f L%.0f %.0f Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
              % (x - r * w, base, x, y - r * top - 0.2 * r, x + r * w, base, hexc(green), hexc(deep)))
        b += ('<path d="M%.0f %.0f L%.0f %.0f L%.0f %.0f Q%.0f %.0f %.0f %.0f Z" fill="#FFFFFF" stroke="#C8D8E8" stroke-width="3" '
              'stroke-linejoin="round"/>'
              % (x - r * w * 0.35, y - r * top + 0.15 * r, x, y - r * top - 0.2 * r, x + r * w * 0.35, y - r * top + 0.15 * r,
                 x, y - r * top + 0.3 * r, x - r * w * 0.35, y - r * top + 0.15 * r))
    return (y - r * 2.3, y + r * 0.3, 4, b)


def chalet(x, y, w, body):
    h = w * 0.7
    roof = 0xB05A3C
    b = ('<rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" rx="10" fill="#8FA8C2" opacity="0.35"/>'
         '<rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" rx="12" fill="%s" stroke="%s" stroke-width="5"/>'
         '<path d="M%.0f %.0f L%.0f %.0f L%.0f %.0f Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
         '<path d="M%.0f %.0f L%.0f %.0f L%.0f %.0f Q%.0f %.0f %.0f %.0f Q%.0f %.0f %.0f %.0f Z" fill="#FFFFFF" stroke="#C8D8E8" '
         'stroke-width="4" stroke-linejoin="round"/>'
         '<rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" rx="6" fill="#FFD86B" stroke="%s" stroke-width="4"/>'
         '<rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" rx="6" fill="#7A5230" stroke="#4A311B" stroke-width="4"/>'
         % (x - w / 2 + 8, y - h / 2 + 14, w, h,
            x - w / 2, y - h / 2, w, h, hexc(body), hexc(dark(body)),
            x - w / 2 - 20, y - h / 2 + 6, x, y - h / 2 - w * 0.5, x + w / 2 + 20, y - h / 2 + 6, hexc(roof), hexc(dark(roof)),
            x - w / 2 - 12, y - h / 2 - 4, x, y - h / 2 - w * 0.52, x + w / 2 + 12, y - h / 2 - 4,
            x + w * 0.2, y - h / 2 + 12, x, y - h / 2 + 2, x - w * 0.2, y - h / 2 + 12, x - w / 2 - 12, y - h / 2 - 4,
            x - w * 0.36, y - h * 0.2, w * 0.26, w * 0.22, hexc(dark(body)),
            x + w * 0.1, y, w * 0.22, h * 0.5 - 5))
    return (y - w * 0.9, y + h * 0.5, 3, b)


def chimney_chalet(x, y):
    item = chalet(x, y + 130, 190, 0xE4C8A0)
    stack = '<rect x="%d" y="%d" width="34" height="70" rx="6" fill="#8E959D" stroke="#555B61" stroke-width="5"/>' % (x - 17 + 40, y)
    return (item[0] - 20, item[1], 3, item[3] + stack)


def lake(x, y):
    return (y - 170, y + 170, 2,
            '<ellipse cx="%d" cy="%d" rx="200" ry="110" fill="#FFFFFF" stroke="%s" stroke-width="8"/>'
            '<ellipse cx="%d" cy="%d" rx="180" ry="92" fill="#BFE6FF" stroke="#6FB1DE" stroke-width="6"/>'
            '<path d="M%d %d l50 -16 M%d %d l70 -24 M%d %d l40 -12" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" opacity="0.8"/>'
            % (x, y, hexc(SNOW_SHADE), x, y, x - 110, y - 16, x - 30, y + 30, x + 80, y - 30))


def mountains():
    b = ""
    for x, h, c in ((120, 520, 0x8FA8C2), (420, 640, 0x7C95B2), (760, 560, 0x8FA8C2), (1020, 470, 0x7C95B2)):
        top = 560 - h
        b += ('<path d="M%d 620 L%d %d L%d 620 Z" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
              '<path d="M%d %d L%d %d L%d %d L%d %d L%d %d L%d %d Z" fill="#FFFFFF" stroke="#C8D8E8" stroke-width="4" stroke-linejoin="round"/>'
              % (x - 300, x, top, x + 300, hexc(c), hexc(dark(c, 0.3)),
                 x - 95, top + 190, x, top, x + 95, top + 190, x + 45, top + 160, x, top + 200, x - 45, top + 160))
    # Snowy foothills hide the peaks' feet.
    hill = "M-10 610 C180 540 360 640 560 580 C760 520 920 620 1090 570"
    b += ('<path d="%s L1090 700 L-10 700 Z" fill="%s"/><path d="%s" fill="none" stroke="%s" stroke-width="6"/>'
          % (hill, hexc(SNOW), hill, hexc(SNOW_SHADE)))
    return (0, 700, 1, b)


def scene(rng, road):
    items = [mountains(), road.item(ROAD_LINEEDGE, ROAD)]
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(600, TILE * TILES)
        rx, ry = rng.uniform(90, 220), rng.uniform(40, 90)
        items.append((y - ry, y + ry, 0, '<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="%s" opacity="0.7"/>'
                      % (x, y, rx, ry, hexc(SNOW_SHADE))))
    taken = [LAKE, (LAKE[0] - 130, LAKE[1]), (LAKE[0] + 130, LAKE[1])] + CHIMNEYS
    # Nothing stands under the portals' arches.
    taken += [(x + dx, y + dy) for x, y in PORTALS for dx in (60, 270) for dy in (60, 170)]
    items.append(lake(*LAKE))
    items += [chimney_chalet(*c) for c in CHIMNEYS]
    bodies = [0xE4C8A0, 0xF2B36B, 0xFFD1DC, 0xBFE3FF, 0xE4F5C8]
    placed = 0
    for _ in range(500):
        if placed >= 15:
            break
        x, y = rng.uniform(120, W - 120), rng.uniform(800, TILE * TILES - 250)
        if road.clear(x, y, 210) and all((x - a) ** 2 + (y - b) ** 2 > 300 ** 2 for a, b in taken):
            items.append(chalet(x, y, rng.uniform(150, 185), rng.choice(bodies)))
            taken.append((x, y))
            placed += 1
    for _ in range(1000):
        x, y = rng.uniform(-20, W + 20), rng.uniform(640, TILE * TILES)
        if not road.clear(x, y, 130) or any((x - a) ** 2 + (y - b) ** 2 < 180 ** 2 for a, b in taken):
            continue
        kind = rng.random()
        if kind < 0.5:
            r = rng.uniform(46, 66)
            if not road.clear(x, y - r * 1.2, 110):
                continue
            items.append(pine(x, y, r))
        elif kind < 0.65:
            items.append((y - 30, y + 30, 2, '<ellipse cx="%.0f" cy="%.0f" rx="46" ry="22" fill="#FFFFFF" stroke="#C8D8E8" stroke-width="4"/>'
                                              % (x, y)))
        else:
            continue
        taken.append((x, y))
    return items


FLAKE = ('<g stroke="#FFFFFF" stroke-width="6" stroke-linecap="round"><path d="M24 4 V44 M6 14 L42 34 M6 34 L42 14"/></g>'
         '<circle cx="24" cy="24" r="6" fill="#DDF0FF"/>')
SMOKE = '<circle cx="32" cy="34" r="24" fill="#F2F4F6" stroke="#B9C0C7" stroke-width="3"/><circle cx="24" cy="26" r="9" fill="#FFF"/>'
SPARKLE = '<path d="M20 2 L24 16 L38 20 L24 24 L20 38 L16 24 L2 20 L16 16 Z" fill="#FFFFFF" stroke="#8FD3FF" stroke-width="2"/>'

EFFECTS = {
    "snow": (48, FLAKE, dict(spread=(560, 40), speed=40, life=9.0, angle=100, angleVariance=20, gravity=(6, 24),
                             start=(1, 1, 1, 0.95), finish=(1, 1, 1, 0), max=40, size=(18, 26), spin=40)),
    "smoke": (64, SMOKE, dict(spread=(6, 0), speed=40, life=3.0, angle=285, angleVariance=10, gravity=(12, -6),
                              start=(1, 1, 1, 0.85), finish=(0.9, 0.92, 0.95, 0), max=16, size=(26, 80), spin=20)),
    "sparkle": (40, SPARKLE, dict(spread=(240, 100), speed=6, life=1.4, angle=270, angleVariance=40, gravity=(0, 0),
                                  start=(1, 1, 1, 0.9), finish=(1, 1, 1, 0), max=10, size=(16, 34), spin=90)),
}
PARTICLES = [("snow", (540, 0)), ("snow", (540, 2000)), ("snow", (540, 4000)), ("snow", (540, 6000)),
             ("smoke", (CHIMNEYS[0][0] + 40, CHIMNEYS[0][1])), ("smoke", (CHIMNEYS[1][0] + 40, CHIMNEYS[1][1])),
             ("sparkle", LAKE)]


def decoration_parts():
    rr, gloss = art.DECOR.rr, art.DECOR.gloss
    parts = {}
    parts["snowball_big"] = (110, 100, '<circle cx="55" cy="52" r="46" fill="#FFFFFF" stroke="#A9BED3" stroke-width="5"/>' + gloss(38, 32, 14, 8))
    parts["snowball_small"] = (84, 80, '<circle cx="42" cy="42" r="34" fill="#FFFFFF" stroke="#A9BED3" stroke-width="5"/>'
                                       '<circle cx="30" cy="36" r="4" fill="#333"/><circle cx="54" cy="36" r="4" fill="#333"/>'
                                       '<path d="M42 44 L66 50 L42 52 Z" fill="#FC7A2B" stroke="#9A4412" stroke-width="2"/>')
    parts["top_hat"] = (60, 50, rr(14, 4, 32, 36, 6, 0x3A3F45, 4) + rr(4, 36, 52, 10, 5, 0x3A3F45, 4) +
                        '<rect x="14" y="28" width="32" height="6" fill="#E8453C"/>')
    parts["skier"] = (90, 110, '<path d="M30 100 C28 50 36 24 46 24 C58 24 64 50 62 100 Z" fill="#E8453C" stroke="#8B2A24" stroke-width="5"/>'
                               '<circle cx="46" cy="18" r="15" fill="#F6C8A0" stroke="#B07C55" stroke-width="4"/>'
                               '<path d="M31 10 Q46 -6 61 10 Z" fill="#2D8BE0" stroke="#1B5488" stroke-width="3"/>'
                               '<rect x="2" y="100" width="86" height="8" rx="4" fill="#FFC20E" stroke="#A87F00" stroke-width="3"/>')
    parts["skater"] = (70, 100, '<path d="M16 90 C14 40 24 20 35 20 C46 20 56 40 54 90 Z" fill="#D65AFC" stroke="#7E2F96" stroke-width="5"/>'
                                '<circle cx="35" cy="16" r="14" fill="#F6C8A0" stroke="#B07C55" stroke-width="4"/>'
                                '<rect x="10" y="90" width="50" height="6" rx="3" fill="#C9CDD2" stroke="#7F868E" stroke-width="2"/>')
    parts["deer"] = (120, 110, '<path d="M10 70 Q10 44 40 44 L84 44 Q100 44 100 64 L100 70 Z" fill="#B86B25" stroke="#6E3F16" stroke-width="5" stroke-linejoin="round"/>'
                               '<rect x="18" y="66" width="10" height="38" rx="4" fill="#B86B25" stroke="#6E3F16" stroke-width="3"/>'
                               '<rect x="80" y="66" width="10" height="38" rx="4" fill="#B86B25" stroke="#6E3F16" stroke-width="3"/>'
                               '<circle cx="100" cy="36" r="14" fill="#B86B25" stroke="#6E3F16" stroke-width="4"/>'
                               '<path d="M96 22 L90 4 M90 12 L82 6 M104 22 L110 4 M110 12 L118 6" stroke="#6E3F16" stroke-width="4" stroke-linecap="round"/>'
                               '<circle cx="104" cy="34" r="3" fill="#333"/>' + gloss(40, 52, 14, 4))
    parts.update(art.person_parts({"kid": 0x5BC236}))
    parts["bobble_hat"] = (52, 40, '<path d="M6 34 Q26 -4 46 34 Z" fill="#E8453C" stroke="#8B2A24" stroke-width="4"/>'
                                   '<circle cx="26" cy="8" r="7" fill="#FFF" stroke="#C8D8E8" stroke-width="3"/>')
    return parts


def decoration_timelines():
    key, part, loop, person = art.DECOR.key, art.DECOR.part, art.DECOR.loop, art.DECOR.person
    return [
        loop("snowman", 120, 190, 48, [
            part("base", "snowball_big", [55, 96], [key(0, x=60, y=186)]),
            part("head", "snowball_small", [42, 76], [key(0, x=60, y=104, rotation=-5, ease="easeInOut"),
                                                      key(24, x=60, y=104, rotation=5, ease="easeInOut"), key(47, x=60, y=104, rotation=-5)]),
            part("hat", "top_hat", [30, 46], [key(0, x=60, y=40, rotation=-5, ease="easeInOut"), key(24, x=62, y=36, rotation=8, ease="easeInOut"),
                                              key(47, x=60, y=40, rotation=-5)])]),
        loop("skier", 1280, 130, 144, [part("skier", "skier", [45, 106], [
            key(0, x=-100, y=110, rotation=-6, ease="linear"), key(72, x=540, y=118, rotation=6, ease="linear"),
            key(143, x=1200, y=110, rotation=-6)])]),
        loop("skater", 420, 120, 96, [part("skater", "skater", [35, 94], [
            key(0, x=60, y=110, rotation=-10, ease="easeInOut"), key(48, x=360, y=110, rotation=10, ease="step"),
            key(50, x=360, y=110, scaleX=-1, rotation=-10, ease="easeInOut"), key(94, x=60, y=110, scaleX=-1, rotation=10, ease="step"),
            key(95, x=60, y=110)])]),
        loop("deer", 140, 120, 48, [part("deer", "deer", [60, 104], [
            key(0, x=70, y=114, ease="easeInOut"), key(24, x=70, y=114, scaleY=1.03, rotation=2, ease="easeInOut"), key(47, x=70, y=114)])]),
        person("kid", [part("hat", "bobble_hat", [26, 34], [key(0, x=40, y=34, ease="easeInOut"), key(12, x=40, y=28, ease="easeInOut"),
                                                           key(23, x=40, y=34)])], sway=8),
    ]


GAFS = [("snowman", (860, 6700)), ("snowman", (660, 3300)), ("skier", (0, 1400)), ("skater", (LAKE[0] - 210, LAKE[1] - 100)),
        ("deer", (300, 2600)), ("deer", (120, 5200)), ("kid", (640, 6300)), ("kid", (880, 3900))]


def header_themes():
    W, H = HEAD.W, HEAD.H
    snow_hills = (f'<path d="M0 330 C220 240 420 250 640 320 C860 390 1080 250 1440 300 L1440 {H} L0 {H} Z" '
                  f'fill="#E4EEF8" stroke="#A9BED3" stroke-width="5"/>'
                  f'<path d="M0 430 C260 360 520 380 760 430 C1000 480 1220 380 1440 410 L1440 {H} L0 {H} Z" '
                  f'fill="#FFFFFF" stroke="#A9BED3" stroke-width="5"/>')
    chalets = "".join(chalet(x, 400, 150, body)[3] for x, body in ((220, 0xE4C8A0), (1180, 0xF2B36B)))
    pines = "".join(pine(x, 470 + (i % 2) * 20, 70 + (i * 13) % 20)[3] for i, x in enumerate(range(40, W + 80, 130)))
    peaks = mountains()[3]
    return {
        "snowfield": dict(background=art.header_sky(snow_hills + chalets, "#8FD3FF", "#E8F6FF"), critter="#27AAFB", flag="#E8453C",
                          particle="#FFFFFF"),
        "pinewood": dict(background=art.header_sky(snow_hills + pines, "#9CC8E8", "#EAF4FC"), critter="#04FC55", flag="#F9AC00",
                         particle="#FFFFFF"),
        "peak": dict(background=art.header_sky('<g transform="translate(0,120) scale(1.33,0.6)">%s</g>' % peaks + snow_hills,
                                               "#6FA8E0", "#DDEBFA", sun=False), critter="#D65AFC", flag="#27AAFB", particle="#DDF0FF"),
    }


def story():
    frame, cloud, sun, pup, piece = STORY.frame, STORY.cloud, STORY.sun, STORY.pup, STORY.piece
    ground = ('<path d="M0 470 C200 420 380 440 560 480 C700 510 820 470 900 450 L900 640 L0 640 Z" fill="#FFFFFF" stroke="#A9BED3" stroke-width="5"/>'
              '<path d="M0 560 C220 520 460 540 660 570 C780 590 860 570 900 560 L900 640 L0 640 Z" fill="#E4EEF8"/>')
    peaks = '<g transform="translate(0,90) scale(0.85,0.7)">%s</g>' % mountains()[3]

    page_arrive = frame(sun(760, 110, 56) + peaks + ground + art.placed(chalet(0, 0, 160, 0xE4C8A0)[3], 120, 400, 1.0)
                        + art.placed(pine(0, 0, 60)[3], 820, 540, 1.2) + pup(330, 250, 1.15), 0x6FC3FF, 0xE0F3FF)
    flakes = "".join('<circle cx="%d" cy="%d" r="%d" fill="#FFFFFF" opacity="0.9"/>' % (60 + (i * 137) % 800, 40 + (i * 89) % 420, 6 + i % 5)
                     for i in range(40))
    frozen = "".join('<g>%s<rect x="%d" y="%d" width="96" height="96" rx="20" fill="#BFE6FF" opacity="0.55" stroke="#FFFFFF" stroke-width="5"/></g>'
                     % (piece(STORY.COLOURS[i % 5], 130 + i * 130, 380 + (i % 2) * 50, 84), 124 + i * 130, 374 + (i % 2) * 50)
                     for i in range(5))
    page_storm = frame(cloud(40, 70, 1.0, "#8A9AB0", 0.95) + cloud(420, 40, 1.2, "#7A8AA0", 0.95) + peaks + ground + frozen + flakes,
                       0x4B5E78, 0xA9BCD0)
    page_chain = frame(ground + "".join(piece(STORY.COLOURS[(i // 3 + 2) % 5], 150 + (i % 3) * 130, 140 + (i // 3) * 120, 100)
                                        for i in range(9))
                       + '<polyline points="200,190 330,310 460,430" fill="none" stroke="#FFF" stroke-width="14" '
                         'stroke-linecap="round" opacity="0.8"/>' + pup(560, 250, 1.0, waving=False), 0x6FC3FF, 0xE0F3FF)
    page_bright = frame(sun(150, 120, 60) + cloud(560, 70, 0.7) + peaks + ground
                        + art.placed(chalet(0, 0, 160, 0xF2B36B)[3], 700, 420, 1.0) + art.placed(pine(0, 0, 60)[3], 90, 560, 1.1)
                        + "".join(piece(STORY.COLOURS[i], x, y, 72, (-1) ** i * 12)
                                  for i, (x, y) in enumerate(((250, 180), (370, 120), (520, 150), (640, 210), (470, 250))))
                        + pup(520, 300, 0.95), 0x6FC3FF, 0xE0F3FF)
    captions = {
        "en": ["Brrr! Biscuit has climbed up to the snowy mountain village.",
               "A blizzard swept over the peaks and froze the colour pieces in ice!",
               "Link pieces of one colour to thaw them out, chain after chain.",
               "Warm the village up before the winter fair. Up to the top!"],
        "ru": ["Бррр! Бисквит поднялся в заснеженную горную деревню.",
               "Над вершинами пронеслась метель и вморозила цветные фишки в лёд!",
               "Соединяй фишки одного цвета, чтобы растопить их, цепочка за цепочкой.",
               "Согрей деревню к зимней ярмарке. Вперёд, к вершине!"],
    }
    return [page_arrive, page_storm, page_chain, page_bright], STORY.hero(), captions


def icon():
    return art.framed_icon(0x8FD3FF, (
        '<path d="M-10 120 L60 30 L130 120 Z" fill="#7C95B2" stroke="#56687C" stroke-width="5" stroke-linejoin="round"/>'
        '<path d="M38 58 L60 30 L82 58 L70 52 L60 62 L50 52 Z" fill="#FFFFFF" stroke="#C8D8E8" stroke-width="3" stroke-linejoin="round"/>'
        '<path d="M-10 150 L-10 110 C30 96 90 100 160 112 L160 150 Z" fill="#FFFFFF" stroke="#A9BED3" stroke-width="5"/>'
        + art.placed(chalet(0, 0, 150, 0xF2B36B)[3], 104, 108, 0.45) + art.placed(pine(0, 0, 60)[3], 30, 120, 0.5)))


def main():
    art.write_location(HERE, 2, "PEAKS", (scene(random.Random(5), ROAD_LINE), SNOW), EFFECTS,
                       (decoration_parts(), decoration_timelines()), header_themes(), story(), icon(),
                       (BUTTONS, GAFS, PARTICLES, PORTALS))


if __name__ == "__main__":
    main()
