#!/usr/bin/python3
"""The real program as a native Wayland client under weston's headless backend: Qt picks its
Wayland platform by itself, the toplevel carries the caption and the launcher's app id, the
window is painted, and a close request ends the program with 0.

    wayland_smoke_test.py DESKTOP_FILE OBVERSO_EXECUTABLE

Exits 0 when every check passes, 1 on the first failure; when weston cannot start, 77 run by
hand and 1 under ./scripts/test or CI.
"""

import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import xsession  # noqa: E402
import launcher  # noqa: E402
import png  # noqa: E402

WAIT_SECONDS = 30  # sanitizer builds start and paint slowly
CAPTION = "Obverso"
START_SIZE = 4  # the board the game starts with

GREEN = (0, 128, 0)
SILVER = (192, 192, 192)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
YELLOW = (255, 255, 0)


class Failure(Exception):
    pass


class CannotRun(Exception):
    pass


def wait_for(what, ready, alive):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        alive()
        result = ready()
        if result:
            return result
        time.sleep(0.2)
    raise Failure(f"{what}: not within {WAIT_SECONDS} s")


def requests(log_path):
    """The requests the client sent, from WAYLAND_DEBUG=client: '-> object@id.request(args)'."""
    with open(log_path, errors="replace") as f:
        return re.findall(r"-> (\w+)@\d+\.(\w+)\((.*)\)", f.read())


def check_toplevel(sent, app_id):
    toplevel = [(request, args) for interface, request, args in sent if interface == "xdg_toplevel"]
    if not toplevel:
        raise Failure("the program sent no xdg_toplevel request: it is no native Wayland client")
    titles = [args for request, args in toplevel if request == "set_title"]
    app_ids = [args for request, args in toplevel if request == "set_app_id"]
    if titles[-1:] != [f'"{CAPTION}"']:
        raise Failure(f"the toplevel's title is {titles}, not {CAPTION!r}")
    if app_ids[-1:] != [f'"{app_id}"']:
        raise Failure(f"the toplevel's app id is {app_ids}, not the launcher's {app_id!r}")


