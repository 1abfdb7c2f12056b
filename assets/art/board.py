"""The board and its surroundings: tiles, blockers, walls, tracks, helper items, heads-up plates, effect pictures."""
from pieces import SHAPES, mark
from style import (BROWN, CREAM, GOLD, PIECE, Ids, circle, dark, hexc, light, rrect, shape, star_path, svg)

CELL = 135


def tile(second):
    """An opaque square: neighbouring tiles close up into one board, with nothing showing between them."""
    body = 0xDDEBF8 if second else 0xF1F7FD
    return svg(CELL, CELL, '<rect width="%d" height="%d" fill="%s"/>' % (CELL, CELL, hexc(body)))


def frame_line():
    """The border of a tile side that faces the board's edge or a hole. The picture hangs 25 units
    outside the side and 5 inside it; only the inner 5 are drawn, so the border never reaches past
    the board (and the screen edge beside it) and the lines of a stepped edge meet without gaps."""
    return svg(CELL, 30, '<rect x="0" y="25" width="%d" height="5" fill="#4F86C6"/>' % CELL)


def wooden_box():
    """Blocker kind "blocker": a crate of planks with a plate for its hit count."""
    ids = Ids()
    wood = 0xC8873E
    b = shape(ids, rrect(10, 10, 115, 115, 18), wood, tag="rect", hl_box=(20, 16, 40, 14))
    for y in (46, 82):
        b += '<path d="M14 %d L121 %d" stroke="%s" stroke-width="5"/>' % (y, y, hexc(dark(wood)))
    b += '<path d="M22 22 L113 113 M113 22 L22 113" stroke="%s" stroke-width="7" opacity="0.55"/>' % hexc(dark(wood, 0.3))
    for x, y in ((22, 22), (113, 22), (22, 113), (113, 113)):
        b += '<circle cx="%d" cy="%d" r="4" fill="%s"/>' % (x, y, hexc(dark(wood, 0.55)))
    # The plate behind the hit count, which the board writes left-aligned from (21, 20) at size 58.
    b += shape(ids, rrect(13, 24, 52, 66, 12), 0x6B3F1A, outline=0x3E230C, tag="rect", shadow=False, highlight=False,
               width=4)
    return svg(CELL, CELL, b)


def glass_ball():
    """Blocker kind "nailed": a clear glass ball with a blue-white sheen over the piece."""
    b = ('<defs><radialGradient id="g" cx="0.38" cy="0.34" r="0.7"><stop offset="0" stop-color="#FFF" '
         'stop-opacity="0.55"/><stop offset="0.6" stop-color="#CFEFFF" stop-opacity="0.25"/><stop offset="1" '
         'stop-color="#7FC8FF" stop-opacity="0.55"/></radialGradient></defs>')
    b += '<circle cx="67.5" cy="67.5" r="60" fill="url(#g)" stroke="#5AA9E6" stroke-width="5"/>'
    b += '<ellipse cx="46" cy="40" rx="20" ry="12" fill="#FFF" opacity="0.8" transform="rotate(-30 46 40)"/>'
    b += '<circle cx="96" cy="96" r="6" fill="#FFF" opacity="0.6"/>'
    return svg(CELL, CELL, b)


def ice():
    """Blocker kind "frozen": a pale cyan block, cracked, that lets the piece show through."""
    b = '<rect %s fill="#BFF3FF" opacity="0.62" stroke="#6CCBE6" stroke-width="5"/>' % rrect(6, 6, 123, 123, 22)
    b += '<rect %s fill="#FFF" opacity="0.35"/>' % rrect(16, 14, 70, 18, 9)
    b += ('<path d="M30 100 L52 80 L48 64 L66 54 M52 80 L74 88 L92 72 M92 72 L110 76 M66 54 L78 34" fill="none" '
          'stroke="#FFF" stroke-width="4" stroke-linecap="round" stroke-linejoin="round" opacity="0.9"/>')
    return svg(CELL, CELL, b)


def spoiled():
    """Blocker kind "spoiled_sound": murky green slime over the cell; the piece still shows through it."""
    slime = 0x6E8B3D
    d = ("M20 40 C20 20 40 12 60 18 C78 8 104 12 112 30 C126 40 126 62 118 76 C126 96 112 120 90 118 "
         "C74 128 50 126 40 114 C18 112 8 92 16 76 C8 62 10 48 20 40 Z")
    b = '<path d="%s" fill="%s" opacity="0.5" stroke="%s" stroke-width="5"/>' % (d, hexc(slime), hexc(dark(slime)))
    for cx, cy, r in ((24, 60, 9), (108, 40, 7), (100, 104, 11), (36, 108, 6), (64, 20, 6)):
        b += '<circle cx="%d" cy="%d" r="%d" fill="%s" opacity="0.85"/>' % (cx, cy, r, hexc(dark(slime, 0.25)))
        b += '<circle cx="%g" cy="%g" r="%g" fill="#FFF" opacity="0.5"/>' % (cx - r * 0.35, cy - r * 0.35, r * 0.3)
    return svg(CELL, CELL, b)


