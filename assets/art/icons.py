"""Icons: boosters, resources, stars, level buttons, small GUI marks. Bold silhouettes, outline and highlight."""
import math

from style import (BUTTON, GOLD, Ids, PIECE, circle, dark, grey, hexc, light, rrect, shape, star_path, svg, text)


def _g(c, greyed):
    return grey(c) if greyed else c


def rocket(greyed=False):
    ids = Ids()
    red, white, blue = _g(0xE8453C, greyed), _g(0xF4F7FB, greyed), _g(0x2D8BE0, greyed)
    flame = _g(0xFFB300, greyed)
    b = '<g transform="rotate(45 75 75)">'
    b += shape(ids, "M62 104 C52 110 50 124 54 134 L75 122 L96 134 C100 124 98 110 88 104 Z", flame,
               hl_box=None, shade=False)
    b += shape(ids, "M52 92 L34 112 L38 122 L58 108 Z M98 92 L116 112 L112 122 L92 108 Z", red, shade=False)
    b += shape(ids, "M75 14 C96 30 102 58 98 108 L52 108 C48 58 54 30 75 14 Z", white, hl_box=(58, 34, 14, 50))
    b += shape(ids, "M75 14 C86 22 93 34 96 46 L54 46 C57 34 64 22 75 14 Z", red, shade=False, shadow=False,
               hl_box=(62, 24, 10, 14))
    b += shape(ids, circle(75, 70, 11), blue, tag="circle", shade=False, shadow=False, hl_box=(66, 61, 8, 8))
    b += '</g>'
    return svg(150, 150, b)


def dynamite(greyed=False):
    ids = Ids()
    red, fuse, spark = _g(0xE8453C, greyed), _g(0x6B4A2B, greyed), _g(0xFFD23F, greyed)
    b = ""
    for i, x in enumerate((36, 62, 88)):
        b += shape(ids, rrect(x, 48, 26, 86, 10), red, tag="rect", hl_box=(x + 4, 54, 8, 40))
    b += shape(ids, rrect(28, 78, 94, 18, 6), _g(0xF2E2C4, greyed), tag="rect", shade=False)
    b += ('<path d="M75 48 C75 30 90 28 98 18" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
          % hexc(fuse))
    b += shape(ids, star_path(102, 15, 14, 6, 6), spark, shade=False, shadow=False)
    return svg(150, 150, b)


def magnet(greyed=False):
    ids = Ids()
    red, steel = _g(0xE8453C, greyed), _g(0xDDE3EA, greyed)
    d = ("M30 30 L58 30 L58 84 C58 96 66 104 75 104 C84 104 92 96 92 84 L92 30 L120 30 L120 84 "
         "C120 112 100 132 75 132 C50 132 30 112 30 84 Z")
    b = shape(ids, d, red, hl_box=(36, 40, 14, 50))
    b += shape(ids, rrect(30, 22, 28, 26, 6), steel, tag="rect", shade=False, shadow=False)
    b += shape(ids, rrect(92, 22, 28, 26, 6), steel, tag="rect", shade=False, shadow=False)
    return svg(150, 150, b)


def rainbow_bomb(greyed=False):
    ids = Ids()
    body = _g(0x3A3F58, greyed)
    b = shape(ids, circle(72, 84, 50), body, tag="circle", hl_box=(40, 48, 30, 22))
    colours = ["red", "yellow", "green", "blue", "purple"]
    for i, c in enumerate(colours):
        a0, a1 = math.radians(200 + i * 28), math.radians(228 + i * 28)
        r = 36
        x0, y0 = 72 + r * math.cos(a0), 84 + r * math.sin(a0)
        x1, y1 = 72 + r * math.cos(a1), 84 + r * math.sin(a1)
        b += ('<path d="M%.1f %.1f A%d %d 0 0 1 %.1f %.1f" fill="none" stroke="%s" stroke-width="11" '
              'stroke-linecap="round"/>' % (x0, y0, r, r, x1, y1, hexc(_g(PIECE[c], greyed))))
    b += shape(ids, rrect(88, 28, 26, 20, 6), _g(0xC9CED8, greyed), tag="rect", shade=False, shadow=False)
    b += '<path d="M104 28 C108 16 120 14 126 8" fill="none" stroke="#6B4A2B" stroke-width="5" stroke-linecap="round"/>'
    b += shape(ids, star_path(128, 8, 10, 4, 6), _g(0xFFD23F, greyed), shade=False, shadow=False)
    return svg(150, 150, b)


