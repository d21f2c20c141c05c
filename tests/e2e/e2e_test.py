#!/usr/bin/python3
"""End-to-end test of Obverso: the real program in a real X window under Xvfb.

Input goes through xdotool, and every check reads the window's pixels back from
`import -window WID ppm:-`. Exits 0 when every step passes, 1 on the first failure
(with the screenshot saved beside the message). When Xvfb or one of the X tools cannot be
started it exits 77 (skipped) if run alone by hand, and fails under ./scripts/test and in CI.

    e2e_test.py [--out DIR] [--screenshot PATH] OBVERSO_EXECUTABLE

--screenshot saves the window as it looks after start-up (PNG).
--out is where failure screenshots and the program's output go (default: a new
temporary directory, removed when everything passes).
"""

import argparse
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xsession  # noqa: E402

# Input, screenshots and window properties; without any of them no step can run.
TOOLS = ("xdotool", "import", "xwininfo", "xprop")
HERE = os.path.dirname(os.path.abspath(__file__))

# Window layout, in pixels of the client area.
CLIENT_SIZE = (699, 452)
GRID_ORIGIN = (256, 120)  # outer rectangle of the grid; its client area starts 2 px inside
GRID_BORDER = 2
BACKGROUND_PROBE = (245, 110)  # bare window face between the help text and the grid
MODE_BTN = (128, 395, 201, 25)
RESTART_BTN = (128, 356, 97, 25)
SOLVE_BTN = (8, 357, 105, 25)
NEW2_BTN = (344, 395, 209, 25)
SIZE_EDIT = (72, 323, 41, 22)
MOVES_EDIT = (552, 396, 41, 22)
SPIN_FRAME = 3  # the spin boxes' frame, focus ring included
SPIN_ARROWS = 15  # the width of their arrows at the right

GREEN = (0, 128, 0)
SILVER = (192, 192, 192)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)

POLL_SECONDS = 20  # generous: sanitizer builds start and paint slowly
SETTLE_SECONDS = 0.3
DOUBLE_CLICK_GAP = 0.6  # above Qt's double-click interval, so two clicks stay two clicks


class Failure(Exception):
    pass


