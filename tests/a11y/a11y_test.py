#!/usr/bin/python3
"""Obverso as a screen reader meets it: the real program on the real accessibility bus.

Starts its own Xvfb and, inside it, a private D-Bus session (dbus-run-session) in which the
accessibility bus is activated; then runs Obverso there and drives it through pyatspi only:
reads the board's cells, makes a board of one move by writing "1" into the "Max moves to
solve" box and pressing "New board with max  moves to solve =", presses "Auto Solve" and reads
the moves list and the move counter back, then presses a cell. Last, with the window given the
keyboard focus (xdotool), it listens for the focus following the current cell and for the
names of the turned cells changing, and for the spin buttons' new values and texts, told by
the spin button, which has no text child. Last, it opens both
message boxes ("Only 0 moves found." and "No solution found") and reads each as an activated
alert that holds its text, and closes it by its OK button.

    a11y_test.py OBVERSO_EXECUTABLE

Exits 0 when every step passes, 1 on the first failure. When Xvfb, the bus, pyatspi or xdotool
cannot be had here it exits 77 (skipped) if run alone by hand, and fails under ./scripts/test
and in CI.
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xsession  # noqa: E402

# Generous: a sanitizer build starts slowly, and the bus is activated on first use.
APPEAR_SECONDS = 30
POLL_SECONDS = 15


Failure = xsession.Failure
Skip = xsession.Skip


# --- outside: the X server and the bus ---------------------------------------------------------


def outside(exe):
    return xsession.run_inside_bus(__file__, exe, [("xdotool", "xdotool")], "obverso-a11y-",
                                   APPEAR_SECONDS + 8 * POLL_SECONDS, ["obverso.log"])

# --- inside the bus: the program, seen through pyatspi -----------------------------------------


def pump_events():
    """Hands the events that came in over the bus to the listeners."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, probe, seconds=POLL_SECONDS):
    """probe()'s first true answer; on time out, a Failure naming what was awaited."""
    deadline = time.monotonic() + seconds
    last = None
    while True:
        pump_events()
        try:
            last = probe()
        except Exception as e:  # the tree changes under a running query
            last = e
        else:
            if last:
                return last
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}; last seen: {last!r}")
        time.sleep(0.05)


class Window:
    """Obverso's window on the bus, found by role and name; every read goes to the program."""

    def __init__(self, pyatspi, app):
        self.pyatspi = pyatspi
        self.app = app

    def find(self, role, name=None, match=None):
        def hit(node):
            return node.getRole() == role and (
                (name is None or node.name == name) and (match is None or re.match(match, node.name)))
        found = self.pyatspi.findDescendant(self.app, hit)
        if found is None:
            raise Failure(f"no {role} named {name or match!r} on the bus")
        return found

    def press(self, node):
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            raise Failure(f"{node.name!r} offers no Press action, only {names}")
        if not action.doAction(names.index("Press")):
            raise Failure(f"{node.name!r} refused its Press action")


def fresh(node):
    # libatspi may answer from its own cache; the program is the one to ask.
    node.clear_cache()
    return node


def cell_names(table):
    t = fresh(table).queryTable()
    return [[fresh(t.getAccessibleAt(r, c)).name for c in range(t.nColumns)]
            for r in range(t.nRows)]


def black_cells(names):
    out = set()
    for r, row in enumerate(names):
        for c, name in enumerate(row):
            m = re.fullmatch(r"Column (\d+), row (\d+): (white|black)", name)
            if not m or (int(m[1]), int(m[2])) != (c + 1, r + 1):
                raise Failure(f"cell ({c}, {r}) is named {name!r}")
            if m[3] == "black":
                out.add((c, r))
    return out


def single_move(names):
    """The one move that turns an all-white board into this one, or None."""
    n = len(names)
    black = black_cells(names)
    for r in range(n):
        for c in range(n):
            if black == xsession.cross(n, c, r):
                return c, r
    return None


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