def bubble():
    b = ('<defs><radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0.7" stop-color="#FFF" '
         'stop-opacity="0.05"/><stop offset="1" stop-color="#D9F2FF" stop-opacity="0.7"/></radialGradient></defs>'
         '<circle cx="67.5" cy="67.5" r="62" fill="url(#g)" stroke="#FFF" stroke-width="4" opacity="0.95"/>'
         '<path d="M30 56 C34 40 44 30 58 26" fill="none" stroke="#FFF" stroke-width="8" stroke-linecap="round"/>')
    return svg(CELL, CELL, b)


def gloss():
    """The glint that sweeps over a piece now and then. The sweep turns and scales it up to three and a
    half times, additively and unclipped, so it stays a thin soft streak: a band across the whole square
    would paint a white rhombus over the neighbouring cells."""
    b = ('<defs><radialGradient id="g"><stop offset="0" stop-color="#FFF" stop-opacity="0.65"/><stop offset="0.45" '
         'stop-color="#FFF" stop-opacity="0.25"/><stop offset="1" stop-color="#FFF" stop-opacity="0"/></radialGradient>'
         '</defs><ellipse cx="67.5" cy="67.5" rx="11" ry="44" transform="rotate(45 67.5 67.5)" fill="url(#g)"/>')
    return svg(CELL, CELL, b)


def balloon(colour):
    return svg(CELL, CELL, balloon_art(Ids(), colour))


def balloon_art(ids, colour):
    """The balloon of a colour in a cell's box (the dog's helper item; also its power badge)."""
    body = PIECE[colour]
    b = '<path d="M67 106 C62 116 74 122 68 132" fill="none" stroke="#6B6B6B" stroke-width="3"/>'
    b += shape(ids, "M67.5 106 C40 106 22 80 22 56 C22 30 42 12 67.5 12 C93 12 113 30 113 56 C113 80 95 106 67.5 106 Z",
               body, hl_box=(36, 22, 22, 30))
    b += shape(ids, "M60 104 L75 104 L72 112 L63 112 Z", dark(body, 0.2), shade=False, highlight=False, shadow=False)
    b += mark(colour, 47, 38, 42)
    return b


def paint(colour):
    return svg(CELL, CELL, paint_art(Ids(), colour))


def paint_art(ids, colour):
    """A paint pot of the colour, its splash carrying the colour's shape mark, in a cell's box (the raccoon's
    helper item; also its power badge)."""
    body = PIECE[colour]
    b = shape(ids, "M28 56 L107 56 L100 118 C100 124 94 126 88 126 L47 126 C41 126 35 124 35 118 Z", 0xE6ECF2,
              hl_box=(38, 64, 14, 40))
    b += shape(ids, "M22 54 C30 40 44 46 52 36 C60 26 76 30 82 38 C92 46 108 40 114 54 C116 64 104 64 100 76 "
               "C98 84 90 84 90 74 C90 66 80 64 72 70 C64 76 54 74 50 66 C44 60 36 70 30 66 C22 62 20 60 22 54 Z",
               body, hl_box=(40, 34, 30, 12), shadow=False)
    b += mark(colour, 48, 82, 38)
    return b


def wall(eternal):
    """A wall on a cell side, drawn upright along the side it blocks (the board turns it for the
    sides above and below a cell): stone blocks for an eternal wall, a nailed plank for a temporary one."""
    ids = Ids()
    if eternal:
        b = shape(ids, rrect(3, 2, 24, 131, 10), 0x9097A0, tag="rect", shade=False, hl_box=None)
        for y in (34, 68, 102):
            b += '<path d="M5 %d L25 %d" stroke="%s" stroke-width="3"/>' % (y, y, hexc(dark(0x9097A0)))
    else:
        b = shape(ids, rrect(3, 2, 24, 131, 10), 0xC8873E, tag="rect", shade=False, hl_box=None)
        b += '<path d="M15 8 L15 127" stroke="%s" stroke-width="3" opacity="0.6"/>' % hexc(dark(0xC8873E))
        b += '<circle cx="15" cy="14" r="3.5" fill="#5B3A18"/><circle cx="15" cy="121" r="3.5" fill="#5B3A18"/>'
    return svg(30, 135, b)


