"""The task crate's frame list "box_NN": ten jump frames of a pale crate (the game tints it with the task's
colour and lifts it; frames 0 to 4 are the crate at rest, 5 to 9 stretch it a little as it leaves the
ground), the full wooden crate, its shine, the colour marks in the order purple, yellow, red, green,
blue, and a last, unshown frame. The front of the crate stays clear and in one place in every frame:
the game draws the task's sticker on it. The stickers themselves ("task_<colour>": the piece with a white
edge) are drawn here too, for every screen that lists a level's tasks."""
from pieces import SHAPES, piece_body
from style import Ids, dark, hexc, rrect, shape, svg

SIZE = 130
# The crate's front: its box and the point the piece stands on (the game places the piece there too).
X, Y, W, H = 19, 26, 92, 92
CX, CY = X + W / 2, Y + H / 2
MARK_ORDER = ("purple", "yellow", "red", "green", "blue")
MARK_SIZE = 68


def crate_body(body):
    """A crate of planks: a frame of boards round a recessed front, nails in the corners."""
    ids = Ids()
    edge = dark(body, 0.45)
    b = shape(ids, rrect(X, Y, W, H, 18), body, outline=edge, hl_box=None, shade=False, tag="rect")
    inset = 13
    b += ('<rect x="%g" y="%g" width="%g" height="%g" rx="8" fill="%s" stroke="%s" stroke-width="3"/>'
          % (X + inset, Y + inset, W - 2 * inset, H - 2 * inset, hexc(dark(body, 0.1)), hexc(dark(body, 0.3))))
    for k in (1, 2):
        y = Y + inset + (H - 2 * inset) * k / 3
        b += ('<path d="M%g %g L%g %g" stroke="%s" stroke-width="3" opacity="0.6"/>'
              % (X + inset + 3, y, X + W - inset - 3, y, hexc(dark(body, 0.3))))
    for nx in (X + 7, X + W - 7):
        for ny in (Y + 7, Y + H - 7):
            b += '<circle cx="%g" cy="%g" r="3" fill="%s"/>' % (nx, ny, hexc(dark(body, 0.4)))
    b += ('<rect x="%g" y="%g" width="%g" height="8" rx="4" fill="#FFF" opacity="0.55"/>'
          % (X + 14, Y + 4, W - 40))
    return b


def stretched(body, k):
    """The crate stretched by k about its front's centre (k = 0: at rest)."""
    sx, sy = 1 - 0.5 * k, 1 + k
    return ('<g transform="translate(%g,%g) scale(%g,%g) translate(%g,%g)">%s</g>'
            % (CX, CY, sx, sy, -CX, -CY, crate_body(body)))


def jump_frame(i):
    k = 0 if i <= 4 else 0.012 * (i - 4)
    return svg(SIZE, SIZE, stretched(0xF2F2F2, k))


def full_crate():
    return svg(SIZE, SIZE, crate_body(0xC8873E))


def shine():
    rays = "".join('<path d="M65 65 L%s" fill="#FFFFFF" opacity="0.7"/>' % p for p in (
        "124.6 57.8 L124.6 72.2 Z", "112.2 102.0 L102.0 112.2 Z", "72.2 124.6 L57.8 124.6 Z", "28.0 112.2 L17.8 102.0 Z",
        "5.4 72.2 L5.4 57.8 Z", "17.8 28.0 L28.0 17.8 Z", "57.8 5.4 L72.2 5.4 Z", "102.0 17.8 L112.2 28.0 Z"))
    return svg(SIZE, SIZE, rays + '<circle cx="65" cy="65" r="26" fill="#FFFFFF" opacity="0.8"/>')


def sticker_body(colour):
    """The colour's piece with a thick white edge, in a 135 x 135 cell."""
    d, _ = SHAPES[colour]
    edge = '<path d="%s" fill="#FFF" stroke="#FFF" stroke-width="16" stroke-linejoin="round"/>' % d
    return edge + piece_body(colour)


def sticker(colour):
    """A task's piece as every list of a level's tasks shows it ("task_<colour>")."""
    return svg(135, 135, sticker_body(colour))


def mark(colour):
    """The colour's sticker on the full crate's front."""
    k = MARK_SIZE / 135.0
    return svg(SIZE, SIZE, '<g transform="translate(%g,%g) scale(%g)">%s</g>'
               % (CX - MARK_SIZE / 2, CY - MARK_SIZE / 2, k, sticker_body(colour)))


def frames():
    """(name, SVG text) of every frame of "box", in frame order."""
    out = [jump_frame(i) for i in range(10)]
    out += [full_crate(), shine()] + [mark(c) for c in MARK_ORDER]
    out.append(svg(SIZE, SIZE, '<circle cx="65" cy="65" r="4" fill="#FFFFFF" opacity="0.01"/>'))
    return [("box_%02d" % i, text) for i, text in enumerate(out)]