def mixer(greyed=False):
    ids = Ids()
    a, b2 = _g(0x5BC236, greyed), _g(0x2D8BE0, greyed)
    # Two curved arrows chasing each other: the board is shuffled.
    arc1 = "M30 78 C30 44 56 24 88 28 L86 14 L118 38 L84 58 L86 44 C62 42 48 56 48 78 Z"
    arc2 = "M120 72 C120 106 94 126 62 122 L64 136 L32 112 L66 92 L64 106 C88 108 102 94 102 72 Z"
    out = shape(ids, arc1, a, hl_box=(36, 40, 30, 14)) + shape(ids, arc2, b2, hl_box=(70, 100, 30, 12))
    return svg(150, 150, out)


BOOSTERS = [("booster1", "rocket", rocket), ("booster2", "dynamite", dynamite), ("booster3", "magnet", magnet),
            ("booster4", "rainbow_bomb", rainbow_bomb), ("booster5", "mixer", mixer)]


def coin(size=90, greyed=False):
    ids = Ids()
    k = size / 90.0
    gold = _g(GOLD, greyed)
    b = '<g transform="scale(%g)">' % k
    b += shape(ids, circle(45, 44, 38), gold, tag="circle", hl_box=(18, 16, 26, 18))
    b += '<circle cx="45" cy="44" r="26" fill="none" stroke="%s" stroke-width="4" opacity="0.6"/>' % hexc(dark(gold, 0.25))
    b += shape(ids, star_path(45, 45, 16, 7), light(gold, 0.35), shade=False, shadow=False, width=3)
    return svg(size, size, b + "</g>")


def gold_bars(greyed=False):
    ids = Ids()
    g = _g(0xFFC928, greyed)
    b = ""
    for x, y in ((10, 50), (46, 50), (28, 24)):
        b += shape(ids, "M%g %g L%g %g L%g %g L%g %g Z" % (x + 8, y, x + 36, y, x + 42, y + 26, x, y + 26), g,
                   hl_box=(x + 8, y + 3, 18, 8), shade=False)
    return svg(90, 90, b)


def key(greyed=False):
    ids = Ids()
    g = _g(0xFFC20E, greyed)
    d = ("M30 12 C44 12 54 22 54 36 C54 46 48 54 40 58 L40 66 L50 66 L50 74 L40 74 L40 80 L50 80 L50 88 "
         "L30 88 L30 58 C12 52 6 36 14 24 C18 16 24 12 30 12 Z M32 24 C26 24 22 28 22 34 C22 40 26 44 32 44 "
         "C38 44 42 40 42 34 C42 28 38 24 32 24 Z")
    return svg(90, 90, '<g transform="translate(8,-4)">' + shape(ids, d, g, hl_box=(16, 16, 14, 10)) + "</g>")


def energy(greyed=False):
    ids = Ids()
    from pieces import SHAPES
    d, _ = SHAPES["red"]
    b = '<g transform="scale(0.6667)">' + shape(ids, d, _g(0xFC3F5B, greyed), hl_box=(24, 30, 36, 26))
    b += ('<path d="M74 36 L52 72 L68 72 L60 100 L86 60 L70 60 L78 36 Z" fill="#FFF" stroke="%s" stroke-width="3" '
          'stroke-linejoin="round"/>' % hexc(_g(0xB3122E, greyed)))
    return svg(90, 90, b + "</g>")


def level_star(active=True, size=60):
    ids = Ids()
    c = GOLD if active else 0x8E9AAB
    k = size / 60.0
    b = '<g transform="scale(%g)">' % k + shape(ids, star_path(30, 32, 27, 13), c, width=4, hl_box=(16, 14, 12, 12))
    return svg(size, size, b + "</g>")


