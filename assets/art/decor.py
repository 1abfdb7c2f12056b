"""Window decorations and the main menu's background: larger pictures built from the same flat shapes."""
import helpers
from icons import coin, gold_bars, key, paw
from pieces import piece_body
from style import BUTTON, GOLD, PIECE, Ids, circle, dark, hexc, light, rrect, shape, star_path, svg


def _place(inner_svg, x, y, k):
    """Puts another picture's body (the content of its <svg>) at (x, y), scaled by k."""
    body = inner_svg
    if inner_svg.startswith("<svg"):
        body = inner_svg[inner_svg.index(">") + 1:inner_svg.rindex("</svg>")]
    return '<g transform="translate(%g,%g) scale(%g)">%s</g>' % (x, y, k, body)


def trophy():
    ids = Ids()
    b = shape(ids, "M90 40 L270 40 C270 130 230 176 180 184 C130 176 90 130 90 40 Z", GOLD, hl_box=(110, 50, 40, 60))
    b += ('<path d="M92 60 C40 60 40 130 110 136 M268 60 C320 60 320 130 250 136" fill="none" stroke="%s" '
          'stroke-width="14" stroke-linecap="round"/>' % hexc(dark(GOLD)))
    b += shape(ids, rrect(160, 180, 40, 50, 8), dark(GOLD, 0.1), tag="rect", hl_box=None, shade=False)
    b += shape(ids, rrect(110, 226, 140, 44, 14), 0x8E4FE0, tag="rect", hl_box=(120, 230, 40, 10))
    b += shape(ids, star_path(180, 102, 40, 18), 0xFFFFFF, outline=dark(GOLD), shade=False, hl_box=None, width=4)
    for x, y, r in ((50, 40, 18), (310, 30, 14), (30, 190, 12), (330, 200, 16)):
        b += shape(ids, star_path(x, y, r, r * 0.45), 0xFFE66B, outline=dark(GOLD), shade=False, hl_box=None, width=3)
    return svg(360, 290, b)


def sad_heart():
    """The failed window's top picture: a cracked heart between the dog and the raccoon, low enough
    to stand whole between the window's ribbon and its inner panel."""
    b = _place(piece_body("red"), 112, 0, 1.0)
    b += _place(helpers.little("dog"), 4, 100, 1.05)
    b += _place(helpers.little("raccoon"), 230, 100, 1.05)
    b += '<path d="M152 30 L172 56 L158 72 L178 100" fill="none" stroke="#FFF" stroke-width="8" stroke-linecap="round"/>'
    return svg(360, 230, b)


def coin_pile():
    b = ""
    for x, y in ((40, 150), (120, 150), (200, 150), (80, 90), (160, 90), (120, 30)):
        b += _place(coin(90), x, y, 1.1)
    return svg(320, 260, b)


def bars_pile():
    return svg(320, 240, _place(gold_bars(), 20, 0, 3.0))


def gift():
    ids = Ids()
    red = BUTTON["red"]
    b = shape(ids, rrect(40, 110, 240, 160, 24), red, tag="rect", hl_box=(56, 120, 60, 20))
    b += shape(ids, rrect(24, 76, 272, 56, 18), light(red, 0.1), tag="rect", hl_box=(40, 82, 60, 12))
    b += '<rect x="140" y="76" width="40" height="194" fill="%s" stroke="%s" stroke-width="5"/>' % (hexc(GOLD), hexc(dark(GOLD)))
    b += ('<path d="M160 76 C120 20 70 40 100 76 M160 76 C200 20 250 40 220 76" fill="none" stroke="%s" '
          'stroke-width="14" stroke-linecap="round"/>' % hexc(GOLD))
    return svg(320, 290, b)


def calendar():
    ids = Ids()
    b = shape(ids, rrect(20, 30, 240, 220, 30), 0xFFFFFF, outline=0x8E9AAB, tag="rect", hl_box=None)
    b += '<path d="M20 60 C20 44 34 30 50 30 L230 30 C246 30 260 44 260 60 L260 90 L20 90 Z" fill="%s"/>' % hexc(BUTTON["red"])
    for x in (70, 210):
        b += '<rect x="%d" y="10" width="16" height="44" rx="8" fill="#6B7685"/>' % (x - 8)
    b += shape(ids, star_path(140, 170, 56, 26), GOLD, hl_box=(110, 130, 24, 20))
    return svg(280, 270, b)


def friends():
    b = _place(helpers.little("dog"), 0, 60, 1.4) + _place(helpers.little("turtle"), 180, 60, 1.4)
    b += _place(helpers.little("raccoon"), 90, 0, 1.5)
    return svg(360, 240, b)


def envelope():
    ids = Ids()
    b = shape(ids, rrect(20, 40, 260, 170, 22), 0xFFFFFF, outline=0x8E9AAB, tag="rect", hl_box=None)
    b += '<path d="M28 52 L150 140 L272 52" fill="none" stroke="#8E9AAB" stroke-width="8" stroke-linejoin="round"/>'
    b += _place(piece_body("red"), 200, 130, 0.6)
    return svg(300, 230, b)


