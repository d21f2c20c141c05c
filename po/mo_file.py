"""Reads a compiled gettext catalogue (.mo): its entries as bytes, each source (for a text with a
count, the singular, a NUL and the plural) with its translation (the forms, NUL-separated). The
header is the entry of the empty source."""

import struct

# The magic number in either byte order, and the order it stands for.
BYTE_ORDERS = {0x950412DE: "<", 0xDE120495: ">"}


def read_mo(path):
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
