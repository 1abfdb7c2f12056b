#!/usr/bin/env python3
"""Tunes `moves` of every level in levels.json with levelbot: the fewest moves for which the
bot wins at least the target share of its plays (from almost always on level 1 down to about
two in three on level 50), then rewrites levels.json and the level files.

usage: tune_levels.py LEVELBOT [PLAYS] [LEVEL...]
"""
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_levels  # noqa: E402


def target(n):
    return 0.98 - (n - 1) / 49.0 * 0.31


def win_rate(bot, n, spec, moves, plays, folder):
    trial = dict(spec, moves=moves)
    path = os.path.join(folder, "level_%d" % n)
    with open(path, "w") as f:
        json.dump(make_levels.level_file(n, trial), f)
    out = subprocess.run([bot, "--plays", str(plays), "--seed", "7", path], capture_output=True, text=True).stdout
    m = re.search(r"wins (\d+)/(\d+)", out)
    return int(m.group(1)) / int(m.group(2))


def main():
    bot = sys.argv[1]
    plays = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    only = set(int(a) for a in sys.argv[3:])
    table_path = os.path.join(HERE, "levels.json")
    with open(table_path) as f:
        table = json.load(f)
    with tempfile.TemporaryDirectory() as folder:
        for key, spec in table.items():
            n = int(key)
            if only and n not in only:
                continue
            low, high = 3, 90
            while low < high:
                mid = (low + high) // 2
                if win_rate(bot, n, spec, mid, plays, folder) >= target(n):
                    high = mid
                else:
                    low = mid + 1
            spec["moves"] = low
            print("level_%d: moves %d (target %.2f)" % (n, low, target(n)), flush=True)
    with open(table_path, "w") as f:
        json.dump(table, f, indent=1)
        f.write("\n")
    sys.argv = [sys.argv[0]]
    make_levels.main()


if __name__ == "__main__":
    main()
