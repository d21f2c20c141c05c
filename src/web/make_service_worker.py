#!/usr/bin/env python3
"""Writes the page's service worker, sw.js, into the built page's folder: its cache is named
after the version and a digest of the folder's files, and it keeps every file of the folder
(the page itself as "./") but the languages' catalogues, of which it keeps the one of the
language shown. Run it last, once every other file of the folder is written.

    make_service_worker.py TEMPLATE PAGE_DIR VERSION
"""

import hashlib
import json
import os
import sys

WORKER = "sw.js"
# A language's catalogue ends so.
CATALOGUE = ".cat"


def page_files(folder):
    """Every file of the page's folder but the worker itself, in a stable order."""
    return sorted(name for name in os.listdir(folder)
                  if name != WORKER and os.path.isfile(os.path.join(folder, name)))


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    template, folder, version = sys.argv[1:]
    files = page_files(folder)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0")
        with open(os.path.join(folder, name), "rb") as page_file:
            digest.update(hashlib.sha256(page_file.read()).digest())
    urls = ["./"] + [name for name in files if not name.endswith(CATALOGUE)]
    text = open(template, encoding="utf-8").read()
    text = (text.replace("@VERSION@", version).replace("@DIGEST@", digest.hexdigest()[:12])
            .replace("@FILES@", ", ".join(json.dumps(url) for url in urls)))
    with open(os.path.join(folder, WORKER), "w", encoding="utf-8") as out:
        out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
