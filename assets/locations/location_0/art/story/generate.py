#!/usr/bin/env python3
"""The story of location 0 ("SUBURB"): four pages and the story's hero, in the game's flat style, and the
captions in English and Russian. Writes comicsPage_0..3.svg, comicsHero.svg and ../../comics beside this
script; run it again after a change.

The story: Biscuit the pup shows the town; a night wind scatters the colour pieces over the streets; linking
three or more of one colour gathers them up; level by level the town is tidy and bright again."""

import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "art"))

import helpers  # noqa: E402
from pieces import piece_body  # noqa: E402
from style import PIECE, Ids, circle, dark, hexc, light, rrect, shape, svg  # noqa: E402

W, H = 900, 640
COLOURS = ("blue", "green", "red", "yellow", "purple")
CAPTIONS = {
    "en": ["Hi! I am Biscuit. Welcome to my sunny little town!",
           "Last night a wild wind blew the colour pieces all over our streets!",
           "Link three or more pieces of one colour to gather them up.",
           "Help me make the town bright again, level by level. Let's go!"],
    "ru": ["Привет! Я Бисквит. Добро пожаловать в мой солнечный городок!",
           "Ночью буйный ветер разбросал цветные фишки по всем улицам!",
           "Соедини три фишки одного цвета или больше, чтобы собрать их.",
           "Помоги мне вернуть городу краски, уровень за уровнем. Вперёд!"],
}

_count = [0]


def _unique(body):
    """Gives the ids of one placed picture a prefix of their own, so pictures placed side by side keep
    their own gradients."""
    _count[0] += 1
    p = "s%d_" % _count[0]
    body = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (p, m.group(1)), body)
    return re.sub(r'url\(#([^)]+)\)', lambda m: "url(#%s%s)" % (p, m.group(1)), body)


def place(inner, x, y, k, rot=0):
    if inner.startswith("<svg"):
        inner = inner[inner.index(">") + 1:inner.rindex("</svg>")]
    return '<g transform="translate(%g,%g) rotate(%g) scale(%g)">%s</g>' % (x, y, rot, k, _unique(inner))


def piece(colour, x, y, size, rot=0):
    return place(piece_body(colour), x, y, size / 135.0, rot)


def frame(body, sky_top, sky_bottom):
    """A page: a rounded picture with a cream border, the scene clipped inside it."""
    b = ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
         '<stop offset="1" stop-color="%s"/></linearGradient>'
         '<clipPath id="page"><rect x="14" y="14" width="%d" height="%d" rx="44"/></clipPath></defs>'
         % (hexc(sky_top), hexc(sky_bottom), W - 28, H - 28))
    b += '<rect x="4" y="10" width="%d" height="%d" rx="52" fill="#000" opacity="0.25"/>' % (W - 8, H - 12)
    b += '<rect x="4" y="4" width="%d" height="%d" rx="52" fill="#FFF6E0" stroke="#B86B25" stroke-width="6"/>' % (
        W - 8, H - 12)
    b += '<g clip-path="url(#page)"><rect width="%d" height="%d" fill="url(#sky)"/>%s</g>' % (W, H, body)
    return svg(W, H, b)


def cloud(x, y, k, fill="#FFF", opacity=0.9):
    return ('<g transform="translate(%g,%g) scale(%g)" fill="%s" opacity="%g"><circle cx="0" cy="30" r="60"/>'
            '<circle cx="70" cy="0" r="80"/><circle cx="150" cy="30" r="60"/>'
            '<rect x="0" y="20" width="150" height="70" rx="35"/></g>' % (x, y, k, fill, opacity))


def hills(light_green=0x8CCB5E, dark_green=0x6FAE45):
    b = '<path d="M0 470 C200 420 380 440 560 480 C700 510 820 470 900 450 L900 640 L0 640 Z" fill="%s"/>' % hexc(
        light_green)
    b += '<path d="M0 560 C220 520 460 540 660 570 C780 590 860 570 900 560 L900 640 L0 640 Z" fill="%s"/>' % hexc(
        dark_green)
    return b


def house(x, y, k, wall, roof):
    ids = Ids()
    b = shape(ids, rrect(0, 70, 160, 130, 14), wall, tag="rect", hl_box=(14, 84, 60, 14))
    b += shape(ids, "M-14 80 L80 0 L174 80 Z", roof, hl_box=None)
    b += shape(ids, rrect(62, 130, 40, 70, 8), 0x8A5A2B, tag="rect", highlight=False)
    b += shape(ids, rrect(18, 100, 34, 30, 6), 0x9ED8FF, tag="rect", highlight=False)
    b += shape(ids, rrect(112, 100, 34, 30, 6), 0x9ED8FF, tag="rect", highlight=False)
    return '<g transform="translate(%g,%g) scale(%g)">%s</g>' % (x, y, k, _unique(b))


def tree(x, y, k):
    ids = Ids()
    b = shape(ids, rrect(-10, 40, 20, 60, 6), 0x8A5A2B, tag="rect", highlight=False)
    b += shape(ids, circle(0, 20, 52), 0x4FB23A, tag="circle", hl_box=(-30, -20, 30, 16))
    return '<g transform="translate(%g,%g) scale(%g)">%s</g>' % (x, y, k, _unique(b))


