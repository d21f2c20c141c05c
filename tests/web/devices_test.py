"""The page on phones and tablets, emulated in one headless Chromium with touch and each
device's pixel ratio, where it shows the layout made for a finger; on browser windows too small
for the window, which show it too; and on a laptop whose main pointer is a mouse and which has
a touch screen besides, which keeps the window exactly as on the desktop.

    devices_test.py PAGE_FOLDER GROUP

    layout  each control's box (in the viewport, reachable, apart, at its target size, the
            board and the main commands on the first screen) and every text's size, on each
            device, on small browser windows, on a laptop at 200 % zoom, and on a phone
            turned while the page is open
    game    a whole game by touch on each device: a board of at most 3 moves solved by taps,
            Auto Solve, build mode and its message box, and the size box by its buttons and
            by typing
    a11y    the accessibility tree's roles, names and values, and the Tab order, on each
            device against the desktop's 1280 x 800: the same but for the finger's buttons
            and the help text's flowed lines
    buttons Undo and Redo by touch, greyed and inert until they can act, against the keys;
            Share with the system's share sheet (a stub of navigator.share) and without it;
            the menu's greyed Undo greyed with the focus on it
    laptop  a laptop with a mouse and a touch screen: the window to the pixel, played by taps
"""

import itertools
import re
import time

import browser
import devices
import play
from browser import Failure, check
from devices import DEVICES, finger_layout, name, tap_cell, tap_control, tap_field, tap_step
from page_test import LAYOUT, changed, cross, wait_dialog

CONTROLS = ["Instruction", "Label1", "MovesLbl", "DrawGrid1", "ListBox1", "NewBoardBtn",
            "ResetBtn", "Memo1", "ModeBtn", "SizeEdit", "StatusBar1", "New2Btn",
            "NbrMovesEdit", "SolveBtn"]
BUTTONS = ["NewBoardBtn", "ResetBtn", "ModeBtn", "New2Btn", "SolveBtn"]
SPIN_BOXES = ["SizeEdit", "NbrMovesEdit"]
TARGET = 48     # CSS pixels a side, for every button, spin field and spin button
SPACING = 8     # CSS pixels between two targets
TEXT = 16       # CSS pixels, the smallest text of the phone layout
MARGINS = 40    # CSS pixels the board leaves of the viewport's width (portrait) or height
SIDE = 256      # CSS pixels the column beside the board in landscape takes, its margins too
# The finger's own buttons, and the commands that show on the first screen with the board.
FINGER_BUTTONS = ["UndoBtn", "RedoBtn", "ShareBtn"]
MAIN = ["MovesLbl"] + FINGER_BUTTONS + ["SolveBtn", "ResetBtn", "NewBoardBtn", "ModeBtn"]
SMALL_CELL = 28  # the least cell side at 10 x 10 on the narrowest phone

# Every control's box in page coordinates (the document scrolled to its top), with the spin
# boxes' parts, and the page's scroll extent.
BOXES = devices.GRID_STRIPS + """
const at = e => { const r = e.getBoundingClientRect();
                  return [r.left + scrollX, r.top + scrollY, r.width, r.height]; };
const boxes = {};
for (const id of arguments[0]) {
  const e = document.getElementById(id);
  boxes[id] = e.getClientRects().length ? at(e) : null;
}
for (const id of arguments[1]) {
  const part = suffix => { const e = document.getElementById(id + suffix);
                           return e && e.getClientRects().length ? at(e) : null; };
  boxes[id + ' field'] = part('Text');
  boxes[id + ' -'] = part('Down');
  boxes[id + ' +'] = part('Up');
}
const d = document.documentElement;
return {boxes, scroll: [d.scrollWidth, d.scrollHeight], zoom: visualViewport.scale,
        strips: gridStrips()};
"""

# Scrolls each control into view as a finger would, and reads where it then is in the
# viewport. A box clipped away inside a container that hides its overflow only seems in view
# when a script scrolls that container: such a scroll counts as out of reach.
REACH = """
const seen = {};
for (const id of arguments[0]) {
  const e = document.getElementById(id);
  if (!e.getClientRects().length) continue;
  e.scrollIntoView({block: 'nearest', inline: 'nearest'});
  const r = e.getBoundingClientRect();
  const hides = overflow => /hidden|clip/.test(overflow);
  // The document's own scroll: the root's overflow, or the body's where the root leaves it.
  const d = document.documentElement, root = getComputedStyle(d).overflowY == 'visible'
        ? getComputedStyle(document.body) : getComputedStyle(d);
  let hiddenScroll = (hides(root.overflowY) && scrollY) || (hides(root.overflowX) && scrollX);
  for (let a = e.parentElement; a; a = a.parentElement) {
    const s = getComputedStyle(a);
    if ((hides(s.overflowY) && a.scrollTop) || (hides(s.overflowX) && a.scrollLeft))
      hiddenScroll = true;
    a.scrollTop = 0; a.scrollLeft = 0;
  }
  seen[id] = [r.left, r.top, r.right, r.bottom, !!hiddenScroll];
  scrollTo(0, 0);
}
return seen;
"""

