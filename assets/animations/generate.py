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


def helper_source(name):
    """The helper standing, breathing and wagging while idle; hopping with a head shake when it acts."""
    is_turtle = name == "turtle"
    head_y = 130 if not is_turtle else 150
    body_y = 250
    parts = [
        {"name": "shadow", "texture": "shadow", "pivot": [100, 25],
         "keys": [key(0, x=150, y=318, scaleX=1, scaleY=1), key(32, x=150, y=318, scaleX=0.7, scaleY=0.7),
                  key(40, x=150, y=318, scaleX=1, scaleY=1)]},
        {"name": "tail", "texture": name + "_tail", "pivot": [12, 62] if not is_turtle else [36, 14],
         "keys": [key(0, x=232 if not is_turtle else 262, y=260 if not is_turtle else 280, rotation=-12),
                  key(12, x=232 if not is_turtle else 262, y=260 if not is_turtle else 280, rotation=14),
                  key(23, x=232 if not is_turtle else 262, y=260 if not is_turtle else 280, rotation=-12),
                  key(32, x=232 if not is_turtle else 262, y=200 if not is_turtle else 220, rotation=30),
                  key(40, x=232 if not is_turtle else 262, y=260 if not is_turtle else 280, rotation=-12)]},
        {"name": "body", "texture": name + "_body", "pivot": [110, 140],
         "keys": [key(0, x=150, y=body_y + 60, scaleX=1, scaleY=1), key(12, x=150, y=body_y + 60, scaleX=1.02, scaleY=1.04),
                  key(23, x=150, y=body_y + 60, scaleX=1, scaleY=1),
                  key(26, x=150, y=body_y + 60, scaleX=1.1, scaleY=0.88),
                  key(32, "easeOut", x=150, y=body_y, scaleX=0.95, scaleY=1.06),
                  key(40, "easeIn", x=150, y=body_y + 60, scaleX=1.1, scaleY=0.9),
                  key(47, x=150, y=body_y + 60, scaleX=1, scaleY=1)]},
        {"name": "head", "texture": name + "_head", "pivot": [105, 160],
         "keys": [key(0, x=150, y=head_y + 100, rotation=0), key(12, x=150, y=head_y + 96, rotation=3),
                  key(23, x=150, y=head_y + 100, rotation=0),
                  key(26, x=150, y=head_y + 108, rotation=0),
                  key(32, "easeOut", x=150, y=head_y + 40, rotation=-10),
                  key(36, x=150, y=head_y + 44, rotation=10),
                  key(40, "easeIn", x=150, y=head_y + 104, rotation=0),
                  key(47, x=150, y=head_y + 100, rotation=0)]},
    ]
    doc = {"frameRate": FPS, "timelines": [{
        "name": name, "width": 300, "height": 340, "frames": 48,
        "labels": [{"name": "idle", "from": 0, "to": 23, "loop": True}, {"name": "act", "from": 24, "to": 47}],
        "parts": parts}]}
    pictures = {"shadow": shadow_svg(), name + "_tail": tail_svg(name), name + "_body": body_svg(name),
                name + "_head": head_svg(name)}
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
