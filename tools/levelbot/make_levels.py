#!/usr/bin/env python3
"""Writes the 50 level files of a location from its table: levels.json for location 0 (levels 1-50),
levels_<k>.json for location k (levels 50k+1 to 50k+50, keyed by their global numbers).

usage: make_levels.py [--location K] [LEVEL...]

Boards are drawn as eight rows of eight characters:
  .  a plain piece of a random colour      b g r y p  a plain piece of that colour
  #  a hole in the board                   D  a "dead" piece (never chains, never falls)
  N  a glass ball ("nailed")               I  ice ("frozen") over a random piece
  i  ice over a piece of the first task colour
  1-5  a wooden box with that many hits    S  a spoiled cell
Tracks, walls and moves come from each level's entry. `moves` are tuned with levelbot
(tune_levels.py) and written back into the table file beside this script.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS_PER_LOCATION = 50
COLOURS = {"b": "blue", "g": "green", "r": "red", "y": "yellow", "p": "purple"}
# The header themes of each location, a third of its levels each.
THEMES = {0: ["meadow", "forest", "seaside"], 1: ["harbour", "pier", "lighthouse"], 2: ["snowfield", "pinewood", "peak"]}
TUTORIALS = {1, 6, 15, 17, 31, 32}


def location_of(n):
    return (n - 1) // LEVELS_PER_LOCATION


def local_number(n):
    return (n - 1) % LEVELS_PER_LOCATION + 1


def table_path(location):
    return os.path.join(HERE, "levels.json" if location == 0 else "levels_%d.json" % location)


def out_folder(location):
    return os.path.join(HERE, "..", "..", "assets", "locations", "location_%d" % location)

PLAIN = ["........"] * 8


def helpers_for(n):
    dog = {"name": "dog", "multicolor": False,
           "grade": [{"activation": 12, "power": 4}, {"activation": 10, "power": 5}, {"activation": 8, "power": 6}]}
    raccoon = {"name": "raccoon", "multicolor": n >= 20,
               "grade": [{"activation": 10, "power": 3}, {"activation": 9, "power": 4}, {"activation": 7, "power": 5}]}
    turtle = {"name": "turtle", "multicolor": n >= 25,
              "grade": [{"activation": 14, "power": 2}, {"activation": 12, "power": 3}, {"activation": 10, "power": 4}]}
    if location_of(n) > 0:
        # Later locations offer all three helpers, each in turn the first choice.
        return [[dog, turtle, raccoon], [raccoon, dog, turtle], [turtle, raccoon, dog]][n % 3]
    if n == 1:
        # The first level's tutorial shows a balloon: the dog makes one early.
        dog["grade"] = [{"activation": 6, "power": 4}] + dog["grade"][1:]
        return [dog]
    if n <= 5:
        return [dog]
    if n <= 14:
        return [dog, raccoon]
    if n < 31:
        return [dog, turtle, raccoon] if n % 2 else [raccoon, dog, turtle]
    return [turtle, dog, raccoon] if n % 3 else [dog, turtle]


def header_for(n):
    theme = THEMES[location_of(n)][min((local_number(n) - 1) // 17, 2)]
    base = "header_" + theme
    return {
        "bgr": {"name": base},
        "progress": {"name": base + "_progress", "x": 180, "y": 300},
        "action": {"name": base + "_action", "x": 860, "y": 290},
        "ps": {"name": base + "_ps", "x": 540, "y": 120},
        "h_type": theme,
        "delay": 400,
    }


def board_entries(rows, tasks):
    tiles, pieces = [], []
    first = tasks[0][0]
    for r, line in enumerate(rows):
        assert len(line) == 8, (rows, line)
        for c, ch in enumerate(line):
            if ch == ".":
                continue
            if ch == "#":
                tiles.append({"row": r, "col": c, "state": "dead"})
            elif ch in COLOURS:
                pieces.append({"row": r, "col": c, "type": COLOURS[ch]})
            elif ch == "D":
                pieces.append({"row": r, "col": c, "state": "dead"})
            elif ch == "N":
                pieces.append({"row": r, "col": c, "state": "nailed"})
            elif ch == "I":
                pieces.append({"row": r, "col": c, "state": "frozen"})
            elif ch == "i":
                pieces.append({"row": r, "col": c, "type": first, "state": "frozen"})
            elif ch in "12345":
                pieces.append({"row": r, "col": c, "state": "blocker", "blocker_counter": int(ch)})
            elif ch == "S":
                pieces.append({"row": r, "col": c, "state": "spoiled_sound", "blocker_counter": 1})
            else:
                raise ValueError("unknown board letter " + ch)
    return tiles, pieces


def level_file(n, spec):
    tasks = [(COLOURS[t[0]], t[1]) for t in spec["tasks"]]
    tiles, pieces = board_entries(spec.get("board", PLAIN), tasks)
    level = {
        "moves": spec["moves"],
        "tile": tiles,
        "piece": pieces,
        "transporter": [],
    }
    if location_of(n) == 0 and n in TUTORIALS:
        level["tutorial"] = {"level": n}
    letters = "".join(spec.get("board", PLAIN))
    if any(ch in letters for ch in "NIi12345S"):
        level["blockers_mechanics"] = True
    if spec.get("walls"):
        level["walls_mechanic"] = True
        level["wall"] = [dict(zip(("row", "col", "location", "type"), w[:4]), **({"passage": [{"pass": p} for p in w[4]]} if len(w) > 4 else {}))
                         for w in spec["walls"]]
    track = spec.get("track")
    if track:
        kind = track["kind"]
        level["river_mechanics" if kind == "river" else "escalator_mechanics"] = True
        entries = []
        for pos, cell in enumerate(track["cells"], start=1):
            r, c, chain = cell[0], cell[1], cell[2]
            boat = cell[3] if len(cell) > 3 else True
            entry = {"row": r, "col": c, "position": pos, "boat": boat, "chain": chain}
            if kind == "river" and not boat:
                entry["state"] = "river_sound"
            entries.append(entry)
        level["transporter"] = entries
        if kind == "river":
            first, last = track["cells"][0], track["cells"][-1]
            level["transporter_details"] = [{
                "enter_row": first[0], "enter_col": first[1], "enter_direction": track["enter"],
                "exit_row": last[0], "exit_col": last[1], "exit_direction": track["exit"],
                "probability_of_boats_appearing": track.get("chance", 2),
                "max_amount_of_boats": track.get("max", len(entries)),
                "min_amount_of_boats": track.get("min", 1),
            }]
    return {
        "level": level,
        "task": [{"name": name, "num": num, "a_type": "box" if i % 2 == 0 else "tin"} for i, (name, num) in enumerate(tasks)],
        "helpers": helpers_for(n),
        "header": header_for(n),
        # Rivals around what a level's moves usually score (about 300 points a move).
        "bots": [int(spec["moves"] * 300 * f) // 10 * 10 for f in (0.6, 0.85, 1.05, 1.3)],
    }


def location_argument(args):
    """Takes "--location K" out of the arguments; 0 when it is not given."""
    if "--location" in args:
        i = args.index("--location")
        location = int(args[i + 1])
        del args[i:i + 2]
        return location
    return 0


def main():
    args = sys.argv[1:]
    location = location_argument(args)
    with open(table_path(location)) as f:
        table = json.load(f)
    out = out_folder(location)
    os.makedirs(out, exist_ok=True)
    only = set(int(a) for a in args)
    for key, spec in table.items():
        n = int(key)
        if only and n not in only:
            continue
        with open(os.path.join(out, "level_%d" % n), "w") as f:
            json.dump(level_file(n, spec), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
