#!/usr/bin/env python3
"""Writes the catalogue's template, po/obverso.pot, from the sources po/POTFILES names: the C++
texts marked N_("..."), those marked NC_("context", "...") with their msgctxt, each pair
TrPlural(N_(singular), N_(plural), ...) as a text with a count, and, through xgettext, the desktop entry and the AppStream data. xgettext alone cannot read the
C++ texts: in English the singular and the plural of a count are the same words ("Only 1 moves
found."), and xgettext then drops the plural. No date is written, so the template changes only
with its texts.

    make_pot.py SOURCE_ROOT OUTPUT
    make_pot.py SOURCE_ROOT --check TEMPLATE   fails (exit 1) when TEMPLATE lacks a text of the
                                               sources or holds one they no longer have
"""

import os
import re
import subprocess
import sys
import tempfile

from gettext_files import potfiles, template_entries

HEADER = '''# The texts of Obverso, for translation.
# Copyright (C) The Obverso developers
# This file is distributed under the same license as the Obverso package (MIT).
#
#, fuzzy
msgid ""
msgstr ""
"Project-Id-Version: obverso\\n"
"Report-Msgid-Bugs-To: developers@obverso.org\\n"
"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n"
"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n"
"Language-Team: LANGUAGE <LL@li.org>\\n"
"Language: \\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\\n"
'''

LITERAL = re.compile(r'\s*"((?:[^"\\]|\\.)*)"')
MARK = re.compile(r'\bN_\(')
CONTEXT_MARK = re.compile(r'\bNC_\(')
PLURAL = re.compile(r'\bTrPlural\(\s*N_\(')


def literals(text, at):
    """The concatenated string literals from `at` up to the closing parenthesis, and where that
    parenthesis ends."""
    parts = []
    while True:
        match = LITERAL.match(text, at)
        if not match:
            break
        parts.append(match.group(1))
        at = match.end()
    close = re.compile(r'\s*\)').match(text, at)
    if not parts or not close:
        raise SystemExit(f"a N_() that holds no plain string literal, at offset {at}")
    return "".join(parts), close.end()


def context_literals(text, at):
    """The context and the text of a NC_("context", "text"), from just after its parenthesis."""
    parts = []
    while True:
        match = LITERAL.match(text, at)
        if not match:
            break
        parts.append(match.group(1))
        at = match.end()
    comma = re.compile(r'\s*,').match(text, at)
    if not parts or not comma:
        raise SystemExit(f"a NC_() without a plain string literal and a comma, at offset {at}")
    msgid, _ = literals(text, comma.end())
    return "".join(parts), msgid


def comment_above(lines, number):
    """The // comment right above a text's line (or above its declaration's first line)."""
    index = number - 1
    if index > 0 and not lines[index - 1].lstrip().startswith("//") and \
            lines[index - 1].rstrip().endswith("="):
        index -= 1
    block = []
    while index > 0 and lines[index - 1].lstrip().startswith("//"):
        block.insert(0, lines[index - 1].lstrip()[2:].strip())
        index -= 1
    return block


def cpp_entries(root, path):
    text = open(os.path.join(root, path), encoding="utf-8").read()
    lines = text.splitlines()
    plural_at = {}
    for match in PLURAL.finditer(text):
        singular, end = literals(text, match.end())
        second = re.compile(r'\s*,\s*N_\(').match(text, end)
        if not second:
            raise SystemExit(f"{path}: TrPlural without N_(plural) after its N_(singular)")
        plural, _ = literals(text, second.end())
        plural_at[match.end() - 3] = plural
        plural_at[second.end() - 3] = None  # the plural itself is no entry of its own
    entries = []
    for match in MARK.finditer(text):
        if match.start() in plural_at and plural_at[match.start()] is None:
            continue
        msgid, _ = literals(text, match.end())
        line = text.count("\n", 0, match.start()) + 1
        entries.append({"context": None, "msgid": msgid, "plural": plural_at.get(match.start()),
                        "refs": [f"{path}:{line}"], "comments": comment_above(lines, line)})
    for match in CONTEXT_MARK.finditer(text):
        context, msgid = context_literals(text, match.end())
        line = text.count("\n", 0, match.start()) + 1
        entries.append({"context": context, "msgid": msgid, "plural": None,
                        "refs": [f"{path}:{line}"], "comments": comment_above(lines, line)})
    entries.sort(key=lambda entry: int(entry["refs"][0].rsplit(":", 1)[1]))
    return entries


