#!/usr/bin/env python3
"""Runs the page's link and fails it when Asyncify says that an entry of its list of functions
to instrument (ASYNCIFY_ONLY) matches no function of the module. Such an entry names what is not
there, most often a function the optimiser has inlined into its caller, and hides the one that
may be missing: the list must name exactly what is on the stack when the module suspends.

    asyncify_link_check.py LINK_COMMAND...
"""

import os
import subprocess
import sys

# What binaryen's Asyncify pass says of an entry that matches nothing, with or without a
# wildcard.
UNMATCHED = "Asyncify onlylist contained a non-"


def output_of(command):
    """The file that the link command writes."""
    for i, argument in enumerate(command[:-1]):
        if argument == "-o":
            return command[i + 1]
    return None


def main(command):
    if not command:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    link = subprocess.run(command, capture_output=True, text=True, check=False)
    sys.stdout.write(link.stdout)
    sys.stderr.write(link.stderr)
    if link.returncode != 0:
        return link.returncode
    unmatched = [line for line in (link.stdout + link.stderr).splitlines() if UNMATCHED in line]
    if not unmatched:
        return 0
    print("error: the entries of ASYNCIFY_ONLY (src/web/CMakeLists.txt) named above match no "
          "function of the module: take them off the list, or name the function they were "
          "inlined into", file=sys.stderr)
    # The module is not kept, so that the next build links it again.
    output = output_of(command)
    if output and os.path.exists(output):
        os.remove(output)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
