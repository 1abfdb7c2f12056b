"""The three animal helpers, round and big-eyed from simple shapes: a warm brown dog, a grey raccoon with a mask,
a green turtle with an amber shell."""
from style import GOLD, Ids, circle, dark, hexc, light, rrect, shape, star_path, svg

LOOK = {"dog": 0xB9733C, "raccoon": 0x9AA1AA, "turtle": 0x5FBF4A}


def _eyes(cx, cy, gap, r):
    s = ""
    for x in (cx - gap, cx + gap):
        s += '<circle cx="%g" cy="%g" r="%g" fill="#FFF" stroke="#2B2B2B" stroke-width="4"/>' % (x, cy, r)
        s += '<circle cx="%g" cy="%g" r="%g" fill="#2B2B2B"/>' % (x + r * 0.15, cy + r * 0.1, r * 0.55)
        s += '<circle cx="%g" cy="%g" r="%g" fill="#FFF"/>' % (x - r * 0.1, cy - r * 0.2, r * 0.2)
    return s


def face(name, with_shell=True):
    """The helper's head in a 300 x 300 box (the turtle's with its shell behind, unless asked not to)."""
    ids = Ids()
    body = LOOK[name]
    b = ""
    if name == "dog":
        b += shape(ids, "M50 80 C20 90 14 170 44 190 C64 198 76 160 80 120 Z", dark(body, 0.25), hl_box=None)
        b += shape(ids, "M250 80 C280 90 286 170 256 190 C236 198 224 160 220 120 Z", dark(body, 0.25), hl_box=None)
        b += shape(ids, circle(150, 160, 106), body, tag="circle", hl_box=(80, 70, 70, 40))
        b += '<ellipse cx="150" cy="200" rx="58" ry="44" fill="%s"/>' % hexc(light(body, 0.55))
        b += _eyes(150, 140, 42, 24)
        b += '<ellipse cx="150" cy="186" rx="20" ry="14" fill="#2B2B2B"/>'
        b += '<path d="M130 212 C140 224 160 224 170 212" fill="none" stroke="#2B2B2B" stroke-width="5" stroke-linecap="round"/>'
        b += '<path d="M142 222 C144 244 156 244 158 222 Z" fill="#F06A7A"/>'
    elif name == "raccoon":
        for sx in (-1, 1):
            b += shape(ids, "M%g 100 L%g 30 L%g 80 Z" % (150 + sx * 50, 150 + sx * 92, 150 + sx * 104), body,
                       hl_box=None, shade=False)
        b += shape(ids, circle(150, 164, 104), body, tag="circle", hl_box=(80, 76, 70, 40))
        b += ('<path d="M58 150 C70 110 120 118 150 140 C180 118 230 110 242 150 C236 180 190 184 150 168 '
              'C110 184 64 180 58 150 Z" fill="#3A3F47"/>')
        b += '<ellipse cx="150" cy="214" rx="50" ry="36" fill="%s"/>' % hexc(light(body, 0.6))
        b += _eyes(150, 148, 44, 22)
        b += '<ellipse cx="150" cy="196" rx="16" ry="11" fill="#2B2B2B"/>'
        b += '<path d="M132 218 C142 228 158 228 168 218" fill="none" stroke="#2B2B2B" stroke-width="5" stroke-linecap="round"/>'
    else:
        shell = 0xE39B2D
        if not with_shell:
            return _turtle_head(ids, body)
        b += shape(ids, "M40 240 C40 150 90 110 150 110 C210 110 260 150 260 240 Z", shell, hl_box=(70, 130, 60, 30))
        b += ('<path d="M110 130 L130 180 L170 180 L190 130 M130 180 L100 238 M170 180 L200 238 M60 200 L130 180 '
              'M240 200 L170 180" fill="none" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
              % hexc(dark(shell)))
        b += shape(ids, circle(150, 110, 78), body, tag="circle", hl_box=(98, 50, 52, 28))
        b += _eyes(150, 98, 34, 22)
        b += '<path d="M124 136 C138 150 162 150 176 136" fill="none" stroke="#2B2B2B" stroke-width="5" stroke-linecap="round"/>'
        b += '<circle cx="106" cy="130" r="9" fill="#F5A3A3" opacity="0.7"/><circle cx="194" cy="130" r="9" fill="#F5A3A3" opacity="0.7"/>'
    return b


