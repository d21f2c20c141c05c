"""What the tests that run the real program under Xvfb share: the X server, stopping a
process, a window manager's close request, and the cells a move turns."""

import ctypes
import ctypes.util
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

DISPLAY_WAIT_SECONDS = 15
SKIP = 77


def must_run():
    """Under ./scripts/test and in CI a test that cannot start what it needs fails; only a test
    run alone by hand may skip."""
    return os.environ.get("CI") == "true" or os.environ.get("OBVERSO_TEST_STRICT") == "1"


def cannot_run(reason):
    """The exit code for a test that cannot start its X server, bus, compositor or tool:
    77 (skipped) when run by hand, 1 (failed) under ./scripts/test or CI. Says why."""
    if must_run():
        print(f"FAIL: cannot run: {reason}")
        return 1
    print(f"SKIP: {reason}")
    return SKIP


class NoXServer(Exception):
    """No X server can be had here: see cannot_run."""


class XError(Exception):
    """Talking to the X server failed: the tests fail."""


def start_xvfb(log, extra_args=()):
    """Starts Xvfb on the first free display; returns the process and its display name.
    Output goes to the open file `log`."""
    if not shutil.which("Xvfb"):
        raise NoXServer("Xvfb is not installed (Debian package xvfb)")
    read_fd, write_fd = os.pipe()
    try:
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset", *extra_args],
            pass_fds=[write_fd], stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
    except OSError as e:
        os.close(read_fd)
        raise NoXServer(f"cannot run Xvfb: {e}")
    finally:
        os.close(write_fd)
    number = b""
    deadline = time.monotonic() + DISPLAY_WAIT_SECONDS
    with os.fdopen(read_fd, "rb", buffering=0) as pipe:
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([pipe], [], [], 0.2)
            if ready:
                chunk = pipe.read(16)
                if not chunk:
                    break
                number += chunk
            elif xvfb.poll() is not None:
                break
    if not number.strip().isdigit():
        if xvfb.poll() is None:
            stop(xvfb)
            raise NoXServer(f"Xvfb reported no display within {DISPLAY_WAIT_SECONDS} s")
        raise NoXServer(f"Xvfb exited with code {xvfb.returncode}")
    return xvfb, ":" + number.decode().strip()


def english_locale(env, locale="C.UTF-8"):
    """The environment with the C locale (with UTF-8 unless told otherwise) in place of the
    caller's: a test that reads exact English gets it on a German desktop too. Every locale
    variable goes, LANGUAGE as well, which gettext would obey before a C locale with UTF-8."""
    env = {k: v for k, v in env.items()
           if k not in ("LANG", "LANGUAGE") and not k.startswith("LC_")}
    env.update(LANG=locale, LC_ALL=locale)
    return env


def x_session_env(work, display):
    """The environment of a program under the test's own X server and, when started inside
    dbus-run-session, its own bus: nothing of the caller's desktop (scaling, a Wayland display,
    a session or accessibility bus, its language) leaks in, and a private runtime folder of
    mode 700 under the test's work folder."""
    env = english_locale(os.environ)
    for key in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
        env.pop(key, None)
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    env.update(DISPLAY=display, XDG_RUNTIME_DIR=runtime)
    return env


INSIDE_BUS = "--inside-bus"


class Failure(Exception):
    """A step of a test inside the bus went wrong: the test fails."""


class Skip(Exception):
    """Something the test inside the bus needs cannot be had: cannot_run decides."""


def main_inside_or_outside(doc, inside, outside):
    """The entry of a test that runs itself again inside its own bus (run_inside_bus):
    `--inside-bus EXE WORK` runs inside(EXE, WORK), turning Skip and Failure into exit codes;
    `EXE` alone runs outside(EXE)."""
    if len(sys.argv) == 4 and sys.argv[1] == INSIDE_BUS:
        try:
            inside(sys.argv[2], sys.argv[3])
        except Skip as e:
            return cannot_run(str(e))
        except Failure as e:
            print(f"FAIL: {e}")
            return 1
        return 0
    if len(sys.argv) != 2:
        print(doc)
        return 2
    return outside(os.path.abspath(sys.argv[1]))