def key_chest():
    from boxes import closed
    return svg(340, 280, _place(closed(), 20, 40, 1.0) + _place(key(), 200, 10, 1.6))


def sand_clock():
    ids = Ids()
    b = shape(ids, rrect(10, 6, 100, 20, 8), 0xC8873E, tag="rect", hl_box=None, shade=False)
    b += shape(ids, rrect(10, 134, 100, 20, 8), 0xC8873E, tag="rect", hl_box=None, shade=False)
    b += shape(ids, "M22 26 L98 26 C98 60 70 70 66 80 C70 90 98 100 98 134 L22 134 C22 100 50 90 54 80 C50 70 22 60 22 26 Z",
               0xDFF4FF, outline=0x6CCBE6, hl_box=(30, 32, 14, 30), shade=False)
    b += '<path d="M36 40 L84 40 C80 56 66 64 60 74 C54 64 40 56 36 40 Z M34 128 C40 110 52 104 60 102 C68 104 80 110 86 128 Z" fill="%s"/>' % hexc(GOLD)
    return svg(120, 160, b)


def gear_pair():
    from gui import ICONS
    b = '<g transform="translate(10,40) scale(1.6)">%s</g>' % ICONS["settings"].replace("#FFF", hexc(BUTTON["blue"]))
    b += '<g transform="translate(180,10) scale(1.0)">%s</g>' % ICONS["settings"].replace("#FFF", hexc(BUTTON["green"]))
    return svg(320, 240, b)


def map_pin():
    ids = Ids()
    b = shape(ids, "M80 10 C40 10 14 40 14 76 C14 120 80 170 80 170 C80 170 146 120 146 76 C146 40 120 10 80 10 Z",
              BUTTON["red"], hl_box=(36, 26, 30, 30))
    b += '<circle cx="80" cy="74" r="26" fill="#FFF"/>'
    return svg(160, 180, b)


def compass():
    ids = Ids()
    b = shape(ids, circle(110, 110, 96), 0xFFF6E0, outline=0xB86B25, tag="circle", hl_box=(40, 30, 60, 30), width=8)
    b += '<path d="M110 30 L130 110 L110 190 L90 110 Z" fill="%s"/>' % hexc(BUTTON["red"])
    b += '<path d="M110 110 L130 110 L110 190 L90 110 Z" fill="#6B7685"/>'
    b += '<circle cx="110" cy="110" r="10" fill="%s"/>' % hexc(GOLD)
    return svg(220, 220, b)


def menu_background():
    """Sky, soft clouds and rolling green hills; the menu's buttons and logo stand on it.
    The menu puts it at (-60, 288), so it is drawn 1200 wide and from the screen's y 288 down, its sky
    starting in the stage's own blue so that no seam shows above it."""
    b = ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#0082DD"/>'
         '<stop offset="1" stop-color="#7FD0FF"/></linearGradient></defs>'
         '<g transform="translate(60,-288)">'
         '<rect x="-60" y="288" width="1200" height="1632" fill="url(#sky)"/>')
    for cx, cy, k in ((200, 420, 1.3), (820, 620, 1.0), (420, 860, 0.8)):
        b += ('<g transform="translate(%g,%g) scale(%g)" fill="#FFF" opacity="0.85"><circle cx="0" cy="30" r="60"/>'
              '<circle cx="70" cy="0" r="80"/><circle cx="150" cy="30" r="60"/><rect x="0" y="20" width="150" height="70" rx="35"/></g>'
              % (cx, cy, k))
    b += '<path d="M-60 1320 C240 1180 420 1220 600 1300 C760 1370 920 1300 1140 1220 L1140 1920 L-60 1920 Z" fill="#7BD45A"/>'
    b += '<path d="M-60 1500 C200 1400 420 1420 620 1500 C800 1570 940 1520 1140 1440 L1140 1920 L-60 1920 Z" fill="#5BC236"/>'
    b += '<path d="M-60 1720 C260 1630 520 1660 760 1720 C900 1760 1000 1740 1140 1700 L1140 1920 L-60 1920 Z" fill="#4AA82C"/>'
    # The pieces and the paw keep clear of PLAY and the profile button (x 252..752, y 1432..1801 in
    # the menu) with room round them, so none peeks out from behind a button.
    for x, y, c in ((30, 1450, "blue"), (95, 1640, "red"), (810, 1440, "yellow"), (930, 1610, "green"),
                    (820, 1790, "purple")):
        b += _place(piece_body(c), x, y, 0.9)
    b += paw(447, 1262, 1.1, "#FFFFFF", hexc(0x3F8F22), 6)
    b += '</g>'
    return svg(1200, 1632, b)
