#!/usr/bin/env python3
"""Weighs the page, visit by visit: every file of its built folder, raw and compressed with
`gzip -9`, then what one first visit in each language loads: every file but the languages'
catalogues (the page, its script and module, icons, manifest and service worker, which keeps
them all), and the catalogue of the language shown, none for English. With --limit BYTES it
fails (exit 1) when any language's visit exceeds BYTES compressed.

    web_weight.py PAGE_DIR [--limit 36864]
"""

import argparse
import os
import subprocess
import sys

# A language's catalogue ends so; a visit loads only its own language's.
CATALOGUE = ".cat"


def gzip_size(path):
    """The size of the file as `gzip -9 -n` compresses it (no name in the header, as a
    server's gzip encoding has none)."""
    with open(path, "rb") as data:
        packed = subprocess.run(["gzip", "-9", "-n", "-c"], stdin=data, stdout=subprocess.PIPE,
                                check=True).stdout
    return len(packed)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--limit", type=int, help="fail where a visit is above this many "
                                                  "compressed bytes")
    args = parser.parse_args()
    names = sorted(name for name in os.listdir(args.folder)
                   if os.path.isfile(os.path.join(args.folder, name)))
    if not names:
        print(f"FAIL: no files in {args.folder}")
        return 1
    rows = [(name, os.path.getsize(os.path.join(args.folder, name)),
             gzip_size(os.path.join(args.folder, name))) for name in names]
    width = max(len(name) for name, _, _ in rows + [("every visit", 0, 0)])
    print(f"{'file':<{width}} {'raw':>8} {'gzip -9':>8}")
    for name, raw, packed in rows:
        print(f"{name:<{width}} {raw:>8} {packed:>8}")
    shared = [(raw, packed) for name, raw, packed in rows if not name.endswith(CATALOGUE)]
    shared_raw, shared_packed = sum(r for r, _ in shared), sum(p for _, p in shared)
    print(f"{'every visit':<{width}} {shared_raw:>8} {shared_packed:>8}")
    visits = [("en", shared_raw, shared_packed)]
    visits += [(name[:-len(CATALOGUE)], shared_raw + raw, shared_packed + packed)
               for name, raw, packed in rows if name.endswith(CATALOGUE)]
    print()
    print(f"{'visit':<{width}} {'raw':>8} {'gzip -9':>8}")
    for language, raw, packed in visits:
        print(f"{language:<{width}} {raw:>8} {packed:>8}")
    heaviest = max(visits, key=lambda visit: visit[2])
    print(f"the heaviest visit: {heaviest[0]}, {heaviest[2]} bytes gzip -9")
    if args.limit is not None:
        over = [(language, packed) for language, _, packed in visits if packed > args.limit]
        for language, packed in over:
            print(f"FAIL: a visit in {language} loads {packed} bytes gzip -9, more than "
                  f"{args.limit}")
        if over:
            return 1
        print(f"every visit within {args.limit} bytes: {args.limit - heaviest[2]} to spare")
    return 0


if __name__ == "__main__":
    sys.exit(main())