def inside(exe, work):
    open(os.path.join(work, "inside-bus"), "w").close()
    try:
        import pyatspi
    except ImportError as e:
        raise Skip(f"pyatspi does not import ({e}): install python3-pyatspi, run /usr/bin/python3")
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        desktop.childCount  # reaches the registry over the accessibility bus
    except Exception as e:
        raise Skip(f"the accessibility bus cannot be reached: {e}")

    # Listening from the start, so that the program knows of the listener once it is up.
    events = []

    def heard(event):
        try:
            events.append((event.type, event.source.name, event.source.getRole()))
        except Exception as e:  # the source may be gone by now
            events.append((event.type, repr(e), None))
    pyatspi.Registry.registerEventListener(heard, "focus:", "object:property-change:accessible-name",
                                            "object:property-change:accessible-value",
                                            "object:value-changed", "object:text-changed",
                                            "window:activate")

    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    log = open(os.path.join(work, "obverso.log"), "wb")
    app_proc = subprocess.Popen([exe], env=env, stdin=subprocess.DEVNULL, stdout=log,
                                stderr=subprocess.STDOUT)
    try:
        def app_on_bus():
            if app_proc.poll() is not None:
                raise Failure(f"obverso exited with code {app_proc.returncode}")
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.get_process_id() == app_proc.pid and app.childCount:
                    return app
            return None
        app = wait_for("obverso on the accessibility bus", app_on_bus, APPEAR_SECONDS)
        w = Window(pyatspi, app)
        steps(pyatspi, w)
        focus_steps(app_proc.pid, events)
        spin_steps(app_proc.pid, w, events)
        message_steps(pyatspi, w, events)
        close_windows(app_proc.pid)
        try:
            code = app_proc.wait(POLL_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure("obverso did not end after its window was closed")
        # A clean end: under the sanitizers a finding shows in the exit code.
        if code != 0:
            raise Failure(f"obverso ended with code {code}")
        print("PASS: the board, the boxes, the buttons, the list, the counter and the focus on the bus")
    finally:
        xsession.stop(app_proc)
        log.close()


def steps(pyatspi, w):
    R = pyatspi

    # The board: a 4 x 4 table of cells named by place and side.
    board = w.find(R.ROLE_TABLE, "Board")
    table = board.queryTable()
    if (table.nRows, table.nColumns) != (4, 4):
        raise Failure(f"the board is {table.nColumns} x {table.nRows}, not 4 x 4")
    name = fresh(table.getAccessibleAt(2, 1)).name
    if not re.fullmatch(r"Column 2, row 3: (white|black)", name):
        raise Failure(f"cell at column 1, row 2 is named {name!r}")
    cell = fresh(board.getChildAtIndex(2 * 4 + 1))
    if cell.name != name or cell.getRole() != R.ROLE_TABLE_CELL:
        raise Failure(f"child 9 of the board is {cell.getRoleName()} {cell.name!r}, not {name!r}")
    black_cells(cell_names(board))  # every cell named
    print(f"board: 4 x 4 cells, the one at column 2, row 3 named {name!r}")

    # The two boxes are spin buttons with a value and its bounds.
    for name, low, high in (("Board size", 2, 10), ("Max moves to solve", -2**31, 2**31 - 1)):
        value = w.find(R.ROLE_SPIN_BUTTON, name).queryValue()
        seen = (value.currentValue, value.minimumValue, value.maximumValue)
        if seen != (4, low, high):
            raise Failure(f"{name!r} has value, minimum, maximum {seen}, not {(4, low, high)}")
    print("spin buttons: \"Board size\" 4 in 2..10, \"Max moves to solve\" 4 unbounded")

    # A board of one move: "1" in the box, then the button next to it. A counted move before
    # it, so that the new board shows by the counter's going back to 0: the board the game
    # started with may be one move away from white itself (1 random board in 256).
    counter = w.find(R.ROLE_LABEL, match=r"^Moves: ")
    w.press(table.getAccessibleAt(0, 0))
    wait_for("the counter to read \"Moves: 1\"", lambda: fresh(counter).name == "Moves: 1")
    box = w.find(R.ROLE_SPIN_BUTTON, "Max moves to solve")
    if not box.queryEditableText().setTextContents("1"):
        raise Failure("the \"Max moves to solve\" box refused the text 1")
    wait_for("the box to hold 1", lambda: fresh(box).queryValue().currentValue == 1)
    w.press(w.find(R.ROLE_PUSH_BUTTON, "New board with max  moves to solve ="))
    wait_for("the counter to read \"Moves: 0\"", lambda: fresh(counter).name == "Moves: 0")
    move = wait_for("a board one move away from white", lambda: single_move(cell_names(board)))
    col, row = move
    print(f"one-move board: the cross of column {col + 1}, row {row + 1} shows black")

    # "Auto Solve" lists the one move and plays it.
    w.press(w.find(R.ROLE_PUSH_BUTTON, "Auto Solve"))
    moves_list = w.find(R.ROLE_LIST, "Moves list")
    want = ["Solved in 1 moves", f"Move 1: (Col:{col + 1}  Row:{row + 1})"]

    read = []

    def lines():
        read[:] = [[fresh(item).name for item in fresh(moves_list)]]
        return read[0] if read[0] == want else None
    try:
        print(f"moves list: {wait_for(f'the moves list to read {want}', lines)}")
    except Failure as e:
        raise Failure(f"{e}; the list read last {read}") from e
    wait_for("the counter to read \"Moves: 1\"", lambda: fresh(counter).name == "Moves: 1")
    wait_for("an all-white board", lambda: not black_cells(cell_names(board)))
    print("counter: \"Moves: 1\", and the board all white")

    # A cell's press is a click on it: a counted move that turns its cross.
    corner = table.getAccessibleAt(3, 0)
    w.press(corner)
    wait_for("the counter to read \"Moves: 2\"", lambda: fresh(counter).name == "Moves: 2")
    wait_for("the cross of the bottom left cell turned",
             lambda: black_cells(cell_names(board)) == xsession.cross(4, 0, 3))


def focus_steps(pid, events):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True, timeout=10)
    if not found.stdout.split():
        raise Failure("xdotool finds no visible window of obverso")

    def heard(kind, place):
        return lambda: any(t == kind and re.fullmatch(place + r": (white|black)", n)
                           for t, n, _ in events)

    # The pressed cell, the bottom left one, is current: the focus lands on it with the window's.
    events.clear()
    subprocess.run(["xdotool", "windowfocus", "--sync", found.stdout.split()[0]], check=True,
                   timeout=10)
    wait_for("focus on the current cell, column 1, row 4", heard("focus:", "Column 1, row 4"))
    # Up picks the cell above: the focus follows it, and the turned cells tell their new names.
    events.clear()
    subprocess.run(["xdotool", "key", "Up"], check=True, timeout=10)
    wait_for("focus on column 1, row 3", heard("focus:", "Column 1, row 3"))
    for c, r in sorted(xsession.cross(4, 0, 2)):
        wait_for(f"a new name for column {c + 1}, row {r + 1}",
                 heard("object:property-change:accessible-name", f"Column {c + 1}, row {r + 1}"))
    print("focus: follows the current cell; the turned cells announce their new names")


