#!/usr/bin/python3
"""Obverso as a blind player hears it: the real program with the Orca screen reader listening.

Starts its own Xvfb and, inside it, a private D-Bus session (dbus-run-session) with the
accessibility bus; runs Orca there with private preferences (speech synthesis and braille off:
Orca still logs every utterance as "SPEECH OUTPUT: '...'" in its debug file), then Obverso, and
drives Obverso with real keys (xdotool): the window gets the focus, Tab moves to the "Board size"
box; Up, Up, Down and typing over its text change it, and then the "Max moves to solve" box
likewise, each new value to be spoken; and a message box is opened from the keyboard and closed
with its OK button. After each step it waits for what Orca says.

Orca runs through orca_alone.py, not /usr/bin/orca, which kills or gives way to every other
Orca of the same user on the machine: another copy of this test at the same time, say.

Orca's debug file is a pseudo-terminal here: Python writes an interactive file line by line, so
every utterance can be read the moment Orca logs it, instead of after it exits.

    orca_test.py OBVERSO_EXECUTABLE

With OBVERSO_TEST_LOCALE set (de_DE.UTF-8, say) the program runs in that locale, Orca still in
English, and every name and message is expected in the program's translation of it, read from
the .mo file beside the program.

Exits 0 when every step passes, 1 on the first failure. When Xvfb, the bus, Orca or xdotool
cannot be had here it exits 77 (skipped) if run alone by hand, and fails under ./scripts/test
and in CI.
"""

import gettext
import json
import os
import pty
import re
import subprocess
import sys
import threading
import time
import tty

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xsession  # noqa: E402

# Generous: a sanitizer build starts slowly, and Orca loads its scripts on first use.
START_SECONDS = 40
SPEAK_SECONDS = 15
# The locale the program runs in, and its catalogue: the English sources without one.
TEST_LOCALE = os.environ.get("OBVERSO_TEST_LOCALE", "")


def catalogue(exe):
    if not TEST_LOCALE:
        return gettext.NullTranslations()
    language = TEST_LOCALE.split(".")[0].split("_")[0]
    path = os.path.join(os.path.dirname(exe), "locale", language, "LC_MESSAGES", "obverso.mo")
    with open(path, "rb") as mo:
        return gettext.GNUTranslations(mo)


def heard_texts(exe):
    """What Orca is to say, in the program's language: the names of the controls from the grid
    to the size box in Tab order, the new-board button, the two boxes and the message."""
    t = catalogue(exe)
    name = lambda text: re.escape(t.gettext(text))  # noqa: E731
    return {
        "board": rf"^{name('Board')}\b",
        # From the grid, the first control to take the focus, Tab goes through these to the
        # size box: what each is, and how Orca names it.
        "tab order": (
            ("the moves list", rf"^{name('Moves list')}\b"),
            ("the button \"New random  board\"", rf"^{name('New random  board')} push button"),
            ("the button \"Restart\"", rf"^{name('Restart')} push button"),
            ("the help text", rf"^{name('Help')} text\b"),
            ("the button \"Enter Build mode\"", rf"^{name('Enter Build mode')} push button"),
        ),
        # The spoken name has a context of its own, apart from the size label's.
        "size box": re.escape(t.pgettext("size box's name", "Board size")),
        "moves box": name("Max moves to solve"),
        "new board button": rf"^{name('New board with max  moves to solve =')} push button",
        "only 0 moves": re.escape(t.ngettext("Only %s moves found.", "Only %s moves found.", 0)
                                  .replace("%s", "0")),
    }


# Debian's Orca is a module of the system's Python, whichever Python runs this test.
ORCA_PYTHON = "/usr/bin/python3"
ORCA_ALONE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_alone.py")


Failure = xsession.Failure
Skip = xsession.Skip


# --- outside: the X server and the bus ---------------------------------------------------------


def outside(exe):
    def orca_env(work):
        # Orca's words are English only in the C locale; its settings stay in `work`.
        return dict(LANG="C.UTF-8", LC_ALL="C.UTF-8", LANGUAGE="", HOME=work,
                    XDG_CONFIG_HOME=os.path.join(work, "config"),
                    XDG_DATA_HOME=os.path.join(work, "data"))

    return xsession.run_inside_bus(__file__, exe, [("xdotool", "xdotool"), ("orca", "orca")],
                                   "obverso-orca-", 2 * START_SECONDS + 8 * SPEAK_SECONDS,
                                   ["obverso.log", "orca.out"], orca_env)

# --- inside the bus: Orca, the program, and what Orca says ------------------------------------