# Every text on the screen: its element, a piece of it, its size in CSS pixels as shown (a
# scaled window shows an 11-pixel font smaller), its own size, and the height of its box.
TEXTS = """
const found = [], roots = [document.getElementById('Form1'), document.getElementById('Msg')];
const shown = e => e.getClientRects().length && e.getBoundingClientRect().width > 1 &&
                   e.getBoundingClientRect().height > 1;
const scale = e => { let k = 1;
  for (; e; e = e.parentElement) {
    const s = getComputedStyle(e), m = new DOMMatrix(s.transform == 'none' ? '' : s.transform);
    k *= Math.hypot(m.a, m.b) * (parseFloat(s.zoom) || 1);
  }
  return k; };
for (const root of roots) {
  if (root.tagName == 'DIALOG' && !root.open) continue;
  for (const e of [root, ...root.querySelectorAll('*')]) {
    const own = [...e.childNodes].some(n => n.nodeType == 3 && n.textContent.trim());
    const field = /^(INPUT|TEXTAREA)$/.test(e.tagName);
    if (!(own || field) || e.closest('[hidden]') || e.closest('[aria-hidden=true]')) continue;
    if (!shown(e)) continue;
    const px = parseFloat(getComputedStyle(e).fontSize);
    found.push([(e.closest('[id]') || e).id + ' ' + e.tagName.toLowerCase(),
                (field ? e.value : e.textContent).trim().slice(0, 24), px * scale(e), px,
                e.getBoundingClientRect().height]);
  }
}
return found;
"""


def apart(a, b):
    """The gap between two boxes: how far apart they are along the axis that separates them
    (negative when they overlap)."""
    return max(b[0] - (a[0] + a[2]), a[0] - (b[0] + b[2]), b[1] - (a[1] + a[3]),
               a[1] - (b[1] + b[3]))


