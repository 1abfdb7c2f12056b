"""Buttons, panels, ribbons, badges, the logo and the loading spinner's pictures."""
from icons import paw
from style import (BROWN, BUTTON, CREAM, GOLD, TITLE, Ids, circle, dark, hexc, light, rrect, shape, star_path,
                   svg, text)


def button(colour, w, h):
    """A pill button with a darker bottom bevel; captions are laid over it by the game."""
    ids = Ids()
    body = BUTTON[colour]
    r = h * 0.32
    bevel = 12
    b = '<rect %s fill="#000" opacity="0.2"/>' % rrect(6, 10, w - 12, h - 12, r)
    b += '<rect %s fill="%s" stroke="%s" stroke-width="5"/>' % (rrect(4, 4 + bevel, w - 8, h - 8 - bevel, r),
                                                                hexc(dark(body, 0.3)), hexc(dark(body, 0.45)))
    b += shape(ids, rrect(4, 4, w - 8, h - 8 - bevel, r), body, outline=dark(body, 0.45), tag="rect", shadow=False,
               shade=False, highlight=False)
    b += '<rect %s fill="#FFF" opacity="0.3"/>' % rrect(18, 12, w - 36, (h - bevel) * 0.32, r * 0.6)
    return svg(w, h, b)


def round_button(colour, icon, size=120):
    ids = Ids()
    body = BUTTON[colour]
    c = size / 2
    b = '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (c, c + 6, c - 6, hexc(dark(body, 0.35)))
    b += shape(ids, circle(c, c - 2, c - 6), body, outline=dark(body, 0.45), tag="circle", shade=False,
               hl_box=(size * 0.22, size * 0.16, size * 0.34, size * 0.16))
    b += '<g transform="translate(%g,%g) scale(%g)">%s</g>' % (c - size * 0.3, c - 2 - size * 0.3, size / 200.0,
                                                               ICONS[icon])
    return svg(size, size, b)


# Glyphs in a 120 x 120 box, white with a dark rim, placed on round buttons.
_W = 'fill="#FFF" stroke="#00000040" stroke-width="4" stroke-linejoin="round"'
ICONS = {
    "close": '<path d="M22 22 L98 98 M98 22 L22 98" stroke="#FFF" stroke-width="22" stroke-linecap="round"/>',
    "settings": ('<path d="%s" %s fill-rule="evenodd"/>' % (
        "M52 6 L68 6 L71 20 C76 22 80 24 84 27 L97 21 L106 33 L97 44 C99 48 100 53 100 58 L113 64 L110 79 "
        "L96 80 C93 85 90 89 86 92 L90 106 L76 113 L67 102 C62 103 57 103 52 102 L44 113 L30 106 L34 92 "
        "C30 89 26 85 24 80 L10 79 L7 64 L20 58 C20 53 21 48 23 44 L14 33 L23 21 L36 27 C40 24 44 22 49 20 Z "
        "M60 40 C49 40 40 49 40 60 C40 71 49 80 60 80 C71 80 80 71 80 60 C80 49 71 40 60 40 Z", _W)),
    "social": ('<circle cx="42" cy="40" r="18" %s/><circle cx="80" cy="44" r="16" %s/>'
               '<path d="M10 104 C10 76 24 64 42 64 C60 64 74 76 74 104 Z" %s/>'
               '<path d="M70 100 C70 82 74 70 82 68 C98 68 110 78 110 100 Z" %s/>' % (_W, _W, _W, _W)),
    "locations": ('<path d="M60 8 C38 8 22 24 22 46 C22 74 60 112 60 112 C60 112 98 74 98 46 C98 24 82 8 60 8 Z '
                  'M60 30 C69 30 76 37 76 46 C76 55 69 62 60 62 C51 62 44 55 44 46 C44 37 51 30 60 30 Z" %s '
                  'fill-rule="evenodd"/>' % _W),
    "daily": ('<rect x="14" y="50" width="92" height="62" rx="10" %s/><rect x="6" y="34" width="108" height="24" '
              'rx="8" %s/><path d="M54 34 L66 34 L66 112 L54 112 Z" fill="#E8453C"/>'
              '<path d="M60 34 C40 10 22 20 34 34 M60 34 C80 10 98 20 86 34" fill="none" stroke="#FFF" '
              'stroke-width="9" stroke-linecap="round"/>' % (_W, _W)),
    "reject": '<path d="M20 60 L100 60" stroke="#FFF" stroke-width="22" stroke-linecap="round"/>',
}