def spin_steps(pid, w, events):
    """The size box tells each new value, whether from the Up key, a button or typing."""
    R = w.pyatspi
    box = w.find(R.ROLE_SPIN_BUTTON, "Board size")
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True, timeout=10)
    window = found.stdout.split()[0]

    def value_heard(value):
        def probe():
            return any(t.startswith(("object:property-change:accessible-value",
                                     "object:value-changed")) and n == "Board size"
                       and fresh(box).queryValue().currentValue == value for t, n, _ in events)
        return probe

    # The spin button holds its text itself: no text child, only its two buttons.
    children = [(c.getRole(), c.name) for c in fresh(box)]
    if children != [(R.ROLE_PUSH_BUTTON, "Board size up"), (R.ROLE_PUSH_BUTTON, "Board size down")]:
        raise Failure(f"the \"Board size\" spin button has the children {children}")
    if R.findDescendant(box, lambda n: n.getRole() == R.ROLE_TEXT) is not None:
        raise Failure("the \"Board size\" spin button holds a text object")
    text = fresh(box).queryText()
    if text.getText(0, -1) != "4":
        raise Failure(f"the \"Board size\" text reads {text.getText(0, -1)!r}, not '4'")

    # The focus comes to the spin button itself.
    events.clear()
    box.queryComponent().grabFocus()
    wait_for("focus on the \"Board size\" spin button",
             lambda: any(t == "focus:" and n == "Board size" for t, n, _ in events))
    for how, act, value in (
            ("the Up key", lambda: subprocess.run(["xdotool", "key", "--window", window, "Up"],
                                                  check=True, timeout=10), 5),
            ("the up button", lambda: w.press(w.find(R.ROLE_PUSH_BUTTON, "Board size up")), 6),
            ("typing", lambda: subprocess.run(["xdotool", "key", "--window", window, "ctrl+a", "8"],
                                              check=True, timeout=10), 8)):
        events.clear()
        act()
        wait_for(f"a value change to {value} by {how}", value_heard(value))
        # The text change comes from the spin button too, and from no other object. (The new
        # board that a new size sets up renames the counter and the cells meanwhile.)
        wait_for(f"a text change by {how} from the spin button", lambda: any(
            t.startswith("object:text-changed") and n == "Board size" and r == R.ROLE_SPIN_BUTTON
            for t, n, r in events))
        others = [(t, n, r) for t, n, r in events if r != R.ROLE_SPIN_BUTTON and t.startswith(
            ("object:text-changed", "object:value-changed", "object:property-change:accessible-value"))]
        if others:
            raise Failure(f"{how} was told by others than the spin button: {others}")
        if fresh(box).queryText().getText(0, -1) != str(value):
            raise Failure(f"after {how} the text reads {fresh(box).queryText().getText(0, -1)!r}")
    print("spin button: no text child, its own text; the focus names it; Up, its button and "
          "typing each tell the new value and the new text")