def starter(kind):
    """Level buttons on the map: open (green), current (yellow, with a halo), closed (grey with a lock)."""
    ids = Ids()
    body = {"open": BUTTON["green"], "current": BUTTON["yellow"], "close": 0xA8B2BD}[kind]
    b = ""
    if kind == "current":
        b += '<circle cx="80" cy="78" r="74" fill="#FFF" opacity="0.35"/>'
    b += '<ellipse cx="80" cy="108" rx="56" ry="44" fill="%s"/>' % hexc(dark(body, 0.3))
    b += shape(ids, 'cx="80" cy="96" rx="56" ry="44"', dark(body, 0.15), tag="ellipse", shade=False, shadow=True,
               highlight=False)
    b += shape(ids, 'cx="80" cy="82" rx="56" ry="44"', body, tag="ellipse", shade=False, shadow=False,
               hl_box=(44, 46, 40, 20))
    if kind == "close":
        b += padlock(62, 58, 0.55, greyed=False, inline=True)
    return svg(160, 160, b)


def padlock(x=0, y=0, k=1.0, greyed=False, inline=False):
    ids = Ids()
    body = _g(0xFFC20E, greyed) if not inline else 0xE3E8EE
    b = '<g transform="translate(%g,%g) scale(%g)">' % (x, y, k)
    b += ('<path d="M18 36 L18 24 C18 10 28 2 32 2 C36 2 46 10 46 24 L46 36" fill="none" stroke="%s" '
          'stroke-width="9" stroke-linecap="round"/>' % hexc(dark(body, 0.45)))
    b += shape(ids, rrect(6, 32, 52, 40, 10), body, tag="rect", hl_box=(12, 36, 20, 8))
    b += '<circle cx="32" cy="50" r="6" fill="%s"/>' % hexc(dark(body, 0.45))
    b += "</g>"
    return b if inline else svg(64 * k + 2, 76 * k + 2, b)


def paw(x, y, k, fill, outline, sw=4):
    """A paw print: the game's own mark."""
    s = '<g transform="translate(%g,%g) scale(%g)" fill="%s" stroke="%s" stroke-width="%g">' % (
        x, y, k, fill, outline, sw)
    s += '<path d="M50 58 C66 58 80 72 80 86 C80 98 70 102 62 100 C56 98 54 96 50 96 C46 96 44 98 38 100 C30 102 20 98 20 86 C20 72 34 58 50 58 Z"/>'
    for cx, cy, rx, ry, rot in ((18, 44, 10, 13, -20), (36, 24, 10, 14, -8), (64, 24, 10, 14, 8), (82, 44, 10, 13, 20)):
        s += '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" transform="rotate(%g %g %g)"/>' % (cx, cy, rx, ry, rot, cx, cy)
    return s + "</g>"


def steps():
    """The moves icon: two paw prints walking."""
    b = paw(4, 40, 0.55, "#FFF", hexc(0x1F5FA8), 6) + paw(44, 4, 0.55, "#FFF", hexc(0x1F5FA8), 6)
    return svg(100, 100, b)


def arrow():
    """A chevron in white; the game tints it."""
    ids = Ids()
    return svg(70, 90, shape(ids, "M12 10 L58 45 L12 80 L12 60 L32 45 L12 30 Z", 0xFFFFFF, outline=0xC9B66A,
                             hl_box=None, shade=False))


def sun_ray():
    """One ray of the sun burst: a wedge fading outward; twelve of them turn round a centre."""
    b = ('<defs><linearGradient id="f" x1="0" x2="1" y1="0" y2="0"><stop offset="0" stop-color="#FFF" '
         'stop-opacity="0.9"/><stop offset="1" stop-color="#FFF" stop-opacity="0"/></linearGradient></defs>'
         '<path d="M0 27 L420 0 L420 54 Z" fill="url(#f)"/>')
    return svg(420, 54, b)


def tick(on):
    ids = Ids()
    b = shape(ids, rrect(6, 6, 78, 78, 18), 0xFFF6E0, outline=0xB86B25, hl_box=None, shade=False, tag="rect")
    if on:
        b += ('<path d="M22 46 L38 62 L70 24" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round" '
              'stroke-linejoin="round"/>' % hexc(BUTTON["green"]))
    return svg(90, 90, b)