def check_boxes(page, device):
    """Each control inside the viewport's width and reachable; on the phone layout every
    target at its size and apart, none over another, and the board first; else the window
    exactly as on the desktop."""
    width, height = device[:2]
    at = name(device)
    # From the top of the page, where the first screen is.
    page.js("scrollTo(0, 0)")
    read = page.js(BOXES, CONTROLS + FINGER_BUTTONS, SPIN_BOXES)
    boxes = read["boxes"]
    missing = [c for c in CONTROLS if not boxes[c]]
    check(not missing, f"{at}: controls not shown: {missing}")
    check(read["zoom"] == 1 and read["scroll"][0] <= width,
          f"{at}: the page is {read['scroll'][0]} wide at zoom {read['zoom']}: it scrolls "
          "sideways")
    for control, (left, top, right, bottom, hidden) in page.js(REACH, CONTROLS).items():
        # A control taller than the viewport shows whole only when scrolled through.
        seen = bottom - top > height or (top >= 0 and bottom <= height + 0.5)
        check(left >= 0 and right <= width + 0.5 and seen and not hidden,
              f"{at}: {control} scrolled into view is at {left:.1f}, {top:.1f} to {right:.1f}, "
              f"{bottom:.1f} in a {width} x {height} viewport"
              + (" (clipped: only a hidden overflow's scroll shows it)" if hidden else ""))
    if not finger_layout(page, device):
        # The window to the pixel, as on the desktop; no overlap is looked for, since its
        # New2Btn reaches a pixel into the max-moves box there too.
        for control, (left, top, w, h) in LAYOUT.items():
            got = page.rect(control)
            want = [left, top] + ([w, h] if w is not None else got[2:])
            check(got == want, f"{at}: {control} at {got}, wanted the window's {want}")
        form = boxes_of(page, "Form1")
        check(form[2:] == [699, 452], f"{at}: the window is {form[2:]}, not 699 x 452")
        shown = [b for b in FINGER_BUTTONS if boxes_of(page, b)[2:] != [0, 0]]
        check(not shown, f"{at}: the window shows the finger's buttons {shown}")
        return
    lowest = max(b[1] + b[3] for b in (boxes[c] for c in CONTROLS))
    check(read["scroll"][1] <= max(height, lowest + 16),
          f"{at}: the page scrolls to {read['scroll'][1]} below its lowest control at {lowest}")
    targets = BUTTONS + FINGER_BUTTONS + [f"{box} {part}" for box in SPIN_BOXES
                                           for part in ("field", "-", "+")]
    for target in targets:
        check(boxes[target], f"{at}: {target} missing or not shown")
        w, h = boxes[target][2:]
        check(w >= TARGET and h >= TARGET, f"{at}: {target} is {w:.1f} x {h:.1f}, below "
                                           f"{TARGET} x {TARGET}")
    for a, b in itertools.combinations(targets + ["DrawGrid1"], 2):
        check(apart(boxes[a], boxes[b]) >= SPACING - 0.01,
              f"{at}: {a} {fmt(boxes[a])} and {b} {fmt(boxes[b])} are "
              f"{apart(boxes[a], boxes[b]):.1f} apart, less than {SPACING}")
    for a, b in itertools.combinations(CONTROLS + FINGER_BUTTONS, 2):
        check(apart(boxes[a], boxes[b]) >= 0,
              f"{at}: {a} {fmt(boxes[a])} overlaps {b} {fmt(boxes[b])}")
    grid = boxes["DrawGrid1"]
    check(abs(grid[2] - grid[3]) < 0.5, f"{at}: the board's box {fmt(grid)} is not square")
    check(devices.grid_fitted(read["strips"], device[2]),
          f"{at}: the board's cells leave strips inside its border (left, top, right, bottom, "
          f"CSS px): {fmt(read['strips'])}")
    # The board and the main commands on the first screen together.
    below = [c for c in MAIN + ["DrawGrid1"] if boxes[c][1] + boxes[c][3] > height + 0.5]
    check(not below, f"{at}: below the first screen of {height} px: "
                     f"{[(c, fmt(boxes[c])) for c in below]}")
    if width < height:
        check(grid[2] >= min(width, height - SIDE) - MARGINS
              and grid[1] <= min(boxes[c][1] for c in CONTROLS),
              f"{at}: the board {fmt(grid)} is not first and as large as the room allows")
    else:
        rest = [c for c in CONTROLS + FINGER_BUTTONS if c != "DrawGrid1"]
        beside = [c for c in rest if boxes[c][0] < grid[0] + grid[2]]
        check(grid[3] >= min(height, width - SIDE) - MARGINS and not beside,
              f"{at}: the board {fmt(grid)} is not on the left as large as the room allows; "
              f"left of its right edge: {beside}")


def boxes_of(page, element_id):
    return [round(v) for v in page.js(
        "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
        "return [r.left, r.top, r.width, r.height]", element_id)]


def fmt(box):
    return "(" + ", ".join(f"{v:.1f}" for v in box) + ")"


def check_texts(page, device, what):
    """Every text at least 16 CSS pixels on the phone layout, in a box a line high at least;
    on the window's own layout none shown below its own size."""
    texts = page.js(TEXTS)
    check(texts, f"{name(device)}, {what}: no text found")
    for element, piece, shown, own, height in texts:
        if finger_layout(page, device):
            check(shown >= TEXT - 0.01, f"{name(device)}, {what}: {element} {piece!r} is "
                                        f"{shown:.1f} CSS px, below {TEXT}")
            check(height >= shown, f"{name(device)}, {what}: {element} {piece!r} is cut: a "
                                   f"{shown:.1f} px font in a box {height:.1f} px high")
        else:
            check(abs(shown - own) < 0.01, f"{name(device)}, {what}: {element} {piece!r} is "
                                           f"shown at {shown:.2f} CSS px, its own size {own}")


