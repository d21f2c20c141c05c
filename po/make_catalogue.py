#!/usr/bin/env python3
"""Writes a language's compiled catalogue for the game's own reader (src/text/Catalogue.h) from
the .mo file msgfmt made of its .po file: the language, the number of its plural rule, and each
translated text keyed by the FNV-1a hash of its English source, in the order of the keys. The
page fetches it, so it holds only the texts of the window and the game (those the template
finds in the files named by SHOWN_IN), not the command line's, the launcher's or the software
centre's. The template's texts are checked to have hashes of their own, so that none can stand
for another.

    make_catalogue.py LANGUAGE MO_FILE TEMPLATE OUTPUT
"""

import re

# The sources of the texts the window and the game show.
SHOWN_IN = ("src/controls/WindowTexts.h", "src/game/GameTexts.h")
import sys

from gettext_files import read_mo, template_entries, unescaped

# The plural rules the game's reader knows, by their Plural-Forms text without blanks.
RULES = {
    "nplurals=2;plural=(n!=1);": 0,
    "nplurals=2;plural=(n>1);": 1,
    "nplurals=3;plural=(n==1?0:n%10>=2&&n%10<=4&&(n%100<10||n%100>=20)?1:2);": 2,
}


def fnv1a(data):
    value = 2166136261
    for byte in data:
        value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    return value


def template_sources(path):
    """Every source text of the template, the singular of each text with a count, with the
    files it stands in."""
    with open(path, encoding="utf-8") as f:
        return {unescaped(msgid): files for msgid, _, files in template_entries(f.read())}


def main():
    language, mo_path, template, output = sys.argv[1:5]
    entries = read_mo(mo_path)
    header = entries.pop(b"", b"").decode("utf-8")
    forms = re.search(r"^Plural-Forms:(.*)$", header, re.M)
    rule = RULES.get(re.sub(r"\s", "", forms.group(1)) if forms else "")
    if rule is None:
        raise SystemExit(f"{mo_path}: a plural rule the game's reader does not know; add it to "
                         "TPluralRule and to this script")
    sources = template_sources(template)
    hashes = {}
    for source in sources:
        other = hashes.setdefault(fnv1a(source), source)
        if other != source:
            raise SystemExit(f"{template}: two texts share a hash: {other!r} and {source!r}")
    shown = []
    for source, translation in entries.items():
        singular = source.split(b"\0")[0]
        if sources.get(singular, set()) & set(SHOWN_IN):
            shown.append((fnv1a(singular), translation.split(b"\0")))
    # In rising order of hash, which is all the reader checks: it needs no sort of its own.
    out = bytearray(f"obverso-catalogue 1\n{language}\n{rule}\n".encode())
    for key, texts in sorted(shown):
        out += b"%08x%d" % (key, len(texts))
        for text in texts:
            out += text + b"\0"
    with open(output, "wb") as file:
        file.write(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