def _turtle_head(ids, body):
    b = shape(ids, circle(150, 110, 78), body, tag="circle", hl_box=(98, 50, 52, 28))
    b += _eyes(150, 98, 34, 22)
    b += '<path d="M124 136 C138 150 162 150 176 136" fill="none" stroke="#2B2B2B" stroke-width="5" stroke-linecap="round"/>'
    b += '<circle cx="106" cy="130" r="9" fill="#F5A3A3" opacity="0.7"/><circle cx="194" cy="130" r="9" fill="#F5A3A3" opacity="0.7"/>'
    return b


def big(name):
    return svg(300, 300, face(name))


def little(name):
    return svg(120, 120, '<g transform="scale(0.4)">%s</g>' % face(name))


def _shell(ids):
    """The turtle's amber shell seen from above, in a 135 x 135 box: what it spins at blockers."""
    shell = 0xE39B2D
    b = shape(ids, circle(67.5, 67.5, 52), shell, tag="circle", hl_box=(34, 26, 30, 16))
    plates = dark(shell)
    b += ('<path d="M67.5 44 L87 55 L87 80 L67.5 91 L48 80 L48 55 Z" fill="%s" stroke="%s" stroke-width="5" '
          'stroke-linejoin="round"/>' % (hexc(light(shell, 0.25)), hexc(plates)))
    for x1, y1, x2, y2 in ((67.5, 44, 67.5, 18), (87, 55, 110, 42), (87, 80, 110, 93), (67.5, 91, 67.5, 117),
                           (48, 80, 25, 93), (48, 55, 25, 42)):
        b += ('<path d="M%g %g L%g %g" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
              % (x1, y1, x2, y2, hexc(plates)))
    return b


def power(name):
    """The helper's power badge: what it does to the board in a gold ring (the dog's balloon, the raccoon's
    paint pot, the turtle's shell), so it never repeats the face beside it."""
    from board import balloon_art, paint_art
    ids = Ids()
    b = shape(ids, circle(70, 68, 62), GOLD, tag="circle", hl_box=(30, 22, 40, 16))
    b += '<circle cx="70" cy="68" r="50" fill="%s"/>' % hexc(light(GOLD, 0.7))
    art = {"dog": lambda: balloon_art(ids, "red"), "raccoon": lambda: paint_art(ids, "purple"),
           "turtle": lambda: _shell(ids)}[name]()
    b += '<g transform="translate(70,68) scale(0.74) translate(-67.5,-67.5)">%s</g>' % art
    return svg(140, 140, b)


SLOT = 175  # a helper's slot in the level start window, a rounded square of this side
SLOT_BODY = 0xFFF6E0


def slot():
    """The rounded square a helper stands in on the level start window: a cream tile with a soft edge."""
    ids = Ids()
    b = shape(ids, rrect(4, 4, SLOT - 8, SLOT - 12, 34), SLOT_BODY, outline=dark(SLOT_BODY, 0.22), width=4,
              tag="rect", highlight=False)
    return svg(SLOT, SLOT, b)


def slot_frame():
    """The gold frame laid on the chosen helper's slot, open in the middle so the slot shows through."""
    edge = rrect(7, 7, SLOT - 14, SLOT - 18, 31)
    b = '<rect %s fill="none" stroke="%s" stroke-width="14"/>' % (edge, hexc(dark(GOLD, 0.4)))
    b += '<rect %s fill="none" stroke="%s" stroke-width="9"/>' % (edge, hexc(GOLD))
    b += ('<path d="M30 9 L110 9" stroke="#FFF" stroke-width="3" stroke-linecap="round" opacity="0.55"/>')
    return svg(SLOT, SLOT, b)


def helper_items():
    """The little pile of charge the helper upgrade window shows: three sparkling orbs."""
    ids = Ids()
    b = ""
    for cx, cy, c in ((40, 66, 0x27AAFB), (84, 66, 0xFC2D2B), (62, 34, 0x04FC55)):
        b += shape(ids, circle(cx, cy, 24), c, tag="circle", hl_box=(cx - 16, cy - 18, 16, 10))
    b += shape(ids, star_path(100, 22, 14, 6), 0xFFFFFF, outline=0xF9AC00, shade=False, width=3)
    return svg(130, 100, b)
