"""The browser soak: a seeded random player fires clicks, taps, keys, drags of the mouse and
of a finger, wheel turns, button presses, taps and holds on the spin boxes' step buttons, typed
texts, undo and redo (by key and by the context menu) and board codes, good and bad (pasted or
in the address) at the page in headless Chromium, replays included. After
each action it checks what must hold at any time (the counter, the list's lines, the message
box); whenever the page is idle it also checks the board's size against the size box, and that
the tab keeps the game shown and copies its board's code. The page must never throw, the module
must never trap, and the console must show no error.

    soak_test.py PAGE_FOLDER [--phone] [SEED...]

    --phone                  plays on a phone (390 x 844, pixel ratio 3, touch): the layout
                             for a finger

    OBVERSO_SOAK_SEED=n      replays seed n alone (every run prints its seeds)
    OBVERSO_SOAK_EVENTS=n    actions per seed (1500 unless set)
    OBVERSO_SOAK_TRACE=1     prints each action's number before it is fired, for a hang
"""

import os
import random
import re
import time

import browser
import devices
from browser import Failure

# Seed 1 found two focus-in events queued for the two spin boxes: selecting the first box's
# text took the focus back from the second, and the two boxes passed the focus back and forth
# for ever.
DEFAULT_SEEDS = (1, 2, 3)
DEFAULT_EVENTS = 1500
COUNTER = re.compile(r"Moves: (0|[1-9][0-9]*)")
SOLVED = re.compile(r"Solved in (0|[1-9][0-9]*) moves")
MOVE = re.compile(r"Move ([1-9][0-9]*): \(Col:([1-9][0-9]*)  Row:([1-9][0-9]*)\)")
MESSAGE = re.compile(r"No solution found|Only (0|[1-9][0-9]*) moves found\.|"
                     r"This is no board code: .+")
# Codes the player brings: bad ones, and a good one drawn at random (None).
CODES = [None, None, None, "", "4-", "11-0", "4-80", "4-8g00", "3-001", "x" * 3000, "#", "02-0",
         "http://elsewhere.example/#5-1000000", " 2-f ", "4-8000#", "10-" + "f" * 25]
TEXTS = ["2", "3", "4", "5", "7", "10", "1", "11", "0", "-", "+6", "x", " 8", "99999999999",
         "-2147483648", "2147483647", "", "4a", "09"]
KEYS = ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Home", "End", "PageUp", "PageDown",
        "Tab", "Enter", " ", "Escape", "a", "5", "Backspace"]
BUTTONS = ["NewBoardBtn", "ResetBtn", "ModeBtn", "New2Btn", "SolveBtn"]
MAX_INT = 2**31 - 1


def spin_value(text, minimum):
    """The spin box's reading: optional blanks, a sign, digits within 32 bits; else minimum."""
    m = re.fullmatch(r"[ \t]*([+-]?)([0-9]+)", text)
    if not m:
        return minimum
    value = int(m.group(2)) * (-1 if m.group(1) == "-" else 1)
    return value if -MAX_INT - 1 <= value <= MAX_INT else minimum


def kept_game(body):
    """The board code and the counter of the game shown, from a kept game's digits after its
    header line: two counts of three digits, then the game's record (size, board, start
    board of 25 digits each, counter of 8)."""
    record = (body or "")[6:]
    try:
        n = int(record[0], 16)
        return f"{n}-{record[1:1 + (n * n + 3) // 4]}", int(record[51:59], 16)
    except (IndexError, ValueError):
        return None


# One read of everything the invariants look at, in one round trip.
STATE = browser.Page.GRID_READER + devices.GRID_STRIPS + """
const lbl = document.getElementById('MovesLbl'), m = document.getElementById('Msg');
// The painted board as its code: a set bit for each black cell centre.
const bits = board().join('').replace(/W/g, '0').replace(/B/g, '1') + '000'.slice(0, (4 - n * n % 4) % 4);
return {moves: lbl.textContent, lines: [...document.getElementById('ListBox1').options]
          .map(o => o.textContent),
        rows: n, canvas: [gw, gh], strips: gridStrips(), ratio: devicePixelRatio,
        size: document.querySelector('#SizeEdit input').value,
        dialog: m.open, message: m.querySelector('p').textContent,
        caption: m.querySelector('h2').textContent, idle: !!(P.resume && P.queue.length == 0),
        wait: document.documentElement.classList.contains('wait'), code: P.boardCode,
        kept: (sessionStorage.getItem('obverso-game') || '').split('\\n')[1],
        board: n + '-' + bits.match(/..../g).map(b => parseInt(b, 2).toString(16)).join('')};
"""


