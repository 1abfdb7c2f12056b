#!/usr/bin/env python3
"""The decoration clips of location 0 ("SUBURB"), one timeline per entry name of the table's `gafs`: parked and
passing cars, a barrier, neighbours at their doings, a hot-dog stand, a rat and a rubbish bin. Each timeline loops
its one label "loop". Writes animation.json and parts/*.svg beside this script (baked by `bake timeline`)."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def hexc(c):
    return "#%06X" % c


def dark(c, k=0.4):
    r, g, b = [round(((c >> s) & 255) * (1 - k)) for s in (16, 8, 0)]
    return (r << 16) | (g << 8) | b


def svg(name, w, h, body):
    with open(os.path.join(HERE, "parts", name + ".svg"), "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">%s</svg>\n'
                % (w, h, w, h, body))


def rr(x, y, w, h, r, c, stroke=5):
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" stroke-width="%g"/>'
            % (x, y, w, h, r, hexc(c), hexc(dark(c)), stroke))


def gloss(x, y, rx, ry):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#FFF" opacity="0.45"/>' % (x, y, rx, ry)


def parts():
    for name, colour in (("car_red", 0xE8453C), ("car_blue", 0x2D8BE0)):
        svg(name, 170, 84, rr(4, 30, 162, 48, 18, colour) + rr(36, 6, 90, 40, 14, colour) +
            rr(48, 12, 30, 24, 6, 0xBFE9FF, 3) + rr(86, 12, 30, 24, 6, 0xBFE9FF, 3) + gloss(40, 44, 22, 6))
    svg("wheel", 40, 40, '<circle cx="20" cy="20" r="16" fill="#3A3F45" stroke="#1F2226" stroke-width="5"/>'
        '<circle cx="20" cy="20" r="6" fill="#C9CDD2"/>')
    svg("barrier_post", 34, 96, rr(5, 5, 24, 86, 8, 0x9AA4AE))
    svg("barrier_arm", 210, 26, rr(3, 3, 204, 20, 10, 0xFFFFFF, 4) +
        "".join('<rect x="%d" y="5" width="24" height="16" fill="#E8453C"/>' % x for x in (30, 90, 150)))
    people = {"cook": 0xFFFFFF, "girl": 0xFF8FB1, "janitor": 0xFF8A1E, "maninblack": 0x3A3F45, "reader": 0x2D8BE0}
    for name, colour in people.items():
        svg("body_" + name, 64, 84, '<path d="M8 80 C8 30 18 12 32 12 C46 12 56 30 56 80 Z" fill="%s" stroke="%s" '
            'stroke-width="5" stroke-linejoin="round"/>' % (hexc(colour), hexc(dark(colour))) + gloss(22, 34, 6, 12))
    svg("head", 56, 56, '<circle cx="28" cy="28" r="23" fill="#F6C8A0" stroke="#B07C55" stroke-width="5"/>'
        '<circle cx="20" cy="26" r="3.5" fill="#333"/><circle cx="36" cy="26" r="3.5" fill="#333"/>'
        '<path d="M20 37 Q28 43 36 37" fill="none" stroke="#333" stroke-width="3" stroke-linecap="round"/>')
    svg("chef_hat", 52, 40, rr(6, 14, 40, 22, 8, 0xFFFFFF, 4) + '<circle cx="26" cy="14" r="13" fill="#FFF" stroke="#999" stroke-width="4"/>')
    svg("broom", 24, 110, '<rect x="9" y="4" width="6" height="80" rx="3" fill="#9A6A3A" stroke="#5C3F22" stroke-width="2"/>'
        '<path d="M2 84 H22 L20 106 H4 Z" fill="#F9AC00" stroke="#A86F00" stroke-width="3" stroke-linejoin="round"/>')
    svg("book", 40, 30, rr(3, 3, 34, 24, 4, 0xE8453C, 3) + '<rect x="19" y="3" width="2" height="24" fill="#FFF"/>')
    svg("stand", 150, 110, rr(6, 40, 138, 64, 14, 0xFFC20E) + rr(20, 54, 110, 18, 8, 0xE8453C, 3) +
        '<circle cx="30" cy="104" r="0"/>' + gloss(40, 60, 18, 5))
    svg("umbrella", 170, 70, '<path d="M6 64 Q85 -20 164 64 Z" fill="#5BC236" stroke="#367520" stroke-width="5" '
        'stroke-linejoin="round"/><path d="M60 64 Q85 10 110 64" fill="#FFF" opacity="0.6"/>')
    svg("rat", 84, 46, '<path d="M8 40 Q4 24 24 16 Q44 6 62 20 Q76 28 70 40 Z" fill="#9AA4AE" stroke="#5C6268" stroke-width="5" '
        'stroke-linejoin="round"/><circle cx="60" cy="24" r="3" fill="#333"/><circle cx="48" cy="14" r="7" fill="#F2B8C6" stroke="#5C6268" stroke-width="3"/>'
        '<path d="M8 38 Q-2 30 4 22" fill="none" stroke="#F2B8C6" stroke-width="4" stroke-linecap="round"/>')
    svg("bin", 70, 86, rr(6, 6, 58, 76, 10, 0x5BC236) + '<path d="M22 20 V70 M35 20 V70 M48 20 V70" stroke="#367520" stroke-width="4"/>')
    svg("bin_lid", 80, 24, rr(3, 3, 74, 18, 8, 0x4FA83A, 4))


def key(frame, **values):
    out = {"frame": frame}
    out.update(values)
    return out


def part(name, texture, pivot, keys):
    return {"name": name, "texture": texture, "pivot": pivot, "keys": keys}


def loop(name, width, height, frames, parts_):
    return {"name": name, "width": width, "height": height, "frames": frames,
            "labels": [{"name": "loop", "from": 0, "to": frames - 1, "loop": True}], "parts": parts_}


def car(name, texture, width, frames, x0, x1, y):
    """A car from x0 to x1 (the same for a parked car), its body humming and its wheels turning."""
    turns = (x1 - x0) / (2 * 3.1416 * 16) * 360 if x1 != x0 else 720
    body = part("body", texture, [85, 42], [key(0, x=x0 + 85, y=y + 46, ease="linear")] +
                [key(f, x=x0 + 85 + (x1 - x0) * f / (frames - 1), y=y + 46 + (2 if f % 4 else 0), ease="linear")
                 for f in range(2, frames, 2)])
    wheels = [part("wheel_" + side, "wheel", [20, 20],
                   [key(0, x=x0 + dx, y=y + 84, ease="linear"), key(frames - 1, x=x1 + dx, y=y + 84, rotation=turns)])
              for side, dx in (("back", 40), ("front", 130))]
    return loop(name, width, 110, frames, [body] + wheels)


def person(name, extra=None, sway=4):
    """A neighbour breathing and nodding; `extra` adds what they hold."""
    ps = [part("body", "body_" + name, [32, 82], [key(0, x=40, y=120, ease="easeInOut"), key(12, x=40, y=120, scaleY=1.05, ease="easeInOut"),
                                                  key(23, x=40, y=120, scaleY=1)]),
          part("head", "head", [28, 50], [key(0, x=40, y=52, rotation=-sway, ease="easeInOut"), key(12, x=40, y=48, rotation=sway, ease="easeInOut"),
                                          key(23, x=40, y=52, rotation=-sway)])]
    return loop(name, 90, 124, 24, ps + (extra or []))


def timelines():
    return [
        car("car1", "car_red", 180, 24, 0, 0, 0),
        loop("barrier", 230, 110, 72, [
            part("arm", "barrier_arm", [12, 13], [key(0, x=24, y=24, ease="easeInOut"), key(24, x=24, y=24, rotation=-70, ease="step"),
                                                  key(48, x=24, y=24, rotation=-70, ease="easeInOut"), key(71, x=24, y=24, rotation=0)]),
            part("post", "barrier_post", [17, 10], [key(0, x=24, y=20)]),
        ]),
        car("caronroad", "car_blue", 1280, 120, -180, 1260, 0),
        person("cook", [part("hat", "chef_hat", [26, 36], [key(0, x=40, y=34, ease="easeInOut"), key(12, x=40, y=30, ease="easeInOut"), key(23, x=40, y=34)])]),
        person("girl", sway=8),
        loop("hotdog", 170, 170, 48, [
            part("stand", "stand", [75, 104], [key(0, x=85, y=166)]),
            part("umbrella", "umbrella", [85, 64], [key(0, x=85, y=66, rotation=-3, ease="easeInOut"), key(24, x=85, y=66, rotation=3, ease="easeInOut"),
                                                    key(47, x=85, y=66, rotation=-3)]),
        ]),
        person("janitor", [part("broom", "broom", [12, 10], [key(0, x=70, y=60, rotation=-20, ease="easeInOut"), key(12, x=70, y=60, rotation=15, ease="easeInOut"),
                                                             key(23, x=70, y=60, rotation=-20)])]),
        person("maninblack", sway=2),
        loop("rat", 220, 50, 72, [
            part("rat", "rat", [42, 44], [key(0, x=40, y=48, ease="easeInOut"), key(34, x=180, y=48, ease="step"), key(36, x=180, y=48, scaleX=-1, ease="easeInOut"),
                                          key(70, x=40, y=48, scaleX=-1, ease="step"), key(71, x=40, y=48, scaleX=1)]),
        ]),
        person("reader", [part("book", "book", [20, 15], [key(0, x=40, y=92, ease="easeInOut"), key(12, x=40, y=90, rotation=4, ease="easeInOut"),
                                                          key(23, x=40, y=92)])], sway=3),
        loop("trash", 90, 120, 48, [
            part("bin", "bin", [35, 84], [key(0, x=45, y=116)]),
            part("lid", "bin_lid", [40, 20], [key(0, x=45, y=40, ease="easeOut"), key(6, x=45, y=22, rotation=-12, ease="easeIn"), key(12, x=45, y=40, ease="step"),
                                              key(47, x=45, y=40)]),
        ]),
    ]


if __name__ == "__main__":
    os.makedirs(os.path.join(HERE, "parts"), exist_ok=True)
    parts()
    with open(os.path.join(HERE, "animation.json"), "w") as f:
        json.dump({"frameRate": 24, "timelines": timelines()}, f, indent=1)
        f.write("\n")
