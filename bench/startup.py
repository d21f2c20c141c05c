#!/usr/bin/env python3
"""Measures how fast the game starts: the time from launch until its window shows the
painted board, and the memory it then holds. Runs the program under its own Xvfb.

    bench/startup.py PROGRAM [--runs N]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
import xsession  # noqa: E402

GRID_PIXEL = (256 + 2, 120 + 2)  # the top-left corner of the first cell: green once painted
GREEN = b"\x00\x80\x00"


def painted(display, window):
    """True once the window's first cell corner shows the grid's green."""
    x, y = GRID_PIXEL
    shot = subprocess.run(
        ["import", "-window", str(window), "-crop", f"1x1+{x}+{y}", "-depth", "8", "rgb:-"],
        env=dict(os.environ, DISPLAY=display), capture_output=True)
    return shot.returncode == 0 and shot.stdout[:3] == GREEN


def one_run(exe, display):
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    started = time.monotonic()
    app = subprocess.Popen([exe], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = None
        while time.monotonic() - started < 20:
            if window is None:
                found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                        str(app.pid)], env=env, capture_output=True, text=True)
                window = int(found.stdout.split()[0]) if found.stdout.split() else None
            if window is not None and painted(display, window):
                elapsed = time.monotonic() - started
                with open(f"/proc/{app.pid}/status") as status:
                    rss = next(int(line.split()[1]) for line in status if line.startswith("VmRSS"))
                return elapsed, rss
        raise RuntimeError("the window did not show the board within 20 s")
    finally:
        xsession.stop(app)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("exe")
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    with tempfile.TemporaryFile() as log:
        xvfb, display = xsession.start_xvfb(log)
        try:
            results = [one_run(os.path.abspath(args.exe), display) for _ in range(args.runs)]
        finally:
            xsession.stop(xvfb)
    times = [t * 1000 for t, _ in results]
    rss = [kb / 1024 for _, kb in results]
    print(f"{args.runs} runs: start to painted board median {statistics.median(times):.0f} ms "
          f"(min {min(times):.0f}, max {max(times):.0f}); resident memory median "
          f"{statistics.median(rss):.1f} MiB")


if __name__ == "__main__":
    main()