class OrcaLog:
    """Orca's debug output, read from a pseudo-terminal as Orca writes it. Keeps the
    utterances in order; `since` marks where a step's listening begins."""

    # "HH:MM:SS.micro - SPEECH OUTPUT: 'text'", then the voice's name and settings if any.
    SPOKEN = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*)'(?: voice=\w+)?(?:\{.*\})?$")

    def __init__(self, work):
        self.master, slave = pty.openpty()
        # Raw: no "\r" added to line ends, no echo.
        tty.setraw(slave)
        self.path = os.ttyname(slave)
        self.slave = slave  # held open so the terminal lives while Orca opens and closes it
        self.lines = []
        self.lock = threading.Lock()
        self.copy = open(os.path.join(work, "orca.log"), "w")
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:  # the terminal is gone
                return
            if not chunk:
                return
            pending += chunk
            *whole, pending = pending.split(b"\n")
            with self.lock:
                for line in whole:
                    text = line.decode("utf-8", "replace")
                    self.lines.append(text)
                    self.copy.write(text + "\n")
                self.copy.flush()

    def mark(self):
        with self.lock:
            return len(self.lines)

    def spoken(self, since=0):
        with self.lock:
            lines = self.lines[since:]
        return [m[1] for m in map(self.SPOKEN.match, lines) if m]

    def logged(self, text, since=0):
        with self.lock:
            return any(text in line for line in self.lines[since:])

    def close(self):
        os.close(self.slave)
        os.close(self.master)
        self.reader.join(5)
        self.copy.close()


def wait_for(what, probe, seconds=SPEAK_SECONDS, dump=None, alive=None):
    """probe()'s first true answer; on time out, a Failure naming what was awaited. alive()
    raises at once when a process the answer depends on has ended."""
    deadline = time.monotonic() + seconds
    while True:
        if alive:
            alive()
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            seen = f"; last seen: {dump()!r}" if dump else ""
            raise Failure(f"timed out waiting for {what}{seen}")
        time.sleep(0.05)


def write_preferences(prefs):
    """Orca's settings for this run alone: no speech synthesis (no sound device is needed, and
    the utterances are logged all the same), no braille, no echo of the keys pressed."""
    os.makedirs(prefs)
    settings = {
        "general": {"enableSpeech": False, "enableBraille": False, "enableKeyEcho": False,
                    "enableEchoByCharacter": False, "enableEchoByWord": False,
                    "enableTutorialMessages": False, "enableSound": False},
        "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {},
                                 "keybindings": {}}},
        "pronunciations": {},
        "keybindings": {},
    }
    with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
        json.dump(settings, f, indent=1)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=10, stdout=subprocess.DEVNULL)


