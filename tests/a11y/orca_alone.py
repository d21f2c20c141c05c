#!/usr/bin/python3
"""Runs Orca for one test alone: Orca's own start-up, without what /usr/bin/orca adds around it.

/usr/bin/orca names its process "orca", and looks for other processes of that name of the same
user on the whole machine (pgrep -u UID -x orca), not only in its own D-Bus session: with
--replace it kills every one of them, without it it refuses to start while any runs. Two
copies of the Orca test at once, or a developer's own screen reader, then kill or block each
other. Here Orca keeps the interpreter's name, looks for no other Orca, and so neither kills
one nor is found by one.

    orca_alone.py DEBUG_FILE PREFERENCES_DIR
"""

import sys


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    debug_file, prefs = sys.argv[1:]
    # As /usr/bin/orca --debug-file does: every line Orca logs goes to the file.
    from orca import debug
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(debug_file, "w")

    from orca import orca
    manager = orca.getSettingsManager()
    if not manager:
        print("orca_alone: Orca has no settings manager")
        return 1
    manager.activate(prefs, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
