#!/usr/bin/env python3
"""Tunes `moves` of every level in levels.json with levelbot, band by band (levels 1-10,
11-20, ...), then rewrites levels.json and the level files.

For each level the bot's curve is measured first: for each number of moves around the
level's present one, the share of plays won and, of the wins, the share with two or more
stars and with three. Then each band picks one number of moves per level from those curves
so that, over the band's plays,
  - the wins fall across the location: BAND_WINS gives each band's range;
  - at least 10% of the wins earn three stars and at least 40% two or more (aimed a little
    higher, so another seed keeps them);
starting from the fewest moves that reach the band's win share on every level, then giving
moves where they buy the most stars for the fewest extra wins and taking them where they
cost the fewest stars, so some levels of a band become breathers and others stay tight.

Later locations (--location K) fall further, from about 95% of plays won in their first band to about 40% in
their last (LATER_BAND_WINS).

usage: tune_levels.py LEVELBOT [PLAYS] [--location K] [LEVEL...]
"""
import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_levels  # noqa: E402

# (lowest, highest) share of the band's plays won, band by band.
BAND_WINS = [(0.96, 0.99), (0.89, 0.93), (0.82, 0.86), (0.75, 0.79), (0.65, 0.70)]
LATER_BAND_WINS = [(0.93, 0.97), (0.79, 0.84), (0.66, 0.71), (0.52, 0.57), (0.38, 0.43)]
# In the later locations no level strays further than this from its band's wins, so a band holds no level that is
# all but lost or all but won.
LATER_LEVEL_SPREAD = 0.2
THREE_STARS = 0.13
TWO_STARS = 0.46
SPAN = range(-8, 13)  # moves tried around the present number


def measure(bot, n, spec, moves, plays, folder):
    trial = dict(spec, moves=moves)
    path = os.path.join(folder, "level_%d_%d" % (n, moves))
    os.makedirs(path, exist_ok=True)
    path = os.path.join(path, "level_%d" % n)
    with open(path, "w") as f:
        json.dump(make_levels.level_file(n, trial), f)
    out = subprocess.run([bot, "--plays", str(plays), "--seed", "7", path], capture_output=True, text=True).stdout
    m = re.search(r"wins (\d+)/(\d+).*stars 1:[\d.]+% 2:([\d.]+)% 3:([\d.]+)%", out)
    wins, total = int(m.group(1)), int(m.group(2))
    two, three = float(m.group(3)) / 100 * total, float(m.group(4)) / 100 * total
    return moves, (wins, two + three, three, total)


def curve(bot, n, spec, plays, folder, pool):
    tries = [max(3, spec["moves"] + d) for d in SPAN]
    return dict(pool.map(lambda m: measure(bot, n, spec, m, plays, folder), sorted(set(tries))))


def band_shares(curves, pick):
    wins = sum(curves[n][pick[n]][0] for n in pick)
    two = sum(curves[n][pick[n]][1] for n in pick)
    three = sum(curves[n][pick[n]][2] for n in pick)
    plays = sum(curves[n][pick[n]][3] for n in pick)
    return wins / plays, (two / wins if wins else 0), (three / wins if wins else 0)


def within_spread(curve, low, high):
    """The options of a level's curve whose wins lie near the band's; the nearest one when none does."""
    share = lambda m: curve[m][0] / curve[m][3]  # noqa: E731
    near = {m: v for m, v in curve.items() if low - LATER_LEVEL_SPREAD <= share(m) <= high + LATER_LEVEL_SPREAD}
    if near:
        return near
    best = min(curve, key=lambda m: min(abs(share(m) - low), abs(share(m) - high)))
    return {best: curve[best]}


def tune_band(curves, levels, low, high, present):
    win, two, three = band_shares(curves, present)
    if low <= win <= high and three >= THREE_STARS and two >= TWO_STARS:
        return dict(present)  # the band is right as it stands
    pick = {}
    for n in levels:
        options = sorted(curves[n])
        reaching = [m for m in options if curves[n][m][0] / curves[n][m][3] >= low]
        pick[n] = reaching[0] if reaching else options[-1]
    for _ in range(400):
        win, two, three = band_shares(curves, pick)
        if win > high:
            # Take a move where it costs the fewest stars.
            best = None
            for n in levels:
                fewer = [m for m in curves[n] if m < pick[n]]
                if not fewer:
                    continue
                m = max(fewer)
                lost_wins = curves[n][pick[n]][0] - curves[n][m][0]
                lost_stars = (curves[n][pick[n]][2] - curves[n][m][2]) + (curves[n][pick[n]][1] - curves[n][m][1]) / 4
                if lost_wins <= 0:
                    continue
                score = lost_stars / lost_wins
                if best is None or score < best[0]:
                    best = (score, n, m)
            if best is None:
                break
            pick[best[1]] = best[2]
            continue
        if three >= THREE_STARS and two >= TWO_STARS:
            break
        # Give a move where it buys the most stars for the fewest extra wins.
        best = None
        for n in levels:
            more = [m for m in curves[n] if m > pick[n]]
            if not more:
                continue
            m = min(more)
            gained_wins = curves[n][m][0] - curves[n][pick[n]][0]
            gained = (curves[n][m][2] - curves[n][pick[n]][2]) * (1 if three < THREE_STARS else 0.25)
            gained += (curves[n][m][1] - curves[n][pick[n]][1]) * (1 if two < TWO_STARS else 0.25)
            score = gained / (gained_wins + 1)
            if best is None or score > best[0]:
                best = (score, n, m)
        if best is None:
            break
        pick[best[1]] = best[2]
    return pick


def main():
    args = sys.argv[1:]
    location = make_levels.location_argument(args)
    bot = args[0]
    plays = int(args[1]) if len(args) > 1 else 200
    only = set(int(a) for a in args[2:])
    table_path = make_levels.table_path(location)
    targets = BAND_WINS if location == 0 else LATER_BAND_WINS
    with open(table_path) as f:
        table = json.load(f)
    curves = {}
    with tempfile.TemporaryDirectory() as folder, ThreadPoolExecutor(max_workers=4) as pool:
        for key, spec in table.items():
            n = int(key)
            if only and (n - 1) // 10 not in {(k - 1) // 10 for k in only}:
                continue
            curves[n] = curve(bot, n, spec, plays, folder, pool)
            print("level_%d: measured %d..%d moves" % (n, min(curves[n]), max(curves[n])), flush=True)
    for band, (low, high) in enumerate(targets):
        levels = [n for n in curves if (make_levels.local_number(n) - 1) // 10 == band]
        if not levels:
            continue
        if location > 0:
            for n in levels:
                curves[n] = within_spread(curves[n], low, high)
        present = {n: table[str(n)]["moves"] for n in levels}
        if any(present[n] not in curves[n] for n in levels):
            present = {n: min(curves[n]) for n in levels}
        pick = tune_band(curves, levels, low, high, present)
        win, two, three = band_shares(curves, pick)
        for n in levels:
            table[str(n)]["moves"] = pick[n]
        first = 50 * location + band * 10 + 1
        print("band %d-%d: wins %.1f%% of wins 2+ %.1f%% 3 %.1f%%  moves %s" % (
            first, first + 9, win * 100, two * 100, three * 100,
            " ".join("%d:%d" % (n, pick[n]) for n in levels)), flush=True)
    with open(table_path, "w") as f:
        json.dump(table, f, indent=1)
        f.write("\n")
    sys.argv = [sys.argv[0], "--location", str(location)]
    make_levels.main()


if __name__ == "__main__":
    main()
