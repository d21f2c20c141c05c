"""Undo and redo, boards shared by a code, and a tab that keeps its game, on the page in
headless Chromium with real input: the keys wherever the focus is, and the text fields' own;
the context menu by the mouse, the menu key and its own keys, in the accessibility tree; the
clipboard's links and codes; a code in the address; a reload, a new tab and a kept game that
is bad or cannot be kept.

    steps_test.py PAGE_FOLDER GROUP     GROUP: one of the names in GROUPS below
"""

import browser
from browser import Failure, check
from page_test import ax_find, ax_nodes, ax_property, close_dialog, set_spin, wait_dialog
from play import end_replay, sides, solution_size

KEPT = "obverso-game"
LEAD = "This is no board code: "
# A window listener hears a key after the page's own: whether the page took it.
TAKEN = ("window.__taken = {}; ['keydown', 'contextmenu'].forEach(t => "
         "addEventListener(t, e => { __taken[t] = e.defaultPrevented; }))")


def code_of(rows):
    """A board's code from its rows of 'W' and 'B': the size, '-', then a set bit for each black
    token in reading order, four to a hexadecimal digit, padded with 0 bits."""
    bits = "".join("1" if side == "B" else "0" for row in rows for side in row)
    bits += "0" * (-len(bits) % 4)
    return f"{len(rows)}-" + "".join(f"{int(bits[i:i + 4], 2):x}" for i in range(0, len(bits), 4))


def rows_of(code):
    size, digits = code.split("-")
    n = int(size)
    bits = "".join(f"{int(d, 16):04b}" for d in digits)
    return ["".join("B" if bits[r * n + c] == "1" else "W" for c in range(n)) for r in range(n)]


def state(page):
    """What a step changes, as the player sees it: the painted board, the counter, the size box,
    the mode, the "max moves" box. The cells' names must tell the same board."""
    board = page.board()
    named = ["B" if side == "black" else "W" if side == "white" else "?" for side in sides(page)]
    check("".join(board) == "".join(named), f"the canvas shows {board}, the cells name {named}")
    return (board, page.moves(), page.spin_text("SizeEdit"), page.text("ModeBtn"),
            page.spin_text("NbrMovesEdit"))


def focus(page, selector):
    page.js("document.querySelector(arguments[0]).focus()", selector)
    page.idle()


def press(page, key, **modifiers):
    page.key(key, **modifiers)
    page.idle()


def wait_state(page, want, what):
    page.wait(lambda: page.js("return !!(P.resume && P.queue.length == 0)") and state(page) == want,
              what, lambda: state(page))


def link(page, rows):
    return page.server.url + "#" + code_of(rows)


