#!/usr/bin/python3
"""The real window under Xvfb names its launcher: a dock matches the WM_CLASS that Qt sets
against the desktop file's StartupWMClass, or else against the desktop file's id.

    x11_identity_test.py DESKTOP_FILE OBVERSO_EXECUTABLE

Exits 0 when the window matches, 1 when it does not; when Xvfb cannot start, 77 run by hand
and 1 under ./scripts/test or CI.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import xsession  # noqa: E402
import launcher  # noqa: E402

WAIT_SECONDS = 20  # sanitizer builds start slowly


class Failure(Exception):
    pass


def wm_class(env, window):
    """WM_CLASS as (instance, class)."""
    out = subprocess.run(["xprop", "-id", window, "WM_CLASS"], env=env, capture_output=True,
                         text=True, timeout=WAIT_SECONDS, check=True).stdout
    found = re.fullmatch(r'WM_CLASS\(STRING\) = "([^"]*)", "([^"]*)"\s*', out)
    if not found:
        raise Failure(f"the window has no WM_CLASS of two names: {out.strip()!r}")
    return found.group(1), found.group(2)


def find_window(env, app):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        if app.poll() is not None:
            raise Failure(f"obverso exited early with code {app.returncode}")
        done = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(app.pid)],
                              env=env, capture_output=True, text=True, timeout=WAIT_SECONDS)
        if done.returncode == 0 and done.stdout.split():
            return done.stdout.split()[0]
        time.sleep(0.1)
    raise Failure(f"no visible window of obverso within {WAIT_SECONDS} s")


def check(desktop_file, exe, display, runtime_dir, log):
    entry = launcher.desktop_entry(desktop_file)
    wanted = entry.get("StartupWMClass") or launcher.desktop_id(desktop_file)
    env = {k: v for k, v in xsession.english_locale(os.environ).items()
           if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(DISPLAY=display, XDG_RUNTIME_DIR=runtime_dir)
    app = subprocess.Popen([exe], env=env, stdin=subprocess.DEVNULL, stdout=log,
                           stderr=subprocess.STDOUT)
    try:
        window = find_window(env, app)
        instance, klass = wm_class(env, window)
        print(f"WM_CLASS = {instance!r}, {klass!r}; the launcher wants the class {wanted!r}")
        # Docks compare the class with StartupWMClass (or the desktop id): the class must match.
        if klass != wanted:
            raise Failure(f"the window's class {klass!r} does not match the launcher's {wanted!r}")
        xsession.send_delete_window(display, [int(window, 0)])
        try:
            code = app.wait(WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure(f"obverso still runs {WAIT_SECONDS} s after WM_DELETE_WINDOW")
        if code != 0:
            raise Failure(f"obverso ended with exit code {code}")
    finally:
        xsession.stop(app)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    desktop_file, exe = (os.path.abspath(a) for a in sys.argv[1:])
    with tempfile.TemporaryDirectory(prefix="obverso-x11-id-") as work:
        runtime_dir = os.path.join(work, "runtime")
        os.mkdir(runtime_dir, 0o700)
        log_path = os.path.join(work, "output.txt")
        with open(log_path, "wb") as log:
            try:
                xvfb, display = xsession.start_xvfb(log)
            except xsession.NoXServer as e:
                return xsession.cannot_run(str(e))
            try:
                check(desktop_file, exe, display, runtime_dir, log)
                print("ok   the window's WM_CLASS matches its launcher")
                return 0
            except (Failure, xsession.XError, subprocess.SubprocessError, OSError) as e:
                print(f"FAIL {e}")
                log.flush()
                with open(log_path, errors="replace") as f:
                    print(f.read()[-3000:])
                return 1
            finally:
                xsession.stop(xvfb)


if __name__ == "__main__":
    sys.exit(main())