def group_layout(page):
    for device in DEVICES:
        devices.open_on(page, device)
        check_boxes(page, device)
        check_texts(page, device, "at start")
        if finger_layout(page, device):
            modes = page.js("return [...document.querySelectorAll('.spin input')]"
                            ".map(i => i.inputMode)")
            check(modes == ["numeric", "numeric"], f"{name(device)}: the spin fields' "
                                                   f"input modes {modes}: no digit keyboard")
        print(f"{name(device)}: {'finger layout' if finger_layout(page, device) else 'the window'}"
              ": boxes and texts hold", flush=True)
    # Browser windows with a mouse too small for the window.
    for device in devices.WINDOWS:
        devices.open_on(page, device, touch=False)
        check_boxes(page, device)
        check_texts(page, device, "at start")
        print(f"{name(device)} with a mouse: finger layout: boxes and texts hold", flush=True)
    # A laptop's 1280 x 800 at 200 % zoom: the text twice the window's, not scaled back.
    devices.open_on(page, devices.ZOOMED, touch=False)
    check_boxes(page, devices.ZOOMED)
    check_texts(page, devices.ZOOMED, "at 200 % zoom")
    print(f"{name(devices.ZOOMED)}, 1280 x 800 at 200 %: boxes and texts hold", flush=True)
    # A phone turned: the page lays itself out anew without a reload.
    devices.open_on(page, devices.PHONE)
    turned = devices.PHONE[1], devices.PHONE[0], devices.PHONE[2]
    devices.emulate(page, turned)
    page.wait(lambda: page.js("return innerWidth") == turned[0], "the turned viewport")
    page.idle()
    check_boxes(page, turned)
    print(f"{name(devices.PHONE)} turned to {name(turned)} without a reload: boxes hold")


def fewest_taps(board):
    """At most 3 cells whose taps turn every token white, or None."""
    n = len(board)
    black = {(c, r) for r, row in enumerate(board) for c, side in enumerate(row) if side == "B"}
    cells = [(c, r) for r in range(n) for c in range(n)]
    for count in range(4):
        for taps in itertools.combinations(cells, count):
            turned = set()
            for cell in taps:
                turned ^= cross(n, *cell)
            if turned == black:
                return taps
    return None


def wait_spin(page, box, text, what):
    page.wait(lambda: page.spin_text(box) == text, what, lambda: page.spin_text(box))


def wait_size(page, n, what):
    page.wait(lambda: page.spin_text("SizeEdit") == str(n) and len(page.board()) == n,
              what, lambda: (page.spin_text("SizeEdit"), len(page.board())))
    page.idle()


def play_by_touch(page, device):
    at = name(device)
    # "max moves" by a tap on its field and a digit: the tap selects the text it replaces.
    tap_field(page, "NbrMovesEdit")
    page.type_text("3")
    page.idle()
    check(page.spin_text("NbrMovesEdit") == "3",
          f"{at}: a tap on the max-moves field and '3' typed give "
          f"{page.spin_text('NbrMovesEdit')!r}")
    tap_control(page, "New2Btn")
    page.idle()
    board = page.board()
    taps = fewest_taps(board)
    check(taps is not None, f"{at}: the board of at most 3 moves needs more: {board}")
    for i, cell in enumerate(taps, 1):
        tap_cell(page, *cell)
        page.wait(lambda: page.moves() == f"Moves: {i}", f"{at}: tap {i} on {cell} counted",
                  page.moves)
    page.idle()
    check(all(row == "W" * len(row) for row in page.board())
          and set(play.sides(page)) == {"white"},
          f"{at}: the taps {taps} left {page.board()}")

    tap_control(page, "NewBoardBtn")
    page.wait(lambda: page.moves() == "Moves: 0" and page.board() != ["W" * 4] * 4,
              f"{at}: a new random board by a tap")
    tap_control(page, "SolveBtn")
    play.solution_size(page)
    play.end_replay(page)
    check_texts(page, device, "with the move list full")

    tap_control(page, "ModeBtn")
    page.wait(lambda: page.text("ModeBtn") == "Enter Play mode", f"{at}: build mode by a tap")
    before = page.board()
    tap_cell(page, 0, 0)
    page.idle()
    check(changed(before, page.board()) == {(0, 0)}, f"{at}: a tap in build mode turned "
                                                      f"{sorted(changed(before, page.board()))}")
    tap_control(page, "ModeBtn")
    page.wait(lambda: page.text("ModeBtn") == "Enter Build mode", f"{at}: play mode by a tap")
    # One black corner of a 4 x 4 board has no solution: the message box.
    tap_control(page, "SolveBtn")
    wait_dialog(page, "No solution found")
    check_texts(page, device, "with the message box open")
    ok = page.js("const r = document.querySelector('#Msg button').getBoundingClientRect();"
                 "return [r.left, r.top, r.right, r.bottom]")
    if finger_layout(page, device):
        check(ok[2] - ok[0] >= TARGET and ok[3] - ok[1] >= TARGET,
              f"{at}: the message box's OK is {ok[2] - ok[0]:.1f} x {ok[3] - ok[1]:.1f}, below "
              f"{TARGET} x {TARGET}")
    check(ok[0] >= 0 and ok[1] >= 0 and ok[2] <= device[0] and ok[3] <= device[1],
          f"{at}: the message box's OK at {ok} is off the viewport")
    page.tap(((ok[0] + ok[2]) / 2, (ok[1] + ok[3]) / 2))
    page.wait(lambda: not page.dialog_open(), f"{at}: OK tapped closes the message box")
    page.click(page.cell_point(1, 1), "right")
    page.wait(lambda: page.js("return !document.getElementById('Menu').hidden"),
              f"{at}: the context menu open")
    check_texts(page, device, "with the context menu open")
    page.key("Escape")
    page.idle()

    # The size by + to 10, by - to 7, then typed: after a tap on the field, and after a
    # tap on the field that already has the focus with the caret in it.
    for n in range(5, 11):
        tap_step(page, "SizeEdit", True)
        wait_size(page, n, f"{at}: + tapped to {n}")
    tap_step(page, "SizeEdit", True)
    page.idle()
    check(page.spin_text("SizeEdit") == "10", f"{at}: + at 10 gives {page.spin_text('SizeEdit')}")
    if finger_layout(page, device):
        check_boxes(page, device)
        # The cells as shown: nine lines of a CSS pixel between them.
        side = (page.js("return document.querySelector('#DrawGrid1 canvas')"
                        ".getBoundingClientRect().width") - 9) / 10
        if device[0] == min(d[0] for d in DEVICES):
            check(side >= SMALL_CELL,
                  f"{at}: cells of {side:.1f} CSS px at 10 x 10, below {SMALL_CELL}")
    for n in (9, 8, 7):
        tap_step(page, "SizeEdit", False)
        wait_size(page, n, f"{at}: - tapped to {n}")
    for typed in ("10", "6"):
        tap_field(page, "SizeEdit")
        page.type_text(typed)
        wait_size(page, int(typed), f"{at}: {typed!r} typed after a tap on the size field")
    check_hold(page, device)
    page.check_no_errors()


