#!/usr/bin/env python3
"""Writes the timeline-animation sources: <bundle>/animation.json (keyframed parts, labels) and
<bundle>/parts/<texture>.svg, for the three helpers and the mystery box. Outputs are committed; the baker
turns each folder into bundles/<bundle>.zip.  python3 assets/animations/generate.py"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))

import boxes  # noqa: E402
import helpers  # noqa: E402
from style import Ids, circle, dark, hexc, light, rrect, shape, star_path, svg  # noqa: E402

FPS = 24


def key(frame, ease="easeInOut", **values):
    k = {"frame": frame}
    k.update(values)
    if ease != "linear":
        k["ease"] = ease
    return k


def shadow_svg():
    return svg(200, 50, '<defs><radialGradient id="s"><stop offset="0" stop-color="#1A3550" stop-opacity="0.45"/>'
                        '<stop offset="1" stop-color="#1A3550" stop-opacity="0"/></radialGradient></defs>'
                        '<ellipse cx="100" cy="25" rx="100" ry="25" fill="url(#s)"/>')


def body_svg(name):
    ids = Ids()
    c = helpers.LOOK[name]
    if name == "turtle":
        shell = 0xE39B2D
        b = shape(ids, 'cx="40" cy="118" rx="26" ry="18"', c, tag="ellipse", hl_box=None, shade=False)
        b += shape(ids, 'cx="180" cy="118" rx="26" ry="18"', c, tag="ellipse", hl_box=None, shade=False)
        b += shape(ids, "M14 110 C14 40 60 10 110 10 C160 10 206 40 206 110 Z", shell, hl_box=(50, 24, 50, 24))
        b += ('<path d="M80 22 L94 60 L126 60 L140 22 M94 60 L70 108 M126 60 L150 108 M30 84 L94 60 M190 84 L126 60" '
              'fill="none" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % hexc(dark(shell)))
        return svg(220, 140, b)
    b = shape(ids, 'cx="110" cy="80" rx="86" ry="62"', c, tag="ellipse", hl_box=(50, 30, 50, 24))
    b += '<ellipse cx="110" cy="96" rx="48" ry="36" fill="%s"/>' % hexc(light(c, 0.55))
    for x in (62, 158):
        b += shape(ids, 'cx="%d" cy="132" rx="26" ry="14"' % x, dark(c, 0.1), tag="ellipse", hl_box=None, shade=False)
    return svg(220, 150, b)


def tail_svg(name):
    ids = Ids()
    c = helpers.LOOK[name]
    if name == "raccoon":
        b = shape(ids, "M10 70 C10 30 40 6 70 10 C84 12 84 30 70 32 C50 34 34 50 30 74 Z", c, hl_box=None, shade=False)
        b += '<path d="M46 18 L54 36 M62 12 L66 32" stroke="#3A3F47" stroke-width="8" stroke-linecap="round"/>'
        return svg(90, 80, b)
    if name == "turtle":
        return svg(40, 30, shape(ids, "M4 14 C14 6 28 8 36 14 C28 20 14 22 4 14 Z", c, hl_box=None, shade=False))
    return svg(70, 70, shape(ids, "M10 62 C6 34 20 12 44 8 C56 6 62 16 54 22 C38 30 30 44 28 62 Z", c, hl_box=None,
                             shade=False))


def head_svg(name):
    return svg(210, 210, '<g transform="scale(0.7)">%s</g>' % helpers.face(name, with_shell=False))


# Where each helper's eyes are in its face (helpers.face, a 300 box): centre x, centre y, half the gap, radius;
# and the colour of the lids that close over them.
EYES = {"dog": (150, 140, 42, 24), "raccoon": (150, 148, 44, 22), "turtle": (150, 98, 34, 22)}
LIDS = {"dog": helpers.LOOK["dog"], "raccoon": 0x3A3F47, "turtle": helpers.LOOK["turtle"]}
LASH = {"dog": "#2B2B2B", "raccoon": "#D5D9DE", "turtle": "#2B2B2B"}

IDLE_CYCLES = 3   # breaths (and wags) of one idle loop; the eyes blink once a loop
CYCLE = 24
IDLE = IDLE_CYCLES * CYCLE
BLINK = IDLE - 16  # the blink's first frame, in the last breath


def lids_svg(name):
    """The closed eyes, in the head's own frame: lids of the face's colour with a soft lash line."""
    cx, cy, gap, r = EYES[name]
    colour = LIDS[name]
    b = ""
    for x in (cx - gap, cx + gap):
        b += '<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="2.5"/>' % (
            x, cy, r + 3, hexc(colour), hexc(dark(colour, 0.2)))
        b += ('<path d="M%g %g Q%g %g %g %g" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
              % (x - r * 0.8, cy + 2, x, cy + r * 0.7, x + r * 0.8, cy + 2, LASH[name]))
    return svg(210, 210, '<g transform="scale(0.7)">%s</g>' % b)


def cycles(keys):
    """The idle keys of one breath (frames 0 to CYCLE - 1), repeated over the idle loop."""
    out = []
    for c in range(IDLE_CYCLES):
        for k in keys:
            moved = dict(k)
            moved["frame"] = k["frame"] + c * CYCLE
            out.append(moved)
    return out


def after_idle(keys):
    """Act keys written from frame 24 on, moved to start right after the idle loop."""
    out = []
    for k in keys:
        moved = dict(k)
        moved["frame"] = k["frame"] - CYCLE + IDLE
        out.append(moved)
    return out


def helper_source(name):
    """The helper standing, breathing, wagging and blinking while idle; hopping with a head shake when it acts."""
    is_turtle = name == "turtle"
    head_y = 130 if not is_turtle else 150
    body_y = 250
    tail_x, tail_y = (232, 260) if not is_turtle else (262, 280)
    head_idle = [key(0, x=150, y=head_y + 100, rotation=0), key(12, x=150, y=head_y + 96, rotation=3),
                 key(23, x=150, y=head_y + 100, rotation=0)]
    head_act = [key(26, x=150, y=head_y + 108, rotation=0),
                key(32, "easeOut", x=150, y=head_y + 40, rotation=-10),
                key(36, x=150, y=head_y + 44, rotation=10),
                key(40, "easeIn", x=150, y=head_y + 104, rotation=0),
                key(47, x=150, y=head_y + 100, rotation=0)]
    head_keys = cycles(head_idle) + after_idle(head_act)

    def eased(ease, t):
        if ease == "easeIn":
            return t * t
        if ease == "easeOut":
            return 1 - (1 - t) * (1 - t)
        if ease == "easeInOut":
            return 2 * t * t if t < 0.5 else 1 - 2 * (1 - t) * (1 - t)
        return t

    def head_pose(frame):
        """The head's pose at a whole frame, as the timeline player computes it."""
        for k0, k1 in zip(head_keys, head_keys[1:]):
            if k0["frame"] <= frame < k1["frame"]:
                r = eased(k0.get("ease", "linear"), (frame - k0["frame"]) / (k1["frame"] - k0["frame"]))
                return {p: k0[p] + (k1[p] - k0[p]) * r for p in ("x", "y", "rotation")}
        return {p: head_keys[-1][p] for p in ("x", "y", "rotation")}

    # The lids take the head's pose at every frame the clip shows, so they never slip off the eyes,
    # and show for four frames of the last breath.
    lid_keys = [key(f, "linear", alpha=1 if BLINK <= f < BLINK + 4 else 0,
                    **{p: round(v, 3) for p, v in head_pose(f).items()}) for f in range(IDLE + CYCLE)]

    parts = [
        {"name": "shadow", "texture": "shadow", "pivot": [100, 25],
         "keys": [key(0, x=150, y=318, scaleX=1, scaleY=1)] +
                 after_idle([key(24, x=150, y=318, scaleX=1, scaleY=1), key(32, x=150, y=318, scaleX=0.7, scaleY=0.7),
                             key(40, x=150, y=318, scaleX=1, scaleY=1)])},
        {"name": "tail", "texture": name + "_tail", "pivot": [12, 62] if not is_turtle else [36, 14],
         "keys": cycles([key(0, x=tail_x, y=tail_y, rotation=-12), key(12, x=tail_x, y=tail_y, rotation=14),
                         key(23, x=tail_x, y=tail_y, rotation=-12)]) +
                 after_idle([key(32, x=tail_x, y=tail_y - 60, rotation=30), key(40, x=tail_x, y=tail_y, rotation=-12)])},
        {"name": "body", "texture": name + "_body", "pivot": [110, 140],
         "keys": cycles([key(0, x=150, y=body_y + 60, scaleX=1, scaleY=1),
                         key(12, x=150, y=body_y + 60, scaleX=1.02, scaleY=1.04),
                         key(23, x=150, y=body_y + 60, scaleX=1, scaleY=1)]) +
                 after_idle([key(26, x=150, y=body_y + 60, scaleX=1.1, scaleY=0.88),
                             key(32, "easeOut", x=150, y=body_y, scaleX=0.95, scaleY=1.06),
                             key(40, "easeIn", x=150, y=body_y + 60, scaleX=1.1, scaleY=0.9),
                             key(47, x=150, y=body_y + 60, scaleX=1, scaleY=1)])},
        {"name": "head", "texture": name + "_head", "pivot": [105, 160], "keys": head_keys},
        {"name": "lids", "texture": name + "_lids", "pivot": [105, 160], "keys": lid_keys},
    ]
    doc = {"frameRate": FPS, "timelines": [{
        "name": name, "width": 300, "height": 340, "frames": IDLE + CYCLE,
        "labels": [{"name": "idle", "from": 0, "to": IDLE - 1, "loop": True},
                   {"name": "act", "from": IDLE, "to": IDLE + CYCLE - 1}],
        "parts": parts}]}
    pictures = {"shadow": shadow_svg(), name + "_tail": tail_svg(name), name + "_body": body_svg(name),
                name + "_head": head_svg(name), name + "_lids": lids_svg(name)}
    return doc, pictures


