"""The five pieces and the shape marks that balloons and paint items carry: each colour has its own shape."""
from style import Ids, PIECE, dark, hexc, light, shape, star_path

# Shapes drawn in a 135 x 135 cell with about 10% margin.
SHAPES = {
    "blue": ("M67.5 14 C67.5 14 27 62 27 85 C27 107 45 122 67.5 122 C90 122 108 107 108 85 "
             "C108 62 67.5 14 67.5 14 Z", (38, 58, 26, 40)),
    "green": ("M22 113 C18 60 56 20 116 19 C118 78 82 117 22 113 Z", (46, 34, 34, 44)),
    "red": ("M67.5 119 C30 92 15 72 15 50 C15 31 29 19 46 19 C56 19 64 25 67.5 34 C71 25 79 19 89 19 "
            "C106 19 120 31 120 50 C120 72 105 92 67.5 119 Z", (24, 30, 36, 26)),
    "yellow": (star_path(67.5, 73, 56, 27), (40, 44, 26, 30)),
    "purple": ("M40 22 L95 22 L119 50 L67.5 117 L16 50 Z", (30, 28, 40, 26)),
}


def details(colour, body):
    """The inner lines that make the shape read as its object: a leaf's rib, a gem's facets."""
    line = hexc(dark(body, 0.3))
    if colour == "green":
        return ('<path d="M30 105 C52 80 76 56 104 31" fill="none" stroke="%s" stroke-width="5" '
                'stroke-linecap="round" opacity="0.7"/>' % line)
    if colour == "purple":
        return ('<path d="M40 22 L53 50 L82 50 L95 22" fill="%s" opacity="0.55"/>'
                '<path d="M16 50 L119 50 M53 50 L67.5 117 L82 50" fill="none" stroke="%s" stroke-width="3.5" '
                'stroke-linejoin="round" opacity="0.6"/>' % (hexc(light(body, 0.45)), line))
    return ""


def piece_body(colour, body=None, outline=None):
    body = PIECE[colour] if body is None else body
    d, hl = SHAPES[colour]
    ids = Ids()
    return shape(ids, d, body, outline=outline, hl_box=hl) + details(colour, body)


def mark(colour, x, y, size, fill="#FFF", opacity=0.9):
    """The colour's shape as a flat emblem of the given size with its top-left corner at (x, y)."""
    d, _ = SHAPES[colour]
    k = size / 135.0
    return ('<g transform="translate(%g,%g) scale(%g)"><path d="%s" fill="%s" opacity="%g" stroke="%s" '
            'stroke-width="%g" stroke-linejoin="round"/></g>'
            % (x, y, k, d, fill, opacity, hexc(dark(PIECE[colour], 0.45)), 6))
