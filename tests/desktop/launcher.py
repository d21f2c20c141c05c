"""What a dock reads from the launcher to match a window to it: the desktop file's id and its
[Desktop Entry] keys, read from the file itself."""

import configparser
import os


def desktop_id(path):
    """The id a Wayland app id must equal: the file's name without .desktop."""
    name = os.path.basename(path)
    if not name.endswith(".desktop"):
        raise ValueError(f"{path} is not a .desktop file")
    return name[: -len(".desktop")]


def desktop_entry(path):
    """The keys of the [Desktop Entry] group, case kept, values as written."""
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str
    with open(path, encoding="utf-8") as f:
        parser.read_file(f)
    return dict(parser["Desktop Entry"])