def run_inside_bus(script, exe, tools, prefix, timeout, logs, more_env=None):
    """Runs a test script a second time inside its own Xvfb and private D-Bus session, as
    `script --inside-bus EXE WORK`: WORK is a fresh folder, removed afterwards, in which the
    inner run writes the file "inside-bus" once it has the bus, and any of the `logs`, which are
    printed when it fails. `tools` are (command, Debian package) pairs it needs; `more_env(work)`
    adds to its environment. Returns the inner run's exit code, or cannot_run's when the X
    server, the bus or a tool cannot be had."""
    for tool, package in (("dbus-run-session", "dbus"), *tools):
        if not shutil.which(tool):
            return cannot_run(f"{tool} is not installed (Debian package {package})")
    work = tempfile.mkdtemp(prefix=prefix)
    xvfb = None
    try:
        with open(os.path.join(work, "xvfb.log"), "wb") as log:
            try:
                xvfb, display = start_xvfb(log)
            except NoXServer as e:
                return cannot_run(str(e))
        env = x_session_env(work, display)
        if more_env:
            env.update(more_env(work))
        try:
            inner = subprocess.run(
                ["dbus-run-session", "--", sys.executable, os.path.abspath(script), INSIDE_BUS,
                 exe, work], env=env, stdin=subprocess.DEVNULL, timeout=timeout)
        except subprocess.TimeoutExpired:
            print(f"FAIL: the test did not end within {timeout} s")
            return 1
        if inner.returncode != 0 and not os.path.exists(os.path.join(work, "inside-bus")):
            return cannot_run(f"dbus-run-session could not start a session bus "
                              f"(code {inner.returncode})")
        if inner.returncode not in (0, SKIP):
            for name in logs:
                path = os.path.join(work, name)
                if os.path.exists(path):
                    with open(path, errors="replace") as f:
                        print(f"--- {name} ---\n" + f.read()[-6000:])
        return inner.returncode
    finally:
        stop(xvfb)
        shutil.rmtree(work, ignore_errors=True)


def stop(proc):
    """Ends the process if it still runs: politely first, then for good."""
    if proc and proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_delete_window(display_name, windows):
    """Asks each window to close as a window manager's close box would (WM_DELETE_WINDOW), so
    that the program ends through its own shutdown. No installed command sends a client
    message, so this goes through libX11 directly."""
    path = ctypes.util.find_library("X11")
    if not path:
        raise XError("libX11 not found (Debian package libx11-6)")
    xlib = ctypes.CDLL(path)
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(_XEvent)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    dpy = xlib.XOpenDisplay(display_name.encode())
    if not dpy:
        raise XError(f"cannot open display {display_name} through libX11")
    try:
        for window in windows:
            event = _XEvent()
            event.xclient.type = 33  # ClientMessage
            event.xclient.window = window
            event.xclient.message_type = xlib.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
            event.xclient.format = 32
            event.xclient.data[0] = xlib.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
            event.xclient.data[1] = 0  # CurrentTime
            # An empty event mask delivers the message to the client that made the window.
            if not xlib.XSendEvent(dpy, window, 0, 0, ctypes.byref(event)):
                raise XError("XSendEvent refused the WM_DELETE_WINDOW message")
        xlib.XFlush(dpy)
    finally:
        xlib.XCloseDisplay(dpy)


def cross(n, col, row):
    """The cells of an n x n board that a move at (col, row) turns."""
    return {(c, r) for c, r in [(col, row), (col - 1, row), (col + 1, row), (col, row - 1),
                                (col, row + 1)] if 0 <= c < n and 0 <= r < n}
