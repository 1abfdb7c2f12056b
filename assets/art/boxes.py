"""The mystery box: its base, lid and glow (animated parts) and the closed box as one picture."""
from style import Ids, dark, grey, hexc, light, rrect, shape, star_path, svg

PURPLE, GOLD = 0x8E4FE0, 0xF9AC00


def _g(c, greyed):
    return grey(c) if greyed else c


def base_body(greyed=False):
    ids = Ids()
    purple, gold = _g(PURPLE, greyed), _g(GOLD, greyed)
    b = shape(ids, rrect(10, 20, 200, 120, 24), purple, tag="rect", hl_box=(24, 30, 60, 18))
    b += '<rect x="94" y="20" width="32" height="120" fill="%s" stroke="%s" stroke-width="4"/>' % (hexc(gold), hexc(dark(gold)))
    b += shape(ids, rrect(88, 40, 44, 40, 10), gold, tag="rect", hl_box=None, shade=False, width=4)
    return b


def lid_body(greyed=False):
    purple, gold = _g(PURPLE, greyed), _g(GOLD, greyed)
    b = shape(Ids(), rrect(4, 10, 212, 60, 20), light(purple, 0.15), tag="rect", hl_box=(20, 16, 60, 14))
    b += '<rect x="94" y="10" width="32" height="60" fill="%s" stroke="%s" stroke-width="4"/>' % (hexc(gold), hexc(dark(gold)))
    b += ('<path d="M110 10 C90 -10 70 6 88 14 M110 10 C130 -10 150 6 132 14" fill="none" stroke="%s" '
          'stroke-width="8" stroke-linecap="round"/>' % hexc(gold))
    return b


def base():
    return svg(220, 150, base_body())


def lid():
    return svg(220, 80, lid_body())


def glow():
    b = ('<defs><radialGradient id="g"><stop offset="0" stop-color="#FFF6B0"/><stop offset="0.5" stop-color="#FFD23F" '
         'stop-opacity="0.6"/><stop offset="1" stop-color="#FFD23F" stop-opacity="0"/></radialGradient></defs>'
         '<circle cx="120" cy="120" r="120" fill="url(#g)"/>')
    b += shape(Ids(), star_path(120, 120, 46, 20), 0xFFFFFF, outline=GOLD, width=4, shade=False, hl_box=None)
    return svg(240, 240, b)


def closed(greyed=False):
    """The box as it waits on the shelf: lid on, 220 x 220 (greyed: a daily step still to come)."""
    return svg(220, 220, '<g transform="translate(0,62)">%s</g><g transform="translate(0,20)">%s</g>'
               % (base_body(greyed), lid_body(greyed)))
