"""Drawing rules shared by every picture: ART.md's flat look (outline of the object's own hue about 40% darker,
one soft highlight at the upper left, one soft shade at the bottom, a small drop shadow), as SVG snippets."""

PIECE = {"blue": 0x27AAFB, "green": 0x04FC55, "red": 0xFC2D2B, "yellow": 0xFEFB03, "purple": 0xD65AFC}
CREAM, BROWN, TITLE, GOLD = 0xFFF6E0, 0xB86B25, 0x37549B, 0xF9AC00
BUTTON = {"green": 0x5BC236, "yellow": 0xFFC20E, "blue": 0x2D8BE0, "red": 0xE8453C, "orange": 0xFF8A1E,
          "grey": 0x9AA4AE}


def hexc(c):
    return "#%06X" % c


def mix(c, other, k):
    r = [(c >> s) & 255 for s in (16, 8, 0)]
    o = [(other >> s) & 255 for s in (16, 8, 0)]
    v = [round(a + (b - a) * k) for a, b in zip(r, o)]
    return (v[0] << 16) | (v[1] << 8) | v[2]


def dark(c, k=0.4):
    return mix(c, 0x000000, k)


def light(c, k=0.5):
    return mix(c, 0xFFFFFF, k)


def grey(c):
    r, g, b = [(c >> s) & 255 for s in (16, 8, 0)]
    y = round(0.3 * r + 0.59 * g + 0.11 * b)
    y = round(90 + y * 0.55)
    return (y << 16) | (y << 8) | y


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %g %g" width="%g" height="%g">\n%s\n</svg>\n'
            % (w, h, w, h, body))


class Ids:
    """Unique ids inside one picture."""

    def __init__(self):
        self.n = 0

    def __call__(self, stem):
        self.n += 1
        return "%s%d" % (stem, self.n)


def shape(ids, d, body, outline=None, width=5, highlight=True, shade=True, shadow=True, hl_box=None,
          tag="path"):
    """A filled shape with outline, upper-left highlight, bottom shade and drop shadow.
    d is a path's d attribute (tag path) or the attributes of another tag (tag rect, circle, ellipse)."""
    outline = dark(body) if outline is None else outline
    geom = ('<path d="%s"' % d) if tag == "path" else ("<%s %s" % (tag, d))
    clip = ids("clip")
    out = []
    if shadow:
        out.append('<g transform="translate(0,5)" opacity="0.22">%s fill="#000"/></g>' % geom)
    out.append('<clipPath id="%s">%s/></clipPath>' % (clip, geom))
    out.append('%s fill="%s"/>' % (geom, hexc(body)))
    inner = []
    if shade:
        inner.append('<g transform="translate(0,-9)">%s fill="none" stroke="%s" stroke-width="18" opacity="0.35"/></g>'
                     % (geom, hexc(dark(body, 0.25))))
    if highlight and hl_box:
        x, y, w, h = hl_box
        inner.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#FFF" opacity="0.5" transform="rotate(-25 %g %g)"/>'
                     % (x + w / 2, y + h / 2, w / 2, h / 2, x + w / 2, y + h / 2))
    if inner:
        out.append('<g clip-path="url(#%s)">%s</g>' % (clip, "".join(inner)))
    out.append('%s fill="none" stroke="%s" stroke-width="%g" stroke-linejoin="round"/>'
               % (geom, hexc(outline), width))
    return "\n".join(out)


def rrect(x, y, w, h, r=None):
    r = min(w, h) / 5 if r is None else r
    return 'x="%g" y="%g" width="%g" height="%g" rx="%g"' % (x, y, w, h, r)


def circle(cx, cy, r):
    return 'cx="%g" cy="%g" r="%g"' % (cx, cy, r)


def star_path(cx, cy, ro, ri, n=5, rot=-90):
    import math
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = ro if i % 2 == 0 else ri
        pts.append("%.1f,%.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def text(x, y, s, size, fill="#FFF", stroke=None, sw=0, anchor="middle", weight="bold"):
    st = ' stroke="%s" stroke-width="%g" paint-order="stroke" stroke-linejoin="round"' % (stroke, sw) if stroke else ""
    return ('<text x="%g" y="%g" font-family="Comfortaa" font-weight="%s" font-size="%g" fill="%s" '
            'text-anchor="%s"%s>%s</text>' % (x, y, weight, size, fill, anchor, st, s))
