"""Portraits of the social sandbox's test players, served by the dev server's photo host."""
from style import Ids, dark, hexc, rrect, shape, svg

# name: (backdrop, skin, hair, hair style, shirt)
PORTRAITS = {
    "photo_alex": (0x8FD3F4, 0xF6C9A0, 0x6B3E1E, "short", 0x27AAFB),
    "photo_maria": (0xF7B3C9, 0xFAD7B5, 0xB8452A, "long", 0xD65AFC),
    "photo_ivan": (0xB7E07A, 0xE8B48A, 0x2E2A28, "spiky", 0x3DBE4B),
    "photo_olga": (0xFFE08A, 0xC98B62, 0x1E1A18, "bun", 0xFC7B2B),
}


def _hair(style, color):
    c = hexc(color)
    if style == "long":
        return ('<path d="M36 78 C34 40 54 26 75 26 C98 26 116 40 114 78 L118 122 L100 122 L98 74 '
                'C90 62 60 62 52 74 L50 122 L32 122 Z" fill="%s"/>' % c)
    if style == "spiky":
        return ('<path d="M42 70 L40 44 L52 52 L56 30 L68 46 L76 26 L84 46 L96 30 L98 52 L110 44 L108 70 '
                'C98 56 52 56 42 70 Z" fill="%s"/>' % c)
    if style == "bun":
        return ('<circle cx="75" cy="24" r="14" fill="%s"/><path d="M42 72 C40 44 56 34 75 34 C94 34 110 44 108 72 '
                'C98 56 52 56 42 72 Z" fill="%s"/>' % (c, c))
    return '<path d="M42 72 C40 42 56 32 75 32 C96 32 112 44 108 72 C96 52 56 52 42 72 Z" fill="%s"/>' % c


def portrait(name):
    """A friendly test player's photo: a round face on a soft coloured square, 150 x 150."""
    back, skin, hair, style, shirt = PORTRAITS[name]
    ids = Ids()
    b = shape(ids, rrect(0, 0, 150, 150, 0), back, outline=None, tag="rect", highlight=False, shade=False,
              shadow=False)
    b += '<circle cx="30" cy="28" r="36" fill="#FFF" opacity="0.18"/>'
    b += shape(ids, "M26 150 C26 118 46 106 75 106 C104 106 124 118 124 150 Z", shirt, outline=dark(shirt, 0.35),
               width=4, highlight=False, shadow=False)
    b += '<rect x="64" y="92" width="22" height="20" rx="8" fill="%s"/>' % hexc(dark(skin, 0.12))
    b += shape(ids, "M42 78 a33 38 0 1 0 66 0 a33 38 0 1 0 -66 0", skin, outline=dark(skin, 0.3), width=4,
               highlight=False, shadow=False)
    b += _hair(style, hair)
    b += '<ellipse cx="62" cy="78" rx="4.5" ry="5.5" fill="#3A2A20"/><ellipse cx="88" cy="78" rx="4.5" ry="5.5" fill="#3A2A20"/>'
    b += '<circle cx="63.5" cy="76" r="1.6" fill="#FFF"/><circle cx="89.5" cy="76" r="1.6" fill="#FFF"/>'
    b += '<circle cx="55" cy="90" r="5" fill="#F08A8A" opacity="0.45"/><circle cx="95" cy="90" r="5" fill="#F08A8A" opacity="0.45"/>'
    b += '<path d="M65 92 Q75 101 85 92" fill="none" stroke="#3A2A20" stroke-width="3.5" stroke-linecap="round"/>'
    return svg(150, 150, b)