def check_hold(page, device):
    """A finger held on + steps at once, again after 400 ms and then every 100 ms, and stops
    when lifted."""
    at = name(device)
    tap_field(page, "NbrMovesEdit")
    page.type_text("0")
    wait_spin(page, "NbrMovesEdit", "0", f"{at}: 0 typed")
    point = devices.step_point(page, "NbrMovesEdit", True)
    page.js("__spin.length = 0")
    page.cdp("Input.dispatchTouchEvent", {"type": "touchStart",
                                          "touchPoints": [{"x": point[0], "y": point[1]}]})
    page.wait(lambda: int(page.spin_text("NbrMovesEdit") or 0) >= 4, f"{at}: + held repeats",
              lambda: page.spin_text("NbrMovesEdit"))
    page.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    page.idle()
    settled = page.spin_text("NbrMovesEdit")
    time.sleep(0.3)  # a repeat would show within 100 ms; this waits for one that must not come
    check(page.spin_text("NbrMovesEdit") == settled, f"{at}: + goes on after the finger lifts")
    written = {text: when for when, box, text in page.js("return __spin")
               if box == "NbrMovesEdit"}
    first, repeat = written["2"] - written["1"], (written["4"] - written["2"]) / 2
    check(first >= 380 and repeat >= 90,
          f"{at}: held, + repeated after {first:.0f} ms and then every {repeat:.0f} ms")


def group_game(page):
    for device in DEVICES:
        devices.open_on(page, device)
        play_by_touch(page, device)
        print(f"{name(device)}: a whole game by touch", flush=True)


# The tree's nodes as a screen reader meets them, depth first from the root: role, name and
# value. Left out are what depends on the layout and means nothing to a listener: the line
# boxes of a text, which depend on where it wraps, and nameless generic boxes (a document
# that scrolls gets one, a fixed one does not).
def ax_outline(page):
    page.cdp("Accessibility.enable")
    nodes = page.cdp("Accessibility.getFullAXTree")["nodes"]
    by_id = {node["nodeId"]: node for node in nodes}
    outline = []

    def visit(node):
        role = node.get("role", {}).get("value")
        label = node.get("name", {}).get("value", "")
        if not node.get("ignored") and role not in ("InlineTextBox", "LineBreak") and not (
                role == "generic" and not label):
            outline.append((role, label, str(node.get("value", {}).get("value", ""))))
        for child in node.get("childIds", []):
            if child in by_id:
                visit(by_id[child])
    visit(next(node for node in nodes if "parentId" not in node))
    return outline


def tab_order(page, stops=12):
    page.js("document.getElementById('DrawGrid1').focus()")
    order = [page.focused()]
    for _ in range(stops - 1):
        page.key("Tab")
        order.append(page.focused())
    return order


