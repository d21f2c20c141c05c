#!/usr/bin/env python3
"""The core of the browser tests on Firefox and on WebKit, with real input as standard WebDriver
actions: a whole game by the mouse and by the keys, the spin boxes, build mode, Auto Solve to
all white, the message box, undo, redo and the menu, a code in the address, the kept tab, the
dark scheme, the board sharp at ratio 2, the layout for a finger at a phone's size, and the
content policy. Every group ends with no error, and no refusal of the content policy, seen.

    engines_test.py PAGE_FOLDER ENGINE GROUP     ENGINE: firefox or webkit
"""

import faulthandler
import os
import signal
import tempfile

import browser
import devices_test
import engines
import page_test
import play
import policy_test
from browser import Failure, check
from page_test import changed, close_dialog, cross, set_spin, wait_dialog
from steps_test import LEAD, code_of, menu_entry, menu_items, menu_shown, press, state, wait_state

WHITE4 = ["WWWW"] * 4


def turned(rows, *crosses):
    """The rows with the tokens of each cross turned."""
    cells = [list(row) for row in rows]
    for col, row in crosses:
        for c, r in cross(len(rows), col, row):
            cells[r][c] = "B" if cells[r][c] == "W" else "W"
    return ["".join(row) for row in cells]


def open_board(page, rows):
    """A fresh visit to the board of the rows, by its code in the address; returns its state."""
    page.js("sessionStorage.clear()")
    page.driver.get("about:blank")
    page.open("#" + code_of(rows))
    page.wait(lambda: state(page)[:4] == (rows, "Moves: 0", str(len(rows)), "Enter Build mode"),
              f"the board {code_of(rows)} opened", lambda: state(page))
    return state(page)


def group_game(page):
    """A whole game by the mouse: a click turns its cross and counts, Auto Solve plays the board
    to all white. Then one by the keys alone: Tab into the grid, the arrows move its current
    cell and each step there is a move, until the board is white."""
    moves = play.play_one_game(page)
    print(f"by the mouse: a click, and Auto Solve in {moves} moves to all white")
    board = turned(WHITE4, (1, 0), (1, 1))
    most = open_board(page, board)[4]
    page.js("document.getElementById('DrawGrid1').focus()")
    check(page.focused() == "DrawGrid1", f"the focus is on {page.focused()}, not the grid")
    press(page, "ArrowRight")
    wait_state(page, (turned(board, (1, 0)), "Moves: 1", "4", "Enter Build mode", most),
               "Right: the move at column 2, row 1")
    press(page, "ArrowDown")
    wait_state(page, (WHITE4, "Moves: 2", "4", "Enter Build mode", most),
               "Down: the move at column 2, row 2, which leaves the board white")
    check(set(play.sides(page)) == {"white"}, f"the cells named {play.sides(page)}")


def group_controls(page):
    """The spin boxes typed into, stepped by their keys and their buttons; build mode, whose
    click turns the one token; the message box, closed by its button and by Escape."""
    set_spin(page, "SizeEdit", "5")
    page.wait(lambda: len(page.board()) == 5, "a typed 5 setting up 5 x 5",
              lambda: len(page.board()))
    page.key("ArrowUp")
    page.wait(lambda: page.spin_text("SizeEdit") == "6" and len(page.board()) == 6,
              "Up stepping to 6", lambda: (page.spin_text("SizeEdit"), len(page.board())))
    page.idle()
    # The buttons are the halves of the box's right end.
    up = page.js("const r = document.querySelector('#SizeEdit span').getBoundingClientRect();"
                 "return [r.left + r.width / 2, r.top + r.height / 2]")
    # A button held long enough repeats its step, which a loaded machine can make of a click:
    # each click steps its way at least once, the board following the box.
    for point, way in ((up, 1), ([up[0], up[1] + 10], -1)):
        before = int(page.spin_text("SizeEdit"))
        page.click(point)
        page.wait(lambda: (int(page.spin_text("SizeEdit")) - before) * way > 0
                  and len(page.board()) == int(page.spin_text("SizeEdit")),
                  f"the {'up' if way > 0 else 'down'} button stepping from {before}",
                  lambda: (page.spin_text("SizeEdit"), len(page.board())))
        page.idle()
    set_spin(page, "SizeEdit", "4")
    page.wait(lambda: len(page.board()) == 4, "4 x 4 again", lambda: len(page.board()))

    page.click_control("ModeBtn")
    page.wait(lambda: page.text("ModeBtn") == "Enter Play mode", "build mode",
              lambda: page.text("ModeBtn"))
    page.idle()
    before, moves = page.board(), page.moves()
    page.click_cell(2, 1)
    page.wait(lambda: page.board() != before, "a click in build mode", page.board)
    page.idle()
    check(changed(before, page.board()) == {(2, 1)},
          f"a click in build mode turned {sorted(changed(before, page.board()))}, not the one")
    check(page.moves() == moves, f"build mode counted the click: {page.moves()}")
    page.click_control("ModeBtn")
    page.wait(lambda: page.text("ModeBtn") == "Enter Build mode", "play mode again",
              lambda: page.text("ModeBtn"))
    page.idle()

    for how in ("ok", "escape"):
        play.open_message_box(page)
        close_dialog(page, how)
    page.click_cell(0, 0)
    page.wait(lambda: page.moves() == "Moves: 1", "the page playing after the message box",
              page.moves)