class Player:
    def __init__(self, page, seed, phone=False):
        self.page = page
        self.phone = phone
        self.rng = random.Random(seed)
        self.seed = seed
        self.step = 0
        self.box_closing = False

    def fail(self, what, state):
        raise Failure(f"seed {self.seed}, action {self.step}: {what}; state {state}")

    def check_state(self):
        page = self.page
        state = page.js(STATE)
        if not COUNTER.fullmatch(state["moves"]):
            self.fail(f"counter {state['moves']!r}", state)
        lines = state["lines"]
        if lines:
            if not SOLVED.fullmatch(lines[0]):
                self.fail(f"first line {lines[0]!r}", state)
            n = state["rows"]
            for i, line in enumerate(lines[1:], 1):
                move = MOVE.fullmatch(line)
                if not move or int(move.group(1)) != i:
                    self.fail(f"line {i} {line!r}", state)
        if state["dialog"] and (state["caption"] != "obverso"
                                or not MESSAGE.fullmatch(state["message"])):
            self.fail("message box", state)
        if state["idle"] and not state["dialog"]:
            # Nothing runs: a size box that reads 2..10 made the last set-up with that size;
            # one outside left the board of an earlier text, which was within 2..10.
            value = spin_value(state["size"], 2)
            n = state["rows"]
            if (n != value if 2 <= value <= 10 else not 2 <= n <= 10):
                self.fail(f"{n} rows for the size box's {state['size']!r}", state)
            # The window's grid has cells of 265 div n - 2; the phone's takes its side from
            # the viewport, and its cells fill it all the same.
            if self.phone:
                fitted = (state["canvas"][0] == state["canvas"][1]
                          and devices.grid_fitted(state["strips"], state["ratio"]))
            else:
                side = 265 // max(n, 1) - 2
                fitted = state["canvas"] == [n * side + n - 1] * 2
            if not fitted:
                self.fail(f"grid {state['canvas']} not fitted to {n} cells (strips beside them: "
                          f"{state['strips']})", state)
            # The box's close event comes a task after the box has closed: until then a box
            # shown in the pause before a solve still holds the hourglass.
            if state["wait"] and not self.box_closing:
                self.fail("the hourglass stays while nothing runs", state)
            for line in lines[1:]:
                move = MOVE.fullmatch(line)
                if int(move.group(2)) > 10 or int(move.group(3)) > 10:
                    self.fail(f"a move off any board: {line!r}", state)
            # The tab keeps the game shown, and a copy would give the painted board's code.
            # Just after a message box has closed, the command that showed it may not have
            # heard yet and be still to finish.
            if not self.box_closing and (state["code"] != state["board"] or kept_game(
                    state["kept"]) != (state["board"], int(state["moves"].split()[1]))):
                self.fail("the kept game or the code to copy is not the board shown", state)
        errors = page.errors()
        if errors:
            self.fail(f"page errors {errors}", state)
        return state

    def grid_point(self, inside=True):
        width, height = self.page.canvas_size()
        if inside:
            return self.page.grid_point(self.rng.randrange(width), self.rng.randrange(height))
        return self.page.grid_point(self.rng.randrange(-60, width + 60),
                                    self.rng.randrange(-60, height + 60))

    def act(self, state):
        page, rng = self.page, self.rng
        self.box_closing = state["dialog"]
        if state["dialog"]:
            choice = rng.choice(["ok", "escape", "enter", "click"])
            if choice == "ok":
                page.click(page.js("const r = document.querySelector('#Msg button')"
                                   ".getBoundingClientRect(); return [r.left + 5, r.top + 5]"))
            elif choice == "escape":
                page.key("Escape")
            elif choice == "enter":
                page.key("Enter")
            else:
                page.click(self.grid_point())  # the window takes no input meanwhile
            return
        kind = rng.choices(["click", "tap", "key", "drag", "wheel", "button", "type", "dbl",
                            "right", "undo", "menu", "code", "swipe", "step"],
                           weights=[30, 8, 15, 8, 6, 8, 10, 3, 2, 8, 3, 3, 5, 6])[0]
        if kind == "click":
            page.click(self.grid_point())
        elif kind == "tap":
            page.tap(self.grid_point())
        elif kind == "key":
            if rng.random() < 0.5:
                page.js("document.getElementById('DrawGrid1').focus()")
            page.key(rng.choice(KEYS), ctrl=rng.random() < 0.2)
        elif kind == "drag":
            page.mouse("mouseMoved", self.grid_point(), "none")
            page.mouse("mousePressed", self.grid_point())
            for _ in range(rng.randrange(1, 6)):
                page.mouse("mouseMoved", self.grid_point(inside=False), "left", buttons=1)
            page.mouse("mouseReleased", self.grid_point(inside=False))
        elif kind == "swipe":
            # A finger put on the grid and dragged, off the grid and back at times.
            points = [self.grid_point()] + [self.grid_point(inside=False)
                                            for _ in range(rng.randrange(1, 6))]
            for i, point in enumerate(points):
                page.cdp("Input.dispatchTouchEvent",
                         {"type": "touchMove" if i else "touchStart",
                          "touchPoints": [{"x": point[0], "y": point[1]}]})
            page.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        elif kind == "step":
            # A tap on a spin box's - or +, or a finger held on it past the repeat's delay.
            point = devices.step_point(page, rng.choice(["SizeEdit", "NbrMovesEdit"]),
                                       rng.random() < 0.5)
            held = rng.choice([0, 0, 0, 0.45, 0.7])
            if held:
                page.cdp("Input.dispatchTouchEvent",
                         {"type": "touchStart", "touchPoints": [{"x": point[0], "y": point[1]}]})
                time.sleep(held)
                page.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
            else:
                page.tap(point)
        elif kind == "wheel":
            page.wheel(page.centre(rng.choice(["ListBox1", "DrawGrid1", "Memo1"])),
                       rng.choice([-100, 100, -50, 50, 30]))
        elif kind == "button":
            button = rng.choices(BUTTONS, weights=[4, 4, 4, 4, 1])[0]
            page.click_control(button)
        elif kind == "type":
            box = rng.choice(["SizeEdit", "NbrMovesEdit"])
            page.js(f"const i = document.querySelector('#{box} input'); i.focus(); i.select()")
            text = rng.choice(TEXTS)
            if text:
                page.type_text(text)
            else:
                page.key("Backspace")
            if rng.random() < 0.5:
                page.key("Tab")
        elif kind == "dbl":
            point = self.grid_point()
            page.mouse("mouseMoved", point, "none")
            for clicks in (1, 2):
                page.mouse("mousePressed", point, clicks=clicks)
                page.mouse("mouseReleased", point, clicks=clicks)
        elif kind == "right":
            page.click(self.grid_point(), "right")
            if rng.random() < 0.5:
                page.key("Escape")
        elif kind == "undo":
            # Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y; in a text field the text's own.
            key, shift = rng.choice([("z", False), ("z", False), ("Z", True), ("y", False)])
            if rng.random() < 0.7:
                page.js("document.getElementById('DrawGrid1').focus()")
            page.key(key, ctrl=True, shift=shift)
        elif kind == "menu":
            page.click(self.grid_point(), "right")
            if page.js("return !document.getElementById('Menu').hidden"):
                entry = rng.choice([0, 0, 1, 2, 3])
                page.click(page.js(
                    "const r = document.querySelectorAll('#Menu [role=menuitem]')[arguments[0]]"
                    ".getBoundingClientRect(); return [r.left + 5, r.top + 5]", entry))
                page.key("Escape")  # a greyed entry leaves the menu open
        else:
            code = rng.choice(CODES)
            if code is None:
                n = rng.randrange(2, 11)
                bits = "".join(rng.choice("01") for _ in range(n * n))
                bits += "0" * (-len(bits) % 4)
                code = f"{n}-" + "".join(f"{int(bits[i:i + 4], 2):x}"
                                         for i in range(0, len(bits), 4))
            if rng.random() < 0.5:
                page.js("location.hash = arguments[0]", code)
            else:
                page.set_clipboard(code)
                page.js("document.getElementById('DrawGrid1').focus()")
                page.key("v", ctrl=True)

    def play(self, events):
        state = self.check_state()
        trace = os.environ.get("OBVERSO_SOAK_TRACE") == "1"
        for self.step in range(1, events + 1):
            if trace:
                print(f"action {self.step}: rng state {hash(self.rng.getstate()) & 0xffff:04x}",
                      flush=True)
            self.act(state)
            state = self.check_state()
        # The run ends with the page idle and every invariant holding.
        self.page.wait(lambda: self.check_state()["idle"], "the page idle after the soak",
                       timeout=60)


def main(folder, *args):
    phone = "--phone" in args
    seeds = [a for a in args if a != "--phone"]
    chosen = os.environ.get("OBVERSO_SOAK_SEED")
    seeds = [int(chosen)] if chosen else [int(s) for s in seeds] or list(DEFAULT_SEEDS)
    events = int(os.environ.get("OBVERSO_SOAK_EVENTS", DEFAULT_EVENTS))
    server = browser.PageServer(folder)
    try:
        # Off the phone, a laptop's mouse with a touch screen besides: the window, played by
        # both.
        page = browser.Page(server, touch=phone, extra_flags=() if phone else devices.LAPTOP_FLAGS)
        if phone:
            devices.emulate(page, devices.PHONE)
        try:
            for seed in seeds:
                print(f"seed {seed}{' on a phone' if phone else ''}: {events} actions",
                      flush=True)
                page.grant_clipboard()
                # Each seed starts as a new visit: the kept game of the seed before is gone.
                page.js("sessionStorage.clear()")
                page.open()
                Player(page, seed, phone).play(events)
        finally:
            page.close()
    finally:
        server.close()


if __name__ == "__main__":
    raise SystemExit(browser.run(main))