def po_string(keyword, value):
    """A keyword and its string as a .po file writes them, a line after each \\n."""
    pieces = re.findall(r'(?:[^\\]|\\.)*?\\n|(?:[^\\]|\\.)+$', value) if value else [""]
    if len(pieces) == 1:
        return f'{keyword} "{pieces[0]}"\n'
    return f'{keyword} ""\n' + "".join(f'"{piece}"\n' for piece in pieces)


def write(root):
    sources = potfiles(root)
    entries, by_id = [], {}
    for path in sources:
        if not path.endswith((".h", ".cpp")):
            continue
        for entry in cpp_entries(root, path):
            key = (entry["context"], entry["msgid"], entry["plural"])
            if key in by_id:
                by_id[key]["refs"] += entry["refs"]
            else:
                by_id[key] = entry
                entries.append(entry)
    out = [HEADER]
    for entry in entries:
        block = "\n"
        block += "".join(f"#. {line}\n" for line in entry["comments"])
        block += "#: " + " ".join(entry["refs"]) + "\n"
        if "%" in entry["msgid"]:
            block += "#, c-format\n"
        if entry["context"] is not None:
            block += po_string("msgctxt", entry["context"])
        block += po_string("msgid", entry["msgid"])
        if entry["plural"] is not None:
            block += po_string("msgid_plural", entry["plural"])
            block += 'msgstr[0] ""\nmsgstr[1] ""\n'
        else:
            block += 'msgstr ""\n'
        out.append(block)
    data = [path for path in sources if not path.endswith((".h", ".cpp"))]
    with tempfile.NamedTemporaryFile("w", suffix=".pot", delete=False) as pot:
        pot.write("".join(out))
    try:
        # xgettext adds the desktop entry's texts and, by its ITS rules, the AppStream data's.
        for path in data:
            language = ["--language=Desktop"] if ".desktop" in path else []
            subprocess.run(["xgettext", "--from-code=UTF-8", "--join-existing",
                            "--add-comments", f"--directory={root}", f"--output={pot.name}"]
                           + language + [path], check=True, stderr=subprocess.PIPE)
        result = open(pot.name, encoding="utf-8").read()
    finally:
        os.unlink(pot.name)
    # xgettext writes a header of its own, dated; the template keeps ours, with no date. The
    # build instruction's line breaks are "\r", which xgettext warns of (and which the window
    # shows as line breaks): that warning is dropped above.
    return HEADER + result[result.index("\n\n") + 1:]


def texts(template):
    """The template's texts: each msgid with its msgid_plural, if any."""
    return {(msgid, plural) for msgid, plural, _ in template_entries(template)}


def main():
    root = sys.argv[1]
    if len(sys.argv) == 4 and sys.argv[2] == "--check":
        # The texts, not where they stand: moving a text in its file needs no new template.
        expected = texts(write(root))
        actual = texts(open(sys.argv[3], encoding="utf-8").read())
        for msgid, plural in sorted(expected - actual):
            print(f"FAIL: not in the template: {msgid!r}" + (f" / {plural!r}" if plural else ""))
        for msgid, plural in sorted(actual - expected):
            print(f"FAIL: in the template but no longer in the sources: {msgid!r}")
        if expected != actual:
            print(f"run scripts/update-po and commit {sys.argv[3]} and the .po files")
            return 1
        print(f"the template holds the {len(expected)} texts of the sources")
        return 0
    text = write(root)
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