def grid_box(picture, block=16):
    """The box of the board: the largest patch of green, found on blocks so that the green
    corners of neighbouring cells, split by 1-pixel lines, join while a green bit of the icon
    in the title bar stays apart. None when there is no green."""
    blocks = {}
    for y in range(picture.height):
        for x in range(0, picture.width):
            if picture.pixel(x, y) == GREEN:
                box = blocks.setdefault((x // block, y // block), [x, y, x, y, 0])
                box[0], box[1] = min(box[0], x), min(box[1], y)
                box[2], box[3] = max(box[2], x), max(box[3], y)
                box[4] += 1
    best, seen = None, set()
    for start in blocks:
        if start in seen:
            continue
        seen.add(start)
        patch, todo = [], [start]
        while todo:
            bx, by = todo.pop()
            patch.append(blocks[(bx, by)])
            for nxt in ((bx + dx, by + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                if nxt in blocks and nxt not in seen:
                    seen.add(nxt)
                    todo.append(nxt)
        count = sum(b[4] for b in patch)
        if best is None or count > best[0]:
            best = (count, min(b[0] for b in patch), min(b[1] for b in patch),
                    max(b[2] for b in patch), max(b[3] for b in patch))
    return best[1:] if best else None


def check_picture(picture):
    """Returns what is missing from the screenshot, or None when the window is painted."""
    box = grid_box(picture)
    if not box:
        return "no green grid"
    left, top, right, bottom = box
    cell_w, cell_h = (right - left + 1) / START_SIZE, (bottom - top + 1) / START_SIZE
    if cell_w < 20 or cell_h < 20:
        return f"the green area {box} is too small for a {START_SIZE} x {START_SIZE} board"
    for row in range(START_SIZE):
        for col in range(START_SIZE):
            centre = picture.pixel(int(left + (col + 0.5) * cell_w), int(top + (row + 0.5) * cell_h))
            if centre not in (WHITE, BLACK):
                return f"cell ({col}, {row}) shows {centre}, no disc"
    # The grid lines run between the cells: along the middle of the board, between two columns.
    line_x = int(left + cell_w)
    line = [picture.pixel(x, int(top + cell_h / 2)) for x in range(line_x - 3, line_x + 3)]
    if SILVER not in line:
        return f"no silver grid line near x = {line_x}: {line}"
    yellow = sum(1 for y in range(0, picture.height, 2) for x in range(0, picture.width, 2)
                 if picture.pixel(x, y) == YELLOW)
    if yellow * 4 < 20000:
        return f"the yellow help box is missing ({yellow * 4} yellow pixels)"
    return None


class Session:
    def __init__(self, exe, work):
        self.exe, self.work = exe, work
        self.runtime_dir = os.path.join(work, "runtime")
        os.mkdir(self.runtime_dir, 0o700)
        os.chmod(self.runtime_dir, 0o700)  # whatever the umask
        self.socket = f"obverso-test-{os.getpid()}"
        self.weston = self.app = None
        self.weston_log = os.path.join(work, "weston.txt")
        self.app_log = os.path.join(work, "obverso.txt")
        self.shots = os.path.join(work, "shots")
        os.mkdir(self.shots)

    def env(self):
        env = {k: v for k, v in xsession.english_locale(os.environ).items()
               if k not in ("DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET", "WAYLAND_DEBUG")}
        env.update(XDG_RUNTIME_DIR=self.runtime_dir, WAYLAND_DISPLAY=self.socket)
        return env

    def start_weston(self):
        for tool in ("weston", "weston-screenshooter"):
            if not shutil.which(tool):
                raise CannotRun(f"{tool} is not installed (Debian package weston)")
        args = ["weston", "--backend=headless-backend.so", "--use-pixman",
                "--shell=desktop-shell.so", "--debug", f"--socket={self.socket}",
                "--width=1024", "--height=768", "--idle-time=0"]
        env = self.env()
        del env["WAYLAND_DISPLAY"]  # weston would nest inside a compositor it finds
        with open(self.weston_log, "wb") as log:
            self.weston = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                           stderr=subprocess.STDOUT, cwd=self.work)
        socket_path = os.path.join(self.runtime_dir, self.socket)
        deadline = time.monotonic() + WAIT_SECONDS
        while not os.path.exists(socket_path):
            if self.weston.poll() is not None or time.monotonic() > deadline:
                raise CannotRun(f"weston did not open its socket: {self.tail(self.weston_log)}")
            time.sleep(0.1)

    def start_app(self):
        env = self.env()
        env["WAYLAND_DEBUG"] = "client"
        if "ASAN_OPTIONS" in env:
            # Qt's Wayland libraries have no frame pointers; the leak suppressions for them
            # (tests/lsan.supp) match only on whole stacks.
            env["ASAN_OPTIONS"] += ":fast_unwind_on_malloc=0"
        with open(self.app_log, "wb") as log:
            self.app = subprocess.Popen([self.exe], env=env, stdin=subprocess.DEVNULL,
                                        stdout=log, stderr=subprocess.STDOUT, cwd=self.work)

    def alive(self):
        if self.weston.poll() is not None:
            raise Failure(f"weston exited with code {self.weston.returncode}")
        if self.app and self.app.poll() is not None:
            raise Failure(f"obverso exited early with code {self.app.returncode}")

    def screenshot(self):
        for old in glob.glob(os.path.join(self.shots, "*.png")):
            os.remove(old)
        done = subprocess.run(["weston-screenshooter"], env=self.env(), cwd=self.shots,
                              capture_output=True, timeout=WAIT_SECONDS)
        shots = glob.glob(os.path.join(self.shots, "*.png"))
        if done.returncode != 0 or len(shots) != 1:
            raise Failure(f"weston-screenshooter failed ({done.returncode}): "
                          f"{done.stderr.decode(errors='replace').strip()}")
        return shots[0]

    def stop(self):
        for proc in (self.app, self.weston):
            xsession.stop(proc)

    @staticmethod
    def tail(path):
        with open(path, errors="replace") as f:
            return f.read()[-3000:].strip()


def run(s, app_id):
    step = "start weston"
    s.start_weston()
    try:
        step = "start obverso with no X display and no platform chosen"
        s.start_app()

        step = "Qt chose Wayland: the toplevel carries the caption and the launcher's app id"
        sent = wait_for("a titled toplevel", lambda: (
            [r for r in requests(s.app_log) if r[:2] == ("xdg_toplevel", "set_app_id")]
            and requests(s.app_log)), s.alive)
        check_toplevel(sent, app_id)
        print(f"ok   {step}")

        step = "the window is painted: green grid, discs, silver lines, yellow help box"
        shot, missing = None, "nothing"

        def painted():
            nonlocal shot, missing
            shot = s.screenshot()
            missing = check_picture(png.read_png(shot))
            return missing is None

        try:
            wait_for("the painted window", painted, s.alive)
        except Failure:
            raise Failure(f"{missing} in the last screenshot, {shot}")
        print(f"ok   {step}")

        step = "a close request ends the program with exit code 0"
        s.app.send_signal(signal.SIGTERM)
        try:
            code = s.app.wait(WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure(f"obverso still runs {WAIT_SECONDS} s after the close request")
        if code != 0:
            raise Failure(f"obverso ended with exit code {code}")
        print(f"ok   {step}")
        return 0
    except Failure as e:
        print(f"FAIL {step}: {e}")
        print("--- obverso's output (last lines) ---\n" + s.tail(s.app_log))
        print("--- weston's output (last lines) ---\n" + s.tail(s.weston_log))
        return 1


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    desktop_file, exe = (os.path.abspath(a) for a in sys.argv[1:])
    app_id = launcher.desktop_id(desktop_file)
    keep = os.environ.get("OBVERSO_KEEP_OUTPUT") == "1"
    work = tempfile.mkdtemp(prefix="obverso-wayland-")
    s = Session(exe, work)
    try:
        code = run(s, app_id)
    except CannotRun as e:
        code = xsession.cannot_run(str(e))
    finally:
        s.stop()
    if code == 1 or keep:
        print(f"output kept in {work}")
    else:
        shutil.rmtree(work, ignore_errors=True)
    return code


if __name__ == "__main__":
    sys.exit(main())