def road():
    return ('<path d="M0 600 C260 560 620 560 900 590 L900 640 L0 640 Z" fill="#D9DCE0" stroke="#9EA4AB" '
            'stroke-width="5"/>'
            '<path d="M40 612 L120 606 M220 600 L300 596 M400 594 L480 594 M580 596 L660 598 M760 602 L840 606" '
            'stroke="#FFF" stroke-width="7" stroke-linecap="round"/>')


def pup(x, y, k, waving=True):
    """Biscuit: the dog helper's head on a small round body, a paw raised."""
    ids = Ids()
    body = helpers.LOOK["dog"]
    b = shape(ids, "M90 250 C90 200 210 200 210 250 L214 330 C214 350 86 350 86 330 Z", body, hl_box=(110, 226, 40, 14))
    b += '<ellipse cx="150" cy="300" rx="40" ry="34" fill="%s"/>' % hexc(light(body, 0.55))
    if waving:
        b += shape(ids, "M200 250 C230 220 250 180 262 150 C270 132 294 140 288 160 C276 200 250 240 214 270 Z",
                   body, hl_box=None)
    else:
        b += shape(ids, "M202 260 C226 270 240 290 236 310 C232 326 212 322 208 306 Z", body, hl_box=None)
    b += shape(ids, "M98 260 C74 270 60 290 64 310 C68 326 88 322 92 306 Z", body, hl_box=None)
    b += '<g transform="translate(0,-40)">%s</g>' % helpers.face("dog")
    return '<g transform="translate(%g,%g) scale(%g)">%s</g>' % (x, y, k, _unique(b))


def sun(x, y, r):
    b = ''.join('<path d="M%g %g L%g %g" stroke="#FFD54A" stroke-width="12" stroke-linecap="round"/>' % (
        x + (r + 14) * c, y + (r + 14) * s, x + (r + 40) * c, y + (r + 40) * s)
        for c, s in ((1, 0), (0.707, 0.707), (0, 1), (-0.707, 0.707), (-1, 0), (-0.707, -0.707), (0, -1),
                     (0.707, -0.707)))
    return b + '<circle cx="%g" cy="%g" r="%g" fill="#FFD54A" stroke="#F29F05" stroke-width="6"/>' % (x, y, r)


def page_town():
    b = sun(760, 110, 56) + cloud(90, 90, 0.7) + cloud(430, 60, 0.55)
    b += hills()
    b += house(80, 300, 1.1, 0xF7C8D0, 0xE8453C) + house(600, 310, 1.0, 0xCFE8FF, 0x2D8BE0)
    b += tree(330, 420, 0.9) + tree(830, 440, 0.8)
    b += road()
    b += pup(330, 250, 1.15)
    return frame(b, 0x46B4FF, 0xBDE8FF)


def page_storm():
    b = cloud(40, 70, 1.0, "#5C6B80", 0.95) + cloud(420, 40, 1.2, "#4B586B", 0.95) + cloud(690, 110, 0.8, "#6B7A90")
    b += ('<path d="M120 260 C260 200 380 320 520 250 C620 200 700 240 820 210" fill="none" stroke="#FFF" '
          'stroke-width="10" stroke-linecap="round" opacity="0.6"/>'
          '<path d="M60 340 C200 300 300 380 460 330 C560 300 660 340 780 310" fill="none" stroke="#FFF" '
          'stroke-width="8" stroke-linecap="round" opacity="0.45"/>')
    b += hills(0x6FA84C, 0x588C3A)
    b += house(70, 320, 1.0, 0xD9B3BA, 0xB83A32) + house(640, 330, 0.95, 0xB4C8DC, 0x2468AA)
    b += road()
    spots = [(140, 230, 70, -20), (260, 150, 64, 25), (400, 260, 76, 10), (540, 170, 66, -30), (660, 250, 72, 15),
             (330, 420, 70, 35), (480, 470, 66, -15), (600, 430, 70, 20), (220, 500, 64, -25), (760, 500, 66, 30)]
    for i, (x, y, size, rot) in enumerate(spots):
        b += piece(COLOURS[i % 5], x, y, size, rot)
    return frame(b, 0x2E4A6E, 0x7C93B0)


