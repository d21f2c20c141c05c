#!/usr/bin/python3
"""Every string literal in the headers of texts (the C++ sources po/POTFILES names) stands
inside a N_( ... ) or a NC_( ... ), so that a text added there unmarked fails here instead of reaching the
player untranslated. Comments and #include lines are not code and are left out.

    marked_texts_test.py SOURCE_ROOT
"""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "po"))
from gettext_files import potfiles  # noqa: E402

# Literals that are no text for translators, by file, each with how often it may occur.
NOT_TEXT = {}

MARK = re.compile(r"\bNC?_\s*\(")
RAW_START = re.compile(r'R"([^()\\\s]{0,16})\(')


def scan(text):
    """The spans of the string literals, and the text with comments, #include lines and the
    literals' insides blanked out (offsets kept), for finding the marks and their parentheses."""
    code = list(text)
    literals = []

    def blank(start, end):
        for i in range(start, end):
            if code[i] != "\n":
                code[i] = " "

    for match in re.finditer(r"^[ \t]*#[ \t]*include\b.*$", text, re.M):
        blank(match.start(), match.end())
    at = 0
    while at < len(text):
        if code[at] == " " and text[at] != " ":  # an #include line, blanked already
            at += 1
            continue
        if text.startswith("//", at):
            end = text.find("\n", at)
            end = len(text) if end < 0 else end
            blank(at, end)
            at = end
        elif text.startswith("/*", at):
            end = text.index("*/", at + 2) + 2
            blank(at, end)
            at = end
        elif text[at] == '"' or text[at] == "'":
            raw = RAW_START.match(text, at - 1) if at > 0 and text[at - 1] == "R" else None
            if raw:
                end = text.index(")" + raw.group(1) + '"', raw.end()) + len(raw.group(1)) + 2
            else:
                end = at + 1
                while text[end] != text[at]:
                    if text[end] == "\n":
                        raise SystemExit(f"an unterminated literal at offset {at}")
                    end += 2 if text[end] == "\\" else 1
                end += 1
            if text[at] == '"':
                literals.append((at - 1 if raw else at, end))
            blank(at + 1, end - 1)
            at = end
        else:
            at += 1
    return literals, "".join(code)


def marked_spans(code):
    """Where each N_( ... ) runs, from the mark to its closing parenthesis."""
    spans = []
    for match in MARK.finditer(code):
        depth, at = 1, match.end()
        while depth:
            if at == len(code):
                raise SystemExit(f"a N_( at offset {match.start()} is never closed")
            depth += {"(": 1, ")": -1}.get(code[at], 0)
            at += 1
        spans.append((match.start(), at))
    return spans


def unmarked(text):
    """The literals outside every N_( ... ): (line, literal as written)."""
    literals, code = scan(text)
    spans = marked_spans(code)
    found = []
    for start, end in literals:
        if not any(s <= start and end <= e for s, e in spans):
            found.append((text.count("\n", 0, start) + 1, text[start:end]))
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    root = sys.argv[1]
    headers = [path for path in potfiles(root) if path.endswith((".h", ".cpp"))]
    if not headers:
        print("FAIL: po/POTFILES names no C++ source")
        return 1
    failures = []
    for path in headers:
        with open(os.path.join(root, path), encoding="utf-8") as f:
            found = unmarked(f.read())
        allowed = dict(NOT_TEXT.get(path, {}))
        for line, literal in found:
            if allowed.get(literal, 0) > 0:
                allowed[literal] -= 1
            else:
                failures.append(f"{path}:{line}: {literal} is not inside N_()")
        # A known literal that is gone leaves room for a text to come unmarked in its place.
        for literal, left in allowed.items():
            if left:
                failures.append(f"{path}: {literal} is known as no text {left} more time(s) "
                                "than it occurs: correct NOT_TEXT")
    if not failures:
        print(f"every literal of {', '.join(headers)} is marked or known as no text")
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