def group_steps(page):
    """Ctrl+Z and Ctrl+Y; the context menu by the right button, its entries clicked; a code in
    the address, good and bad; and the tab's game kept over a reload, steps and all."""
    start = state(page)
    page.click_cell(1, 1)
    page.wait(lambda: page.moves() == "Moves: 1", "the move counted", page.moves)
    moved = state(page)
    page.js("document.getElementById('DrawGrid1').focus()")
    press(page, "z", ctrl=True)
    wait_state(page, start, "Ctrl+Z")
    press(page, "y", ctrl=True)
    wait_state(page, moved, "Ctrl+Y")
    press(page, "z", ctrl=True)
    wait_state(page, start, "Ctrl+Z again")
    page.key("Z", ctrl=True, shift=True)
    wait_state(page, moved, "Ctrl+Shift+Z")

    page.click(page.cell_point(2, 1), "right")
    page.wait(lambda: menu_shown(page), "the menu on the right button over the grid")
    page.idle()
    check(state(page) == moved, "the right button picks nothing")
    check([item[:3] for item in menu_items(page)] ==
          [["Undo", "Ctrl+Z", False], ["Redo", "Ctrl+Y", True],
           ["Copy board", "Ctrl+C", False], ["Open board from the clipboard", "Ctrl+V", False]],
          f"the menu after a move: {menu_items(page)}")
    page.click(menu_entry(page, 1))
    check(menu_shown(page) and state(page) == moved, "a click on greyed Redo leaves all")
    page.click(menu_entry(page, 0))
    wait_state(page, start, "the menu's Undo")
    check(not menu_shown(page), "the menu closed after Undo")
    page.click(page.centre("ListBox1"), "right")
    page.wait(lambda: menu_shown(page), "the menu over the move list")
    page.click(menu_entry(page, 1))
    wait_state(page, moved, "the menu's Redo")

    five = ["WBWBW", "BWBWB", "WBWBW", "BWBWB", "WBWBB"]
    page.open("index.html#" + code_of(five).upper())
    opened = (five, "Moves: 0", "5", moved[3], moved[4])
    wait_state(page, opened, "the address's board")
    press(page, "z", ctrl=True)
    wait_state(page, moved, "Undo back to the game the tab had")
    press(page, "y", ctrl=True)
    wait_state(page, opened, "Redo to the address's board")
    page.click_cell(0, 0)
    page.wait(lambda: page.moves() == "Moves: 1", "a move on the opened board", page.moves)
    played = state(page)
    page.js("window.__before = 1")
    page.reload("Moves: 1")
    check(page.js("return window.__before") is None, "the reload loaded the page anew")
    wait_state(page, played, "the reload keeping the game")
    press(page, "z", ctrl=True)
    wait_state(page, opened, "Undo after the reload")
    page.driver.get(page.server.url + "#4-80")
    wait_dialog(page, LEAD + 'a 4 x 4 board takes 4 digits after the "-", not 2.')
    close_dialog(page)
    wait_state(page, opened, "the kept game after the bad code")

    # A fresh visit in a new session keeps nothing.
    page.js("sessionStorage.clear()")
    page.open()
    check(state(page)[1:3] == ("Moves: 0", "4"), f"a fresh visit's own board: {state(page)}")


def contrasts(page, name):
    """Every text at 4.5:1 and the focus ring the page's own; a window that never has the
    focus, as headless Firefox's, shows no focus ring: the test says so and checks the rest."""
    if page.js("return document.hasFocus()"):
        page_test.check_contrasts(page, name)
        return
    print(f"{name}: the browser's window never has the focus: no focus ring to check")
    for what, text, ground in page.js(page_test.CONTRASTS):
        if not what.startswith("the focus ring"):
            ratio = page_test.contrast(text, ground)
            check(ratio >= 4.5, f"{name} scheme: {what} is {text} on {ground}: {ratio:.2f}:1")


def group_dark(page):
    """The page opened in the dark scheme: dark grounds with light text and frames, the help box
    black on yellow and the board as ever, every text at 4.5:1 or more, the message box too."""
    check(page.js("return matchMedia('(prefers-color-scheme: dark)').matches"),
          "the browser asks for the dark scheme")
    play.start_replay(page)
    play.end_replay(page)
    dark = page_test.colours(page)
    rgb = lambda c: [float(v) for v in c[c.index("(") + 1:-1].split(",")][:3]
    for ground in ("page", "face", "button", "list", "spin", "box"):
        check(page_test.luminance(rgb(dark[ground])) < 0.1, f"the {ground} is {dark[ground]}")
    for text in ("text", "buttonText", "listText", "spinText", "boxText", "frame"):
        check(page_test.luminance(rgb(dark[text])) > 0.2, f"the {text} is {dark[text]}")
    check(dark["help"] == "rgb(255, 255, 0)" and dark["helpText"] == "rgb(0, 0, 0)",
          f"the help box black on yellow: {dark['helpText']} on {dark['help']}")
    check(page.pixel(64, 10) == page_test.SILVER and page.pixel(1, 1) == page_test.GREEN,
          "the board green with silver lines")
    contrasts(page, "dark")
    play.open_message_box(page)
    contrasts(page, "dark, the message box open")
    close_dialog(page)