def toggle_icon(kind, on):
    """Sound and music switches: a round blue button with a speaker or a note, crossed out when off."""
    ids = Ids()
    body = BUTTON["blue"] if on else 0x8E9AAB
    b = shape(ids, circle(60, 58, 50), body, tag="circle", hl_box=(28, 24, 36, 20))
    if kind == "sound":
        b += ('<path d="M30 46 L44 46 L62 30 L62 86 L44 70 L30 70 Z" fill="#FFF"/>'
              '<path d="M72 44 C80 52 80 64 72 72 M80 36 C94 50 94 66 80 80" fill="none" stroke="#FFF" '
              'stroke-width="6" stroke-linecap="round"/>')
    else:
        b += ('<path d="M46 80 L46 34 L86 26 L86 72" fill="none" stroke="#FFF" stroke-width="8" '
              'stroke-linejoin="round"/><ellipse cx="38" cy="80" rx="12" ry="9" fill="#FFF"/>'
              '<ellipse cx="78" cy="72" rx="12" ry="9" fill="#FFF"/>')
    if not on:
        b += '<path d="M24 22 L96 94" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % hexc(BUTTON["red"])
    return svg(120, 120, b)


def coin_bag():
    """A sack of coins tied at the neck, a coin mark on its side."""
    ids = Ids()
    sack = 0xC8873E
    b = shape(ids, "M44 44 C14 64 8 120 30 138 C50 152 110 152 130 138 C152 120 146 64 116 44 Z", sack,
              hl_box=(30, 64, 30, 40))
    b += shape(ids, "M48 20 L112 20 L100 46 L60 46 Z", light(sack, 0.15), shade=False, hl_box=None)
    b += '<path d="M52 46 C70 54 90 54 108 46" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % hexc(BUTTON["red"])
    b += '<circle cx="80" cy="102" r="26" fill="%s" stroke="%s" stroke-width="5"/>' % (hexc(GOLD), hexc(dark(GOLD)))
    b += shape(ids, star_path(80, 103, 13, 6), light(GOLD, 0.35), shade=False, shadow=False, width=3)
    return svg(160, 160, b)


def key_holder():
    """A wooden key board with three brass hooks along its lower edge, where the won keys hang."""
    ids = Ids()
    wood = 0xB8793A
    b = shape(ids, 'x="10" y="20" width="300" height="190" rx="38"', wood, tag="rect", hl_box=(30, 34, 90, 30))
    for y in (80, 140):
        b += '<path d="M30 %d L290 %d" stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.6"/>' % (
            y, y, hexc(dark(wood, 0.3)))
    for x in (40, 280):
        b += shape(ids, circle(x, 48, 9), light(GOLD, 0.1), tag="circle", shade=False, shadow=False, width=3)
    for x in (90, 190, 270):
        b += '<path d="M%d 172 L%d 214 C%d 228 %d 228 %d 212" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % (
            x, x, x, x + 16, x + 16, hexc(dark(GOLD, 0.2)))
        b += shape(ids, circle(x, 172, 11), GOLD, tag="circle", shade=False, shadow=False, width=4)
    return svg(320, 240, b)


def coins_heap():
    """A heap of coins: flat stacks leaning together."""
    ids = Ids()
    b = ""
    for cx, base, n in ((50, 130, 3), (110, 130, 4), (80, 138, 2), (150, 136, 2)):
        for i in range(n):
            b += shape(ids, 'cx="%d" cy="%d" rx="30" ry="11"' % (cx, base - i * 12), GOLD, tag="ellipse",
                       shade=False, hl_box=None, shadow=(i == 0), width=4)
    b += shape(ids, circle(92, 62, 26), GOLD, tag="circle", hl_box=(74, 44, 16, 10))
    b += shape(ids, star_path(92, 63, 13, 6), light(GOLD, 0.35), shade=False, shadow=False, width=3)
    return svg(190, 160, b)