def message_steps(pyatspi, w, events):
    """Each message box is announced as an alert that holds its text, and its OK ends it."""
    R = pyatspi
    title = "obverso"  # the executable's name, as the box's caption

    def opened(text, act):
        events.clear()
        act()
        alert = wait_for(f"an alert to be activated for {text!r}", lambda: next(
            (e for e in events if e[0] == "window:activate" and e[2] == R.ROLE_ALERT), None))
        if alert[1] != title:
            raise Failure(f"the alert is named {alert[1]!r}, not {title!r}")

        def box():
            for child in fresh(w.app):
                if child.getRole() == R.ROLE_ALERT:
                    return child
            return None
        found = wait_for("the alert among the program's windows", box)
        labels = [fresh(n).name for n in R.findAllDescendants(found, lambda n: n.getRole() == R.ROLE_LABEL)]
        if text not in labels:
            raise Failure(f"the alert's labels read {labels}, not {text!r}")
        if not found.getState().contains(R.STATE_ACTIVE):
            raise Failure("the alert is not the active window")
        ok = R.findDescendant(found, lambda n: n.getRole() == R.ROLE_PUSH_BUTTON)
        if ok is None or ok.name != "OK":
            raise Failure(f"the alert's button is {ok and ok.name!r}, not 'OK'")
        w.press(ok)
        wait_for(f"the box with {text!r} to close", lambda: box() is None)
        print(f"message box: an active alert {title!r} reading {text!r}, closed by OK")

    # More moves than a 4 x 4 board can take once each, asked for as -1: none is pressed.
    board_size = w.find(R.ROLE_SPIN_BUTTON, "Board size")
    fresh(board_size).queryValue().currentValue = 4
    wait_for("a 4 x 4 board", lambda: fresh(w.find(R.ROLE_TABLE, "Board")).queryTable().nRows == 4)
    moves = w.find(R.ROLE_SPIN_BUTTON, "Max moves to solve")
    if not moves.queryEditableText().setTextContents("-1"):
        raise Failure("the \"Max moves to solve\" box refused the text -1")
    wait_for("the box to hold -1", lambda: fresh(moves).queryValue().currentValue == -1)
    opened("Only 0 moves found.",
           lambda: w.press(w.find(R.ROLE_PUSH_BUTTON, "New board with max  moves to solve =")))

    # One token turned in build mode: no 4 x 4 board of a single black token can be solved.
    mode = w.find(R.ROLE_PUSH_BUTTON, "Enter Build mode")
    w.press(mode)
    # The press is a click some time later: the board is empty once the caption has changed.
    wait_for("build mode", lambda: fresh(mode).name == "Enter Play mode")
    board = w.find(R.ROLE_TABLE, "Board")
    w.press(board.queryTable().getAccessibleAt(0, 0))
    wait_for("one black token", lambda: black_cells(cell_names(board)) == {(0, 0)})
    opened("No solution found", lambda: w.press(w.find(R.ROLE_PUSH_BUTTON, "Auto Solve")))


if __name__ == "__main__":
    sys.exit(xsession.main_inside_or_outside(__doc__, inside, outside))
