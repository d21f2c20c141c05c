#!/usr/bin/env python3
"""Measures how fast the game starts against the floor for a window with text: the time
from launch until the window shows its first painted pixel, and the memory then resident.

    bench/startup.py PROGRAM FLOOR [--runs N]

FLOOR is bench's startup_floor, a bare Qt window with one label, green where the game's
first cell is. Both run under one Xvfb, alternately, N times each; the medians are paired.
The window is read back from the X server through libX11 in this process, so polling costs
a fraction of a millisecond and no process is started between launch and the pixel.
"""

import argparse
import ctypes
import ctypes.util
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
import xsession  # noqa: E402

WINDOW_SIZE = (699, 452)
PROBE = (256 + 2, 120 + 2)  # the game's first cell, just inside the grid's border
GREEN = (0, 128, 0)
TIMEOUT_SECONDS = 20
IS_VIEWABLE = 2
Z_PIXMAP = 2


class WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class Image(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint8))]


ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class XReader:
    """Finds a mapped top-level window of the layout's size and reads one of its pixels."""

    def __init__(self, display):
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                   ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                   ctypes.POINTER(ctypes.c_uint)]
        x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                             ctypes.POINTER(WindowAttributes)]
        x11.XGetImage.restype = ctypes.POINTER(Image)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11 = x11
        # A window may vanish or be unmapped between two requests; that is no failure here.
        self.on_error = ERROR_HANDLER(lambda _display, _event: 0)
        x11.XSetErrorHandler(self.on_error)
        self.display = x11.XOpenDisplay(display.encode())
        if not self.display:
            raise xsession.XError(f"cannot open display {display}")
        self.root = x11.XDefaultRootWindow(self.display)

    def close(self):
        self.x11.XCloseDisplay(ctypes.c_void_p(self.display))

    def window(self):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x11.XQueryTree(self.display, self.root, ctypes.byref(root),
                                   ctypes.byref(parent), ctypes.byref(children),
                                   ctypes.byref(count)):
            return None
        try:
            for i in range(count.value):
                attributes = WindowAttributes()
                if (self.x11.XGetWindowAttributes(self.display, children[i],
                                                  ctypes.byref(attributes))
                        and attributes.map_state == IS_VIEWABLE
                        and (attributes.width, attributes.height) == WINDOW_SIZE):
                    return children[i]
            return None
        finally:
            if children:
                self.x11.XFree(children)

    def pixel(self, window, x, y):
        image = self.x11.XGetImage(self.display, window, x, y, 1, 1, ~0, Z_PIXMAP)
        if not image:
            return None
        try:
            blue, green, red = image.contents.data[0:3]  # 24-bit depth, 32 bits a pixel
            return red, green, blue
        finally:
            self.x11.XFree(image.contents.data)
            self.x11.XFree(image)


def memory_kib(pid):
    """VmRSS and VmHWM of the process, in KiB."""
    with open(f"/proc/{pid}/status") as status:
        fields = dict(line.split(":", 1) for line in status)
    return int(fields["VmRSS"].split()[0]), int(fields["VmHWM"].split()[0])


def one_run(exe, display, reader):
    """Launches the program; returns the seconds to its first painted probe pixel and its
    resident memory then."""
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    started = time.monotonic()
    app = subprocess.Popen([exe], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = None
        while time.monotonic() - started < TIMEOUT_SECONDS:
            window = window or reader.window()
            if window and reader.pixel(window, *PROBE) == GREEN:
                elapsed = time.monotonic() - started
                return elapsed, memory_kib(app.pid)
            time.sleep(0.0002)
        raise RuntimeError(f"{exe} showed no painted window within {TIMEOUT_SECONDS} s")
    finally:
        xsession.stop(app)
        # The next run must not find this window.
        while reader.window():
            time.sleep(0.001)


def summary(name, results):
    times = [t * 1000 for t, _ in results]
    rss = [kib[0] / 1024 for _, kib in results]
    hwm = [kib[1] / 1024 for _, kib in results]
    print(f"{name:6} first painted pixel median {statistics.median(times):6.1f} ms "
          f"(min {min(times):.1f}, max {max(times):.1f}); VmRSS median "
          f"{statistics.median(rss):.1f} MiB, VmHWM median {statistics.median(hwm):.1f} MiB")
    return statistics.median(times), statistics.median(rss), statistics.median(hwm)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("exe")
    parser.add_argument("floor")
    parser.add_argument("--runs", type=int, default=20)
    args = parser.parse_args()
    programs = {"game": os.path.abspath(args.exe), "floor": os.path.abspath(args.floor)}
    results = {name: [] for name in programs}
    with tempfile.TemporaryFile() as log:
        xvfb, display = xsession.start_xvfb(log)
        reader = XReader(display)
        try:
            # One unmeasured run each fills the page cache; then the two alternate.
            for exe in programs.values():
                one_run(exe, display, reader)
            for _ in range(args.runs):
                for name, exe in programs.items():
                    results[name].append(one_run(exe, display, reader))
        finally:
            reader.close()
            xsession.stop(xvfb)
    print(f"{args.runs} runs each, alternating")
    game = summary("game", results["game"])
    floor = summary("floor", results["floor"])
    print(f"game / floor: time {game[0] / floor[0]:.3f}, VmRSS {game[1] / floor[1]:.3f}, "
          f"VmHWM {game[2] / floor[2]:.3f}")


if __name__ == "__main__":
    main()