def panel(w, h, body=CREAM, border=BROWN, r=30):
    ids = Ids()
    return svg(w, h, shape(ids, rrect(5, 5, w - 10, h - 14, r), body, outline=border, width=10, tag="rect",
                           highlight=False))


def header_ribbon():
    """The window title ribbon, 1010 wide, laid across a 900-wide window's top edge. Laid at (-55, -50),
    its red band's middle is the middle of the title's letters (box at y -30, 70 high), so the title
    stands on the band, below its gloss."""
    ids = Ids()
    red = BUTTON["red"]
    b = shape(ids, "M6 38 L90 38 L70 78 L90 118 L6 118 L30 78 Z", dark(red, 0.2), shade=False, highlight=False)
    b += shape(ids, "M1004 38 L920 38 L940 78 L920 118 L1004 118 L980 78 Z", dark(red, 0.2), shade=False,
               highlight=False)
    b += shape(ids, "M60 4 L950 4 C960 4 966 10 966 20 L966 86 C966 96 960 102 950 102 L60 102 C50 102 44 96 "
               "44 86 L44 20 C44 10 50 4 60 4 Z", red, hl_box=None, shade=True)
    b += '<rect x="70" y="12" width="870" height="22" rx="11" fill="#FFF" opacity="0.25"/>'
    return svg(1010, 160, b)


def offer_badge():
    """A red stamp for "SPECIAL PRICE" and the weekly keys offer. The badge's text box (200 x 75 from
    (23, 59), turned -0.2 rad) fills most of the picture, so the stamp is that box turned with it: a
    rounded body 8 units round the box with short points on its edge, inside the 250 x 190 picture."""
    import math
    ids = Ids()
    turn = -0.2
    c, s = math.cos(turn), math.sin(turn)
    # The text box's middle.
    cx, cy = 23 + 100 * c - 37.5 * s, 59 + 100 * s + 37.5 * c
    hx, hy, r, point = 112.0, 50.0, 18.0, 6.0
    # The body's edge in the box's own axes, as (place, outward normal), walked clockwise.
    edge = []

    def line(p0, p1, normal, k=100):
        edge.extend(((p0[0] + (p1[0] - p0[0]) * i / k, p0[1] + (p1[1] - p0[1]) * i / k), normal) for i in range(k))

    def arc(ax, ay, a0, k=100):
        for i in range(k):
            a = a0 + math.pi / 2 * i / k
            edge.append(((ax + r * math.cos(a), ay + r * math.sin(a)), (math.cos(a), math.sin(a))))

    ix, iy = hx - r, hy - r
    line((-ix, -hy), (ix, -hy), (0, -1)); arc(ix, -iy, -math.pi / 2)
    line((hx, -iy), (hx, iy), (1, 0)); arc(ix, iy, 0)
    line((ix, hy), (-ix, hy), (0, 1)); arc(-ix, iy, math.pi / 2)
    line((-hx, iy), (-hx, -iy), (-1, 0)); arc(-ix, -iy, math.pi)
    run = [0.0]
    for a, b in zip(edge, edge[1:]):
        run.append(run[-1] + math.dist(a[0], b[0]))
    total = run[-1] + math.dist(edge[-1][0], edge[0][0])
    points, j, count = [], 0, 48
    for i in range(count):
        while j + 1 < len(run) and run[j + 1] <= total * i / count:
            j += 1
        (u, v), (nu, nv) = edge[j]
        out = point if i % 2 == 0 else 0.0
        u, v = u + nu * out, v + nv * out
        points.append("%.1f %.1f" % (cx + u * c - v * s, cy + u * s + v * c))
    d = "M" + " L".join(points) + " Z"
    b = shape(ids, d, BUTTON["red"], width=6, hl_box=(38, 36, 52, 14))
    return svg(250, 190, b)


def map_friend():
    """The frame around a friend's photo on the map, with a pointer down to the level button."""
    ids = Ids()
    d = "M20 6 L100 6 C108 6 114 12 114 20 L114 100 C114 108 108 114 100 114 L72 114 L60 132 L48 114 L20 114 C12 114 6 108 6 100 L6 20 C6 12 12 6 20 6 Z"
    b = shape(ids, d, 0xFFFFFF, outline=BUTTON["blue"], width=6, highlight=False)
    b += '<rect x="16" y="16" width="88" height="88" rx="14" fill="%s"/>' % hexc(light(BUTTON["blue"], 0.7))
    return svg(120, 140, b)