class Image:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i : i + 3])

    @staticmethod
    def from_ppm(data):
        # P6 header: magic, width, height, maxval, separated by whitespace, comments allowed.
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos : pos + 1].isspace():
                pos += 1
            if data[pos : pos + 1] == b"#":
                pos = data.index(b"\n", pos)
                continue
            end = pos
            while not data[end : end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        pos += 1
        if fields[0] != b"P6":
            raise Failure(f"screenshot is not a binary PPM: {fields[0]!r}")
        width, height, maxval = (int(f) for f in fields[1:])
        body = data[pos:]
        if maxval == 65535:
            body = body[::2]  # keep the high byte of each sample
        elif maxval != 255:
            raise Failure(f"unexpected PPM maxval {maxval}")
        if len(body) < width * height * 3:
            raise Failure("truncated screenshot")
        return Image(width, height, body[: width * height * 3])

    def save_png(self, path):
        rows = b"".join(
            b"\x00" + self.rgb[y * self.width * 3 : (y + 1) * self.width * 3]
            for y in range(self.height)
        )

        def chunk(kind, payload):
            crc = zlib.crc32(kind + payload) & 0xFFFFFFFF
            return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", crc)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)))
            f.write(chunk(b"IEND", b""))


class Grid:
    """The board as the grid shows it: geometry measured from pixels, one colour per cell."""

    def __init__(self, outer, cell, cells):
        self.outer = outer  # (width, height) of the outer rectangle, border included
        self.cell = cell  # side of a cell in pixels
        self.cells = cells  # rows of 'W' / 'B'

    @property
    def n(self):
        return len(self.cells)

    def __str__(self):
        return " / ".join(self.cells)


def nearest(pixel, colours):
    """The one of colours that pixel lies nearest to, by its largest difference of a channel."""
    return min(colours, key=lambda c: max(abs(a - b) for a, b in zip(pixel, c)))


def read_grid(img):
    """Measures the grid and reads every token; raises Failure when the picture is no board."""
    bg = img.pixel(*BACKGROUND_PROBE)
    gx, gy = GRID_ORIGIN
    probe_x, probe_y = gx + 40, gy + 40
    if img.pixel(gx - 1, probe_y) != bg or img.pixel(probe_x, gy - 1) != bg:
        raise Failure("something is drawn just left of or above the grid's place")
    if img.pixel(gx, probe_y) == bg or img.pixel(probe_x, gy) == bg:
        raise Failure(f"the grid does not start at {gx},{gy}")

    # The window face shows nowhere inside the grid, so the first face pixel ends it.
    right = next((x for x in range(gx, img.width) if img.pixel(x, probe_y) == bg), None)
    bottom = next((y for y in range(gy, img.height) if img.pixel(probe_x, y) == bg), None)
    if right is None or bottom is None:
        raise Failure("the grid runs to the edge of the window")
    outer = (right - gx, bottom - gy)
    x0, y0 = gx + GRID_BORDER, gy + GRID_BORDER
    cw, ch = outer[0] - 2 * GRID_BORDER, outer[1] - 2 * GRID_BORDER

    # A grid line is silver from end to end; a disc outline never is (the cell corners are green).
    vlines = [x for x in range(cw) if all(img.pixel(x0 + x, y0 + y) == SILVER for y in range(ch))]
    hlines = [y for y in range(ch) if all(img.pixel(x0 + x, y0 + y) == SILVER for x in range(cw))]
    n = len(vlines) + 1
    side = vlines[0] if vlines else cw
    if side < 3:
        raise Failure(f"grid lines at x {vlines}: cells too small to hold a disc")
    expected_lines = [k * (side + 1) + side for k in range(n - 1)]
    if len(hlines) != len(vlines) or vlines != expected_lines or hlines != expected_lines:
        raise Failure(f"grid lines at x {vlines} and y {hlines}: not an even square grid")
    if cw != n * side + n - 1 or ch != cw:
        raise Failure(f"client area {cw}x{ch} does not fit {n} cells of {side} px exactly")

    cells = []
    for r in range(n):
        row = ""
        for c in range(n):
            left, top = c * (side + 1), r * (side + 1)
            last = side - 1

            def at(dx, dy):
                return img.pixel(x0 + left + dx, y0 + top + dy)

            corners = [at(0, 0), at(last, 0), at(0, last), at(last, last)]
            if any(p != GREEN for p in corners):
                raise Failure(f"cell ({c},{r}): corners {corners}, expected green")
            centre = at(side // 2, side // 2)
            # The disc's edge is smoothed: where the outline meets a side it is blended a little
            # with the green beside it and the disc within, and read as the nearest of the three.
            mids = {(last // 2), (side // 2)}
            sides = [at(m, 0) for m in mids] + [at(m, last) for m in mids]
            sides += [at(0, m) for m in mids] + [at(last, m) for m in mids]
            if any(nearest(p, (GREEN, SILVER, centre)) != SILVER for p in sides):
                raise Failure(f"cell ({c},{r}): the disc does not touch all four sides: {sides}")
            if centre == WHITE:
                row += "W"
            elif centre == BLACK:
                row += "B"
            else:
                raise Failure(f"cell ({c},{r}): disc centre {centre} is neither white nor black")
        cells.append(row)
    return Grid(outer, side, cells)


def turned(cells, positions):
    flip = {"W": "B", "B": "W"}
    return [
        "".join(flip[v] if (c, r) in positions else v for c, v in enumerate(row))
        for r, row in enumerate(cells)
    ]


def all_white(n):
    return ["W" * n] * n


def black_cells(cells):
    return {(c, r) for r, row in enumerate(cells) for c, v in enumerate(row) if v == "B"}


def selection_shown(img, box):
    """Whether the spin box shows selected text: the style's highlight, a clear blue, behind
    the text. Inside the frame, which is blue too while the box has the focus, and left of
    the arrows."""
    x0, y0, w, h = box
    inside = [img.pixel(x, y) for y in range(y0 + SPIN_FRAME, y0 + h - SPIN_FRAME)
              for x in range(x0 + SPIN_FRAME, x0 + w - SPIN_ARROWS - SPIN_FRAME)]
    return any(b > r + 60 and b > g + 20 for r, g, b in inside)


def centre_of(box):
    x, y, w, h = box
    return x + w // 2, y + h // 2


class Session:
    """One Xvfb and one running program, torn down whatever happens."""

    def __init__(self, exe, out_dir):
        self.exe, self.out_dir = exe, out_dir
        self.xvfb = self.app = None
        self.display = None
        self.window = None
        self.last_image = None
        self.last_click = None
        self.app_log = os.path.join(out_dir, "obverso-output.txt")
        self.xvfb_log = os.path.join(out_dir, "xvfb-output.txt")
        self.runtime_dir = tempfile.mkdtemp(prefix="obverso-e2e-runtime-")

    # --- X server and program -------------------------------------------------------------

    def start_xvfb(self):
        """Returns None, or the exit code when no X server can be had here."""
        try:
            with open(self.xvfb_log, "wb") as log:
                self.xvfb, self.display = xsession.start_xvfb(log, ["-dpi", "96"])
        except xsession.NoXServer as e:
            with open(self.xvfb_log, errors="replace") as log:
                err = log.read().strip()
            return xsession.cannot_run(f"{e}" + (f": {err[-400:]}" if err else ""))
        return None

    def env(self):
        # English, whatever the desktop that runs the test speaks: the messages read exactly.
        env = xsession.english_locale(os.environ)
        for key in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                    "QT_FONT_DPI", "WAYLAND_DISPLAY"):
            env.pop(key, None)
        env.update(DISPLAY=self.display, QT_QPA_PLATFORM="xcb", QT_ENABLE_HIGHDPI_SCALING="0",
                   XDG_RUNTIME_DIR=self.runtime_dir)
        return env

    def start_app(self, args=()):
        with open(self.app_log, "wb") as log:
            self.app = subprocess.Popen([self.exe, *args], env=self.env(), stdout=log,
                                        stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)

    def stop(self):
        for proc in (self.app, self.xvfb):
            xsession.stop(proc)
        shutil.rmtree(self.runtime_dir, ignore_errors=True)

    def check_alive(self):
        if self.app.poll() is not None:
            raise Failure(f"obverso exited early with code {self.app.returncode}")

    # --- tools ----------------------------------------------------------------------------

    def tool(self, *args, timeout=POLL_SECONDS + 5):
        try:
            done = subprocess.run(args, env=self.env(), capture_output=True, timeout=timeout)
        except FileNotFoundError:
            raise Failure(f"{args[0]} is not installed (see scripts/install-deps)")
        except subprocess.TimeoutExpired:
            raise Failure(f"{' '.join(args)} did not finish within {timeout} s")
        if done.returncode != 0:
            raise Failure(f"{' '.join(args)} failed: {done.stderr.decode(errors='replace')}")
        return done.stdout

    def find_windows(self):
        # Polled rather than `search --sync`, which would wait forever on a program that died.
        deadline = time.monotonic() + POLL_SECONDS
        while time.monotonic() < deadline:
            self.check_alive()
            done = subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid)],
                env=self.env(), capture_output=True, timeout=POLL_SECONDS)
            if done.returncode == 0 and done.stdout.split():
                return done.stdout.split()
            time.sleep(0.1)
        raise Failure(f"no visible window of obverso within {POLL_SECONDS} s")

    def grab(self):
        self.check_alive()
        data = self.tool("import", "-window", str(self.window), "-depth", "8", "ppm:-")
        self.last_image = Image.from_ppm(data)
        return self.last_image

    def click(self, x, y):
        """A left click at client coordinates; a click near the previous one waits it out
        so that the two never merge into a double click."""
        if self.last_click:
            (lx, ly), when = self.last_click
            wait = DOUBLE_CLICK_GAP - (time.monotonic() - when)
            if abs(lx - x) < 10 and abs(ly - y) < 10 and wait > 0:
                time.sleep(wait)
        self.tool("xdotool", "mousemove", "--window", str(self.window), str(x), str(y),
                  "click", "1")
        self.last_click = ((x, y), time.monotonic())

    def click_token(self, grid, col, row):
        x0, y0 = GRID_ORIGIN[0] + GRID_BORDER, GRID_ORIGIN[1] + GRID_BORDER
        step = grid.cell + 1
        self.click(x0 + col * step + grid.cell // 2, y0 + row * step + grid.cell // 2)

    def type_into(self, box, text):
        """Selects the box's whole text and types over it."""
        self.click(*centre_of(box))
        self.tool("xdotool", "windowfocus", "--sync", str(self.window))
        self.tool("xdotool", "key", "ctrl+a")
        self.tool("xdotool", "type", "--delay", "60", text)

    # --- polling --------------------------------------------------------------------------

    def read_grid_now(self):
        return read_grid(self.grab())

    def wait_grid(self, want, what):
        """Polls until want(grid) holds, then checks that it still holds a moment later
        (a stray second event would show up there)."""
        deadline = time.monotonic() + POLL_SECONDS
        why = "no readable board"
        while time.monotonic() < deadline:
            try:
                grid = self.read_grid_now()
            except Failure as e:
                if self.app.poll() is not None:
                    raise
                why, grid = str(e), None
            if grid and want(grid):
                time.sleep(SETTLE_SECONDS)
                again = self.read_grid_now()
                if not want(again):
                    raise Failure(f"{what}: held at first, then the board became {again}")
                return again
            if grid:
                why = f"board is {grid}"
            time.sleep(0.05)
        raise Failure(f"{what}: not seen within {POLL_SECONDS} s; last: {why}")

    def wait_image(self, want, what):
        """Polls screenshots until want(image) holds."""
        deadline = time.monotonic() + POLL_SECONDS
        while time.monotonic() < deadline:
            if want(self.grab()):
                return
            time.sleep(0.05)
        raise Failure(f"{what}: not seen within {POLL_SECONDS} s")

    def wait_cells(self, cells, what):
        return self.wait_grid(lambda g: g.cells == cells,
                              f"{what} (expected {' / '.join(cells)})")


# --- the steps ------------------------------------------------------------------------------


def step_window_appears(s, screenshot):
    windows = s.find_windows()
    if len(windows) != 1:
        raise Failure(f"expected one visible window, found {len(windows)}")
    s.window = int(windows[0])
    info = s.tool("xwininfo", "-id", str(s.window)).decode()
    fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    size = (int(fields["Width"]), int(fields["Height"]))
    if size != CLIENT_SIZE:
        raise Failure(f"client size {size}, expected {CLIENT_SIZE}")
    title = next(line for line in info.splitlines() if "Window id" in line)
    if not title.endswith('"Obverso"'):
        raise Failure(f"window caption is not \"Obverso\": {title}")

    grid = s.wait_grid(lambda g: True, "the first board")
    if (grid.n, grid.cell, grid.outer) != (4, 64, (263, 263)):
        raise Failure(f"start-up grid: {grid.n}x{grid.n} cells of {grid.cell} px, "
                      f"outer {grid.outer}; expected 4x4 of 64 px, outer (263, 263)")
    if screenshot:
        s.last_image.save_png(screenshot)
        print(f"saved the start-up window to {screenshot}")
    return grid


def step_click_turns_cross(s, grid):
    # A corner turns 3 tokens, an inner token 5.
    for col, row in [(3, 3), (1, 2)]:
        want = turned(grid.cells, xsession.cross(grid.n, col, row))
        s.click_token(grid, col, row)
        grid = s.wait_cells(want, f"click on token ({col},{row}) turns its cross")
    return grid


def step_build_mode(s, grid):
    if black_cells(grid.cells) == set():
        # Make sure the whitening below is something to see.
        s.click_token(grid, 0, 0)
        grid = s.wait_cells(turned(grid.cells, xsession.cross(grid.n, 0, 0)), "a move before build mode")

    s.click(*centre_of(MODE_BTN))
    grid = s.wait_cells(all_white(4), "Enter Build mode whitens the board")

    s.click_token(grid, 2, 1)
    built = turned(grid.cells, {(2, 1)})
    grid = s.wait_cells(built, "a click in build mode turns exactly one token")

    s.click(*centre_of(MODE_BTN))  # back to play mode: a click is a move again
    s.click_token(grid, 0, 1)
    s.wait_cells(turned(built, xsession.cross(4, 0, 1)), "a move after leaving build mode")

    s.click(*centre_of(RESTART_BTN))
    return s.wait_cells(built, "Restart brings back the built board")


def step_size_ten(s):
    s.type_into(SIZE_EDIT, "1")
    # The box holds "1" now, and the game must keep a real board meanwhile. To know when the
    # "1" has been taken: a selection of the text, by a key after it, shows in the box; the
    # window paints both in the same frame as any board the "1" set up, or a later one.
    s.tool("xdotool", "key", "shift+Home")
    s.wait_image(lambda img: selection_shown(img, SIZE_EDIT), "the size box's text selected")
    grid = s.read_grid_now()
    if grid.n not in (2, 4):
        raise Failure(f"with \"1\" in the size box the board is {grid.n}x{grid.n}")
    print(f"     with \"1\" in the size box the board is {grid.n}x{grid.n}")

    # Off the selection, so that the "0" follows the "1".
    s.tool("xdotool", "key", "End")
    s.tool("xdotool", "type", "--delay", "60", "0")
    grid = s.wait_grid(lambda g: g.n == 10, "typing 10 into the size box makes a 10x10 board")
    if (grid.cell, grid.outer) != (24, (253, 253)):
        raise Failure(f"10x10 grid: cells of {grid.cell} px, outer {grid.outer}; "
                      "expected 24 px and (253, 253)")
    return grid


def step_auto_solve(s, grid):
    s.type_into(MOVES_EDIT, "1")
    s.click(*centre_of(NEW2_BTN))
    n = grid.n

    def one_cross(g):
        black = black_cells(g.cells)
        return g.n == n and any(black == xsession.cross(n, c, r)
                                for c in range(n) for r in range(n))

    s.wait_grid(one_cross, "a board one move from solved shows one cross of black tokens")
    s.click(*centre_of(SOLVE_BTN))
    s.wait_cells(all_white(n), "Auto Solve clears the board")


def step_close(s):
    protocols = s.tool("xprop", "-id", str(s.window), "WM_PROTOCOLS").decode()
    if "WM_DELETE_WINDOW" not in protocols:
        raise Failure(f"the window does not take WM_DELETE_WINDOW: {protocols.strip()}")
    xsession.send_delete_window(s.display, [s.window])
    try:
        code = s.app.wait(POLL_SECONDS)
    except subprocess.TimeoutExpired:
        raise Failure(f"obverso still runs {POLL_SECONDS} s after WM_DELETE_WINDOW")
    if code != 0:
        raise Failure(f"obverso ended with exit code {code} after WM_DELETE_WINDOW")


def run_steps(s, screenshot):
    """Runs the steps in order, each on the state the previous one left; returns the exit code."""
    step = "start Xvfb"
    try:
        missing = [tool for tool in TOOLS if not shutil.which(tool)]
        if missing:
            return xsession.cannot_run(f"{', '.join(missing)} not installed (see scripts/install-deps)")
        code = s.start_xvfb()
        if code is not None:
            return code
        print(f"Xvfb on display {s.display}")
        s.start_app()

        step = "window appears with a scrambled 4x4 board at its place"
        grid = step_window_appears(s, screenshot)
        print(f"ok   {step}: {grid}")

        step = "a click turns the token and its neighbours"
        grid = step_click_turns_cross(s, grid)
        print(f"ok   {step}")

        step = "build mode, play mode, Restart"
        grid = step_build_mode(s, grid)
        print(f"ok   {step}: built {grid}")

        step = "size box to 10"
        grid = step_size_ten(s)
        print(f"ok   {step}: 10x10 of {grid.cell} px, outer {grid.outer}")

        step = "Auto Solve on a board one move from solved"
        step_auto_solve(s, grid)
        print(f"ok   {step}")

        step = "closing the window ends the program with 0"
        step_close(s)
        print(f"ok   {step}")
        return 0
    except (Failure, xsession.XError) as e:
        return report_failure(s, step, e)


def report_failure(s, step, error):
    """Says which step failed and why, with the last screenshot and the program's own output;
    answers the exit code of a failed run."""
    print(f"FAIL {step}: {error}")
    if s.last_image:
        path = os.path.join(s.out_dir, "failure.png")
        s.last_image.save_png(path)
        print(f"     last screenshot: {path}")
    if s.app:
        state = "running" if s.app.poll() is None else f"exit code {s.app.returncode}"
        print(f"     obverso {state}; its output is in {s.app_log}")
        with open(s.app_log, errors="replace") as log:
            tail = log.read()[-3000:].strip()
        if tail:
            print("     " + tail.replace("\n", "\n     "))
    return 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("exe", help="the obverso executable")
    parser.add_argument("--out", help="directory for failure screenshots and program output")
    parser.add_argument("--screenshot", help="save the window after start-up to this PNG")
    args = parser.parse_args()

    exe = os.path.abspath(args.exe)
    if not os.access(exe, os.X_OK):
        print(f"FAIL: {exe} is not an executable")
        return 1
    own_out = args.out is None
    out_dir = tempfile.mkdtemp(prefix="obverso-e2e-") if own_out else os.path.abspath(args.out)
    os.makedirs(out_dir, exist_ok=True)
    stale = os.path.join(out_dir, "failure.png")
    if os.path.exists(stale):
        os.remove(stale)
    screenshot = os.path.abspath(args.screenshot) if args.screenshot else None

    def on_signal(signum, _frame):
        raise SystemExit(128 + signum)

    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, on_signal)

    return run_session(exe, out_dir, own_out, lambda s: run_steps(s, screenshot))


def run_session(exe, out_dir, own_out, steps):
    """Runs steps(session) on the program in a session of its own and returns its exit code;
    an output folder made for the run goes again, unless a failure left its pictures there."""
    started = time.monotonic()
    s = Session(exe, out_dir)
    try:
        code = steps(s)
    finally:
        s.stop()
    if code == 0:
        print(f"PASS in {time.monotonic() - started:.1f} s")
    if own_out and code != 1:
        shutil.rmtree(out_dir, ignore_errors=True)
    return code


if __name__ == "__main__":
    sys.exit(main())