TAB_CHAIN = ["DrawGrid1", "ListBox1", "NewBoardBtn", "ResetBtn", "Memo1", "ModeBtn", "SizeEdit",
             "New2Btn", "NbrMovesEdit", "SolveBtn", "DrawGrid1", "ListBox1"]
# The finger's layout: its own buttons after the board, greyed ones too.
FINGER_TAB_CHAIN = ["DrawGrid1", "UndoBtn", "RedoBtn", "ShareBtn", "ListBox1", "NewBoardBtn",
                    "ResetBtn", "Memo1", "ModeBtn", "SizeEdit", "New2Btn", "NbrMovesEdit",
                    "SolveBtn", "DrawGrid1", "UndoBtn"]
FINGER_NODES = [(role, label, "") for text in ("Undo", "Redo", "Share")
                for role, label in (("button", text), ("StaticText", text))]
# A board every visit shows alike, so that the cells' names match.
BOARD = "#4-a5f0"


def flowed(text):
    """The help text as the finger's layout shows it: its lines joined into paragraphs."""
    return re.sub(r"([^\n]) *\n(?=[^\n])", r"\1 ", text)


def drop_help_lines(outline):
    """The tree without the help text's line boxes, which follow where its lines break."""
    out, help_text = [], False
    for role, label, value in outline:
        if help_text and role == "StaticText":
            continue
        help_text = role == "textbox" and label == "Help"
        out.append((role, label, value))
    return out


def as_finger_sees(outline):
    """The desktop's tree as the finger's layout must show it: the finger's buttons after the
    board's cells, before the move list, and the help text flowed."""
    out = []
    for role, label, value in drop_help_lines(outline):
        if role == "textbox" and label == "Help":
            value = flowed(value)
        if role == "listbox" and label == "Moves list":
            out += FINGER_NODES
        out.append((role, label, value))
    return out


def group_a11y(page):
    devices.open_on(page, devices.DESKTOP, touch=False, path=BOARD)
    want, want_tabs = ax_outline(page), tab_order(page)
    check(("grid", "Board", "") in want, f"the desktop's tree has no grid 'Board': {want[:8]}")
    # The spin boxes' buttons are no stops of their own: a box is one stop, its field.
    check(want_tabs == TAB_CHAIN, f"on the desktop Tab goes {want_tabs}, not {TAB_CHAIN}")
    finger_want = as_finger_sees(want)
    for device in DEVICES:
        devices.open_on(page, device, path=BOARD)
        # Only the finger's buttons and the help text's flowed lines differ.
        got, want = drop_help_lines(ax_outline(page)), finger_want
        if got != want:
            extra = [n for n in got if n not in want]
            lost = [n for n in want if n not in got]
            first = next(i for i, (a, b) in enumerate(zip(got + [None], want + [None]))
                         if a != b)
            raise Failure(f"{name(device)}: the accessibility tree differs from the desktop's: "
                          f"only here {extra[:10]}, only there {lost[:10]}; from node {first} "
                          f"on, here {got[first:first + 4]}, there {want[first:first + 4]}")
        tabs = tab_order(page, len(FINGER_TAB_CHAIN))
        check(tabs == FINGER_TAB_CHAIN, f"{name(device)}: Tab goes {tabs}, not "
                                        f"{FINGER_TAB_CHAIN}")
        print(f"{name(device)}: {len(got)} nodes as on the desktop, Tab order too", flush=True)
    page.check_no_errors()


# What undo and redo act on and show: the board, the counter, the size, the buttons' greying.
STATE = """
const grey = id => document.getElementById(id).getAttribute('aria-disabled');
return [document.getElementById('MovesLbl').textContent, P.boardCode,
        document.querySelector('#SizeEdit input').value, grey('UndoBtn'), grey('RedoBtn')];
"""


def state(page):
    page.idle()
    board, rest = page.board(), page.js(STATE)
    return [board] + rest


def greying(page, undo, redo, what):
    got = page.js(STATE)[3:]
    check(got == [str(not undo).lower(), str(not redo).lower()],
          f"{what}: Undo and Redo greyed {got}, wanted live {undo}, {redo}")


