#!/usr/bin/python3
"""The real program's command line with no display at all, as over ssh or in a packaging
script: --help and --version answer and exit 0, anything unknown is refused with exit 2, and
Qt's own options still reach Qt.

    command_line_run_test.py VERSION OBVERSO_EXECUTABLE
"""

import os
import signal
import subprocess
import sys
import time

STARTUP_SECONDS = 3  # long enough for a refused option or a missing display to show
WAIT_SECONDS = 30

# arguments, exit code, what standard output must hold, what standard error must hold
CASES = [
    (["--help"], 0, ["Usage: obverso", "--help", "--version", "standard Qt options"], []),
    (["-h"], 0, ["Usage: obverso"], []),
    (["--version"], 0, ["obverso {version}\n"], []),
    (["-platform", "offscreen", "--version"], 0, ["obverso {version}\n"], []),
    (["--bogus"], 2, [], ["obverso: unknown option '--bogus'\n", "Usage: obverso"]),
    (["-z"], 2, [], ["obverso: unknown option '-z'\n", "Usage: obverso"]),
    (["saved-board"], 2, [], ["obverso: unexpected argument 'saved-board'\n", "Usage: obverso"]),
    (["-platform"], 2, [], ["-platform", "Usage: obverso"]),
]


def no_display_env():
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM")}
    return env


def check_case(exe, version, args, code, out_parts, err_parts):
    done = subprocess.run([exe, *args], env=no_display_env(), capture_output=True, text=True,
                          timeout=WAIT_SECONDS, stdin=subprocess.DEVNULL)
    problems = []
    if done.returncode != code:
        problems.append(f"exit code {done.returncode}, wanted {code}")
    for stream, text, parts in (("stdout", done.stdout, out_parts),
                                ("stderr", done.stderr, err_parts)):
        for part in parts:
            if part.format(version=version) not in text:
                problems.append(f"{stream} lacks {part.format(version=version)!r}")
    if not out_parts and done.stdout:
        problems.append(f"stdout should be empty: {done.stdout!r}")
    if problems:
        return f"obverso {' '.join(args)}: " + "; ".join(problems) + \
            f"\n  stdout: {done.stdout!r}\n  stderr: {done.stderr[-1500:]!r}"
    return None


def check_qt_options(exe):
    """Qt's options pass the command line and reach Qt: with -platform offscreen the game runs
    without any display (without it, Qt aborts). A termination signal then ends it with 0."""
    args = ["-platform", "offscreen", "-style", "fusion", "-reverse", "-qwindowtitle", "x"]
    app = subprocess.Popen([exe, *args], env=no_display_env(), stdin=subprocess.DEVNULL,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        time.sleep(STARTUP_SECONDS)
        if app.poll() is not None:
            out, err = app.communicate()
            return f"obverso {' '.join(args)} ended at once with {app.returncode}: {err[-1500:]!r}"
        app.send_signal(signal.SIGTERM)
        out, err = app.communicate(timeout=WAIT_SECONDS)
        if app.returncode != 0:
            return f"obverso {' '.join(args)} ended with {app.returncode}: {err[-1500:]!r}"
        return None
    finally:
        if app.poll() is None:
            app.kill()
            app.wait()


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    version, exe = sys.argv[1], os.path.abspath(sys.argv[2])
    failures = [f for f in (check_case(exe, version, *case) for case in CASES) if f]
    failures += [f for f in [check_qt_options(exe)] if f]
    for failure in failures:
        print(f"FAIL {failure}")
    if not failures:
        print(f"ok   {len(CASES)} command lines and Qt's options, with no display")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