def wall_cross(eternal):
    ids = Ids()
    body = 0x9097A0 if eternal else 0xC8873E
    return svg(36, 36, shape(ids, circle(18, 17, 14), body, tag="circle", shade=False, hl_box=(8, 7, 10, 6)))


def bridge():
    ids = Ids()
    b = shape(ids, "M6 56 C14 26 60 26 68 56 L58 60 C52 40 22 40 16 60 Z", 0xC8873E, shade=False, hl_box=None)
    for x in (16, 28, 40, 52):
        b += '<path d="M%d 40 L%d 54" stroke="#5B3A18" stroke-width="2.5"/>' % (x + 3, x + 3)
    return svg(74, 66, b)


def river(chain=False):
    w, h = (135, 135) if not chain else (60, 60)
    b = '<rect %s fill="#3FA9F5"/>' % rrect(0, 0, w, h, 12 if not chain else 8)
    for y in (h * 0.3, h * 0.65):
        b += ('<path d="M%g %g q%g -8 %g 0 t%g 0 t%g 0" fill="none" stroke="#FFF" stroke-width="4" '
              'stroke-linecap="round" opacity="0.8"/>' % (w * 0.12, y, w * 0.13, w * 0.26, w * 0.26, w * 0.26))
    return svg(w, h, b)


def escalator(chain=False):
    w, h = (135, 135) if not chain else (60, 60)
    b = '<rect %s fill="#A4ADB7" stroke="#737C86" stroke-width="4"/>' % rrect(2, 2, w - 4, h - 4, 12 if not chain else 8)
    if chain:
        b += '<path d="M18 40 L30 22 L42 40" fill="none" stroke="#FFD000" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
    else:
        for y in (34, 74):
            b += ('<path d="M40 %d L67.5 %d L95 %d" fill="none" stroke="#FFD000" stroke-width="12" '
                  'stroke-linecap="round" stroke-linejoin="round"/>' % (y + 24, y, y + 24))
    return svg(w, h, b)


def boat():
    ids = Ids()
    b = shape(ids, "M10 70 L125 70 C118 104 98 118 67.5 118 C37 118 17 104 10 70 Z", 0xC8873E, hl_box=(24, 76, 30, 10))
    return svg(CELL, CELL, b)


def fence():
    """"background": the fence strip under the level header."""
    ids = Ids()
    b = '<rect x="0" y="60" width="1080" height="26" fill="%s"/>' % hexc(0xA8692C)
    b += '<rect x="0" y="130" width="1080" height="26" fill="%s"/>' % hexc(0xA8692C)
    for x in range(8, 1080, 60):
        b += shape(ids, "M%d 30 L%d 14 L%d 30 L%d 190 L%d 190 Z" % (x, x + 22, x + 44, x + 44, x), 0xD9934A,
                   shade=False, hl_box=None, width=4)
    b += '<rect x="0" y="186" width="1080" height="14" fill="%s"/>' % hexc(0x4E9F2B)
    return svg(1080, 200, b)


def plate(w, h, body=0x1C4F8F, border=0xFFFFFF, alpha=0.9, r=None):
    ids = Ids()
    r = min(w, h) / 4 if r is None else r
    b = '<g opacity="%g">' % alpha + shape(ids, rrect(5, 5, w - 10, h - 14, r), body, outline=border, width=6,
                                            tag="rect", highlight=False) + "</g>"
    b += '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#FFF" opacity="0.12"/>' % (
        16, 12, w - 32, (h - 14) * 0.35, r * 0.6)
    return svg(w, h, b)


def round_plate(size, body=0x1C4F8F):
    ids = Ids()
    c = size / 2
    b = shape(ids, circle(c, c - 3, c - 8), body, outline=0xFFFFFF, width=7, tag="circle", hl_box=(size * 0.2,
              size * 0.14, size * 0.36, size * 0.16))
    return svg(size, size, b)


def task_plate():
    ids = Ids()
    return svg(100, 52, shape(ids, rrect(4, 4, 92, 42, 20), CREAM, outline=BROWN, tag="rect", width=4,
                              highlight=False))


def cursor():
    """The finger that draws chains in the tutorial."""
    ids = Ids()
    d = ("M40 100 L22 70 C18 62 26 54 34 60 L42 70 L42 18 C42 8 58 8 58 18 L58 50 C58 42 74 42 74 52 "
         "C74 44 90 44 90 56 C90 48 104 50 104 60 L104 84 C104 104 92 118 72 118 L58 118 C50 118 44 110 40 100 Z")
    return svg(120, 124, shape(ids, d, 0xFFFFFF, outline=0x4A5563, hl_box=None, width=5))


