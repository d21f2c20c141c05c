#!/usr/bin/env python3
"""Weighs the page: every file of its built folder (each one the page loads, its service
worker keeping them all on the first visit), raw and compressed with `gzip -9`, with the
total. With --limit BYTES it fails (exit 1) when the compressed total exceeds BYTES.

    web_weight.py PAGE_DIR [--limit 32768]
"""

import argparse
import os
import subprocess
import sys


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
    parser.add_argument("--limit", type=int, help="fail above this many compressed bytes")
    args = parser.parse_args()
    names = sorted(name for name in os.listdir(args.folder)
                   if os.path.isfile(os.path.join(args.folder, name)))
    if not names:
        print(f"FAIL: no files in {args.folder}")
        return 1
    rows = [(name, os.path.getsize(os.path.join(args.folder, name)),
             gzip_size(os.path.join(args.folder, name))) for name in names]
    width = max(len(name) for name, _, _ in rows + [("total", 0, 0)])
    print(f"{'file':<{width}} {'raw':>8} {'gzip -9':>8}")
    for name, raw, packed in rows:
        print(f"{name:<{width}} {raw:>8} {packed:>8}")
    total_raw = sum(raw for _, raw, _ in rows)
    total = sum(packed for _, _, packed in rows)
    print(f"{'total':<{width}} {total_raw:>8} {total:>8}")
    if args.limit is not None:
        if total > args.limit:
            print(f"FAIL: the page weighs {total} bytes gzip -9, more than {args.limit}")
            return 1
        print(f"within {args.limit} bytes: {args.limit - total} to spare")
    return 0


if __name__ == "__main__":
    sys.exit(main())