def group_keys(page):
    """Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y wherever the focus is, but not in a text; Ctrl+C copies
    the board's link unless text is selected; Ctrl+V opens a code but in a text."""
    page.grant_clipboard()
    page.js(TAKEN)
    start = state(page)
    page.click_cell(1, 1)
    page.wait(lambda: page.moves() == "Moves: 1", "the move counted", page.moves)
    moved = state(page)
    check(moved[0] != start[0], "the move turned tokens")
    for where, key, shift, want in (("#DrawGrid1", "z", False, start),
                                    ("#DrawGrid1", "y", False, moved),
                                    ("#ResetBtn", "z", False, start),
                                    ("#ListBox1", "Z", True, moved),
                                    ("#SolveBtn", "z", False, start),
                                    ("#ModeBtn", "y", False, moved)):
        focus(page, where)
        press(page, key, ctrl=True, shift=shift)
        wait_state(page, want, f"Ctrl+{'Shift+' if shift else ''}{key.upper()} on {where}")
        check(page.js("return __taken.keydown") is True, f"the page took the key on {where}")
    # In a text the keys are the text's own: the game stays, and the browser has the key.
    for where in ("#SizeEdit input", "#NbrMovesEdit input", "#Memo1"):
        for key, shift in (("z", False), ("Z", True), ("y", False)):
            focus(page, where)
            press(page, key, ctrl=True, shift=shift)
            check(state(page) == moved, f"Ctrl+{key} in {where} changed the game: {state(page)}")
            check(page.js("return __taken.keydown") is False, f"the page took Ctrl+{key} in {where}")
    # The help text's own undo takes back what was typed there.
    help_text = page.js("return document.getElementById('Memo1').value")
    page.js("const m = document.getElementById('Memo1'); m.focus(); m.setSelectionRange(0, 0)")
    page.type_text("x")
    check(page.js("return document.getElementById('Memo1').value") == "x" + help_text,
          "typing into the help text")
    press(page, "z", ctrl=True)
    check(page.js("return document.getElementById('Memo1').value") == help_text,
          "Ctrl+Z in the help text takes the typed letter back")
    check(state(page) == moved, "the help text's undo leaves the game")

    # Copy: the page's address, '#' and the board's code; text selected in a field or the help
    # text is the browser's to copy.
    for where, select, want in (("#DrawGrid1", None, None), ("#NewBoardBtn", None, None),
                                ("#SizeEdit input", (0, 1), "4"), ("#SizeEdit input", (1, 1), None),
                                ("#Memo1", (0, 6), "Tokens"), ("#Memo1", (3, 3), None)):
        page.set_clipboard("-")
        focus(page, where)
        if select:
            page.js("document.querySelector(arguments[0]).setSelectionRange(...arguments[1])",
                    where, list(select))
        press(page, "c", ctrl=True)
        got = page.clipboard()
        want = want or link(page, moved[0])
        check(got == want, f"Ctrl+C on {where} selecting {select}: {got!r}, wanted {want!r}")
    # Text selected elsewhere in the window, a caption say, is the browser's to copy too.
    page.set_clipboard("-")
    focus(page, "#DrawGrid1")
    page.js("getSelection().selectAllChildren(document.getElementById('Instruction'))")
    press(page, "c", ctrl=True)
    check(page.clipboard() == page.text("Instruction"),
          f"Ctrl+C with a caption selected: {page.clipboard()!r}")
    page.js("getSelection().removeAllRanges()")

    # Paste: a code, or a link ending in one, opens its board as one step; a bad one says what
    # is wrong and changes nothing; in a text the paste is the text's.
    five = ["BWWWB", "WWWWW", "WWBWW", "WWWWW", "BWWWB"]
    opened = (["BBBB", "WWWW", "WWWW", "WWWW"], "Moves: 0", "4", moved[3], moved[4])
    # Blanks and a byte-order mark around a code are dropped, however many of them.
    for text, want in (("  4-F000\r\n", opened), ("\ufeff4-F000" + " " * 3000, opened),
                       ("http://elsewhere.example/obverso/?x=1#" + code_of(five),
                        (five, "Moves: 0", "5", moved[3], moved[4]))):
        page.set_clipboard(text)
        focus(page, "#DrawGrid1")
        press(page, "v", ctrl=True)
        wait_state(page, want, f"the board of {text!r}")
        check(page.lines() == [], "opening a board empties the move list")
        press(page, "z", ctrl=True)
        wait_state(page, moved, f"Ctrl+Z after opening {text!r}")
    for text, message in (("4-80", 'a 4 x 4 board takes 4 digits after the "-", not 2.'),
                          ("4-8g00", '"g" is no hexadecimal digit (0-9, a-f).'),
                          ("3-001", "the bits after the last token must be 0."),
                          ("11-0", 'it must begin with the board size, 2 to 10, and a "-".'),
                          ("4-" + "0" * 3000, "it is longer than any board code."),
                          # A code with blanks after it to more than any pasted text's
                          # length: cut short, it would be a good one.
                          ("4-f000" + " " * 70000, "it is longer than any board code.")):
        page.set_clipboard(text)
        focus(page, "#ListBox1")
        page.key("v", ctrl=True)
        wait_dialog(page, LEAD + message)
        close_dialog(page)
        check(state(page) == moved, f"a bad code {text[:20]!r} changed the game: {state(page)}")
    page.set_clipboard("4-f000")
    page.js("const i = document.querySelector('#NbrMovesEdit input'); i.focus(); i.select()")
    press(page, "v", ctrl=True)
    check(page.spin_text("NbrMovesEdit") == "4-f000" and page.board() == moved[0],
          f"a code pasted into the moves box is its text: {page.spin_text('NbrMovesEdit')!r}")
    page.check_no_errors()


