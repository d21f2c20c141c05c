#!/usr/bin/env python3
"""Asyncify instruments only the few functions of the page's module that can be on the stack
when it suspends (the link's ASYNCIFY_ONLY list): every instrumented function reads Asyncify's
state, so the module, disassembled by binaryen's wasm-dis, is searched for the functions that
read it. With the list there are eight to ten of them; without it about sixty, one in five of the
module's functions. The test fails at one in ten.

    asyncify_test.py PAGE_FOLDER
"""

import os
import re
import shutil
import subprocess
import sys

import browser
from browser import CannotRun, Failure

LARGEST_SHARE = 0.10


def instrumented(folder):
    """The module's functions that read Asyncify's state, and the number of its functions."""
    with open(os.path.join(folder, "obverso.js"), encoding="utf-8") as script:
        # The module's exports are renamed; the script maps each runtime name to its new one.
        match = re.search(r'"_asyncify_start_unwind"\]=Module\["asm"\]\["(\w+)"\]', script.read())
    if not match:
        raise Failure("obverso.js calls no asyncify_start_unwind: the module is not built with "
                      "Asyncify")
    text = subprocess.run(["wasm-dis", os.path.join(folder, "obverso.wasm")], check=True,
                          capture_output=True, text=True).stdout
    bodies = {}
    for function in re.split(r"\n \(func ", text)[1:]:
        bodies[function.split(None, 1)[0]] = function
    exported = dict(re.findall(r'\(export "(\w+)" \(func (\$\w+)\)\)', text))
    # Starting to unwind sets the state to 1 (unwinding) before anything else.
    state = re.search(r"global\.set (\$\S+)\s+\(i32\.const 1\)", bodies[exported[match.group(1)]])
    if not state:
        raise Failure("asyncify_start_unwind sets no state global to 1")
    readers = [name for name, body in bodies.items() if f"global.get {state.group(1)}" in body]
    return readers, len(bodies)


def main(folder):
    if not shutil.which("wasm-dis"):
        raise CannotRun("wasm-dis is not installed (Debian package binaryen, which emscripten "
                        "brings)")
    readers, functions = instrumented(folder)
    print(f"{len(readers)} of the module's {functions} functions read Asyncify's state")
    if not readers:
        raise Failure("no function reads Asyncify's state: the search found nothing to count")
    if len(readers) > LARGEST_SHARE * functions:
        raise Failure(f"Asyncify instruments {len(readers)} of {functions} functions, more than "
                      f"one in {round(1 / LARGEST_SHARE)}: is ASYNCIFY_ONLY still on the link?")


if __name__ == "__main__":
    sys.exit(browser.run(main))