def check_undo_redo(page, device):
    """Greyed at the start and inert; live after a move; a step undone and redone by taps
    exactly as by Ctrl+Z and Ctrl+Y."""
    at = name(device)
    start = state(page)
    greying(page, False, False, f"{at}: a fresh game")
    colour = page.js("return [getComputedStyle(UndoBtn).color, getComputedStyle(ResetBtn).color]")
    check(colour[0] != colour[1], f"{at}: a greyed Undo shows in the live buttons' {colour[1]}")
    for button in ("UndoBtn", "RedoBtn"):
        tap_control(page, button)
        check(state(page) == start, f"{at}: a tap on the greyed {button} changed {start} to "
                                    f"{state(page)}")
    tap_cell(page, 1, 1)
    page.wait(lambda: page.moves() == "Moves: 1", f"{at}: a tap's move", page.moves)
    moved = state(page)
    greying(page, True, False, f"{at}: after a move")
    tap_control(page, "UndoBtn")
    undone = state(page)
    check(undone[:4] == start[:4], f"{at}: Undo tapped gives {undone}, wanted {start}")
    greying(page, False, True, f"{at}: after Undo")
    tap_control(page, "RedoBtn")
    check(state(page) == moved, f"{at}: Redo tapped gives {state(page)}, wanted {moved}")
    # The keys take the same steps from the same states.
    page.js("document.getElementById('DrawGrid1').focus()")
    page.key("z", ctrl=True)
    check(state(page) == undone, f"{at}: Ctrl+Z gives {state(page)}, Undo tapped {undone}")
    page.key("y", ctrl=True)
    check(state(page) == moved, f"{at}: Ctrl+Y gives {state(page)}, Redo tapped {moved}")
    # A step of another kind: a new board, undone by a tap, redone by a tap.
    tap_control(page, "NewBoardBtn")
    page.wait(lambda: page.moves() == "Moves: 0", f"{at}: a new board by a tap", page.moves)
    renewed = state(page)
    tap_control(page, "UndoBtn")
    check(state(page)[:4] == moved[:4], f"{at}: Undo of the new board gives {state(page)}, "
                                        f"wanted {moved}")
    greying(page, True, True, f"{at}: a step to undo and one to redo")
    tap_control(page, "RedoBtn")
    check(state(page) == renewed, f"{at}: Redo of the new board gives {state(page)}, wanted "
                                  f"{renewed}")
    tap_control(page, "RedoBtn")
    check(state(page) == renewed, f"{at}: the greyed Redo tapped changed the game")


# Each text the share button showed, with when, and the share sheet's calls, kept from the
# page's start.
SHARE_WATCH = """
window.__shown = [];
addEventListener('DOMContentLoaded', () => {
  const b = document.getElementById('ShareBtn');
  new MutationObserver(() => __shown.push([performance.now(), b.innerText]))
      .observe(b, {attributes: true, childList: true, characterData: true, subtree: true});
});
"""
SHARE_STUB = """
window.__shares = []; window.__shareAnswer = 'resolve';
navigator.share = data => { __shares.push(data);
  return __shareAnswer == 'resolve' ? Promise.resolve()
                                    : Promise.reject(new DOMException('Share canceled', 'AbortError')); };
"""


def share_text(page):
    """What the share button shows."""
    return page.js("return document.getElementById('ShareBtn').innerText")


def link(page):
    return page.js("return location.href.split('#')[0] + '#' + P.boardCode")


def check_notice(page, notice, what):
    """The button says what it did, where a screen reader hears it, and for two seconds."""
    page.wait(lambda: share_text(page) == notice, f"{what}: {notice!r} on the button",
              lambda: share_text(page))
    live = page.js("return document.getElementById('ShareBtn').getAttribute('aria-live')")
    check(live == "polite", f"{what}: the button's notice is in no live region ({live})")
    heard = [n for n in ax_outline(page) if n[0] == "button" and n[1] == notice]
    check(heard, f"{what}: the accessibility tree names no button {notice!r}")
    page.wait(lambda: share_text(page) == "Share", f"{what}: 'Share' on the button again",
              lambda: share_text(page), timeout=10)
    shown = [(t, text) for t, text in page.js("return __shown")]
    since = next(t for t, text in shown if text == notice)
    back = next(t for t, text in shown if t > since and text == "Share")
    check(back - since >= 1900, f"{what}: {notice!r} shown for {back - since:.0f} ms only")


# The context menu's first entry, Undo, greyed on a fresh game: whether it has the focus, is
# greyed, shows in the greyed colour and not on the highlight.
GREYED_ENTRY = """
const item = document.querySelector('#Menu [role=menuitem]'), shown = getComputedStyle(item);
const probe = document.body.appendChild(document.createElement('i'));
probe.style.color = 'var(--shadow)';
probe.style.background = 'var(--hl)';
const want = getComputedStyle(probe);
const found = [document.activeElement == item, item.getAttribute('aria-disabled'),
               shown.color == want.color, shown.backgroundColor != want.backgroundColor];
probe.remove();
return found;
"""