def menu_items(page):
    """Each entry of the context menu: its text, its key as shown, greyed out, focused."""
    return page.js("return [...document.querySelectorAll('#Menu [role=menuitem]')].map(e => "
                   "[e.firstChild.textContent, e.lastChild.textContent, "
                   "e.getAttribute('aria-disabled') == 'true', e == document.activeElement])")


def menu_shown(page):
    return page.js("return !document.getElementById('Menu').hidden")


def menu_entry(page, index):
    return page.js("const r = document.querySelectorAll('#Menu [role=menuitem]')[arguments[0]]"
                   ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]",
                   index)


NAMES = ["Undo", "Redo", "Copy board", "Open board from the clipboard"]


def group_menu(page):
    """The context menu: the right button and the menu key over the window, its entries with
    their keys, greyed out when they cannot act, its own keys, and the browser's menu in a text."""
    page.grant_clipboard()
    page.js(TAKEN)
    start = state(page)
    page.click(page.cell_point(2, 1), "right")
    page.wait(lambda: menu_shown(page), "the menu on the right button over the grid")
    page.idle()
    check(state(page) == start, "the right button picks nothing")
    keys = ["Ctrl+Z", "Ctrl+Y", "Ctrl+C", "Ctrl+V"]
    check(menu_items(page) == [[n, k, g, i == 0] for i, (n, k, g) in
                               enumerate(zip(NAMES, keys, [True, True, False, False]))],
          f"a fresh game's menu: {menu_items(page)}")
    at = page.js("const r = document.getElementById('Menu').getBoundingClientRect();"
                 "return [r.left, r.top]")
    point = page.cell_point(2, 1)
    check(abs(at[0] - point[0]) <= 1 and abs(at[1] - point[1]) <= 1,
          f"the menu at {at}, the pointer at {point}")
    nodes = ax_nodes(page)
    check(len(ax_find(nodes, "menu")) == 1, "one menu in the accessibility tree")
    items = ax_find(nodes, "menuitem")
    check([n.get("name", {}).get("value") for n in items] == NAMES,
          f"its entries {[n.get('name') for n in items]}")
    check([ax_property(n, "disabled") is True for n in items] == [True, True, False, False],
          f"greyed out: {[ax_property(n, 'disabled') for n in items]}")
    check([ax_property(n, "keyshortcuts") for n in items] ==
          [f"Control+{k}" for k in "ZYCV"], "each entry's key for a screen reader")
    # Its keys: the arrows run round, Home and End go to the ends; a greyed entry does nothing.
    for key, focused in (("ArrowDown", 1), ("ArrowDown", 2), ("ArrowUp", 1), ("End", 3),
                         ("ArrowDown", 0), ("ArrowUp", 3), ("Home", 0)):
        page.key(key)
        got = [i for i, item in enumerate(menu_items(page)) if item[3]]
        check(got == [focused], f"{key} focused entry {got}, wanted {focused}")
    press(page, "Enter")
    check(menu_shown(page) and state(page) == start, "Enter on greyed Undo does nothing")
    press(page, "Escape")
    check(not menu_shown(page) and page.focused() == "DrawGrid1",
          f"Escape closes the menu and gives the focus back: on {page.focused()}")

    page.click_cell(1, 1)
    page.wait(lambda: page.moves() == "Moves: 1", "the move counted", page.moves)
    moved = state(page)
    # The menu key opens it at the grid's current cell; Enter undoes, Space redoes.
    for key, shift, moves, greyed, want in (
            ("ContextMenu", False, [], [False, True, False, False], start),
            ("F10", True, ["ArrowDown"], [True, False, False, False], moved)):
        focus(page, "#DrawGrid1")
        page.key(key, shift=shift)
        page.wait(lambda: menu_shown(page), f"the menu on {'Shift+' if shift else ''}{key}")
        at = page.js("const r = document.getElementById('Menu').getBoundingClientRect();"
                     "return [r.left, r.top]")
        cell = page.cell_point(1, 1)
        check(abs(at[0] - cell[0]) <= 1 and abs(at[1] - cell[1]) <= 1,
              f"the menu at {at}, the current cell's centre at {cell}")
        check([item[2] for item in menu_items(page)] == greyed,
              f"greyed out: {menu_items(page)}, wanted {greyed}")
        for k in moves:
            page.key(k)
        press(page, "Enter" if not moves else " ")
        wait_state(page, want, f"the menu's {'Redo' if moves else 'Undo'}")
        check(not menu_shown(page) and page.focused() == "DrawGrid1",
              f"the menu closed, the focus back on {page.focused()}")

    # The mouse: a greyed entry does nothing, Copy board puts the link on the clipboard, and a
    # press outside closes the menu.
    page.click(page.centre("ListBox1"), "right")
    page.wait(lambda: menu_shown(page), "the menu over the move list")
    page.click(menu_entry(page, 1))
    check(menu_shown(page), "a click on greyed Redo leaves the menu open")
    page.set_clipboard("-")
    page.click(menu_entry(page, 2))
    page.wait(lambda: page.clipboard() != "-", "the copied link", page.clipboard)
    check(page.clipboard() == link(page, moved[0]) and not menu_shown(page),
          f"Copy board: {page.clipboard()!r}")
    three = ["BWB", "WBW", "BWB"]
    page.set_clipboard(code_of(three))
    page.click(page.centre("ResetBtn"), "right")
    page.wait(lambda: menu_shown(page), "the menu over a button")
    page.click(menu_entry(page, 3))
    page.wait(lambda: len(page.board()) == 3, "the board from the clipboard", page.board)
    wait_state(page, (three, "Moves: 0", "3", moved[3], moved[4]), "the 3 x 3 board opened")
    page.click(page.centre("ResetBtn"), "right")
    page.wait(lambda: menu_shown(page), "the menu again")
    page.click(page.cell_point(0, 0))
    page.wait(lambda: not menu_shown(page), "a press outside closing the menu")

    # Over a text field, the help text or outside the window the browser keeps its menu.
    for where in ("#SizeEdit input", "#Memo1"):
        page.click(page.js("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                           "return [r.left + 5, r.top + 5]", where), "right")
        page.idle()
        check(not menu_shown(page) and page.js("return __taken.contextmenu") is False,
              f"the right button over {where} left the browser's menu")
        page.key("Escape")
    page.click([3, 3], "right")
    check(not menu_shown(page) and page.js("return __taken.contextmenu") is False,
          "the right button outside the window left the browser's menu")

    # A clipboard the page may not read: the entry does nothing, and nothing throws.
    before = state(page)
    page.cdp("Browser.setPermission", {"origin": page.server.url.rstrip("/"),
                                       "permission": {"name": "clipboard-read"},
                                       "setting": "denied"})
    page.click(page.centre("DrawGrid1"), "right")
    page.wait(lambda: menu_shown(page), "the menu once more")
    page.click(menu_entry(page, 3))
    page.idle()
    check(state(page) == before and not page.dialog_open(), "a refused clipboard opened nothing")
    page.check_no_errors()

    # On a Mac the Command key stands for Ctrl, and the menu shows it.
    agent = page.js("return navigator.userAgent")
    page.cdp("Emulation.setUserAgentOverride", {"userAgent": agent, "platform": "MacIntel"})
    page.open(moves=before[1])
    page.js(TAKEN)
    page.click(page.cell_point(0, 0), "right")
    page.wait(lambda: menu_shown(page), "the menu on a Mac")
    check([item[1] for item in menu_items(page)] == ["\u2318Z", "\u2318Y", "\u2318C", "\u2318V"],
          f"a Mac's keys: {[item[1] for item in menu_items(page)]}")
    press(page, "Escape")
    page.click_cell(0, 0)
    page.idle()
    played = state(page)
    press(page, "z", ctrl=True)
    check(state(page) == played, "Ctrl+Z on a Mac is no undo")
    press(page, "z", meta=True)
    wait_state(page, before, "Command+Z undoing on a Mac")
    press(page, "Z", meta=True, shift=True)
    wait_state(page, played, "Command+Shift+Z redoing on a Mac")
    page.check_no_errors()


def taken_off(page):
    page.wait(lambda: page.js("return location.hash") == "", "the code taken off the address",
              lambda: page.js("return location.href"))


def group_address(page):
    """A code in the address opens its board as one step, over the game the tab kept, and
    leaves the address with no new history entry; a bad one says so and the page plays."""
    page.grant_clipboard()
    page.click_cell(2, 2)
    page.wait(lambda: page.moves() == "Moves: 1", "the move counted", page.moves)
    kept = state(page)
    five = ["WBWBW", "BWBWB", "WBWBW", "BWBWB", "WBWBB"]
    page.cdp("Page.addScriptToEvaluateOnNewDocument",
             {"source": "window.__history = history.length"})
    # Another address of the same page, so that the browser loads it anew.
    page.open("index.html#" + code_of(five).upper())
    taken_off(page)
    check(page.js("return history.length == __history"), "the code left with no new entry")
    opened = (five, "Moves: 0", "5", kept[3], kept[4])
    wait_state(page, opened, "the address's board")
    press(page, "z", ctrl=True)
    wait_state(page, kept, "Undo going back to the game the page started with")
    press(page, "y", ctrl=True)
    wait_state(page, opened, "Redo")
    # The reload keeps the game played since, not the address's board again.
    page.click_cell(0, 0)
    page.wait(lambda: page.moves() == "Moves: 1", "a move on the opened board", page.moves)
    played = state(page)
    page.open(moves="Moves: 1")
    wait_state(page, played, "the reload keeping the game played since")

    # A new code in the address while the page runs: the same, as one step.
    three = ["WWB", "WBW", "BWW"]
    entries = page.js("location.hash = arguments[0]; return history.length", code_of(three))
    taken_off(page)
    wait_state(page, (three, "Moves: 0", "3", kept[3], kept[4]), "the board of the new address")
    check(page.js("return history.length") == entries, "the code left with no new entry")
    press(page, "z", ctrl=True)
    wait_state(page, played, "Undo after the new address")

    # A bad code: the message box says what is wrong, then the page plays the game it had.
    for path, message in (("#4-80", 'a 4 x 4 board takes 4 digits after the "-", not 2.'),
                          ("index.html#x", 'it must begin with the board size, 2 to 10, and a "-".'),
                          ("#4-8%2000", "a blank is no hexadecimal digit (0-9, a-f).")):
        page.driver.get(page.server.url + path)
        wait_dialog(page, LEAD + message)
        close_dialog(page)
        wait_state(page, played, f"the kept game after the bad {path!r}")
        # The bad code stays in the address, for the player to see and mend.
        check(page.js("return location.hash") == path[path.index("#"):],
              f"after the bad {path!r} the address is {page.js('return location.href')}")
    page.js("location.hash = '3-001'")
    wait_dialog(page, LEAD + "the bits after the last token must be 0.")
    close_dialog(page)
    page.idle()
    check(page.js("return location.hash") == "#3-001",
          f"after a bad code put into the address the address is {page.js('return location.href')}")
    page.click_cell(1, 0)
    page.wait(lambda: page.moves() == "Moves: 2", "the page playing on", page.moves)
    page.check_no_errors()


# A kept game: its header line, then the counts of undo and redo steps (three hexadecimal
# digits each), then records of 68 digits, the game shown first, its size the first digit.
HEADER = "obverso-game 2\n"
FIRST_RECORD = len(HEADER) + 6
BAD_KEPT = [
    ("another version", lambda good: good.replace("obverso-game 2", "obverso-game 3", 1)),
    ("cut off by a record", lambda good: good[:-68]),
    ("cut inside a record", lambda good: good[:-30]),
    ("a size of 1", lambda good: good[:FIRST_RECORD] + "1" + good[FIRST_RECORD + 1:]),
    ("a digit that is no digit",
     lambda good: good[:FIRST_RECORD + 1] + "g" + good[FIRST_RECORD + 2:]),
    ("garbage", lambda good: "\x00\ufffd nothing kept here"),
    ("empty", lambda good: ""),
    ("too large", lambda good: good + "0" * 600_000),
    ("large", lambda good: "x" * 500_000),
]


def group_kept(page):
    """The tab keeps its game: a reload brings back the board, counter, mode, sizes and the
    steps; a new tab does not; a bad kept game is ignored; refused storage only keeps nothing."""
    set_spin(page, "SizeEdit", "5")
    steps = [state(page)]
    for action in (lambda: page.click_cell(0, 0), lambda: page.click_cell(2, 3),
                   lambda: page.click_control("ModeBtn"), lambda: page.click_cell(1, 1)):
        action()
        page.idle()
        steps.append(state(page))
    set_spin(page, "NbrMovesEdit", "7")
    now = state(page)
    check(now[1:4] == ("Moves: 2", "5", "Enter Play mode") and now[4] == "7", f"played: {now}")
    page.open(moves="Moves: 2")
    check(state(page) == now, f"after the reload {state(page)}, before it {now}")
    check(page.text("Instruction").startswith("Click to flip single tokens"),
          "build mode's instruction after the reload")
    # The steps came along: undo walks back through them, redo forward again.
    for want in reversed(steps[1:-1]):
        press(page, "z", ctrl=True)
        wait_state(page, want, "Ctrl+Z after the reload")
    press(page, "y", ctrl=True)
    wait_state(page, steps[2], "Ctrl+Y after the reload")
    kept = state(page)
    good = page.js("return sessionStorage.getItem(arguments[0])", KEPT)

    # A reload during "Auto Solve" keeps the game where the replay had it; Undo takes back
    # the whole solve.
    set_spin(page, "NbrMovesEdit", "8")
    for _ in range(20):
        page.click_control("New2Btn")
        page.idle()
        before = state(page)
        page.click_control("SolveBtn")
        if solution_size(page) >= 3:
            break
        end_replay(page)
    else:
        raise Failure("twenty boards of 8 moves in a row were solved in fewer than 3")
    page.wait(lambda: len(page.lines()) >= 3, "the replay's second move", page.lines)
    page.open(moves=None)
    page.idle()
    replayed = int(page.moves().split()[1])
    check(replayed >= 1 and page.text("ModeBtn") == "Enter Build mode",
          f"a reload during the replay came back at {page.moves()}, {page.text('ModeBtn')}")
    press(page, "z", ctrl=True)
    wait_state(page, before, "Undo after a reload during the replay")
    # The game is kept after each event: a move queued during the replay's pause is kept
    # before the bad code queued after it shows its message box, and a reload then keeps it.
    page.click_control("SolveBtn")
    page.wait(lambda: len(page.lines()) >= 3, "the replay's second move", page.lines)
    page.wait(lambda: page.js("""
        if (P.resume) return false;
        const grid = document.getElementById('DrawGrid1'), text = new DataTransfer();
        grid.focus();
        grid.dispatchEvent(new KeyboardEvent('keydown', {key: 'End', bubbles: true}));
        text.setData('text/plain', 'no code');
        document.dispatchEvent(new ClipboardEvent('paste', {clipboardData: text, bubbles: true}));
        return true;"""), "a pause of the replay to queue a move and a code in")
    wait_dialog(page, LEAD + 'it must begin with the board size, 2 to 10, and a "-".')
    shown = state(page)
    page.open(moves=shown[1])
    check(state(page) == shown, f"a reload under the message box: {state(page)}, shown {shown}")
    page.js("sessionStorage.setItem(arguments[0], arguments[1])", KEPT, good)
    page.open(moves=kept[1])
    check(state(page) == kept, "the kept game before the replay back again")

    # A new tab starts as the program starts: a fresh 4 x 4 game with nothing to undo.
    first = page.new_tab()
    fresh = state(page)
    check(fresh[1:4] == ("Moves: 0", "4", "Enter Build mode"), f"a new tab shows {fresh}")
    press(page, "z", ctrl=True)
    check(state(page) == fresh, "a new tab has nothing to undo")
    page.driver.close()
    page.driver.switch_to.window(first)

    # What is kept and bad is ignored: the new game as it starts, the same as with nothing
    # kept; and the tab keeps that one from then on. A clock that stands still makes every
    # start scramble alike.
    still = page.cdp("Page.addScriptToEvaluateOnNewDocument",
                     {"source": "Date.now = () => 1767225600000"})
    starts = []
    for _ in range(2):
        page.js("sessionStorage.removeItem(arguments[0])", KEPT)
        page.open()
        starts.append((state(page), page.js("return sessionStorage.getItem(arguments[0])", KEPT)))
    check(starts[0] == starts[1], f"two starts with the clock standing still differ: {starts}")
    start, start_kept = starts[0]
    check(start[1:4] == ("Moves: 0", "4", "Enter Build mode") and start_kept.startswith(
        HEADER + "0000004"), f"the page starts with {start}, keeping {start_kept[:40]!r}")
    for what, spoil in BAD_KEPT:
        page.js("sessionStorage.setItem(arguments[0], arguments[1])", KEPT, spoil(good))
        page.open()
        check(state(page) == start, f"a kept game {what}: the page shows {state(page)}, "
              f"a start with nothing kept {start}")
        check(page.js("return sessionStorage.getItem(arguments[0])", KEPT) == start_kept,
              f"after a kept game {what} the new game is kept")
        page.check_no_errors()
    page.cdp("Page.removeScriptToEvaluateOnNewDocument", still)
    page.js("sessionStorage.setItem(arguments[0], arguments[1])", KEPT, good)
    page.open(moves=kept[1])
    check(state(page) == kept, "the good kept game back again")

    # Storage refused, or full: the page plays on, keeping nothing.
    for what, script in (
            ("refused", "Object.defineProperty(window, 'sessionStorage', {get() {"
                        "throw new DOMException('refused', 'SecurityError'); }})"),
            ("full", "Storage.prototype.setItem = function () {"
                     "throw new DOMException('full', 'QuotaExceededError'); }")):
        added = page.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": script})
        page.open(moves=kept[1] if what == "full" else "Moves: 0")
        page.click_cell(0, 0)
        page.idle()
        page.key("z", ctrl=True)
        page.idle()
        page.check_no_errors()
        page.cdp("Page.removeScriptToEvaluateOnNewDocument", added)
    check(page.js("return sessionStorage.getItem(arguments[0])", KEPT) == good,
          "nothing was kept while storage was full")


GROUPS = {
    "keys": group_keys,
    "menu": group_menu,
    "address": group_address,
    "kept": group_kept,
}


def main(folder, group):
    if group not in GROUPS:
        raise Failure(f"no group {group!r}; groups: {', '.join(GROUPS)}")
    browser.on_page(folder, GROUPS[group])


if __name__ == "__main__":
    raise SystemExit(browser.run(main))
