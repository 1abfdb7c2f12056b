"""Drawing and writing shared by the generators of the later locations (location_<k>/generate.py): the map tiles
around a road through the level buttons, particle pictures and settings, decoration clips, header themes, story
pages and the locations-table entry, written in the same layout as location 0's sources so the same bake rules
take them. The flat look comes from location 0's generators, which are loaded from their files and reused."""

import importlib.util
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
FIRST = os.path.join(HERE, "location_0")


def _load(name, path):
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


MAP = _load("first_map", os.path.join(FIRST, "art", "generate.py"))
DECOR = _load("first_decorations", os.path.join(FIRST, "art", "decorations", "generate.py"))
HEAD = _load("first_headers", os.path.join(FIRST, "headers", "generate.py"))
STORY = _load("first_story", os.path.join(FIRST, "art", "story", "generate.py"))

# Later locations keep tiles as wide as the screen (their buttons swing about its middle); location 0's
# are wider because its table puts level 1 near the right edge.
MAP.W = W = 1080
TILE, TILES = MAP.TILE, MAP.TILES
hexc, mix, dark, light = MAP.hexc, MAP.mix, MAP.dark, MAP.light


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def winding_buttons(phase, turns, amplitude=320, top=590, bottom=7406):
    """Fifty button centres from the bottom of the map up, swinging left and right of the middle."""
    out = []
    for i in range(50):
        y = bottom - i * (bottom - top) / 49
        x = 540 + amplitude * math.sin(phase + i * turns)
        out.append((round(x), round(y)))
    return out


class Road:
    """The road of a location: in from the right edge below the first button, through every button, out at the
    top; `clear(x, y, margin)` tells whether a point keeps that far from it."""

    def __init__(self, buttons):
        MAP.BUTTONS = buttons
        self.segs = MAP.road_points()
        self.samples = [MAP.bezier(s, t / 12) for s in self.segs for t in range(13)]

    def clear(self, x, y, margin):
        return all((x - rx) ** 2 + (y - ry) ** 2 > margin * margin for rx, ry in self.samples)

    def item(self, edge, surface, middle="#FFFFFF"):
        d = MAP.road_d(self.segs)
        return (0, TILE * TILES, 1,
                '<path d="%s" fill="none" stroke="%s" stroke-width="132" stroke-linecap="round" stroke-linejoin="round"/>'
                '<path d="%s" fill="none" stroke="%s" stroke-width="116" stroke-linecap="round" stroke-linejoin="round"/>'
                '<path d="%s" fill="none" stroke="%s" stroke-width="8" stroke-dasharray="34 30" opacity="0.8"/>'
                % (d, hexc(edge), d, hexc(surface), d, middle))


def write_tiles(art, items, ground):
    """Items are (top y, bottom y, layer, svg); each tile keeps those it shows, lower ones in front."""
    for k in range(TILES):
        top, bottom = k * TILE, (k + 1) * TILE
        shown = sorted((it for it in items if it[1] >= top - 10 and it[0] <= bottom + 10), key=lambda it: (it[2], it[1]))
        body = "".join(it[3] for it in shown)
        write(os.path.join(art, "tiles", "map_%d.svg" % k),
              '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">\n'
              '<rect width="%d" height="%d" fill="%s"/>\n<g transform="translate(0,%d)">%s</g>\n</svg>\n'
              % (W, TILE, W, TILE, W, TILE, hexc(ground), -top, body))


def write_particles(art, effects):
    """effects: name -> (picture size, picture body, emitter settings as location 0's `pex` takes them)."""
    MAP.HERE = art
    for name, (size, body, settings) in effects.items():
        MAP.particle_svg(name, size, body)
        MAP.pex(name, name, settings)


def write_decorations(art, parts, timelines):
    """parts: texture name -> (width, height, body); timelines: as location 0's decoration clips."""
    folder = os.path.join(art, "decorations")
    DECOR.HERE = folder
    os.makedirs(os.path.join(folder, "parts"), exist_ok=True)
    for name, (w, h, body) in parts.items():
        DECOR.svg(name, w, h, body)
    write(os.path.join(folder, "animation.json"), json.dumps({"frameRate": 24, "timelines": timelines}, indent=1) + "\n")


def write_headers(location, themes):
    """themes: name -> dict(background=svg text, critter=, flag=, particle= colours as "#RRGGBB")."""
    folder = os.path.join(location, "headers")
    for theme, t in themes.items():
        write(f"{folder}/backgrounds/header_{theme}.svg", t["background"])
        write(f"{folder}/particles/header_{theme}_ps.svg", HEAD.particle(t["particle"]))
        write(f"{folder}/particles/header_{theme}_ps.pex", HEAD.pex(f"header_{theme}_ps"))
        shadow = HEAD.svg(120, 20, '<ellipse cx="60" cy="10" rx="58" ry="9" fill="#000000"/>')
        for scene, timeline, parts in (
                ("action", HEAD.action_timeline(theme), {"critter": HEAD.critter(t["critter"]), "shadow": shadow}),
                ("progress", HEAD.progress_timeline(theme), {"pole": HEAD.pole(), "flag": HEAD.flag(t["flag"])})):
            scene_folder = f"{folder}/header_{theme}_{scene}"
            for name, text in parts.items():
                write(f"{scene_folder}/parts/header_{theme}_{name}.svg", text)
            write(f"{scene_folder}/animation.json", json.dumps({"frameRate": 24, "timelines": [timeline]}, indent=1) + "\n")


