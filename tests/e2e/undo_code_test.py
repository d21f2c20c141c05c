#!/usr/bin/python3
"""Undo, redo and board codes on the real program in a real X window under Xvfb.

`--board CODE` starts on the board of the code, one step after the scramble the game began
with; a bad code ends with exit status 2, a line on standard error naming it, and no window.
Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z undo and redo, Ctrl+C and Ctrl+V copy and open the board's
code through the X clipboard, and the context menu opens on the right button and the Menu key
and undoes. Input goes through xdotool, every board is read back from screenshots. Exits 77
(skipped) when Xvfb or a tool cannot be started and it runs alone by hand; under
./scripts/test and in CI that fails instead.

    undo_code_test.py [--out DIR] OBVERSO_EXECUTABLE
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import e2e_test  # noqa: E402
import xsession  # noqa: E402
from e2e_test import GRID_ORIGIN, GRID_BORDER, MOVES_EDIT, POLL_SECONDS, Failure  # noqa: E402

# A 5 x 5 board that no scramble of the start-up 4 x 4 one can be mistaken for.
START_CELLS = ["BWBWB", "WBWBW", "BBWWB", "WWWWW", "BWWWB"]


def code_of(cells):
    """The board code of rows of 'W' and 'B': the size, '-', the tokens in reading order, a
    black one a set bit, four to a hex digit from the highest bit, the last digit padded."""
    bits = "".join("1" if v == "B" else "0" for row in cells for v in row)
    bits += "0" * (-len(bits) % 4)
    return f"{len(cells)}-" + "".join(f"{int(bits[i:i + 4], 2):x}" for i in range(0, len(bits), 4))


def check_bad_codes(s):
    """A bad code is refused before any window: exit 2, the code named on standard error in a
    form safe for a terminal, and nothing on standard output."""
    cases = [
        ("4-zz00", "obverso: cannot open the board '4-zz00': This is no board code: \"z\" is "
                   "no hexadecimal digit"),
        ("5-00000000", "obverso: cannot open the board '5-00000000': This is no board code: a 5 x 5 "
                      "board takes 7 digits"),
        ("3-001", "obverso: cannot open the board '3-001': This is no board code: the bits after"),
        ("4-\x1b]0;x\x07\x1b[2J", "obverso: cannot open the board '4-\\u001b]0;x\\u0007\\u001b[2J'"),
    ]
    for code, wanted in cases:
        started = time.monotonic()
        done = subprocess.run([s.exe, "--board", code], env=s.env(), capture_output=True,
                              text=True, timeout=POLL_SECONDS, stdin=subprocess.DEVNULL)
        shown = repr(code)
        if done.returncode != 2:
            raise Failure(f"--board {shown}: exit status {done.returncode}, wanted 2; "
                          f"stderr {done.stderr[-500:]!r}")
        if not done.stderr.startswith(wanted):
            raise Failure(f"--board {shown}: stderr does not begin with {wanted!r}: "
                          f"{done.stderr[:300]!r}")
        if any(c < " " and c != "\n" for c in done.stderr) or "\x7f" in done.stderr:
            raise Failure(f"--board {shown}: a control character reached stderr: "
                          f"{done.stderr[:300]!r}")
        if done.stdout:
            raise Failure(f"--board {shown}: stdout should be empty: {done.stdout!r}")
        print(f"     --board {shown}: exit 2 after {time.monotonic() - started:.1f} s, "
              "named on stderr")


def key(s, keys, window=None):
    s.tool("xdotool", "windowfocus", "--sync", str(window or s.window))
    s.tool("xdotool", "key", keys)


def other_windows(s):
    """The program's visible windows other than the main one: a menu or a message box."""
    done = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(s.app.pid)],
                          env=s.env(), capture_output=True, timeout=POLL_SECONDS)
    return [int(w) for w in done.stdout.split() if int(w) != s.window]


def wait_other_window(s, what):
    deadline = time.monotonic() + POLL_SECONDS
    while time.monotonic() < deadline:
        s.check_alive()
        windows = other_windows(s)
        if windows:
            return windows[0]
        time.sleep(0.05)
    raise Failure(f"{what}: no window of it within {POLL_SECONDS} s")


def wait_no_other_window(s, what):
    deadline = time.monotonic() + POLL_SECONDS
    while time.monotonic() < deadline:
        if not other_windows(s):
            return
        time.sleep(0.05)
    raise Failure(f"{what}: still open after {POLL_SECONDS} s")


def geometry(s, window):
    info = s.tool("xwininfo", "-id", str(window)).decode()
    fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
            int(fields["Width"]), int(fields["Height"]))