def group_sharp(page):
    """At ratio 2 the screen shows the board sharp: the canvas on whole device pixels with the
    screen's pixels in its backing store, each grid line silver and two device pixels wide,
    each cell's corners green, each disc's centre its side and its edge sharp."""
    widest, _ = page_test.read_screen(page, 2)
    print(f"at ratio 2: sharp, edge {widest:.2f}")
    # Picking stays in layout pixels at ratio 2. (A second screenshot after the game: once in
    # a few runs WebKitWebDriver answers it never.)
    play.play_one_game(page)


# Phones turned and upright, at ratio 1 (ratio 2 is the sharp group's): where an engine's
# window cannot be as narrow as the second, the third is as near as it gets.
PHONES = [(844, 390, 1), (390, 844, 1), (480, 800, 1)]
HELP_CUT = ("const m = document.getElementById('Memo1');"
            "return [m.scrollHeight, m.clientHeight, m.scrollHeight <= m.clientHeight]")


def group_phone(page):
    """At a phone's size the layout for a finger: every target 48 pixels and apart, the board
    first and square, every text 16 pixels and the help box as high as its text; then a game
    there. A touch screen's own input the drivers do not give here (the test says so): the
    mouse plays."""
    touch = page.js("return matchMedia('(pointer: coarse)').matches")
    print(f"{page.engine}: no touch screen (pointer: coarse {touch}): the mouse plays")
    for device in PHONES:
        # A fresh visit: no kept game (about:blank, after a size not given, has no storage).
        page.js("if (location.protocol == 'http:') sessionStorage.clear()")
        page.driver.get("about:blank")
        try:
            page.resize(*device[:2])
        except engines.CannotGive as e:
            print(f"{devices_test.name(device)} not given: {e}")
            continue
        page.open()
        page.idle()
        devices_test.check_boxes(page, device)
        devices_test.check_texts(page, device, "at start")
        help_box = page.js(HELP_CUT)
        check(help_box[2], f"{devices_test.name(device)}: the help box shows {help_box[1]} "
              f"pixels of its text's {help_box[0]}")
        play.play_one_game(page)
        devices_test.check_texts(page, device, "after a game")
        print(f"{devices_test.name(device)}: the layout for a finger holds, a game played")


def group_policy(folder, engine):
    """A copy of the page with an inline script, an inline handler and a string timer planted in
    it plays as ever, and the engine refuses all three, telling each by an event."""
    with tempfile.TemporaryDirectory(prefix="obverso-policy-") as work:
        copy = policy_test.planted_copy(folder, work)
        server = engines.RecordingServer(copy)
        try:
            page = engines.EnginePage(engine, server)
            try:
                page.click_cell(1, 1)
                page.wait(lambda: page.moves() == "Moves: 1", "a click's move", page.moves)
                refusals = lambda: [e for e in page.errors() if e.startswith("policy: ")]
                page.wait(lambda: len(refusals()) >= 3, "three refusals of the policy", refusals)
                planted = page.js("return window.__planted")
                check(planted == {"loaded": 1},
                      f"the planted code ran ({planted}); the page's own file should have, only")
                found = refusals()
                for what, directive in (("inline script", "script-src-elem"),
                                         ("inline handler", "script-src-attr"),
                                         ("string timer", "require-trusted-types-for")):
                    check(any(e.split()[1] == directive for e in found),
                          f"no refusal of the {what} ({directive}): {found}")
                # The refused timer throws in the planted file, on the engines that say so.
                others = [e for e in page.errors() if not e.startswith("policy: ")
                          and "TrustedScript" not in e and "Sink type mismatch" not in e]
                check(not others, f"the page showed errors besides the refusals: {others}")
            finally:
                page.close()
        finally:
            server.close()


GROUPS = {"game": (group_game, {}), "controls": (group_controls, {}),
          "steps": (group_steps, {}), "dark": (group_dark, {"dark": True}),
          "sharp": (group_sharp, {"ratio": 2}),
          "phone": (group_phone, {"width": PHONES[0][0], "height": PHONES[0][1]}),
          "policy": (None, {})}


def main(folder, engine, group):
    if engine not in engines.ENGINES:
        raise Failure(f"no engine {engine!r}; engines: {', '.join(engines.ENGINES)}")
    if group not in GROUPS:
        raise Failure(f"no group {group!r}; groups: {', '.join(GROUPS)}")
    test, options = GROUPS[group]
    if test is None:
        group_policy(folder, engine)
    else:
        engines.on_engine(engine, folder, test, **options)


def stopped(signum, frame):
    """CTest's time-out: where the test was, and then the browsers and X servers stopped."""
    faulthandler.dump_traceback()
    raise SystemExit(f"stopped by signal {signum}")


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, stopped)
    raise SystemExit(browser.run(main))
