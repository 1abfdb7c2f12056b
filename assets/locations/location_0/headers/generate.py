#!/usr/bin/env python3
"""Writes the header art of location 0: per theme a background band, the parts and timelines of
its progress and action scenes, and a particle picture with its settings. Run it again after
editing; the outputs beside it are committed so the build needs no Python.

The band is 1440 x 544: the header sits in the level's 1440-wide background column and ends where
the task bar starts (y 544). The level files place the progress scene at (180, 300) and the action
figure at (860, 290), so both timelines are 240 high and stand on the band's lower edge."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 1440, 544

THEMES = {
    "meadow": {"sky": ("#7FD3FF", "#D8F3FF"), "far": "#7ACB5A", "near": "#4FAE3C", "ground": "#3E9630",
               "accent": "#FEFB03", "flower": "#FC2D2B", "particle": "#FFFFFF"},
    "forest": {"sky": ("#8FD8C8", "#E4F8EE"), "far": "#3F9A55", "near": "#2E7D43", "ground": "#2A6B3A",
               "accent": "#F9AC00", "flower": "#D65AFC", "particle": "#FFF2A8"},
    "seaside": {"sky": ("#5CC2FF", "#DDF4FF"), "far": "#27AAFB", "near": "#1685D6", "ground": "#F4D58D",
                "accent": "#FFFFFF", "flower": "#FC7A2B", "particle": "#FFFFFF"},
}


def darker(hex_colour, amount=0.4):
    v = int(hex_colour[1:], 16)
    r, g, b = (v >> 16) & 255, (v >> 8) & 255, v & 255
    return "#%02X%02X%02X" % tuple(int(c * (1 - amount)) for c in (r, g, b))


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')


def sky(t):
    top, bottom = t["sky"]
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    body = f'<rect width="{W}" height="{H}" fill="url(#sky)"/>'
    # Two soft clouds and a sun keep the sky from reading as empty.
    body += '<circle cx="1240" cy="110" r="62" fill="#FFE36A" stroke="#F9AC00" stroke-width="6"/>'
    for cx, cy, s in ((300, 120, 1.0), (760, 80, 0.8)):
        body += (f'<g transform="translate({cx} {cy}) scale({s})" fill="#FFFFFF" opacity="0.9">'
                 '<ellipse cx="0" cy="0" rx="90" ry="38"/><ellipse cx="-40" cy="-20" rx="46" ry="40"/>'
                 '<ellipse cx="35" cy="-28" rx="55" ry="48"/></g>')
    return defs, body


def hills(t):
    return (f'<path d="M0 330 C220 240 420 250 640 320 C860 390 1080 250 1440 300 L1440 {H} L0 {H} Z" '
            f'fill="{t["far"]}" stroke="{darker(t["far"])}" stroke-width="5"/>'
            f'<path d="M0 430 C260 360 520 380 760 430 C1000 480 1220 380 1440 410 L1440 {H} L0 {H} Z" '
            f'fill="{t["near"]}" stroke="{darker(t["near"])}" stroke-width="5"/>'
            f'<rect y="500" width="{W}" height="44" fill="{t["ground"]}"/>')


def meadow_extra(t):
    out = ""
    for x in range(60, W, 170):
        y = 470 + (x * 37) % 40
        out += (f'<circle cx="{x}" cy="{y}" r="11" fill="{t["flower"]}" stroke="{darker(t["flower"])}" '
                f'stroke-width="4"/><circle cx="{x}" cy="{y}" r="4" fill="{t["accent"]}"/>')
    return out


def tree(x, base, height, t):
    trunk = darker("#B86B25", 0.1)
    r = height * 0.32
    return (f'<rect x="{x - 12}" y="{base - height * 0.4}" width="24" height="{height * 0.4}" rx="6" '
            f'fill="{trunk}" stroke="{darker(trunk)}" stroke-width="4"/>'
            f'<circle cx="{x}" cy="{base - height * 0.55}" r="{r}" fill="{t["near"]}" '
            f'stroke="{darker(t["near"])}" stroke-width="5"/>'
            f'<circle cx="{x - r * 0.35}" cy="{base - height * 0.65}" r="{r * 0.35}" fill="#FFFFFF" opacity="0.25"/>')


def forest_extra(t):
    out = ""
    for i, x in enumerate(range(40, W + 80, 130)):
        out += tree(x, 470 + (i % 2) * 20, 200 + (i * 53) % 90, t)
    return out


def seaside_body(t):
    out = (f'<rect y="250" width="{W}" height="200" fill="{t["far"]}" stroke="{darker(t["far"])}" stroke-width="5"/>'
           f'<rect y="330" width="{W}" height="120" fill="{t["near"]}"/>')
    for row, y in enumerate((290, 370, 420)):
        for x in range(40 + row * 60, W, 220):
            out += (f'<path d="M{x} {y} q20 -14 40 0 q20 14 40 0" fill="none" stroke="#FFFFFF" '
                    f'stroke-width="6" stroke-linecap="round" opacity="0.8"/>')
    out += (f'<path d="M0 440 C300 410 700 430 1000 420 C1200 414 1350 430 1440 425 L1440 {H} L0 {H} Z" '
            f'fill="{t["ground"]}" stroke="{darker(t["ground"])}" stroke-width="5"/>')
    for x in range(120, W, 300):
        out += f'<circle cx="{x}" cy="{500}" r="7" fill="{darker(t["ground"], 0.2)}"/>'
    return out


def background(theme, t):
    defs, body = sky(t)
    if theme == "seaside":
        body += seaside_body(t)
    else:
        body += hills(t)
        body += meadow_extra(t) if theme == "meadow" else forest_extra(t)
    return svg(W, H, body, defs)


# Parts of the two scenes, each a small flat picture with its own outline.
def blob(w, h, fill, rx=None):
    rx = rx if rx is not None else min(w, h) / 5
    return svg(w, h, f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{rx}" fill="{fill}" '
                     f'stroke="{darker(fill)}" stroke-width="5"/>'
                     f'<ellipse cx="{w * 0.35}" cy="{h * 0.3}" rx="{w * 0.18}" ry="{h * 0.12}" fill="#FFFFFF" opacity="0.45"/>')


def critter(fill):
    # A round, big-eyed friend: body, two eyes and a smile.
    w = h = 140
    return svg(w, h, f'<circle cx="70" cy="72" r="64" fill="{fill}" stroke="{darker(fill)}" stroke-width="6"/>'
                     '<ellipse cx="50" cy="38" rx="20" ry="12" fill="#FFFFFF" opacity="0.45"/>'
                     '<circle cx="50" cy="66" r="14" fill="#FFFFFF"/><circle cx="90" cy="66" r="14" fill="#FFFFFF"/>'
                     '<circle cx="53" cy="68" r="7" fill="#333333"/><circle cx="93" cy="68" r="7" fill="#333333"/>'
                     '<path d="M52 96 q18 16 36 0" fill="none" stroke="#333333" stroke-width="6" stroke-linecap="round"/>')


def flag(fill):
    return svg(90, 60, f'<path d="M4 6 L84 14 Q70 30 84 46 L4 54 Z" fill="{fill}" stroke="{darker(fill)}" '
                       'stroke-width="5" stroke-linejoin="round"/>')


def pole():
    return blob(18, 200, "#B86B25", rx=8)


def particle(fill):
    return svg(48, 48, f'<circle cx="24" cy="24" r="18" fill="{fill}" stroke="{darker(fill, 0.25)}" stroke-width="4"/>'
                       '<circle cx="18" cy="17" r="6" fill="#FFFFFF" opacity="0.6"/>')


FEET = 60
CRITTER = {"meadow": "#FEFB03", "forest": "#C98A4B", "seaside": "#FC7A2B"}
FLAG = {"meadow": "#FC2D2B", "forest": "#F9AC00", "seaside": "#27AAFB"}


def key(frame, **values):
    return {"frame": frame, **values}


def bounce(frames, x, y, height, squash):
    # Up and down once over the frames, landing with a little squash.
    half = frames // 2
    return [key(0, x=x, y=y, scaleX=1 + squash, scaleY=1 - squash, ease="easeOut"),
            key(half, x=x, y=y - height, scaleX=1, scaleY=1, ease="easeIn"),
            key(frames - 1, x=x, y=y, scaleX=1 + squash, scaleY=1 - squash)]


def shifted(keys, offset):
    return [dict(k, frame=k["frame"] + offset) for k in keys]


def action_timeline(theme):
    # The figure stands high in its box (feet at y 60): the task bar covers the box's lower part.
    # idle 0-23 a gentle breathing sway, act 24-35 one hop, win 36-71 three happy hops.
    body = [key(0, x=150, y=FEET, scaleY=1, rotation=-3, ease="easeInOut"),
            key(12, x=150, y=FEET, scaleY=1.04, rotation=3, ease="easeInOut"),
            key(23, x=150, y=FEET, scaleY=1, rotation=-3, ease="linear")]
    body += shifted(bounce(12, 150, FEET, 50, 0.08), 24)
    for hop in range(3):
        body += shifted(bounce(12, 150, FEET, 80, 0.1), 36 + hop * 12)
    shadow = [key(0, x=150, y=FEET + 2, scaleX=1, alpha=0.35)]
    return {"name": "action", "width": 300, "height": 240, "frames": 72,
            "labels": [{"name": "idle", "from": 0, "to": 23, "loop": True},
                       {"name": "act", "from": 24, "to": 35},
                       {"name": "win", "from": 36, "to": 71, "loop": True}],
            "parts": [{"name": "shadow", "texture": f"header_{theme}_shadow", "pivot": [60, 10], "keys": shadow},
                      {"name": "body", "texture": f"header_{theme}_critter", "pivot": [70, 136], "keys": body}]}


def progress_timeline(theme):
    # A pole with a flag that climbs one notch a step: pas_<n> climbs from notch n-1 to n (8 frames),
    # p_<n> holds notch n with a waving flag (8 frames); p_5 is the top.
    labels, flag_keys = [], []
    frame = 0
    def notch(n):  # the flag's y at step n: 0 at the pole's foot, 5 at its top
        return 180 - n * 28

    for step in range(1, 6):
        if step <= 4:
            start_y = notch(step - 1)
            labels.append({"name": f"pas_{step}", "from": frame, "to": frame + 7})
            flag_keys += [key(frame, x=60, y=start_y, rotation=0, ease="easeOut"),
                          key(frame + 7, x=60, y=notch(step), rotation=0)]
            frame += 8
        labels.append({"name": f"p_{step}", "from": frame, "to": frame + 7, "loop": True})
        flag_keys += [key(frame, x=60, y=notch(step), rotation=-4, ease="easeInOut"),
                      key(frame + 4, x=60, y=notch(step), rotation=4, ease="easeInOut"),
                      key(frame + 7, x=60, y=notch(step), rotation=-4)]
        frame += 8
    pole_keys = [key(0, x=50, y=236)]
    return {"name": "progress", "width": 240, "height": 240, "frames": frame,
            "labels": labels,
            "parts": [{"name": "pole", "texture": f"header_{theme}_pole", "pivot": [9, 200], "keys": pole_keys},
                      {"name": "flag", "texture": f"header_{theme}_flag", "pivot": [4, 6], "keys": flag_keys}]}


def pex(texture):
    values = {
        "sourcePosition": {"x": 0, "y": 0}, "sourcePositionVariance": {"x": 260, "y": 40},
        "speed": 90, "speedVariance": 30, "particleLifeSpan": 1.4, "particleLifespanVariance": 0.4,
        "angle": 270, "angleVariance": 40, "gravity": {"x": 0, "y": 60},
        "radialAcceleration": 0, "radialAccelVariance": 0, "tangentialAcceleration": 0, "tangentialAccelVariance": 0,
        "startColor": (1, 1, 1, 1), "startColorVariance": (0, 0, 0, 0),
        "finishColor": (1, 1, 1, 0), "finishColorVariance": (0, 0, 0, 0),
        "maxParticles": 30, "startParticleSize": 30, "startParticleSizeVariance": 8,
        "finishParticleSize": 14, "FinishParticleSizeVariance": 4, "duration": -1, "emitterType": 0,
        "maxRadius": 0, "maxRadiusVariance": 0, "minRadius": 0, "rotatePerSecond": 0, "rotatePerSecondVariance": 0,
        "blendFuncSource": 770, "blendFuncDestination": 771, "rotationStart": 0, "rotationStartVariance": 0,
        "rotationEnd": 0, "rotationEndVariance": 0,
    }
    lines = ['<?xml version="1.0"?>', "<particleEmitterConfig>", f'  <texture name="{texture}"/>']
    for name, value in values.items():
        if isinstance(value, dict):
            lines.append(f'  <{name} x="{value["x"]}" y="{value["y"]}"/>')
        elif isinstance(value, tuple):
            r, g, b, a = value
            lines.append(f'  <{name} red="{r}" green="{g}" blue="{b}" alpha="{a}"/>')
        else:
            lines.append(f'  <{name} value="{value}"/>')
    lines.append("</particleEmitterConfig>")
    return "\n".join(lines) + "\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def main():
    for theme, t in THEMES.items():
        write(f"{HERE}/backgrounds/header_{theme}.svg", background(theme, t))
        write(f"{HERE}/particles/header_{theme}_ps.svg", particle(t["particle"]))
        write(f"{HERE}/particles/header_{theme}_ps.pex", pex(f"header_{theme}_ps"))
        for scene, timeline, parts in (
                ("action", action_timeline(theme),
                 {"critter": critter(CRITTER[theme]), "shadow": svg(120, 20, '<ellipse cx="60" cy="10" rx="58" ry="9" fill="#000000"/>')}),
                ("progress", progress_timeline(theme), {"pole": pole(), "flag": flag(FLAG[theme])})):
            folder = f"{HERE}/header_{theme}_{scene}"
            for name, text in parts.items():
                write(f"{folder}/parts/header_{theme}_{name}.svg", text)
            write(f"{folder}/animation.json",
                  json.dumps({"frameRate": 24, "timelines": [timeline]}, indent=1) + "\n")


if __name__ == "__main__":
    main()
