#!/usr/bin/python3
"""What an installed tree holds of the translations, for the install and package checks: every
language of po/LINGUAS has its compiled catalogue under share/locale, and the launcher and the
metadata carry exactly that catalogue's translations of their texts. Name and Comment must be
translated in every language: a menu shows them.

    translations.py SHARE_DIR     prints what is wrong and exits 1, or exits 0
"""

import os
import re
import sys
import xml.etree.ElementTree as ElementTree

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
APP_ID = "org.obverso.Obverso"
DOMAIN = "obverso"
LAUNCHER_KEYS = ["Name", "GenericName", "Comment", "Keywords"]
REQUIRED_KEYS = ["Name", "Comment"]
# The metadata's elements that gettext's rules for it translate; paragraphs inside description.
METAINFO_TAGS = ["name", "summary", "developer_name"]
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"

sys.path.insert(0, os.path.join(ROOT, "tests", "desktop"))
sys.path.insert(0, os.path.join(ROOT, "po"))
from launcher import desktop_entry  # noqa: E402
from gettext_files import read_mo  # noqa: E402


def languages():
    with open(os.path.join(ROOT, "po", "LINGUAS"), encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def mo_path(language):
    return f"locale/{language}/LC_MESSAGES/{DOMAIN}.mo"


def read_texts(path):
    """The translated texts of a compiled catalogue, by their English text; a plural entry by
    its singular, with its first form."""
    return {source.split(b"\0")[0].decode("utf-8"): text.split(b"\0")[0].decode("utf-8")
            for source, text in read_mo(path).items() if source}


def check_launcher(entry, language, catalogue, failures):
    for key in LAUNCHER_KEYS:
        if key not in entry:
            continue
        wanted, found = catalogue.get(entry[key]), entry.get(f"{key}[{language}]")
        if found != wanted:
            failures.append(f"the launcher's {key}[{language}] is {found!r}, "
                            f"but the {language} catalogue says {wanted!r}")
    for key in REQUIRED_KEYS:
        if f"{key}[{language}]" not in entry:
            failures.append(f"the launcher has no {key}[{language}]")


def blanks_folded(text):
    """A text with each run of blanks (no-break spaces too) as one space, as XML readers show
    an element's text."""
    return re.sub(r"\s+", " ", text).strip()


def normalized(element):
    return blanks_folded("".join(element.itertext()))


def translated_elements(parent, tag):
    """Each untranslated child of this tag with its translations by language: msgfmt writes
    them right after it."""
    groups = []
    for child in parent:
        if child.tag != tag:
            continue
        if XML_LANG in child.attrib:
            if groups:
                groups[-1][1][child.attrib[XML_LANG]] = normalized(child)
        else:
            groups.append((child, {}))
    return groups


def check_metainfo(component, language, catalogue, failures):
    groups = [g for tag in METAINFO_TAGS for g in translated_elements(component, tag)]
    description = component.find("description")
    if description is not None:
        groups += translated_elements(description, "p")
    for source, translations in groups:
        text = normalized(source)
        wanted, found = catalogue.get(text), translations.get(language)
        wanted = blanks_folded(wanted) if wanted is not None else None
        if found != wanted:
            failures.append(f"the metadata's <{source.tag}> {text[:40]!r}... in {language} is "
                            f"{found!r}, but the {language} catalogue says {wanted!r}")


def check_share(share, failures):
    """Appends to `failures` what the tree under SHARE_DIR lacks of the translations."""
    launcher = os.path.join(share, "applications", f"{APP_ID}.desktop")
    metainfo = os.path.join(share, "metainfo", f"{APP_ID}.metainfo.xml")
    entry = desktop_entry(launcher) if os.path.isfile(launcher) else None
    component = ElementTree.parse(metainfo).getroot() if os.path.isfile(metainfo) else None
    for language in languages():
        mo = os.path.join(share, mo_path(language))
        if not os.path.isfile(mo):
            failures.append(f"the {language} catalogue share/{mo_path(language)} is missing")
            continue
        catalogue = read_texts(mo)
        if entry is not None:
            check_launcher(entry, language, catalogue, failures)
        if component is not None:
            check_metainfo(component, language, catalogue, failures)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    failures = []
    check_share(sys.argv[1], failures)
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