def page_chain():
    b = '<rect width="900" height="640" fill="#0082DD"/>'
    b += '<rect x="150" y="70" width="600" height="480" rx="40" fill="#FFF6E0" opacity="0.35"/>'
    grid = [["red", "blue", "green", "yellow"],
            ["blue", "red", "red", "purple"],
            ["green", "yellow", "purple", "red"]]
    cell, left, top = 140, 170, 90
    for r, row in enumerate(grid):
        for c, colour in enumerate(row):
            fill = "#FFF6E0" if (r + c) % 2 == 0 else "#F1E4C2"
            b += '<rect x="%d" y="%d" width="%d" height="%d" rx="24" fill="%s"/>' % (
                left + c * cell + 6, top + r * cell + 6, cell - 12, cell - 12, fill)
    chain = [(0, 0), (1, 1), (1, 2), (2, 3)]
    pts = " ".join("%d,%d" % (left + c * cell + cell // 2, top + r * cell + cell // 2) for r, c in chain)
    b += '<polyline points="%s" fill="none" stroke="%s" stroke-width="30" stroke-linecap="round" ' \
         'stroke-linejoin="round" opacity="0.9"/>' % (pts, hexc(dark(PIECE["red"], 0.15)))
    b += '<polyline points="%s" fill="none" stroke="#FFF" stroke-width="8" stroke-linecap="round" ' \
         'stroke-linejoin="round" opacity="0.7"/>' % pts
    for r, row in enumerate(grid):
        for c, colour in enumerate(row):
            lifted = (r, c) in chain
            size = 118 if lifted else 104
            off = (cell - size) / 2
            b += piece(colour, left + c * cell + off, top + r * cell + off, size)
    # Biscuit's paw at the end of the chain.
    ids = Ids()
    paw = shape(ids, "M0 40 C0 10 60 10 60 40 L60 90 C60 110 0 110 0 90 Z", helpers.LOOK["dog"], hl_box=(8, 20, 20, 10))
    paw += '<ellipse cx="30" cy="48" rx="16" ry="14" fill="%s"/>' % hexc(light(helpers.LOOK["dog"], 0.55))
    b += '<g transform="translate(%d,%d) rotate(-25)">%s</g>' % (left + 3 * cell + 80, top + 2 * cell + 90,
                                                                _unique(paw))
    b += ('<g transform="translate(%d,%d)"><circle r="40" fill="#F9AC00" stroke="#8A4B00" stroke-width="5"/>'
          '<text y="16" font-family="sans-serif" font-weight="bold" font-size="46" fill="#FFF" '
          'text-anchor="middle" stroke="#8A4B00" stroke-width="3" paint-order="stroke">4</text></g>'
          % (left + 3 * cell + 40, top + 2 * cell + 6))
    return frame(b, 0x0082DD, 0x0082DD)


def page_bright():
    b = sun(150, 120, 60) + cloud(560, 70, 0.7) + cloud(300, 40, 0.45)
    b += hills()
    b += house(40, 300, 1.0, 0xF7C8D0, 0xE8453C) + house(690, 300, 1.0, 0xCFE8FF, 0x2D8BE0)
    ids = Ids()
    # The fountain in the square.
    b += _unique(shape(ids, "M330 470 L570 470 L540 540 L360 540 Z", 0xB9C2CC, hl_box=(350, 480, 80, 14)))
    b += '<ellipse cx="450" cy="470" rx="130" ry="26" fill="#7FD0FF" stroke="#2D8BE0" stroke-width="5"/>'
    b += ('<path d="M450 460 C440 400 420 370 390 360 M450 460 C460 400 480 370 510 360 M450 460 L450 350" '
          'fill="none" stroke="#BFE9FF" stroke-width="10" stroke-linecap="round"/>')
    b += road()
    for i, (x, y) in enumerate(((250, 180), (370, 120), (520, 150), (640, 210), (470, 250))):
        b += piece(COLOURS[i], x, y, 72, (-1) ** i * 12)
    for x, y, c in ((120, 300, 0xFEFB03), (800, 250, 0xFC2D2B), (600, 330, 0x04FC55), (300, 320, 0xD65AFC),
                    (730, 420, 0x27AAFB), (180, 430, 0xF9AC00)):
        b += '<rect x="%d" y="%d" width="18" height="10" rx="3" fill="%s" transform="rotate(25 %d %d)"/>' % (
            x, y, hexc(c), x, y)
    b += pup(560, 300, 0.95, waving=True)
    return frame(b, 0x46B4FF, 0xBDE8FF)


def hero():
    """The story's hero in the top-left corner: Biscuit's head in a gold ring."""
    ids = Ids()
    b = '<circle cx="130" cy="136" r="118" fill="#000" opacity="0.25"/>'
    b += shape(ids, circle(130, 128, 118), 0xF9AC00, tag="circle", hl_box=(60, 30, 80, 26))
    b += '<circle cx="130" cy="128" r="98" fill="#7FD0FF" stroke="#FFF" stroke-width="6"/>'
    b += '<g transform="translate(42,44) scale(0.6)">%s</g>' % _unique(helpers.face("dog"))
    return svg(260, 270, b)


def main():
    pages = [page_town(), page_storm(), page_chain(), page_bright()]
    for i, text in enumerate(pages):
        with open(os.path.join(HERE, "comicsPage_%d.svg" % i), "w") as f:
            f.write(text)
    with open(os.path.join(HERE, "comicsHero.svg"), "w") as f:
        f.write(hero())
    with open(os.path.join(HERE, "..", "..", "comics"), "w", encoding="utf-8") as f:
        json.dump(CAPTIONS, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote %d story pages, the hero and the captions" % len(pages))


if __name__ == "__main__":
    main()