def check_greyed_menu(page, device):
    page.js("document.getElementById('DrawGrid1').focus()")
    page.key("F10", shift=True)
    page.wait(lambda: page.js("return !document.getElementById('Menu').hidden"),
              f"{name(device)}: the menu opened by Shift+F10")
    got = page.js(GREYED_ENTRY)
    check(got == [True, "true", True, True], f"{name(device)}: the greyed Undo with the focus "
          f"(focused, greyed, in the greyed colour, off the highlight): {got}")
    page.key("Escape")
    page.idle()


def group_buttons(page):
    device = devices.PHONE
    devices.open_on(page, device)
    check_greyed_menu(page, device)
    check_undo_redo(page, device)
    print(f"{name(device)}: Undo and Redo by touch as by the keys, inert while greyed",
          flush=True)
    # No share sheet: the link goes to the clipboard, as Copy board puts it there.
    watch = page.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": SHARE_WATCH})
    devices.open_on(page, device)
    page.grant_clipboard()
    page.set_clipboard("nothing yet")
    check(page.js("return !navigator.share"), "this browser has a share sheet of its own")
    tap_control(page, "ShareBtn")
    check_notice(page, "Link copied", f"{name(device)}, no share sheet")
    check(page.clipboard() == link(page), f"the clipboard holds {page.clipboard()!r}, not the "
                                          f"board's link {link(page)!r}")
    # The system's share sheet, stubbed: called once with the link; a cancelled share
    # changes nothing and says nothing.
    stub = page.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": SHARE_STUB})
    devices.open_on(page, device)
    page.set_clipboard("nothing yet")
    before = state(page)
    tap_control(page, "ShareBtn")
    check_notice(page, "Shared", f"{name(device)}, the share sheet")
    shares = page.js("return __shares")
    check(shares == [{"url": link(page)}], f"the share sheet was called with {shares}, not once "
                                            f"with {link(page)!r}")
    page.js("__shareAnswer = 'reject'; __shown.length = 0")
    tap_control(page, "ShareBtn")
    page.wait(lambda: len(page.js("return __shares")) == 2, "the second share")
    page.idle()
    time.sleep(0.3)  # a notice would show at once; this waits for one that must not come
    check(page.js("return __shown") == [] and share_text(page) == "Share",
          f"a cancelled share showed {page.js('return __shown')}")
    check(state(page) == before and page.clipboard() == "nothing yet" and not page.dialog_open(),
          "a cancelled share changed the game, the clipboard or opened a message")
    page.check_no_errors()
    for script in (stub, watch):
        page.cdp("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})
    print(f"{name(device)}: Share copies the link without a share sheet, shares it with one, "
          "and a cancelled share changes nothing", flush=True)


def group_laptop(page):
    """The laptop's pointers as the page is told them, its window to the pixel, and a game
    played by taps on its touch screen."""
    device = devices.LAPTOP
    devices.open_on(page, device, touch=False)
    told = page.js("return ['(pointer:fine)', '(any-pointer:coarse)', '(pointer:coarse)']"
                   ".map(q => matchMedia(q).matches)")
    check(told == [True, True, False], f"the laptop's pointers (fine, any coarse, coarse): {told}")
    check_boxes(page, device)
    check_texts(page, device, "with a mouse and a touch screen")
    before = page.board()
    tap_cell(page, 1, 1)
    page.wait(lambda: page.moves() == "Moves: 1", "a tap's move on the laptop", page.moves)
    check(changed(before, page.board()) == cross(4, 1, 1), "a tap on the laptop picks its cell")
    tap_control(page, "ResetBtn")
    page.wait(lambda: page.moves() == "Moves: 0", "Restart by a tap on the laptop", page.moves)
    tap_control(page, "SolveBtn")
    play.solution_size(page)
    play.end_replay(page)
    check_boxes(page, device)
    print(f"{name(device)}: a mouse and a touch screen: the window, played by taps", flush=True)


GROUPS = {"layout": group_layout, "game": group_game, "a11y": group_a11y,
          "buttons": group_buttons, "laptop": group_laptop}


def main(folder, group):
    if group not in GROUPS:
        raise Failure(f"no group {group!r}; groups: {', '.join(GROUPS)}")
    flags = devices.LAPTOP_FLAGS if group == "laptop" else ()
    browser.on_page(folder, GROUPS[group], width=devices.DESKTOP[0], height=devices.DESKTOP[1],
                    extra_flags=flags)


if __name__ == "__main__":
    raise SystemExit(browser.run(main))
