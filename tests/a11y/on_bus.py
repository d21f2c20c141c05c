#!/usr/bin/python3
"""Runs a test program as the real program runs for a screen reader: on X (Qt's xcb platform)
under its own Xvfb, inside a private D-Bus session with the accessibility bus, accessibility
switched on.

    on_bus.py [--bus-later] PROGRAM [ARGS...]

With --bus-later the accessibility bus is not started before the program: the program starts
it, as a screen reader that comes later would.

Exits with the program's code; when Xvfb or the session cannot be started, with the code of
xsession.cannot_run (77 by hand, 1 under ./scripts/test and CI).
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xsession  # noqa: E402

TIMEOUT_SECONDS = 100


def main():
    args = sys.argv[1:]
    bus_later = args[:1] == ["--bus-later"]
    if bus_later:
        args = args[1:]
    if not args:
        print(__doc__)
        return 2
    for tool in ("dbus-run-session", "dbus-send"):
        if not shutil.which(tool):
            return xsession.cannot_run(f"{tool} is not installed (Debian package dbus)")
    work = tempfile.mkdtemp(prefix="obverso-on-bus-")
    xvfb = None
    try:
        with open(os.path.join(work, "xvfb.log"), "wb") as log:
            try:
                xvfb, display = xsession.start_xvfb(log)
            except xsession.NoXServer as e:
                return xsession.cannot_run(str(e))
        env = xsession.x_session_env(work, display)
        env.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        try:
            # Qt joins the accessibility bus only once its launcher runs: start it first, as
            # a screen reader would.
            inner = ("dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "
                     "org.a11y.Bus.GetAddress >/dev/null || exit 3; exec \"$@\"")
            if bus_later:
                inner = 'exec "$@"'
            return subprocess.run(["dbus-run-session", "--", "sh", "-c", inner, "sh", *args],
                                  env=env, stdin=subprocess.DEVNULL,
                                  timeout=TIMEOUT_SECONDS).returncode
        except subprocess.TimeoutExpired:
            print(f"FAIL: {args[0]} did not end within {TIMEOUT_SECONDS} s")
            return 1
    finally:
        xsession.stop(xvfb)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