def no_friend():
    ids = Ids()
    b = shape(ids, rrect(6, 6, 108, 108, 20), 0xDCE6F0, outline=0x8E9AAB, tag="rect", highlight=False)
    b += '<circle cx="60" cy="48" r="20" fill="#A9B6C4"/><path d="M24 104 C24 78 40 70 60 70 C80 70 96 78 96 104 Z" fill="#A9B6C4"/>'
    return svg(120, 120, b)


# The made-up players of the scores strip: tile colour, skin, hair.
BOT_FACES = [(0x8FD3F4, 0xF6C9A0, 0x6B3E1E), (0xB7E07A, 0xE8B48A, 0x2E2A28),
             (0xF7B3C9, 0xFAD7B5, 0xE0A030), (0xC9B3F2, 0xC98B62, 0x4A2C1A)]


def bot_face(n):
    """A made-up player of the scores strip: a round friendly face on a coloured tile."""
    tile, skin, hair = BOT_FACES[n]
    ids = Ids()
    b = shape(ids, rrect(6, 6, 108, 108, 20), tile, outline=dark(tile, 0.35), tag="rect", highlight=False)
    b += '<path d="M26 114 C26 92 40 84 60 84 C80 84 94 92 94 114 Z" fill="%s"/>' % hexc(light(tile, 0.55))
    b += '<circle cx="60" cy="56" r="27" fill="%s"/>' % hexc(skin)
    b += '<path d="M33 54 C33 30 48 24 60 24 C74 24 88 32 87 54 C80 42 70 38 60 40 C50 38 40 44 33 54 Z" fill="%s"/>' % hexc(hair)
    b += '<circle cx="50" cy="58" r="3.6" fill="#3A2A20"/><circle cx="70" cy="58" r="3.6" fill="#3A2A20"/>'
    b += '<circle cx="44" cy="67" r="4" fill="#F08A8A" opacity="0.5"/><circle cx="76" cy="67" r="4" fill="#F08A8A" opacity="0.5"/>'
    b += '<path d="M51 69 Q60 77 69 69" fill="none" stroke="#3A2A20" stroke-width="3" stroke-linecap="round"/>'
    return svg(120, 120, b)


def portal():
    """The way to another location on the map: a stone arch with a swirl."""
    ids = Ids()
    b = shape(ids, "M20 220 L20 110 C20 50 70 12 165 12 C260 12 310 50 310 110 L310 220 Z", 0xB0A18A,
              hl_box=(50, 30, 80, 40))
    b += shape(ids, "M60 220 L60 118 C60 74 100 48 165 48 C230 48 270 74 270 118 L270 220 Z", 0x7A4FD6,
               shadow=False, hl_box=(90, 60, 60, 30))
    b += ('<path d="M165 140 m-40 0 a40 40 0 1 1 80 0 a28 28 0 1 1 -56 0 a16 16 0 1 1 32 0" fill="none" '
          'stroke="#FFF" stroke-width="8" opacity="0.7" stroke-linecap="round"/>')
    return svg(330, 230, b)


def background_widget():
    """The plate under one resource counter in the resource bar."""
    ids = Ids()
    b = shape(ids, rrect(30, 14, 260, 62, 31), 0x1C4F8F, outline=0x123463, tag="rect", highlight=False)
    b += '<rect x="40" y="20" width="240" height="16" rx="8" fill="#FFF" opacity="0.15"/>'
    return svg(300, 90, b)


def footer_plate():
    """The map footer's plate: a wide cream tray with a brown-orange rim, rounded at both ends."""
    ids = Ids()
    b = shape(ids, rrect(8, 10, 1134, 192, 60), CREAM, outline=BROWN, width=7, tag="rect", highlight=False)
    b += '<rect x="40" y="24" width="1070" height="34" rx="17" fill="#FFF" opacity="0.55"/>'
    b += '<rect x="30" y="150" width="1090" height="34" rx="17" fill="#%06X" opacity="0.12"/>' % BROWN
    return svg(1150, 212, b)


def badge():
    """The round red "!" badge of a footer button; the "!" is a text over it."""
    ids = Ids()
    b = shape(ids, circle(38, 37, 31), 0xE8453C, outline=0xFFFFFF, width=6, tag="circle",
              hl_box=(18, 14, 26, 12))
    return svg(76, 76, b)