def header_sky(body, top, bottom, sun=True):
    """A header band: the sky gradient, clouds and (by day) a sun under `body`."""
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    sky = f'<rect width="{HEAD.W}" height="{HEAD.H}" fill="url(#sky)"/>'
    if sun:
        sky += '<circle cx="1240" cy="110" r="62" fill="#FFE36A" stroke="#F9AC00" stroke-width="6"/>'
    for cx, cy, s in ((300, 120, 1.0), (760, 80, 0.8)):
        sky += (f'<g transform="translate({cx} {cy}) scale({s})" fill="#FFFFFF" opacity="0.9">'
                '<ellipse cx="0" cy="0" rx="90" ry="38"/><ellipse cx="-40" cy="-20" rx="46" ry="40"/>'
                '<ellipse cx="35" cy="-28" rx="55" ry="48"/></g>')
    return HEAD.svg(HEAD.W, HEAD.H, sky + body, defs)


def write_story(location, pages, hero, captions):
    folder = os.path.join(location, "art", "story")
    for i, text in enumerate(pages):
        write(os.path.join(folder, "comicsPage_%d.svg" % i), text)
    write(os.path.join(folder, "comicsHero.svg"), hero)
    write(os.path.join(location, "comics"), json.dumps(captions, ensure_ascii=False, indent=1) + "\n")


def write_entry(location, name, buttons, gafs, particles, portals):
    """The location's entry of the locations table, without the addresses and versions the bucket gives."""
    spot = lambda p: "%dx%d" % p  # noqa: E731
    entry = {"name": name,
             "portalsCoordinates": [spot(p) if p else "" for p in portals],
             "gafs": ["%s_%s" % (n, spot(p)) for n, p in gafs],
             "particles": ["%s_%s" % (n, spot(p)) for n, p in particles],
             "levelsCoordinates": [spot(b) for b in buttons]}
    write(os.path.join(location, "entry.json"), json.dumps(entry, indent=1) + "\n")


def placed(svg_body, dx, dy, k):
    """A drawing moved to (dx, dy) and scaled by k."""
    return '<g transform="translate(%g,%g) scale(%g)">%s</g>' % (dx, dy, k, svg_body)


def person_parts(colours):
    """The parts of location 0's neighbour figures: a body per name in the given colour and the shared head."""
    gloss = DECOR.gloss
    parts = {"body_" + name: (64, 84, '<path d="M8 80 C8 30 18 12 32 12 C46 12 56 30 56 80 Z" fill="%s" stroke="%s" '
                                      'stroke-width="5" stroke-linejoin="round"/>' % (hexc(c), hexc(dark(c))) + gloss(22, 34, 6, 12))
             for name, c in colours.items()}
    parts["head"] = (56, 56, '<circle cx="28" cy="28" r="23" fill="#F6C8A0" stroke="#B07C55" stroke-width="5"/>'
                             '<circle cx="20" cy="26" r="3.5" fill="#333"/><circle cx="36" cy="26" r="3.5" fill="#333"/>'
                             '<path d="M20 37 Q28 43 36 37" fill="none" stroke="#333" stroke-width="3" stroke-linecap="round"/>')
    return parts


def framed_icon(sky, scene):
    """The locations list's 150 x 150 icon: the scene clipped inside a rounded frame of the sky's colour."""
    ids = STORY.Ids()
    frame = STORY.rrect(6, 6, 138, 138, 30)
    b = '<clipPath id="clip"><rect %s/></clipPath>' % frame
    b += STORY.shape(ids, frame, sky, width=6, highlight=False, shade=False, tag="rect")
    b += '<g clip-path="url(#clip)">%s</g>' % scene
    b += '<rect %s fill="none" stroke="%s" stroke-width="6"/>' % (frame, hexc(dark(sky)))
    return STORY.svg(150, 150, b)


def write_location(location, index, name, map_art, effects, decorations, themes, story, icon, entry):
    """Writes everything of location `index` under its folder: map_art = (scene items, ground colour),
    decorations = (parts, timelines), story = (pages, hero, captions), entry = (buttons, gafs, particles, portals)."""
    art = os.path.join(location, "art")
    write_tiles(art, *map_art)
    write_particles(art, effects)
    write_decorations(art, *decorations)
    write_headers(location, themes)
    write_story(location, *story)
    write(os.path.join(art, "icon_%d.svg" % index), icon)
    write_entry(location, name, *entry)