def box_pictures():
    return {"box_base": boxes.base(), "box_lid": boxes.lid(), "box_glow": boxes.glow(), "shadow": shadow_svg()}


def box_source():
    """The mystery box: it shakes, its lid springs off and a golden glow swells out of it."""
    parts = [
        {"name": "shadow", "texture": "shadow", "pivot": [100, 25], "keys": [key(0, x=165, y=300)]},
        {"name": "glow", "texture": "box_glow", "pivot": [120, 120],
         "keys": [key(0, x=165, y=190, scaleX=0.3, scaleY=0.3, alpha=0), key(14, x=165, y=190, scaleX=0.3, scaleY=0.3, alpha=0),
                  key(22, "easeOut", x=165, y=130, scaleX=1.3, scaleY=1.3, alpha=1, rotation=0),
                  key(35, x=165, y=120, scaleX=1.1, scaleY=1.1, alpha=0.9, rotation=45)]},
        {"name": "base", "texture": "box_base", "pivot": [110, 140],
         "keys": [key(0, x=165, y=300, scaleX=1, scaleY=1), key(10, x=165, y=300, scaleX=1.08, scaleY=0.9),
                  key(14, "easeOut", x=165, y=300, scaleX=0.96, scaleY=1.06), key(20, x=165, y=300, scaleX=1, scaleY=1)]},
        {"name": "lid", "texture": "box_lid", "pivot": [110, 70],
         "keys": [key(0, x=165, y=180, rotation=0, alpha=1), key(3, x=165, y=178, rotation=-7),
                  key(6, x=165, y=180, rotation=7), key(9, x=165, y=178, rotation=-7), key(12, x=165, y=186, rotation=0),
                  key(20, "easeOut", x=215, y=40, rotation=35, alpha=1), key(30, x=250, y=0, rotation=60, alpha=0),
                  key(35, x=250, y=0, rotation=60, alpha=0)]},
    ]
    doc = {"frameRate": FPS, "timelines": [{
        "name": "magic_box", "width": 330, "height": 330, "frames": 36,
        "labels": [{"name": "def", "from": 0, "to": 35}], "parts": parts}]}
    return doc, box_pictures()


def write(bundle, doc, pictures):
    folder = os.path.join(HERE, bundle)
    os.makedirs(os.path.join(folder, "parts"), exist_ok=True)
    with open(os.path.join(folder, "animation.json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    for name, text in pictures.items():
        with open(os.path.join(folder, "parts", name + ".svg"), "w") as f:
            f.write(text)


def main():
    for name in ("dog", "raccoon", "turtle"):
        write(name + "HBZip", *helper_source(name))
    write("magic_box", *box_source())
    print("wrote 4 animation sources")


if __name__ == "__main__":
    main()
