#!/usr/bin/env python3
"""Writes the first draft of the level tables of locations 1 and 2 (levels_1.json, levels_2.json) from the boards
of location 0 (levels.json): every board of levels 4-50, so every mechanic of the board comes back, taken round
robin from four groups (holes and fixed colours, walls, blockers, tracks) so that each band of ten levels mixes
them. Location 1 mirrors each board left to right and turns the colours one step; location 2 keeps the boards
and turns the colours two steps. Tasks grow with the location and a third task joins in the second half.
The moves are a starting point only: tune_levels.py --location K sets them from the bot's plays.

A table that exists already is kept, since its moves are tuned; remove it to draft it again.

usage: derive_levels.py   (then tune_levels.py LEVELBOT PLAYS --location 1, and again for 2)
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ORDER = "bgryp"
GROUPS = [list(range(4, 18)), list(range(18, 29)), list(range(29, 39)), list(range(39, 51))]
# The three levels beyond the 47 boards of levels 4-50: the last, densest boards once more.
EXTRA = [48, 49, 50]


def recolour(text, steps):
    return "".join(ORDER[(ORDER.index(ch) + steps) % 5] if ch in ORDER else ch for ch in text)


def mirror_direction(direction):
    swap = {"left": "right", "right": "left"}
    return " ".join(swap.get(word, word) for word in direction.split(" "))


def mirrored(spec):
    out = dict(spec)
    if "board" in spec:
        out["board"] = [row[::-1] for row in spec["board"]]
    if "walls" in spec:
        out["walls"] = [[w[0], 7 - w[1], mirror_direction(w[2]), w[3]] + ([[mirror_direction(p) for p in w[4]]] if len(w) > 4 else [])
                        for w in spec["walls"]]
    if "track" in spec:
        track = dict(spec["track"])
        track["cells"] = [[c[0], 7 - c[1], mirror_direction(c[2])] + list(c[3:]) for c in track["cells"]]
        for side in ("enter", "exit"):
            if side in track:
                track[side] = mirror_direction(track[side])
        out["track"] = track
    return out


def sources(location):
    groups = [list(g) for g in GROUPS]
    # Each location starts the round robin at another group.
    groups = groups[location - 1:] + groups[:location - 1]
    picked = []
    while any(groups):
        for g in groups:
            if g:
                picked.append(g.pop(0))
    return picked + EXTRA


def derive(location, table):
    steps = location
    grow = 1.0 + 0.15 * location
    out = {}
    for i, source in enumerate(sources(location)):
        local = i + 1
        spec = dict(table[str(source)])
        if location == 1:
            spec = mirrored(spec)
        if "board" in spec:
            spec["board"] = [recolour(row, steps) for row in spec["board"]]
        tasks = [[recolour(t[0], steps), int(round(t[1] * grow * (1 + local / 200)))] for t in spec["tasks"]]
        if local > 25 and len(tasks) == 2:
            used = {t[0] for t in tasks}
            third = next(ch for ch in ORDER if ch not in used)
            tasks.append([third, 16 + local // 5])
        spec["tasks"] = tasks
        spec["moves"] = int(round(spec["moves"] * grow)) + (3 if len(tasks) > len(table[str(source)]["tasks"]) else 0)
        out[str(50 * location + local)] = spec
    return out


def main():
    with open(os.path.join(HERE, "levels.json")) as f:
        table = json.load(f)
    for location in (1, 2):
        path = os.path.join(HERE, "levels_%d.json" % location)
        if os.path.exists(path):
            continue
        with open(path, "w") as f:
            json.dump(derive(location, table), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
