"""The gettext files the build and the tests read: po/POTFILES, the template's entries, and
compiled catalogues (.mo)."""

import os
import re
import struct

# The magic number of a .mo file in either byte order, and the order it stands for.
BYTE_ORDERS = {0x950412DE: "<", 0xDE120495: ">"}


def potfiles(root):
    """The sources po/POTFILES names, relative to the source root."""
    with open(os.path.join(root, "po", "POTFILES"), encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def template_entries(text):
    """The entries of a template's text, the header left out: each one's msgid and msgid_plural
    (None without one) as the file writes them, escapes and all, and the files its "#:"
    references name. The msgid of an entry with a msgctxt is keyed as gettext keys it: the
    context, "\\004" and the msgid."""
    entries = []
    for block in text.split("\n\n"):
        keys = {}
        for keyword in ("msgctxt", "msgid", "msgid_plural"):
            match = re.search(rf'^{keyword} ((?:".*"\n?)+)', block, re.M)
            if match:
                keys[keyword] = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', match.group(1)))
        if keys.get("msgid"):
            files = {ref.rsplit(":", 1)[0] for line in re.findall(r"^#: (.*)$", block, re.M)
                     for ref in line.split()}
            msgid = keys["msgid"]
            if "msgctxt" in keys:
                msgid = keys["msgctxt"] + "\\004" + msgid
            entries.append((msgid, keys.get("msgid_plural"), files))
    return entries


def unescaped(text):
    """A msgid's bytes as the sources hold them: the C escapes of the file undone."""
    return text.encode("utf-8").decode("unicode_escape").encode("latin-1")


def read_mo(path):
    """A compiled catalogue's entries as bytes: each source (for a text with a count, the
    singular, a NUL and the plural) with its translation (the forms, NUL-separated). The header
    is the entry of the empty source."""
    with open(path, "rb") as f:
        data = f.read()
    order = BYTE_ORDERS.get(struct.unpack_from("<I", data)[0]) if len(data) >= 20 else None
    if order is None:
        raise ValueError(f"{path} is no compiled catalogue")
    count, originals, translations = struct.unpack_from(order + "3I", data, 8)
    entries = {}
    for i in range(count):
        length, at = struct.unpack_from(order + "2I", data, originals + 8 * i)
        source = data[at:at + length]
        length, at = struct.unpack_from(order + "2I", data, translations + 8 * i)
        entries[source] = data[at:at + length]
    return entries
