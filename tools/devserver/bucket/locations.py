#!/usr/bin/env python3
"""Writes the locations table the dev server's bucket serves as "configurators/locations".

usage: locations.py --base BUCKET_URL --assets ASSETS_DIR --out FILE [--version N]

Location 0 comes from location_0.json beside this script (the built-in entry, with its portal to
the next location); every later location k from ASSETS_DIR/locations/location_<k>/entry.json, in
order, as long as one is found. Each entry gets its version and the media addresses of its bundle,
icon and header bundle under BUCKET_URL, at the object names scripts/play puts in the bucket.
The table's version (3 unless given) is above the built-in one (2), so the game takes it at its
first online start; a table whose addresses changed needs a higher one to replace a stored copy.
"""
import argparse
import json
import os

TABLE_VERSION = 3
BUNDLE_VERSION = 1


def media(base, folder, name):
    return "%s/o/%s%%2F%s?alt=media" % (base.rstrip("/"), folder, name)


def entry(base, index, fields):
    out = {"v": BUNDLE_VERSION}
    out.update(fields)
    out["linc"] = media(base, "locations", "location_%d.zip" % index)
    out["icon"] = media(base, "icons", "icon_%d.png" % index)
    out["headersV"] = 0 if index == 0 else 1
    out["headers"] = media(base, "headers", "headers_%d.zip" % index)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--base", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--version", type=int, default=TABLE_VERSION)
    args = parser.parse_args()
    if args.version < TABLE_VERSION:
        parser.error("--version must be %d or more" % TABLE_VERSION)
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "location_0.json")) as first:
        data = [entry(args.base, 0, json.load(first))]
    while True:
        path = os.path.join(args.assets, "locations", "location_%d" % len(data), "entry.json")
        if not os.path.exists(path):
            break
        with open(path) as later:
            data.append(entry(args.base, len(data), json.load(later)))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w") as out:
        json.dump({"v": args.version, "data": data}, out, indent=1)


if __name__ == "__main__":
    main()