def gauge_fill():
    """"grad": the helper gauge's filling, white, tinted with the colour by the game."""
    b = ('<defs><radialGradient id="g" cx="0.4" cy="0.35" r="0.65"><stop offset="0" stop-color="#FFF"/>'
         '<stop offset="1" stop-color="#D0D0D0"/></radialGradient></defs>'
         '<circle cx="60" cy="60" r="56" fill="url(#g)"/>')
    return svg(120, 120, b)


def gauge_back():
    """"bgr": the dish behind the helper gauge's filling: a deep blue well in a cream rim with a gold edge,
    a little wider than the filling so the rim frames it."""
    b = ('<defs><radialGradient id="w" cx="0.5" cy="0.4" r="0.6"><stop offset="0" stop-color="#2A5C9A"/>'
         '<stop offset="1" stop-color="#17355E"/></radialGradient></defs>'
         '<circle cx="75" cy="78" r="70" fill="#0B2342" opacity="0.35"/>'
         '<circle cx="75" cy="75" r="70" fill="%s"/>'
         '<circle cx="75" cy="75" r="64" fill="#FFF6E0"/>'
         '<circle cx="75" cy="75" r="58" fill="url(#w)"/>'
         '<path d="M17 61 A60 60 0 0 1 56 18" fill="none" stroke="#FFF" stroke-opacity="0.8" stroke-width="3" '
         'stroke-linecap="round"/>' % hexc(0xB86B25))
    return svg(150, 150, b)


# Particle and effect pictures, small and white where the particle system tints them.
def soft_circle(size=64, name="c"):
    b = ('<defs><radialGradient id="%s"><stop offset="0" stop-color="#FFF"/><stop offset="0.45" stop-color="#FFF" '
         'stop-opacity="0.8"/><stop offset="1" stop-color="#FFF" stop-opacity="0"/></radialGradient></defs>'
         '<circle cx="%g" cy="%g" r="%g" fill="url(#%s)"/>' % (name, size / 2, size / 2, size / 2, name))
    return svg(size, size, b)


def cloud():
    b = ('<defs><filter id="b"><feGaussianBlur stdDeviation="3"/></filter></defs><g filter="url(#b)" fill="#FFF">'
         '<circle cx="28" cy="44" r="18"/><circle cx="48" cy="32" r="22"/><circle cx="70" cy="44" r="18"/>'
         '<rect x="26" y="40" width="46" height="22" rx="11"/></g>')
    return svg(96, 72, b)


def splinter():
    ids = Ids()
    return svg(48, 24, shape(ids, "M4 14 L12 6 L44 8 L40 16 L10 20 Z", 0xC8873E, hl_box=None, width=3, shade=False))


def shard():
    b = '<path d="M6 34 L20 4 L36 26 Z" fill="#E6F7FF" stroke="#7FC8FF" stroke-width="3" stroke-linejoin="round"/>'
    b += '<path d="M14 26 L20 12" stroke="#FFF" stroke-width="3" stroke-linecap="round"/>'
    return svg(42, 40, b)


def blaze():
    b = ('<defs><radialGradient id="f" cx="0.5" cy="0.65" r="0.55"><stop offset="0" stop-color="#FFF"/>'
         '<stop offset="0.5" stop-color="#FFF" stop-opacity="0.7"/><stop offset="1" stop-color="#FFF" '
         'stop-opacity="0"/></radialGradient></defs>'
         '<path d="M32 4 C40 20 56 30 56 46 C56 60 46 68 32 68 C18 68 8 60 8 46 C8 30 24 20 32 4 Z" fill="url(#f)"/>')
    return svg(64, 72, b)


def money():
    ids = Ids()
    b = shape(ids, rrect(6, 14, 84, 48, 8), 0x6CC24A, tag="rect", hl_box=(12, 18, 26, 8), shade=False)
    b += '<circle cx="48" cy="38" r="13" fill="none" stroke="#FFF" stroke-width="4" opacity="0.8"/>'
    return svg(96, 74, b)


def effect_star(active=True):
    ids = Ids()
    c = GOLD if active else 0x8E9AAB
    return svg(90, 90, shape(ids, star_path(45, 48, 40, 19), c, hl_box=(24, 22, 16, 14), width=5))


def spark():
    b = '<path d="M24 0 L28 20 L48 24 L28 28 L24 48 L20 28 L0 24 L20 20 Z" fill="#FFF"/>'
    return svg(48, 48, b)