def right_click_token(s, grid, col, row):
    x0, y0 = GRID_ORIGIN[0] + GRID_BORDER, GRID_ORIGIN[1] + GRID_BORDER
    step = grid.cell + 1
    s.tool("xdotool", "mousemove", "--window", str(s.window),
           str(x0 + col * step + grid.cell // 2), str(y0 + row * step + grid.cell // 2),
           "click", "3")


def run_steps(s):
    step = "start Xvfb"
    try:
        missing = [tool for tool in e2e_test.TOOLS if not shutil.which(tool)]
        if missing:
            return xsession.cannot_run(f"{', '.join(missing)} not installed "
                                       "(see scripts/install-deps)")
        code = s.start_xvfb()
        if code is not None:
            return code
        print(f"Xvfb on display {s.display}")

        step = "--board with bad codes"
        check_bad_codes(s)
        print(f"ok   {step}")

        step = "--board with a good code shows its board"
        start_code = code_of(START_CELLS)
        # Written in capitals with blanks around: the game reads either case and drops them.
        s.start_app(["--board", f" {start_code.upper()} "])
        windows = s.find_windows()
        if len(windows) != 1:
            raise Failure(f"expected one visible window, found {len(windows)}")
        s.window = int(windows[0])
        s.wait_cells(START_CELLS, f"the board of {start_code}")
        print(f"ok   {step}: {start_code}")

        step = "Ctrl+Z goes back to the scramble the game began with, Ctrl+Y comes back"
        key(s, "ctrl+z")
        scramble = s.wait_grid(lambda g: g.n == 4, "the start-up 4x4 board")
        key(s, "ctrl+y")
        grid = s.wait_cells(START_CELLS, "Ctrl+Y brings the code's board back")
        print(f"ok   {step}: {scramble}")

        step = "a move, Ctrl+Z, Ctrl+Shift+Z"
        moved = e2e_test.turned(START_CELLS, xsession.cross(5, 2, 2))
        s.click_token(grid, 2, 2)
        s.wait_cells(moved, "the move")
        key(s, "ctrl+z")
        s.wait_cells(START_CELLS, "Ctrl+Z undoes the move")
        key(s, "ctrl+shift+z")
        grid = s.wait_cells(moved, "Ctrl+Shift+Z redoes it")
        print(f"ok   {step}")

        step = "the right button opens the menu and picks nothing; its Undo undoes"
        right_click_token(s, grid, 4, 0)
        wait_other_window(s, "the context menu on the right button")
        key(s, "Escape")
        wait_no_other_window(s, "the menu after Esc")
        s.wait_cells(moved, "the board after the right button")
        right_click_token(s, grid, 1, 3)
        menu = wait_other_window(s, "the context menu again")
        mx, my, mw, mh = geometry(s, menu)
        # Undo is the first entry: a click inside its top, the window's own coordinates.
        s.tool("xdotool", "mousemove", str(mx + mw // 3), str(my + 10), "click", "1")
        wait_no_other_window(s, "the menu after choosing Undo")
        grid = s.wait_cells(START_CELLS, "Undo from the menu")
        print(f"ok   {step}: menu {mw}x{mh}")

        step = "the Menu key opens the menu on the grid"
        key(s, "Menu")
        wait_other_window(s, "the context menu on the Menu key")
        key(s, "Escape")
        wait_no_other_window(s, "the menu after Esc")
        print(f"ok   {step}")

        step = "Ctrl+C copies the board, Ctrl+V opens it again"
        s.click_token(grid, 0, 0)
        copied = e2e_test.turned(START_CELLS, xsession.cross(5, 0, 0))
        grid = s.wait_cells(copied, "a move to copy")
        key(s, "ctrl+c")
        s.click_token(grid, 4, 4)
        s.wait_cells(e2e_test.turned(copied, xsession.cross(5, 4, 4)), "a move after the copy")
        key(s, "ctrl+v")
        grid = s.wait_cells(copied, "Ctrl+V opens the copied board")
        print(f"ok   {step}")

        step = "Ctrl+C copies selected text of a field; Ctrl+V of it says it is no code"
        s.type_into(MOVES_EDIT, "45")
        key(s, "ctrl+a")
        key(s, "ctrl+c")
        s.click(*e2e_test.centre_of(e2e_test.RESTART_BTN))
        s.wait_cells(copied, "Restart")
        key(s, "ctrl+v")
        box = wait_other_window(s, "the message box for a bad code")
        title = s.tool("xdotool", "getwindowname", str(box)).decode().strip()
        key(s, "Return", box)
        wait_no_other_window(s, "the message box after Enter")
        s.wait_cells(copied, "a bad code leaves the board")
        print(f"ok   {step}: a box \"{title}\"")

        step = "closing the window ends the program with 0"
        e2e_test.step_close(s)
        print(f"ok   {step}")
        return 0
    except (Failure, xsession.XError) as e:
        return e2e_test.report_failure(s, step, e)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("exe", help="the obverso executable")
    parser.add_argument("--out", help="directory for failure screenshots and program output")
    args = parser.parse_args()
    exe = os.path.abspath(args.exe)
    own_out = args.out is None
    out_dir = tempfile.mkdtemp(prefix="obverso-undo-") if own_out else os.path.abspath(args.out)
    os.makedirs(out_dir, exist_ok=True)
    return e2e_test.run_session(exe, out_dir, own_out, run_steps)


if __name__ == "__main__":
    sys.exit(main())