def close_windows(pid):
    """Asks the program's windows to close as a window manager would (WM_DELETE_WINDOW), so
    that it ends through its own shutdown and a sanitizer build checks for leaks."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True, timeout=10)
    windows = [int(w) for w in found.stdout.split()]
    if not windows:
        raise Failure("no visible window of obverso to close")
    try:
        xsession.send_delete_window(os.environ["DISPLAY"], windows)
    except xsession.XError as e:
        raise Failure(str(e))


def stop_orca(orca):
    """Orca ends on SIGTERM through its own shutdown."""
    if orca.poll() is None:
        orca.terminate()
        try:
            orca.wait(10)
        except subprocess.TimeoutExpired:
            orca.kill()
            orca.wait()


def on_bus(pyatspi, pid):
    """Whether the program of this process id is on the accessibility bus with its window."""
    try:
        return any(app is not None and app.get_process_id() == pid and app.childCount
                   for app in pyatspi.Registry.getDesktop(0))
    except Exception:  # an application that leaves while it is asked
        return False


def inside(exe, work):
    open(os.path.join(work, "inside-bus"), "w").close()
    try:
        import pyatspi
    except ImportError as e:
        raise Skip(f"pyatspi does not import ({e}): install python3-pyatspi, run /usr/bin/python3")
    # The accessibility bus, as a desktop session starts it before any screen reader.
    launcher = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                               "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                              capture_output=True, timeout=30)
    if launcher.returncode != 0:
        raise Skip(f"the accessibility bus cannot be started: {launcher.stderr.decode().strip()}")

    prefs = os.path.join(work, "orca-prefs")
    write_preferences(prefs)
    log = OrcaLog(work)
    orca_out = open(os.path.join(work, "orca.out"), "wb")
    orca = None
    app = None
    app_log = open(os.path.join(work, "obverso.log"), "wb")
    try:
        try:
            # Not /usr/bin/orca: see orca_alone.py. Another copy of this test at the same
            # time would kill this Orca, or this one it.
            orca = subprocess.Popen([ORCA_PYTHON, ORCA_ALONE, log.path, prefs],
                                    stdin=subprocess.DEVNULL, stdout=orca_out,
                                    stderr=subprocess.STDOUT)
        except OSError as e:
            raise Skip(f"cannot run orca: {e}")

        def orca_alive():
            if orca.poll() is not None:
                raise Failure(f"Orca ended with code {orca.returncode}; it said last: "
                              f"{log.spoken()[-3:]!r}")

        def orca_up():
            if orca.poll() is not None:
                raise Skip(f"orca exited with code {orca.returncode} while starting")
            # Its last line before it waits for events: from here on it hears every one.
            return log.logged("ORCA: Starting registry")
        wait_for("Orca to start", orca_up, START_SECONDS)

        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        heard_as = heard_texts(exe)
        if TEST_LOCALE:
            for name in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
                env.pop(name, None)
            env["LANG"] = TEST_LOCALE
        app = subprocess.Popen([exe], env=env, stdin=subprocess.DEVNULL, stdout=app_log,
                               stderr=subprocess.STDOUT)

        def alive():
            orca_alive()
            if app.poll() is not None:
                raise Failure(f"obverso ended early with code {app.returncode}")

        def windows():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(app.pid)],
                                   capture_output=True, text=True, timeout=10)
            return found.stdout.split()

        # Qt joins the accessibility bus some time after the window shows. The game then tells
        # a focus it got before afresh, but the window gets the focus only once the program is
        # on the bus: so what Orca says next answers that focus, and nothing else.
        window = wait_for("a visible window of obverso", windows, START_SECONDS,
                          alive=alive)[0]
        wait_for("obverso on the accessibility bus", lambda: on_bus(pyatspi, app.pid),
                 START_SECONDS, alive=alive)

        def said(pattern, since):
            """The first utterance since the mark that matches the pattern."""
            return lambda: next((u for u in log.spoken(since) if re.search(pattern, u)), None)

        def listen(what, pattern, since):
            return wait_for(what, said(pattern, since), dump=lambda: log.spoken(since),
                            alive=alive)

        # The window gets the focus: Orca names the board, the grid having the focus.
        mark = log.mark()
        xdotool("windowfocus", "--sync", window)
        print("window: " + listen("the board to be named", heard_as["board"], mark))

        def tab(keys, what, pattern):
            """A Tab, and what Orca says of the control it brings the focus to. One at a time:
            each control is heard before the next key moves on."""
            mark = log.mark()
            xdotool("key", "--window", window, keys)
            return listen(what, pattern, mark)

        # Tab through the window to the size box: each control by its name, the size box by
        # its name, its role and its value.
        for what, pattern in heard_as["tab order"]:
            tab("Tab", what, pattern)
        heard = tab("Tab", "\"Board size\", spin button, 4",
                    rf"^(?=.*\b{heard_as['size box']}\b)(?=.*\bspin button\b)(?=.*(?<![\w-])4\b)")
        print("size box: " + heard)

        def steps(box, changes):
            """Each change, keys and the value they make, is spoken: the value alone."""
            for keys, value in changes:
                mark = log.mark()
                xdotool("key", "--window", window, *keys)
                listen(f"{box} to say {value} after {' '.join(keys)}",
                       rf"^{re.escape(value)}$", mark)
                print(f"{box}, {' '.join(keys)}: {log.spoken(mark)}")

        # Every new value is spoken, not the first alone: by the Up and Down keys, and by typing
        # over the whole text. A new size sets up a new board; 7 is one the game takes.
        steps("size box", ((["Up"], "5"), (["Up"], "6"), (["Down"], "5"),
                           (["ctrl+a", "7"], "7")))

        # The moves box, two Tabs on, likewise. Its last value, -1 moves asked for, then gives
        # a message box from the button before the box.
        tab("Tab", "the button \"New board with max  moves to solve =\"", heard_as["new board button"])
        tab("Tab", "\"Max moves to solve\", spin button, 4",
            rf"^(?=.*\b{heard_as['moves box']}\b)(?=.*\bspin button\b)(?=.*(?<![\w-])4\b)")
        steps("moves box", ((["Up"], "5"), (["Up"], "6"), (["Down"], "5"),
                            (["ctrl+a", "minus", "1"], "-1")))
        tab("shift+Tab", "the button to be focused", heard_as["new board button"])
        mark = log.mark()
        xdotool("key", "--window", window, "space")
        print("message box: " + listen("the message \"Only 0 moves found.\"",
                                       heard_as["only 0 moves"], mark))

        # Enter on its OK button closes it, and the main window is all that is left.
        xdotool("key", "Return")

        wait_for("the message box to close", lambda: windows() == [window],
                 dump=windows, alive=alive)

        close_windows(app.pid)
        try:
            code = app.wait(SPEAK_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure("obverso did not end after its window was closed")
        if code != 0:
            raise Failure(f"obverso ended with code {code}")
        print("PASS: Orca names the board and both boxes, speaks every new value of each, and reads "
              "the message box")
    finally:
        xsession.stop(app)
        if orca:
            stop_orca(orca)
        log.close()
        orca_out.close()
        app_log.close()


if __name__ == "__main__":
    sys.exit(xsession.main_inside_or_outside(__doc__, inside, outside))