def plus_button():
    ids = Ids()
    b = shape(ids, circle(32, 32, 26), BUTTON["green"], tag="circle", hl_box=(14, 12, 18, 10))
    b += '<path d="M32 18 L32 46 M18 32 L46 32" stroke="#FFF" stroke-width="9" stroke-linecap="round"/>'
    return svg(64, 64, b)


def logo():
    """"Chainpaw" in round bold letters beside a big paw print."""
    b = paw(6, 40, 1.5, "#FFFFFF", hexc(0x1F5FA8), 6)
    b += text(176, 158, "Chainpaw", 145, fill="#FFC20E", stroke=hexc(0x8A4B00), sw=16, anchor="start")
    b += '<path d="M200 196 C380 216 640 216 880 190" fill="none" stroke="#FFF" stroke-width="9" stroke-linecap="round" opacity="0.85"/>'
    return svg(960, 230, b)


def _png_data_uri(width, height, pixel):
    """A small RGBA PNG made pixel by pixel, as a data address an SVG <image> can show."""
    import base64
    import struct
    import zlib
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    return "data:image/png;base64," + base64.b64encode(png).decode()


def preloader_gradient():
    """A white disc whose opacity rises smoothly round its centre, from a little over half to full, so the
    whole ring stays plain on the blue; the spinner turns it and tints it."""
    import math

    def pixel(x, y):
        dx, dy = x + 0.5 - 160, y + 0.5 - 160
        r = math.hypot(dx, dy)
        if r > 160:
            return (255, 255, 255, 0)
        turn = (math.atan2(dy, dx) + math.pi / 2) % (2 * math.pi) / (2 * math.pi)
        edge = min(1.0, 160 - r)
        return (255, 255, 255, int(255 * (0.55 + 0.45 * turn) * edge))

    return svg(320, 320, '<image x="0" y="0" width="320" height="320" href="%s"/>' % _png_data_uri(320, 320, pixel))


def preloader_mask():
    """The ring with three gaps that cuts the gradient into turning arcs (opaque where it shows)."""
    import math
    b = ""
    for i in range(3):
        a0 = math.radians(i * 120 + 15)
        a1 = math.radians(i * 120 + 105)
        p = lambda a, r: (160 + r * math.cos(a), 160 + r * math.sin(a))
        (x0, y0), (x1, y1) = p(a0, 140), p(a1, 140)
        b += ('<path d="M%.1f %.1f A140 140 0 0 1 %.1f %.1f" fill="none" stroke="#FFF" stroke-width="34" '
              'stroke-linecap="round"/>' % (x0, y0, x1, y1))
    return svg(320, 320, b)


def preloader_footprint():
    """A white paw print, tinted by the spinner."""
    return svg(126, 136, paw(4, 10, 1.18, "#FFFFFF", "#FFFFFF", 0))


def location_icon():
    """The locations list's icon of the first location: a sunny meadow with a paw-print path, in a
    rounded frame. The dev server's bucket serves it under the object name the locations table gives."""
    ids = Ids()
    frame = rrect(6, 6, 138, 138, 30)
    clip = ids("clip")
    b = '<clipPath id="%s"><rect %s/></clipPath>' % (clip, frame)
    b += shape(ids, frame, 0x7FD3FF, width=6, highlight=False, shade=False, tag="rect")
    b += '<g clip-path="url(#%s)">' % clip
    b += '<circle cx="108" cy="40" r="18" fill="#FFD23F" stroke="#E8A317" stroke-width="4"/>'
    b += shape(ids, "M-10 150 L-10 92 C20 70 52 76 80 92 C104 80 132 74 160 88 L160 150 Z", 0x4CC94C,
               width=5, shadow=False, hl_box=(18, 82, 40, 10))
    b += shape(ids, "M-10 150 L-10 116 C30 100 90 104 160 118 L160 150 Z", 0x2FA84F, width=5, shadow=False,
               highlight=False)
    b += '</g>'
    # Paw prints walking up the meadow toward the sun.
    b += paw(20, 104, 0.32, "#FFFFFF", hexc(0x1F7A3A), 7) + paw(56, 90, 0.28, "#FFFFFF", hexc(0x1F7A3A), 7)
    b += paw(88, 78, 0.24, "#FFFFFF", hexc(0x1F7A3A), 7)
    b += '<rect %s fill="none" stroke="%s" stroke-width="6"/>' % (frame, hexc(dark(0x7FD3FF)))
    return svg(150, 150, b)