def fire():
    """A flame tongue, white at its heart so that the particle colours show."""
    b = ('<defs><radialGradient id="f" cx="0.5" cy="0.7" r="0.6"><stop offset="0" stop-color="#FFF"/>'
         '<stop offset="0.6" stop-color="#FFF6D0" stop-opacity="0.6"/><stop offset="1" stop-color="#FFF" '
         'stop-opacity="0"/></radialGradient></defs>'
         '<path d="M32 2 C30 18 50 24 52 44 C54 60 44 70 32 70 C20 70 10 62 12 46 C13 36 20 32 22 22 '
         'C26 28 28 30 30 30 C30 20 28 12 32 2 Z" fill="url(#f)"/>')
    return svg(64, 72, b)


def ice_chip():
    """A chip of ice for the burst of a frozen cell."""
    b = '<path d="M8 30 L16 6 L36 10 L40 32 L20 40 Z" fill="#CFF6FF" stroke="#6CCBE6" stroke-width="3" stroke-linejoin="round"/>'
    b += '<path d="M16 14 L30 16" stroke="#FFF" stroke-width="3" stroke-linecap="round"/>'
    return svg(46, 46, b)


def shadow():
    """The soft shadow under a jumping task box (drawn with multiply)."""
    b = ('<defs><radialGradient id="s"><stop offset="0" stop-color="#3A3A3A" stop-opacity="0.7"/>'
         '<stop offset="1" stop-color="#3A3A3A" stop-opacity="0"/></radialGradient></defs>'
         '<ellipse cx="60" cy="18" rx="60" ry="18" fill="url(#s)"/>')
    return svg(120, 36, b)


def chain_link():
    """"link": a thick rounded bar across the border of two chained cells, white so that the game tints
    it with the chain's colour, its outline grey so that the tint darkens it as the pieces' outlines are."""
    b = ('<g transform="translate(0,5)" opacity="0.25"><rect x="5" y="5" width="34" height="76" rx="17" fill="#000"/></g>'
         '<rect x="5" y="5" width="34" height="76" rx="17" fill="#FFFFFF" stroke="#8A8A8A" stroke-width="5"/>'
         '<rect x="12" y="14" width="9" height="30" rx="4.5" fill="#FFFFFF" opacity="0.9"/>'
         '<rect x="12" y="14" width="20" height="58" rx="10" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.35"/>')
    return svg(44, 90, b)


def glow():
    """"sun": the soft round glow about a chained or hinted piece, drawn additively and tinted with the
    piece's colour: a bright halo at the piece's rim fading out around it, with four soft sparkles so that
    its slow turn reads."""
    size, c = 190, 95
    b = ('<defs><radialGradient id="g"><stop offset="0" stop-color="#FFF" stop-opacity="0.35"/>'
         '<stop offset="0.45" stop-color="#FFF" stop-opacity="0.45"/><stop offset="0.62" stop-color="#FFF" stop-opacity="0.95"/>'
         '<stop offset="0.8" stop-color="#FFF" stop-opacity="0.35"/><stop offset="1" stop-color="#FFF" stop-opacity="0"/>'
         '</radialGradient><radialGradient id="s"><stop offset="0" stop-color="#FFF"/>'
         '<stop offset="1" stop-color="#FFF" stop-opacity="0"/></radialGradient></defs>'
         '<circle cx="%g" cy="%g" r="%g" fill="url(#g)"/>' % (c, c, c))
    for k, (dx, dy) in enumerate(((0, -1), (1, 0), (0, 1), (-1, 0))):
        x, y = c + dx * 62 + dy * 18, c + dy * 62 - dx * 18
        r = 12 if k % 2 == 0 else 9
        b += '<circle cx="%g" cy="%g" r="%g" fill="url(#s)"/>' % (x, y, r)
    return svg(size, size, b)


def praise_band():
    """"message_background": the band of praise and win messages. The board stretches it over the
    whole width and swells it to 1.3 times, so the rounded pill keeps to the middle 74% of its box
    (it still fits the screen swollen) and to 58% of its height (the pieces falling under it show)."""
    ids = Ids()
    w, h = 540, 200
    pw, ph = 400, 116
    x, y = (w - pw) / 2, (h - ph) / 2
    b = '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#000" opacity="0.22"/>' % (x, y + 7, pw, ph, ph / 2)
    b += shape(ids, rrect(x, y, pw, ph, ph / 2), 0x37549B, outline=0xFFFFFF, width=6, tag="rect", highlight=False,
               shadow=False)
    b += '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#FFF" opacity="0.16"/>' % (
        x + ph / 3, y + 9, pw - ph * 2 / 3, ph * 0.3, ph * 0.15)
    return svg(w, h, b)
