"""The page in headless Chromium, driven with real input through the DevTools protocol: the
window's layout, the canvas, every command, the spin boxes, the message box, the replay and
its re-entrancy, the grid's input, the accessibility tree, the phone's layout with touch, touch
on the spin boxes in both layouts, and where the phone's layout takes over.

    page_test.py PAGE_FOLDER GROUP     GROUP: one of the names in GROUPS below
"""

import fractions
import math
import time

import browser
from browser import Failure, check

# Each control's box in the window's client area: left, top, width, height. The labels size
# themselves to their text (None), and the grid is fitted to its 4 x 4 cells.
LAYOUT = {
    "Instruction": (256, 16, 433, 73),
    "Label1": (16, 328, None, None),
    "MovesLbl": (536, 120, None, None),
    "DrawGrid1": (256, 120, 263, 263),
    "ListBox1": (536, 152, 153, 233),
    "NewBoardBtn": (8, 395, 105, 25),
    "ResetBtn": (128, 356, 97, 25),
    "Memo1": (8, 8, 225, 297),
    "ModeBtn": (128, 395, 201, 25),
    "SizeEdit": (72, 323, 41, 22),
    "StatusBar1": (0, 433, 699, 19),
    "New2Btn": (344, 395, 209, 25),
    "NbrMovesEdit": (552, 396, 41, 22),
    "SolveBtn": (8, 357, 105, 25),
}
CAPTIONS = {
    "NewBoardBtn": "New random  board",
    "ResetBtn": "Restart",
    "ModeBtn": "Enter Build mode",
    "New2Btn": "New board with max  moves to solve =",
    "SolveBtn": "Auto Solve",
    "Label1": "Board size",
    "Instruction": "Click token to flip",
    "MovesLbl": "Moves: 0",
}
BUILD_TEXT = ("Click to flip single tokens\nCaution - boards created in this manner may be "
              "unsovable!\nPress button again to re-enter play mode")
GREEN = (0, 128, 0, 255)
SILVER = (192, 192, 192, 255)
# The grid's outer side for each board size, and the cell side.
FITTED = {2: (265, 130), 3: (264, 86), 4: (263, 64), 5: (263, 51), 6: (261, 42), 7: (255, 35),
          8: (259, 31), 9: (255, 27), 10: (253, 24)}


def cross(n, col, row):
    return {(c, r) for c, r in ((col, row), (col - 1, row), (col + 1, row), (col, row - 1),
                                (col, row + 1)) if 0 <= c < n and 0 <= r < n}


def changed(before, after):
    return {(c, r) for r, (a, b) in enumerate(zip(before, after))
            for c, (x, y) in enumerate(zip(a, b)) if x != y}


def set_spin(page, box, text):
    """Selects the whole text of a spin box by the keyboard and types text over it."""
    page.js(f"document.querySelector('#{box} input').focus();"
            f"document.querySelector('#{box} input').select()")
    if text:
        page.type_text(text)
    else:
        page.key("Delete")
    page.idle()


def close_dialog(page, how="ok"):
    if how == "ok":
        page.click(page.js("const r = document.querySelector('#Msg button')"
                           ".getBoundingClientRect(); return [r.left + 5, r.top + 5]"))
    else:
        page.key("Escape")
    page.wait(lambda: not page.dialog_open(), "the message box to close")
    page.idle()


def wait_dialog(page, text):
    page.wait(lambda: page.dialog_open(), f"the message box {text!r}", page.dialog_text)
    check(page.dialog_text() == ["obverso", text],
          f"message box: caption and text {page.dialog_text()}, wanted ['obverso', {text!r}]")


def wait_replay_end(page, lines):
    page.wait(lambda: len(page.lines()) == lines and page.selected_line() == lines - 1,
              f"the replay's {lines} lines, the last one selected",
              lambda: (page.lines()[-3:], page.selected_line()), timeout=40)
    page.idle()


def group_window(page):
    """The layout, texts, fonts, colours and the painted grid."""
    for name, (left, top, width, height) in LAYOUT.items():
        box = page.rect(name)
        check(box[:2] == [left, top], f"{name} at {box[:2]}, wanted {left}, {top}")
        if width is not None:
            check(box[2:] == [width, height], f"{name} is {box[2:]}, wanted {width} x {height}")
    check(page.rect("Form1")[2:] == [699, 452], f"client area {page.rect('Form1')}")
    place = page.js("const r = document.getElementById('Form1').getBoundingClientRect();"
                    "return [r.left + r.width / 2, r.top + r.height / 2, innerWidth, innerHeight]")
    check(abs(place[0] - place[2] / 2) <= 1 and abs(place[1] - place[3] / 2) <= 1,
          f"the window centred in the viewport: {place}")
    for name, caption in CAPTIONS.items():
        check(page.text(name) == caption, f"{name} shows {page.text(name)!r}, wanted {caption!r}")
    check(page.js("return document.title") == "Obverso", "the page's title")
    check(page.js("return !!document.querySelector('meta[name=viewport]')"), "a viewport meta tag")
    help_text = page.js("return document.getElementById('Memo1').value")
    check(help_text.startswith("Tokens have a white side and a \nblack side.  \n\nObjective"),
          f"help text starts {help_text[:60]!r}")
    styles = page.js("""
        const s = id => getComputedStyle(document.getElementById(id));
        return [s('Instruction').fontSize, s('Instruction').fontWeight, s('MovesLbl').fontSize,
                s('MovesLbl').fontWeight, s('Memo1').fontSize, s('Memo1').backgroundColor,
                s('NewBoardBtn').fontSize, s('Form1').fontFamily, s('StatusBar1').textAlign,
                s('DrawGrid1').outlineStyle];""")
    check(styles[:7] == ["13px", "700", "16px", "700", "13px", "rgb(255, 255, 0)", "11px"],
          f"fonts and the help box's colour: {styles[:7]}")
    check(styles[7].startswith('"Liberation Sans", Arial'), f"font family {styles[7]}")
    check(styles[8] == "center", "the status line is centred")
    check(styles[9] == "none", "the grid shows no focus ring")
    check(page.focused() == "DrawGrid1", f"focus at start on {page.focused()}")
    check(not page.lines(), "the move list is empty at start")

    # The canvas: 4 x 4 cells of 64 with silver lines at 64, 129, 194 and discs touching the
    # cells' sides, corners green.
    check(page.canvas_size() == (259, 259), f"client area {page.canvas_size()}")
    for x in (64, 129, 194):
        for y in (10, 100, 250):
            check(page.pixel(x, y) == SILVER, f"line pixel {x},{y} is {page.pixel(x, y)}")
            check(page.pixel(y, x) == SILVER, f"line pixel {y},{x} is {page.pixel(y, x)}")
    board = page.board()
    for r in range(4):
        for c in range(4):
            left, top = c * 65, r * 65
            check(page.pixel(left, top) == GREEN and page.pixel(left + 63, top + 63) == GREEN,
                  f"cell {c},{r} corners {page.pixel(left, top)}")
            disc = (255, 255, 255, 255) if board[r][c] == "W" else (0, 0, 0, 255)
            check(page.pixel(left + 32, top + 32) == disc, f"cell {c},{r} centre")
            # The outline touches the middle of each side: neither pure green nor the disc.
            for x, y in ((left, top + 32), (left + 63, top + 32), (left + 32, top),
                         (left + 32, top + 63)):
                check(page.pixel(x, y) not in (GREEN, disc),
                      f"cell {c},{r}: the disc does not touch its side at {x},{y}: "
                      f"{page.pixel(x, y)}")
    names = page.cell_names()
    expect = [f"Column {c + 1}, row {r + 1}: {'white' if board[r][c] == 'W' else 'black'}"
              for r in range(4) for c in range(4)]
    check(names == expect, f"cell names {names[:3]}..., wanted {expect[:3]}...")
    # The page's markup holds the window placed and filled in: the module writes only what the
    # game changes as it starts (the grid fitted to its cells and their names, the captions it
    # sets, the counter shown) and the spin boxes' values, which it writes unchanged.
    game_writes = {"DrawGrid1": None, "Instruction": {"childList"}, "ModeBtn": {"childList"},
                   "MovesLbl": {"childList", "hidden"},
                   "SizeEdit": {"aria-valuenow", "aria-valuemin", "aria-valuemax"},
                   "NbrMovesEdit": {"aria-valuenow", "aria-valuemin", "aria-valuemax"}}
    rewrites = page.js("return window.__rewrites")
    static = [w for w in rewrites if w[0] not in game_writes or
              (game_writes[w[0]] is not None and w[1] not in game_writes[w[0]])]
    check(not static, f"the module wrote the window's markup anew: {static}")


# Viewports (CSS pixels) and device pixel ratios the screen is read at: widths and heights of
# both parities, the ratios of most screens, and widths from a phone's to a large monitor's.
# The phone's layout shows below 699 x 452, in portrait and in landscape. The fractional
# ratios are a laptop's display scaling (125 %, 150 %, 175 %), where the page shifts the window
# and the canvas by less than a pixel onto the device pixels; several steps change the ratio
# twice in a row. Each step changes the width: while the viewport keeps its size, the emulation
# tells the page of a new ratio by no event at all (no resize, no change of the ratio's query).
SCREENS = [(1280, 881, 1), (1281, 880, 1), (1280, 880, 1), (1281, 881, 1), (1280, 881, 2),
           (1281, 880, 2), (1281, 881, 2), (1280, 881, 3), (1281, 880, 3), (1280, 881, 1.25),
           (1281, 880, 1.5), (1280, 880, 1.75), (1281, 881, 1.25), (1280, 881, 1.5),
           (1281, 881, 1.75), (1366, 768, 1.25), (1920, 1080, 1.5), (320, 700, 1),
           (321, 601, 1), (555, 700, 1), (699, 452, 1), (1920, 1081, 1), (2560, 1441, 1),
           (390, 844, 3), (320, 568, 2), (391, 844, 1.25), (389, 844, 1.75), (390, 844, 1),
           (844, 390, 1), (698, 452, 1), (844, 390, 3), (845, 390, 1.5), (699, 451, 2)]
SCREEN_SILVER, SCREEN_GREEN = SILVER[:3], GREEN[:3]
WHITE, BLACK = (255, 255, 255), (0, 0, 0)
# A disc's edge, read along a cell's diagonal from its corner: how many device pixels, across
# the edge, may lie between the last pure green and the first pure disc colour besides the
# outline itself and the pixels that an exactly sharp edge passes through.
EDGE_PIXELS = 1.5


def runs(flags):
    """The runs of consecutive True in flags, as (start, length)."""
    found, start = [], None
    for i, flag in enumerate(list(flags) + [False]):
        if flag and start is None:
            start = i
        elif not flag and start is not None:
            found.append((start, i - start))
            start = None
    return found


def read_screen(page, ratio):
    """The grid as the screen shows it, in device pixels: where the canvas starts, the silver
    lines across and down, each cell's corners, centre and disc edge."""
    # The canvas's place and its backing store, read in one turn of the page.
    place = page.js("""
        const c = document.querySelector('#DrawGrid1 canvas'), r = c.getBoundingClientRect();
        const f = document.getElementById('Form1');
        return [r.left, r.top, r.width, r.height, devicePixelRatio,
                f.getBoundingClientRect().width / f.offsetWidth,
                f.getBoundingClientRect().left, f.getBoundingClientRect().top, c.width, c.height];""")
    left, top, width, height, dpr, scale, form_left, form_top, bw, bh = place
    check(dpr == ratio, f"device pixel ratio {dpr}, wanted {ratio}")
    # Layout places boxes on 64ths of a CSS pixel: at 1.75 one is 0.027 device pixels.
    near = max(0.02, dpr / 64)
    for name, at in (("window", form_left), ("window", form_top), ("canvas", left),
                     ("canvas", top)):
        check(abs(at * dpr - round(at * dpr)) <= near,
              f"the {name} starts at {at} CSS pixels, off the device pixels ({at * dpr})")
    # A rectangle on whole device pixels, of CSS pixels that are a whole number of device pixels
    # together: at ratio 1.25 4 CSS pixels are 5 device pixels.
    step = fractions.Fraction(dpr).limit_denominator(16).denominator
    x0, y0 = (int(left) - 1) // step * step, (int(top) - 1) // step * step
    w, h, shot = page.screenshot(x0, y0, (int(left + width) + 2 - x0 + step - 1) // step * step,
                                 (int(top + height) + 2 - y0 + step - 1) // step * step)
    ox, oy = round((left - x0) * dpr), round((top - y0) * dpr)
    check(abs(width * dpr - bw) <= near and abs(height * dpr - bh) <= near,
          f"the canvas shows {width * dpr} x {height * dpr} device pixels from a backing store "
          f"of {bw} x {bh}")
    n = len(page.cell_names()) ** 0.5
    n = round(n)
    # A disc's outline is a whole number of device pixels; a grid line is one CSS pixel, which
    # at a fractional ratio is the whole device pixels either side of it.
    line = max(1, round(dpr * scale))
    widths = {max(1, math.floor(dpr * scale)), max(1, math.ceil(dpr * scale))}
    columns = runs(all(shot[oy + y][ox + x] == SCREEN_SILVER for y in range(bh)) for x in range(bw))
    rows = runs(all(shot[oy + y][ox + x] == SCREEN_SILVER for x in range(bw)) for y in range(bh))
    check(len(columns) == n - 1 and all(length in widths for _, length in columns),
          f"silver lines down at device columns {columns}, wanted {n - 1} of {widths} pixels")
    check(len(rows) == n - 1 and all(length in widths for _, length in rows),
          f"silver lines across at device rows {rows}, wanted {n - 1} of {widths} pixels")
    edges_x = [0] + [s + length for s, length in columns]
    ends_x = [s for s, _ in columns] + [bw]
    edges_y = [0] + [s + length for s, length in rows]
    ends_y = [s for s, _ in rows] + [bh]
    sides = [side.rsplit(": ", 1)[-1] for side in page.cell_names()]
    widest = 0
    for r in range(n):
        for c in range(n):
            cx0, cx1, cy0, cy1 = edges_x[c], ends_x[c], edges_y[r], ends_y[r]
            at = lambda x, y: shot[oy + y][ox + x]
            corners = [at(cx0, cy0), at(cx1 - 1, cy0), at(cx0, cy1 - 1), at(cx1 - 1, cy1 - 1)]
            check(all(p == SCREEN_GREEN for p in corners), f"cell {c},{r}: corners {corners}")
            disc = WHITE if sides[r * n + c] == "white" else BLACK
            centre = at((cx0 + cx1) // 2, (cy0 + cy1) // 2)
            check(centre == disc, f"cell {c},{r}: centre {centre}, named {sides[r * n + c]}")
            diagonal = [at(cx0 + i, cy0 + i) for i in range(min(cx1 - cx0, cy1 - cy0) // 2)]
            last_green = max(i for i, p in enumerate(diagonal) if p == SCREEN_GREEN)
            first_disc = min(i for i, p in enumerate(diagonal) if p == disc)
            # Each step along the diagonal crosses the edge by the square root of 2 pixels, and
            # a pixel's own extent across it is as much: an edge drawn exactly sharp still
            # blends the pixels that it passes through, that far either side of the outline.
            across = (first_disc - last_green - 1) * 2 ** 0.5 - line - 2 ** 0.5
            widest = max(widest, across)
    check(widest <= EDGE_PIXELS, f"a disc's edge spreads over {widest:.2f} device pixels "
          f"besides its outline, more than {EDGE_PIXELS}")
    # The page points of the last line down and of the first pixel after it, for picking there.
    last, length = columns[-1]
    line_points = [[left + (x + 0.5) / dpr, top + height / 2] for x in (last, last + length)]
    return widest, line_points


# Every frame the page paints, as the animation frame before it sees it: the viewport, the
# ratio, and the canvas's box in device pixels against its backing store where they disagree.
FRAMES = """
window.__frames = {seen: [], blurred: []};
const frame = () => {
  const c = document.querySelector('#DrawGrid1 canvas'), r = c.getBoundingClientRect();
  const box = [r.width * devicePixelRatio, r.height * devicePixelRatio];
  __frames.seen = [innerWidth, innerHeight, devicePixelRatio];
  const near = Math.max(0.02, devicePixelRatio / 64);  // 64ths of a CSS pixel, as layout places
  if (Math.abs(box[0] - c.width) > near || Math.abs(box[1] - c.height) > near)
    __frames.blurred.push([innerWidth, innerHeight, devicePixelRatio, box, [c.width, c.height]]);
  requestAnimationFrame(frame);
};
requestAnimationFrame(frame);
"""


def group_screen(page):
    """The board as the screen shows it: on every viewport, at whole and fractional ratios,
    the ratio changed twice in a row too, in the window and on the phone's layout: the window
    and the canvas start on whole device pixels, the backing store has the screen's pixels in
    every frame painted, every line is silver and one CSS pixel wide, every cell's corners
    green, every disc's centre white or black and its edge sharp. A change of ratio redraws
    the board."""
    page.js(FRAMES)
    for width, height, ratio in SCREENS:
        page.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})
        # A frame of the new viewport: its resize event, which sizes the backing store, comes
        # before the frame's animation callbacks.
        page.wait(lambda: page.js("return __frames.seen") == [width, height, ratio],
                  f"a frame of a viewport of {width} x {height} at ratio {ratio}",
                  lambda: page.js("return __frames.seen"))
        page.idle()
        blurred = page.js("return __frames.blurred")
        check(not blurred, f"{width} x {height} at {ratio}: frames painted whose canvas box and "
              f"backing store disagree ([width, height, ratio, box, backing]): {blurred}")
        widest, line_points = read_screen(page, ratio)
        print(f"{width} x {height} at {ratio}: sharp, edge {widest:.2f}")
        if (width, ratio) in ((1281, 2), (390, 3), (844, 1)):
            # Picking stays in layout pixels, also on the phone's board with its cells grown:
            # a cell's middle picks the cell, a line the cell before it, the pixel after the
            # line the cell after it.
            for point, col in ((page.cell_point(2, 1), 2), (line_points[0], 2),
                               (line_points[1], 3)):
                before, moves = page.board(), page.moves()
                page.click(point)
                page.wait(lambda: page.moves() != moves, "a click's move", page.moves)
                check(changed(before, page.board()) == cross(4, col, 1),
                      f"{width} x {height} at {ratio}: a click at {point} picks "
                      f"{sorted(changed(before, page.board()))}, wanted column {col}'s cross")
                page.idle()


# Every text of the window and the message box against its ground, the focus ring against the
# window's face, and the move list's selected line: [what, text colour, ground], as computed.
CONTRASTS = """
const rgb = c => c.match(/[\\d.]+/g).slice(0, 4).map(Number);
const ground = e => {
  for (; e; e = e.parentElement) {
    const c = rgb(getComputedStyle(e).backgroundColor);
    if (c.length < 4 || c[3] > 0) return c.slice(0, 3);
  }
  return rgb(getComputedStyle(document.body).backgroundColor).slice(0, 3);
};
const found = [];
for (const e of document.querySelectorAll('#Form1 *, #Msg, #Msg *')) {
  const own = [...e.childNodes].some(n => n.nodeType == 3 && n.textContent.trim()) ||
              ['TEXTAREA', 'INPUT', 'OPTION'].includes(e.tagName);
  if (own && e.getClientRects().length)
    found.push([e.id || e.tagName, rgb(getComputedStyle(e).color).slice(0, 3), ground(e)]);
}
const list = document.getElementById('ListBox1'), line = list.options[list.selectedIndex];
if (line) found.push(['the selected line', rgb(getComputedStyle(line).color).slice(0, 3),
                      rgb(getComputedStyle(line).backgroundColor).slice(0, 3)]);
// The ring around a button of the window, or of the message box while it is open.
const box = document.getElementById('Msg');
const b = box.open ? box.querySelector('button') : document.getElementById('NewBoardBtn');
b.blur();
b.focus({focusVisible: true});
found.push(['the focus ring', rgb(getComputedStyle(b).outlineColor).slice(0, 3),
            ground(b.parentElement)]);
// The ring is the page's own, of its colour set, not the browser's.
const own = document.createElement('i');
own.style.color = 'var(--focus)';
document.body.appendChild(own);
found.push(['the focus ring in its own colour', rgb(getComputedStyle(b).outlineColor).slice(0, 3),
            rgb(getComputedStyle(own).color).slice(0, 3)]);
own.remove();
return found;
"""


def luminance(colour):
    channels = [c / 255 for c in colour]
    linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def scheme(page, name):
    page.cdp("Emulation.setEmulatedMedia",
             {"features": [{"name": "prefers-color-scheme", "value": name}]})
    page.wait(lambda: page.js("return matchMedia('(prefers-color-scheme: dark)').matches")
              == (name == "dark"), f"the {name} scheme")


def check_contrasts(page, name):
    for what, text, ground in page.js(CONTRASTS):
        if what == "the focus ring in its own colour":
            check(text == ground, f"{name} scheme: the focus ring is {text}, not the page's "
                  f"focus colour {ground}")
            continue
        ratio = contrast(text, ground)
        check(ratio >= 4.5, f"{name} scheme: {what} is {text} on {ground}: {ratio:.2f}:1")


def colours(page):
    return page.js("""
        const s = (q, p) => getComputedStyle(document.querySelector(q))[p];
        return {page: s('body', 'backgroundColor'), face: s('#Form1', 'backgroundColor'),
                text: s('#Form1', 'color'), button: s('#SolveBtn', 'backgroundColor'),
                buttonText: s('#SolveBtn', 'color'), list: s('#ListBox1', 'backgroundColor'),
                listText: s('#ListBox1', 'color'), spin: s('#SizeEdit', 'backgroundColor'),
                spinText: s('#SizeEdit input', 'color'), help: s('#Memo1', 'backgroundColor'),
                helpText: s('#Memo1', 'color'), box: s('#Msg', 'backgroundColor'),
                boxText: s('#Msg', 'color'), frame: s('#ListBox1', 'borderTopColor')};""")


def group_dark(page):
    """The dark scheme, followed live: dark grounds with light text and frames for the page and
    the window's own controls, the help box and the board as they are, and every text at 4.5:1
    or more in both schemes, the focus ring, the selected line and the message box included."""
    import play  # whole games, which import this module's helpers
    check(page.js("return document.querySelector('meta[name=color-scheme]').content")
          == "light dark", "the page declares both colour schemes")
    themes = page.js("return [...document.querySelectorAll('meta[name=theme-color]')]"
                     ".map(m => [m.media, m.content])")
    check(sorted(m for m, _ in themes) == ["(prefers-color-scheme: dark)",
                                           "(prefers-color-scheme: light)"]
          and len({c for _, c in themes}) == 2, f"a theme colour for each scheme: {themes}")
    # A line selected, so that its colours are measured too.
    play.start_replay(page)
    play.end_replay(page)
    light = colours(page)
    check_contrasts(page, "light")
    scheme(page, "dark")
    dark = colours(page)
    rgb = lambda c: [float(v) for v in c[c.index("(") + 1:-1].split(",")][:3]
    for ground in ("page", "face", "button", "list", "spin", "box"):
        check(luminance(rgb(dark[ground])) < 0.1, f"dark scheme: the {ground} is {dark[ground]}")
    for text in ("text", "buttonText", "listText", "spinText", "boxText", "frame"):
        check(luminance(rgb(dark[text])) > 0.2, f"dark scheme: the {text} is {dark[text]}")
    for fixed in ("help", "helpText"):
        check(dark[fixed] == light[fixed], f"the help box keeps {light[fixed]}: {dark[fixed]}")
    check(dark["help"] == "rgb(255, 255, 0)" and dark["helpText"] == "rgb(0, 0, 0)",
          f"the help box black on yellow: {dark['helpText']} on {dark['help']}")
    check(page.pixel(64, 10) == SILVER and page.pixel(1, 1) == GREEN,
          "the board green with silver lines in the dark scheme")
    names = page.cell_names()
    for i, name in enumerate(names):
        side = name.rsplit(": ", 1)[-1]
        n = round(len(names) ** 0.5)
        cell = page.canvas_size()[0] // n
        disc = page.pixel(i % n * (cell + 1) + cell // 2, i // n * (cell + 1) + cell // 2)
        check(disc == ((255, 255, 255, 255) if side == "white" else (0, 0, 0, 255)),
              f"cell {i} ({side}) shows {disc} in the dark scheme")
    check_contrasts(page, "dark")
    play.open_message_box(page)
    check_contrasts(page, "dark, the message box open")
    scheme(page, "light")
    check(colours(page) == light, "back to the light scheme without a reload")
    check_contrasts(page, "light, the message box open")
    close_dialog(page)
    page.check_no_errors()


def group_commands(page):
    """A click, every command, build mode and both message boxes."""
    before = page.board()
    page.click_cell(0, 0)
    page.wait(lambda: page.moves() == "Moves: 1", "'Moves: 1' after a corner click",
              page.moves)
    check(changed(before, page.board()) == cross(4, 0, 0), "a corner click turns 3 tokens")
    mid = page.board()
    page.click_cell(2, 1)
    page.wait(lambda: page.moves() == "Moves: 2", "'Moves: 2'", page.moves)
    check(changed(mid, page.board()) == cross(4, 2, 1), "a middle click turns 5 tokens")

    page.click_control("ResetBtn")
    page.wait(lambda: page.moves() == "Moves: 0", "'Moves: 0' after Restart", page.moves)
    check(page.board() == before, "Restart brings back the start of the game")

    # Build mode: one token on both boards, the counter left alone; Restart gives the built
    # board back in play mode.
    page.click_cell(1, 1)
    page.wait(lambda: page.moves() == "Moves: 1", "'Moves: 1'", page.moves)
    page.click_control("ModeBtn")
    page.wait(lambda: page.text("ModeBtn") == "Enter Play mode", "build mode",
              lambda: page.text("ModeBtn"))
    check(page.text("Instruction") == BUILD_TEXT, f"build text {page.text('Instruction')!r}")
    check(page.board() == ["WWWW"] * 4, "build mode starts all white")
    page.click_cell(3, 2)
    page.idle()
    built = ["WWWW", "WWWW", "WWWB", "WWWW"]
    check(page.board() == built, f"build click turns one token: {page.board()}")
    check(page.moves() == "Moves: 1", "build mode leaves the counter")
    page.click_control("ResetBtn")
    page.wait(lambda: page.moves() == "Moves: 0", "'Moves: 0' after Restart", page.moves)
    check(page.board() == built and page.text("ModeBtn") == "Enter Build mode",
          "Restart in build mode: the built board, in play mode")

    # "No solution found" for a single token turned.
    page.click_control("SolveBtn")
    wait_dialog(page, "No solution found")
    check(page.js("return document.getElementById('Msg').matches(':modal')"), "the box is modal")
    # While the box is open the window takes no input.
    page.click_cell(0, 0)
    page.idle("the box's loop waiting")
    check(page.board() == built and page.dialog_open(), "a click while the box is open")
    close_dialog(page, "escape")
    check(page.moves() == "Moves: 0" and not page.lines() and page.board() == built,
          "after no solution: counter 0, empty list, board unchanged")

    # New board with max moves: 0, -3, 20 and 4.
    for typed, message, shown in (("0", None, "0"), ("-3", "Only 0 moves found.", "0"),
                                  ("20", "Only 16 moves found.", "16"), ("4", None, "4")):
        set_spin(page, "NbrMovesEdit", typed)
        page.click_cell(1, 2)
        page.wait(lambda: page.moves() == "Moves: 1", "a counted move", page.moves)
        before = page.board()
        page.click_control("New2Btn")
        if message:
            wait_dialog(page, message)
            check(page.spin_text("NbrMovesEdit") == typed, "the box is set once the box closes")
            # Meanwhile the window is painted: the new board, and the old game's counter.
            page.idle("the box's loop waiting")
            during = page.snapshot()
            close_dialog(page)
            check(during[2] == "Moves: 1" and during[1] == page.board(),
                  f"painted under the box: {during[1:]}, after it: {page.board()}")
            check(typed != "20" or during[1] != before, "the new board painted under the box")
        page.wait(lambda: page.spin_text("NbrMovesEdit") == shown,
                  f"the moves box at {shown}", lambda: page.spin_text("NbrMovesEdit"))
        page.idle()
        check(not page.dialog_open(), f"no message for {typed}")
        whites = sum(row.count("W") for row in page.board())
        if typed == "0":
            check(whites == 16, "0 moves: an all-white board")
        check(page.moves() == "Moves: 0" and not page.lines(), "a new game")

    page.click_cell(0, 0)
    page.click_control("NewBoardBtn")
    page.wait(lambda: page.moves() == "Moves: 0", "'Moves: 0' after a new board", page.moves)
    page.check_no_errors()


def group_spin(page):
    """Typed sizes, refusals, the focus-out bound, steps and auto-repeat."""
    for n in range(2, 11):
        set_spin(page, "SizeEdit", str(n))
        side, cell = FITTED[n]
        page.wait(lambda: page.rect("DrawGrid1")[2:] == [side, side],
                  f"a {n} x {n} grid of {side} pixels", lambda: page.rect("DrawGrid1"))
        check(len(page.board()) == n and page.moves() == "Moves: 0", f"size {n}")
        check(page.canvas_size() == (n * cell + n - 1,) * 2, f"cells of {cell} at size {n}")
    # Each of these passes only through sizes outside 2..10 as it is typed.
    for typed in ("1", "11", "0"):
        set_spin(page, "SizeEdit", typed)
        check(len(page.board()) == 10 and page.rect("DrawGrid1")[2] == 253,
              f"typing {typed!r} keeps the 10 x 10 board")
    # Leaving the box puts the nearer bound in and sets up that size.
    page.key("Tab")
    page.wait(lambda: page.spin_text("SizeEdit") == "2" and len(page.board()) == 2,
              "Tab after '0' writes 2 and sets up 2 x 2",
              lambda: (page.spin_text("SizeEdit"), len(page.board())))
    set_spin(page, "SizeEdit", "")
    check(page.spin_text("SizeEdit") == "" and len(page.board()) == 2, "an empty box reads as 2")
    beeps = page.beeps()
    set_spin(page, "SizeEdit", "5")
    page.type_text("x")
    page.key("Enter")
    page.idle()
    check(page.spin_text("SizeEdit") == "5", f"a letter is refused: {page.spin_text('SizeEdit')!r}")
    check(page.beeps() == beeps + 2, f"a letter and Enter beep: {page.beeps() - beeps} beeps")
    page.key("ArrowUp")
    page.idle()
    check(page.spin_text("SizeEdit") == "6" and len(page.board()) == 6, "Up steps to 6")

    # The buttons are the halves of the box's right end; at 10 a step changes nothing.
    set_spin(page, "SizeEdit", "10")
    board = page.board()
    up = page.js("const r = document.querySelector('#SizeEdit span').getBoundingClientRect();"
                 "return [r.left + r.width / 2, r.top + r.height / 2]")
    down = [up[0], up[1] + 10]
    check(page.rect("SizeEdit")[0] + 41 - 15 <= page.js(
        "const f = document.getElementById('Form1').getBoundingClientRect();"
        "return document.querySelector('#SizeEdit span').getBoundingClientRect().left - f.left")
        + 1, "the up button sits at the right end")
    page.click(up)
    page.idle()
    check(page.spin_text("SizeEdit") == "10" and page.board() == board,
          "the up button at 10 leaves the board")
    page.click(down)
    page.wait(lambda: page.spin_text("SizeEdit") == "9" and len(page.board()) == 9,
              "the down button steps to 9", lambda: page.spin_text("SizeEdit"))

    # Held, a button repeats after 400 ms, then every 100 ms.
    set_spin(page, "NbrMovesEdit", "0")
    nbr_down = page.js("const s = document.querySelectorAll('#NbrMovesEdit span')[1]"
                       ".getBoundingClientRect(); return [s.left + s.width / 2, s.top + s.height / 2]")
    page.mouse("mouseMoved", nbr_down, "none")
    page.js("__spin.length = 0")
    page.mouse("mousePressed", nbr_down)
    # A repeat's text shows for 100 ms only: a poll may see the one after it.
    reached = lambda n: lambda: int(page.spin_text("NbrMovesEdit")) <= n
    page.wait(reached(-1), "the first step at once", lambda: page.spin_text("NbrMovesEdit"))
    page.wait(reached(-2), "the first repeat", lambda: page.spin_text("NbrMovesEdit"))
    page.wait(reached(-6), "four more repeats", lambda: page.spin_text("NbrMovesEdit"))
    page.mouse("mouseReleased", nbr_down)
    # Timed on the page, when the editor took each text: not by when this script saw it.
    written = {text: at for at, box, text in page.js("return __spin") if box == "NbrMovesEdit"}
    first_repeat = (written["-2"] - written["-1"]) / 1000
    four_more = (written["-6"] - written["-2"]) / 1000
    page.idle()
    settled = page.spin_text("NbrMovesEdit")
    time.sleep(0.3)  # a repeat would show within 100 ms; this waits for one that must not come
    check(page.spin_text("NbrMovesEdit") == settled, "the repeat stops on release")
    # Off the held button the repeat stops; back over it, the button steps again at once.
    value = int(page.spin_text("NbrMovesEdit"))
    page.mouse("mousePressed", nbr_down)
    page.wait(lambda: page.spin_text("NbrMovesEdit") == str(value - 1), "a step on the press")
    page.mouse("mouseMoved", [nbr_down[0], nbr_down[1] + 40], "left", buttons=1)
    page.idle()
    time.sleep(0.6)  # past the repeat's delay: a repeat that should not come would show
    check(page.spin_text("NbrMovesEdit") == str(value - 1),
          f"the repeat runs with the pointer off the button: {page.spin_text('NbrMovesEdit')}")
    page.mouse("mouseMoved", nbr_down, "left", buttons=1)
    page.wait(lambda: page.spin_text("NbrMovesEdit") == str(value - 2), "a step on coming back")
    page.mouse("mouseReleased", nbr_down)
    page.idle()
    check(first_repeat >= 0.38, f"first repeat after {first_repeat:.3f} s, wanted 0.4")
    check(four_more >= 0.38, f"four repeats in {four_more:.3f} s, wanted 0.4 at 100 ms each")
    # Held while the message box opens, and released under the box: the release still reaches
    # the button, so that nothing repeats once the box is gone.
    value = int(page.spin_text("NbrMovesEdit"))
    page.mouse("mousePressed", nbr_down)
    page.wait(lambda: page.spin_text("NbrMovesEdit") == str(value - 1), "a step on the press")
    page.js("location.hash = '1-0'")
    page.wait(page.dialog_open, "the message box for a bad code in the address")
    page.mouse("mouseReleased", nbr_down)
    close_dialog(page, "escape")
    settled = page.spin_text("NbrMovesEdit")
    time.sleep(0.6)  # past the repeat's delay: a repeat that should not come would show
    check(page.spin_text("NbrMovesEdit") == settled,
          f"a press released under the message box repeats after it: {settled}, then "
          f"{page.spin_text('NbrMovesEdit')}")
    page.check_no_errors()


def group_replay(page):
    """Auto Solve: its lines, selection, pace and counter; and what runs between its steps."""
    set_spin(page, "NbrMovesEdit", "5")
    page.click_control("New2Btn")
    page.idle()
    if page.dialog_open():
        close_dialog(page)
    start = page.board()
    page.js("__lines.length = 0; __cursor.length = 0")
    page.click_control("SolveBtn")
    page.wait(lambda: page.lines()[:1], "the first line", page.lines)
    first = page.lines()[0]
    m = int(first.split()[2])
    check(first == f"Solved in {m} moves" and 1 <= m <= 5, f"first line {first!r}")
    # Between two steps the board is painted with every move listed so far: the list and the
    # canvas, read in one go, always agree.
    snapshots = []
    while not snapshots or len(snapshots[-1][0]) < m + 1:
        snapshots.append(page.snapshot())
    wait_replay_end(page, m + 1)
    lines = page.lines()
    moves = [tuple(int(v) - 1 for v in line.split("(Col:")[1].rstrip(")").split("  Row:"))
             for line in lines[1:]]
    check(all(line == f"Move {i + 1}: (Col:{c + 1}  Row:{r + 1})"
              for i, (line, (c, r)) in enumerate(zip(lines[1:], moves))), f"lines {lines}")
    check(moves == sorted(moves, key=lambda m: (m[1], m[0])), "moves in reading order")
    for listed, painted, counter in snapshots:
        board = [list(row) for row in start]
        for c, r in moves[:len(listed) - 1]:
            for x, y in cross(4, c, r):
                board[y][x] = "B" if board[y][x] == "W" else "W"
        check(painted == ["".join(row) for row in board],
              f"with {len(listed) - 1} moves listed the canvas shows {painted}")
        check(counter == f"Moves: {len(listed) - 1}", f"{counter} with {len(listed)} lines")
    check(len({len(listed) for listed, _, _ in snapshots}) >= min(m, 3),
          f"the replay seen at {sorted({len(x) for x, _, _ in snapshots})} lines")
    check(page.board() == ["WWWW"] * 4 and page.moves() == f"Moves: {m}", f"solved, counter {m}")
    check(not page.cursor_waits(), "the cursor is the default again")
    check(page.js("return __cursor") == [True, False],
          f"the hourglass shown for the solve, then the default: {page.js('return __cursor')}")
    # The hourglass shows over every control of the page.
    page.js("document.documentElement.classList.add('wait')")
    cursors = page.js("return [...document.querySelectorAll('#Form1 *')]"
                      ".map(e => getComputedStyle(e).cursor)")
    page.js("document.documentElement.classList.remove('wait')")
    check(set(cursors) == {"wait"}, f"cursors under the hourglass: {set(cursors)}")
    times = [t for t, count in page.js("return __lines") if count >= 2]
    gaps = [b - a for a, b in zip(times, times[1:])]
    check(len(times) == m and min(gaps, default=350) >= 349, f"steps {len(times)}, gaps {gaps} ms")
    page.click_control("ResetBtn")
    page.wait(lambda: page.board() == start, "Restart to the start of the game")

    # An all-white board: the one line, not selected, and no step.
    set_spin(page, "NbrMovesEdit", "0")
    page.click_control("New2Btn")
    page.idle()
    page.click_control("SolveBtn")
    page.wait(lambda: page.lines() == ["Solved in 0 moves"], "'Solved in 0 moves'", page.lines)
    page.idle()
    check(page.selected_line() == -1 and page.moves() == "Moves: 0", "no step, nothing selected")
    set_spin(page, "NbrMovesEdit", "5")
    page.click_control("New2Btn")
    page.idle()
    page.click_control("SolveBtn")
    page.wait(lambda: page.lines()[:1], "the first line", page.lines)
    m = int(page.lines()[0].split()[2])
    wait_replay_end(page, m + 1)
    page.click_control("ResetBtn")
    page.idle()

    # A click during the replay counts on and the replay goes on.
    page.click_control("SolveBtn")
    page.wait(lambda: len(page.lines()) >= 2, "the replay's first move", page.lines)
    page.click_cell(3, 3)
    wait_replay_end(page, m + 1)
    check(page.moves() == f"Moves: {m + 1}", f"a click counted during the replay: {page.moves()}")

    # A new board during the replay ends it at once.
    page.click_control("ResetBtn")
    page.idle()
    page.click_control("SolveBtn")
    page.wait(lambda: len(page.lines()) >= 3, "two moves of the replay", page.lines)
    page.click_control("NewBoardBtn")
    page.wait(lambda: page.lines() == [] and page.moves() == "Moves: 0",
              "the list emptied by a new board", page.lines)
    page.idle()
    time.sleep(0.8)  # two more steps' time: the ended replay must add nothing
    check(page.lines() == [] and page.moves() == "Moves: 0", f"after: {page.lines()}")

    # A size change during the replay: the replay never touches the freed board.
    set_spin(page, "NbrMovesEdit", "6")
    page.click_control("New2Btn")
    page.idle()
    page.click_control("SolveBtn")
    page.wait(lambda: len(page.lines()) >= 2, "the replay's first move", page.lines)
    set_spin(page, "SizeEdit", "7")
    page.wait(lambda: len(page.board()) == 7 and page.lines() == [], "a 7 x 7 board, empty list",
              lambda: (len(page.board()), page.lines()))
    time.sleep(0.8)
    check(page.lines() == [] and page.moves() == "Moves: 0", "the freed replay adds nothing")

    # While the replay sleeps, input queues but the size box's editor edits at once: an edit
    # queued behind a step of the box's own is replaced by the step's write, and the text and
    # the board agree afterwards. One script queues both, while the loop is not waiting.
    set_spin(page, "NbrMovesEdit", "6")
    page.click_control("New2Btn")
    page.idle()
    page.click_control("SolveBtn")
    page.wait(lambda: len(page.lines()) >= 2, "the replay's first move", page.lines)
    queued = page.js("if (P.resume) return false; const t = document.querySelector('#SizeEdit input');"
                     "t.dispatchEvent(new KeyboardEvent('keydown', {key: 'ArrowUp', bubbles: true}));"
                     "t.value = ''; t.dispatchEvent(new Event('input', {bubbles: true}));"
                     "return true")
    check(queued, "the loop was waiting for input, not replaying")
    page.wait(lambda: page.lines() == [], "the list emptied by the step's new board", page.lines)
    page.idle()
    check(page.spin_text("SizeEdit") == "8" and len(page.board()) == 8,
          f"an edit overwritten by a step before it was handled: text "
          f"{page.spin_text('SizeEdit')!r}, a board of {len(page.board())}")

    # A second Auto Solve during the first plays whole; the first's solution is gone then.
    set_spin(page, "SizeEdit", "4")
    for _ in range(20):
        set_spin(page, "NbrMovesEdit", "8")
        page.click_control("New2Btn")
        page.idle()
        if page.dialog_open():
            close_dialog(page)
        page.click_control("SolveBtn")
        page.wait(lambda: page.lines()[:1], "the first line", page.lines)
        m = int(page.lines()[0].split()[2])
        if m >= 4:
            break
        wait_replay_end(page, m + 1)
    page.wait(lambda: len(page.lines()) >= 3, "two moves of the first replay", page.lines)
    page.click_control("SolveBtn")
    # The click is handled at the next step, after that step's move: at most m - 3 are left.
    page.wait(lambda: page.lines()[:1] != [f"Solved in {m} moves"] and page.lines()[:1],
              "the second solve's first line", page.lines)
    k = int(page.lines()[0].split()[2])
    check(k <= m - 3, f"the second solve found {k} of {m} moves left after three")
    wait_replay_end(page, k + 1)
    time.sleep(0.8)  # more than two steps' time: the first replay must add nothing now
    check(len(page.lines()) == k + 1 and page.board() == ["WWWW"] * 4
          and page.moves() == f"Moves: {k}", f"after both: {page.lines()} {page.moves()}")

    # A long replay scrolls the list so that the selected line is in view.
    set_spin(page, "SizeEdit", "6")
    set_spin(page, "NbrMovesEdit", "30")
    page.click_control("New2Btn")
    page.idle()
    if page.dialog_open():
        close_dialog(page)
    page.click_control("SolveBtn")
    page.wait(lambda: page.lines()[:1], "the first line", page.lines)
    long_m = int(page.lines()[0].split()[2])
    check(long_m > 18, f"a solution of {long_m} moves overflows the list")
    wait_replay_end(page, long_m + 1)
    shown = page.js("""
        const l = document.getElementById('ListBox1'), o = l.options[l.selectedIndex];
        const a = l.getBoundingClientRect(), b = o.getBoundingClientRect();
        return [l.scrollTop > 0, b.top >= a.top && b.bottom <= a.bottom, l.scrollHeight > l.clientHeight];""")
    check(shown == [True, True, True], f"the selected last line in view: {shown}")
    page.check_no_errors()


def group_input(page):
    """Keys, Tab, the wheel, a drag with edge stepping, a double click and other buttons."""
    page.click_control("ModeBtn")  # build mode: each pick turns exactly the picked token
    page.js("document.getElementById('DrawGrid1').focus()")
    page.idle()

    def picks(action, expect, what):
        before = page.board()
        action()
        page.idle()
        got = changed(before, page.board())
        check(got == expect, f"{what}: picked {sorted(got)}, wanted {sorted(expect)}")

    picks(lambda: page.key("ArrowRight"), {(1, 0)}, "Right")
    picks(lambda: page.key("ArrowLeft"), {(0, 0)}, "Left")
    picks(lambda: page.key("ArrowLeft"), set(), "Left at the edge")
    picks(lambda: page.key("End", ctrl=True), {(3, 3)}, "Ctrl+End")
    picks(lambda: page.key("PageUp"), {(3, 0)}, "Page Up")
    picks(lambda: page.key("Home"), {(0, 0)}, "Home")
    picks(lambda: page.key("PageDown"), {(0, 3)}, "Page Down")
    picks(lambda: page.key("ArrowDown", ctrl=True), set(), "Ctrl+Down")
    picks(lambda: page.key("Enter"), set(), "Enter")
    point = page.centre("ListBox1")
    picks(lambda: page.wheel(point, -100), {(0, 2)}, "a notch away over the list")
    picks(lambda: page.wheel(point, 50), set(), "half a notch")
    picks(lambda: page.wheel(point, 50), {(0, 3)}, "the second half")
    picks(lambda: page.wheel(point, 100), set(), "a notch at the last row")
    picks(lambda: page.click(page.cell_point(2, 1), "right"), set(), "the right button")
    # A press, a drag out past the right edge, and the release there: the current cell walks
    # to the last column, a cell every 60 ms, then that cell is picked once.
    def drag():
        page.mouse("mouseMoved", page.cell_point(0, 1), "none")
        page.mouse("mousePressed", page.cell_point(0, 1))
        page.js("""const g = document.getElementById('DrawGrid1');
            window.__walk = [];
            window.__walker = new MutationObserver(() => __walk.push(
                [g.getAttribute('aria-activedescendant'), performance.now()]));
            __walker.observe(g, {attributes: true, attributeFilter: ['aria-activedescendant']});""")
        outside = page.grid_point(300, 70)
        page.mouse("mouseMoved", outside, "left", buttons=1)
        page.wait(lambda: page.js("return document.getElementById('DrawGrid1')"
                                  ".getAttribute('aria-activedescendant')") == "c3_1",
                  "the current cell stepping to the last column")
        page.mouse("mouseReleased", outside)
        # The press itself may be handled only now: its own cell is no step.
        walk = [step for step in page.js("__walker.disconnect(); return __walk")
                if step[0] != "c0_1"]
        times = {cell: at for cell, at in walk}
        # From the first step to the last, two steps: loose bounds, so that a busy machine
        # passes and a pace four times too slow or too fast does not.
        taken = times["c3_1"] - times["c1_1"]
        check([cell for cell, _ in walk] == ["c1_1", "c2_1", "c3_1"] and 60 <= taken <= 240,
              f"the walk past the edge, a cell every 60 ms: {walk}")
    picks(drag, {(3, 1)}, "a drag past the right edge")
    picks(lambda: page.click(page.grid_point(64, 10)), {(0, 0)}, "a line pixel")
    def double():
        p = page.cell_point(2, 2)
        page.mouse("mouseMoved", p, "none")
        page.mouse("mousePressed", p, clicks=1)
        page.mouse("mouseReleased", p, clicks=1)
        page.mouse("mousePressed", p, clicks=2)
        page.mouse("mouseReleased", p, clicks=2)
    picks(double, {(2, 2)}, "a double click")
    picks(lambda: page.key("Tab"), set(), "Tab")
    check(page.focused() == "ListBox1", f"Tab from the grid goes to {page.focused()}")
    order = []
    for _ in range(10):
        page.key("Tab")
        order.append(page.focused())
        if order[-1] == "SizeEdit":
            selection = page.js("const i = document.querySelector('#SizeEdit input');"
                                "return [i.selectionStart, i.selectionEnd, i.value.length]")
    check(order == ["NewBoardBtn", "ResetBtn", "Memo1", "ModeBtn", "SizeEdit", "New2Btn",
                    "NbrMovesEdit", "SolveBtn", "DrawGrid1", "ListBox1"], f"Tab chain {order}")
    check(selection[0] == 0 and selection[1] == selection[2] > 0,
          f"entered by Tab, the size box's text is all selected: {selection}")
    # Space and Enter click a focused button.
    page.js("document.getElementById('ModeBtn').focus()")
    page.key(" ")
    page.wait(lambda: page.text("ModeBtn") == "Enter Build mode", "Space on the mode button")
    page.key("Enter")
    page.wait(lambda: page.text("ModeBtn") == "Enter Play mode", "Enter on the mode button")
    page.check_no_errors()


def ax_nodes(page):
    page.cdp("Accessibility.enable")
    return page.cdp("Accessibility.getFullAXTree")["nodes"]


def ax_find(nodes, role, name=None):
    found = []
    for node in nodes:
        if node.get("ignored"):
            continue
        if node.get("role", {}).get("value") == role and (
                name is None or node.get("name", {}).get("value") == name):
            found.append(node)
    return found


def ax_property(node, name):
    for prop in node.get("properties", []):
        if prop["name"] == name:
            return prop["value"].get("value")
    return None


def group_a11y(page):
    """Roles, names and values in Chromium's accessibility tree, and the alert."""
    nodes = ax_nodes(page)
    for role, name in (("grid", "Board"), ("listbox", "Moves list"), ("textbox", "Help"),
                       ("button", "New random board"), ("button", "Restart"),
                       ("button", "Enter Build mode"),
                       ("button", "New board with max moves to solve ="),
                       ("button", "Auto Solve"), ("spinbutton", "Board size"),
                       ("spinbutton", "Max moves to solve")):
        check(len(ax_find(nodes, role, name)) == 1, f"one {role} named {name!r}")
    board = page.board()
    cells = ax_find(nodes, "gridcell")
    names = [c["name"]["value"] for c in cells]
    check(len(cells) == 16 and names[0] == "Column 1, row 1: " + (
        "white" if board[0][0] == "W" else "black"), f"cells {names[:2]}")
    size = ax_find(nodes, "spinbutton", "Board size")[0]
    moves = ax_find(nodes, "spinbutton", "Max moves to solve")[0]
    check([ax_property(size, p) for p in ("valuemin", "valuemax")] == [2, 10],
          f"size box bounds {size.get('properties')}")
    # The tree holds numbers as floats, in which 2^31 - 1 reads as 2^31; the page's own
    # attributes hold the exact bounds.
    check([ax_property(moves, p) for p in ("valuemin", "valuemax")] == [-2147483648, 2147483648],
          f"moves box bounds {moves.get('properties')}")
    check(page.js("const i = document.querySelector('#NbrMovesEdit input');"
                  "return [i.getAttribute('aria-valuemin'), i.getAttribute('aria-valuemax')]")
          == ["-2147483648", "2147483647"], "the moves box's 32-bit range")
    check(page.js("return document.querySelector('#SizeEdit input').getAttribute('aria-valuenow')")
          == "4", "the size box's value 4")
    page.js("document.querySelector('#SizeEdit input').focus()")
    page.key("ArrowUp")
    page.idle()
    size = ax_find(ax_nodes(page), "spinbutton", "Board size")[0]
    check(size.get("value", {}).get("value") in ("5", 5), f"the new value {size.get('value')}")
    # The focused cell follows the current cell.
    page.js("document.getElementById('DrawGrid1').focus()")
    page.key("ArrowRight")
    page.idle()
    nodes = ax_nodes(page)
    grid = ax_find(nodes, "grid", "Board")[0]
    check(page.js("return document.getElementById('DrawGrid1')"
                  ".getAttribute('aria-activedescendant')") == "c1_0", "the active cell")
    check(ax_property(grid, "focused") is True, f"the grid has the focus: {grid}")
    active = [p["value"] for p in grid.get("properties", []) if p["name"] == "activedescendant"]
    related = active[0].get("relatedNodes", []) if active else []
    want = "Column 2, row 1: " + ("white" if page.board()[0][1] == "W" else "black")
    names = [n.get("name", {}).get("value") for n in nodes
             if related and n.get("backendDOMNodeId") == related[0].get("backendDOMNodeId")]
    check(names == [want], f"the grid's active descendant {related} named {names}, wanted {want!r}")
    # The message box is an alert dialog named by its caption.
    page.click_control("ModeBtn")
    page.click_cell(0, 0)
    page.click_control("SolveBtn")
    wait_dialog(page, "No solution found")
    alerts = ax_find(ax_nodes(page), "alertdialog", "obverso")
    check(len(alerts) == 1, "an alert dialog named 'obverso'")
    close_dialog(page)
    page.check_no_errors()


# What the phone's layout shows: each text with its size, each target's box (the buttons, the
# spin boxes' fields and buttons, the list and the help text), each control's box, and whether
# the page needs scrolling across.
PHONE_VIEW = """
const box = e => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
const texts = [];
for (const e of document.querySelectorAll('#Form1 *, #Msg, #Msg *, #Menu *')) {
  const own = [...e.childNodes].some(n => n.nodeType == 3 && n.textContent.trim()) ||
              ['TEXTAREA', 'INPUT', 'OPTION'].includes(e.tagName);
  if (own && e.getClientRects().length)
    texts.push([e.id || e.tagName, parseFloat(getComputedStyle(e).fontSize)]);
}
const targets = [...document.querySelectorAll('#Form1 button, .spin input, .spin span, #ListBox1, #Memo1')]
  .map(e => [e.id, box(e)]);
const controls = {};
for (const e of document.querySelectorAll('#Form1 > [id]:not(#Menu)')) controls[e.id] = box(e);
return {texts, targets, controls, wide: document.documentElement.scrollWidth > innerWidth,
        width: innerWidth, height: innerHeight,
        scaled: getComputedStyle(document.getElementById('Form1')).transform != 'none'};
"""


def gap(a, b):
    """The distance between two boxes, 0 where they touch or overlap."""
    dx = max(a[0] - (b[0] + b[2]), b[0] - (a[0] + a[2]), 0)
    dy = max(a[1] - (b[1] + b[3]), b[1] - (a[1] + a[3]), 0)
    return max(dx, dy)


def check_phone_view(page, where):
    """The phone's layout on this viewport: no text below 16 px, every target 48 x 48 or more
    and 8 px or more from the next, nothing off the viewport's width, nothing scaled."""
    view = page.js(PHONE_VIEW)
    check(not view["scaled"] and not view["wide"], f"{where}: the window scaled "
          f"({view['scaled']}) or wider than the viewport ({view['wide']})")
    small = [(what, size) for what, size in view["texts"] if size < 16]
    check(not small, f"{where}: texts below 16 px: {small}")
    for name, (left, top, width, height) in view["targets"]:
        check(width >= 48 and height >= 48, f"{where}: {name} is {width} x {height}")
        check(left >= 0 and left + width <= view["width"], f"{where}: {name} off the viewport "
              f"at {left}, {width} wide")
    for i, (a, ra) in enumerate(view["targets"]):
        for b, rb in view["targets"][i + 1:]:
            if b != f"{a}Text" and a != f"{b}Text":
                check(gap(ra, rb) >= 8 - 0.01, f"{where}: {a} and {b} {gap(ra, rb)} px apart")
    return view


def group_phone(page):
    """A phone's viewport in portrait, 390 x 844 with touch: the window laid out anew, board
    first, then the counter and the commands, the move list and the help text; targets and
    texts for a finger; the spin boxes' - and + beside their fields, no Tab stops of their own;
    taps on the board, the buttons and the spin buttons; a finger's drag with the edge
    stepping; the message box and the context menu."""
    view = check_phone_view(page, "390 x 844")
    boxes = view["controls"]
    board = boxes["DrawGrid1"]
    # The box holds the cells and nothing beside them: less than a pixel a cell short of the
    # room, 4 x 4 cells here.
    check(board[:2] == [8, 8] and board[2] == board[3] and 374 - 4 < board[2] <= 374,
          f"the board as wide as the viewport less 8 px each side, square: {board}")
    tops = {name: box[1] for name, box in boxes.items()}
    commands = ("MovesLbl", "Instruction", "SolveBtn", "ResetBtn", "NewBoardBtn", "ModeBtn",
                "Label1", "SizeEdit", "New2Btn", "NbrMovesEdit")
    check(all(board[1] + board[3] < tops[c] < tops["ListBox1"] for c in commands)
          and tops["ListBox1"] < tops["Memo1"] < tops["StatusBar1"],
          f"board, counter and commands, move list, help text from the top: {tops}")
    check(tops["MovesLbl"] == min(tops[c] for c in commands), "the counter first below the board")
    for box in ("SizeEdit", "NbrMovesEdit"):
        parts = {p: page.js("const r = document.getElementById(arguments[0])"
                            ".getBoundingClientRect(); return [r.left, r.right]", f"{box}{p}")
                 for p in ("Down", "Text", "Up")}
        check(parts["Text"][0] - parts["Down"][1] >= 8 and parts["Up"][0] - parts["Text"][1] >= 8,
              f"{box}: down, field and up from the left, 8 px apart: {parts}")
        check(page.js("return [...document.querySelectorAll(`#${arguments[0]} span`)]"
                      ".every(s => s.tabIndex < 0)", box), f"{box}'s buttons take no Tab stop")
    check(page.js("return document.querySelector('#SizeEdit input').inputMode") == "numeric",
          "the spin boxes ask for the digit keyboard")
    # The window's Tab chain, with the finger's own buttons after the board.
    page.js("document.getElementById('DrawGrid1').focus()")
    order = []
    for _ in range(13):
        page.key("Tab")
        order.append(page.focused())
    check(order == ["UndoBtn", "RedoBtn", "ShareBtn", "ListBox1", "NewBoardBtn", "ResetBtn",
                    "Memo1", "ModeBtn", "SizeEdit", "New2Btn", "NbrMovesEdit", "SolveBtn",
                    "DrawGrid1"], f"Tab chain {order}")
    page.idle()

    before = page.board()
    page.tap(page.cell_point(1, 1))
    page.wait(lambda: page.moves() == "Moves: 1", "a tap's move", page.moves)
    check(changed(before, page.board()) == cross(4, 1, 1), "a tap picks the tapped cell")
    page.tap(page.centre("ResetBtn"))
    page.wait(lambda: page.moves() == "Moves: 0", "Restart by a tap", page.moves)
    page.tap(page.centre("SizeEditUp"))
    page.wait(lambda: len(page.board()) == 5, "a 5 x 5 board by a tap on +", page.board)
    page.tap(page.centre("SizeEditDown"))
    page.wait(lambda: len(page.board()) == 4, "a 4 x 4 board by a tap on -", page.board)

    # A finger dragged out past the right edge: the current cell follows it and steps to the
    # last column, and lifting the finger there picks that cell (build mode: that token alone).
    page.tap(page.centre("ModeBtn"))
    page.wait(lambda: page.text("ModeBtn") == "Enter Play mode", "build mode by a tap")
    before = page.board()
    right = page.js("return document.getElementById('DrawGrid1').getBoundingClientRect().right")
    for kind, point in (("touchStart", page.cell_point(0, 2)), ("touchMove", page.cell_point(1, 2)),
                        ("touchMove", [right + 4, page.cell_point(1, 2)[1]])):
        page.cdp("Input.dispatchTouchEvent",
                 {"type": kind, "touchPoints": [{"x": point[0], "y": point[1]}]})
    page.wait(lambda: page.js("return document.getElementById('DrawGrid1')"
                              ".getAttribute('aria-activedescendant')") == "c3_2",
              "the current cell stepping under the finger to the last column")
    page.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    page.idle()
    got = changed(before, page.board())
    check(got == {(3, 2)}, f"a drag of the finger past the right edge picked {sorted(got)}")

    # The message box: its texts and its OK for a finger, closed by a tap.
    page.tap(page.centre("SolveBtn"))
    wait_dialog(page, "No solution found")
    view = check_phone_view(page, "the message box open")
    ok = page.js("const r = document.querySelector('#Msg button').getBoundingClientRect();"
                 "return [r.left + r.width / 2, r.top + r.height / 2, r.width, r.height]")
    check(ok[2] >= 48 and ok[3] >= 48, f"the message box's OK is {ok[2]} x {ok[3]}")
    check(min(size for what, size in view["texts"] if what in ("MsgCaption", "MsgText", "BUTTON"))
          >= 16, f"the message box's texts: {view['texts']}")
    page.tap(ok[:2])
    page.wait(lambda: not page.dialog_open(), "the message box closed by a tap on OK")
    page.idle()

    # The context menu, opened on the board, inside the viewport with its texts at 16 px.
    page.click(page.cell_point(1, 1), "right")
    page.wait(lambda: page.js("return !document.getElementById('Menu').hidden"), "the menu")
    menu = page.js("const m = document.getElementById('Menu'), r = m.getBoundingClientRect();"
                   "return [r.left, r.top, r.right, r.bottom, innerWidth, "
                   "Math.min(...[...m.querySelectorAll('span')].map(s => parseFloat(getComputedStyle(s).fontSize))), "
                   "document.activeElement == m.firstChild]")
    check(menu[0] >= 0 and menu[2] <= menu[4] and menu[5] >= 16 and menu[6],
          f"the menu inside the viewport, its text at 16 px, its first entry focused: {menu}")
    page.key("Escape")
    page.wait(lambda: page.js("return document.getElementById('Menu').hidden"), "the menu closed")
    page.check_no_errors()


def tap_field(page, box):
    """A tap on a spin box's field, between its caret and its end."""
    page.tap(page.centre(f"{box}Text"))
    page.idle()


def selection(page, box):
    return page.js("const i = document.querySelector(`#${arguments[0]} input`);"
                   "return [i.value, i.selectionStart, i.selectionEnd, document.activeElement == i]",
                   box)


def group_touch(page):
    """Touch on the spin boxes, in the window and on the phone's layout: a tap on a button
    steps once, a finger held on it repeats after 400 ms and then every 100 ms until lifted;
    a tap on a field selects its whole text, focused already or not, so that typed digits
    replace it."""
    for width, height in ((1000, 700), (390, 844)):
        where = f"{width} x {height}"
        page.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": True})
        page.wait(lambda: page.js("return innerWidth") == width, f"a viewport of {where}")
        set_spin(page, "SizeEdit", "4")
        page.wait(lambda: len(page.board()) == 4, "a 4 x 4 board")
        for button, want in (("SizeEditUp", "5"), ("SizeEditUp", "6"), ("SizeEditDown", "5")):
            page.tap(page.centre(button))
            page.wait(lambda: page.spin_text("SizeEdit") == want, f"{where}: a tap on {button} "
                      f"steps to {want}", lambda: page.spin_text("SizeEdit"))
            page.idle()
        check(len(page.board()) == 5, f"{where}: the board follows the taps: {len(page.board())}")

        set_spin(page, "NbrMovesEdit", "0")
        down = page.centre("NbrMovesEditDown")
        page.js("__spin.length = 0")
        page.cdp("Input.dispatchTouchEvent",
                 {"type": "touchStart", "touchPoints": [{"x": down[0], "y": down[1]}]})
        reached = lambda n: lambda: int(page.spin_text("NbrMovesEdit")) <= n
        page.wait(reached(-1), f"{where}: the first step at once")
        page.wait(reached(-6), f"{where}: five repeats of a held finger",
                  lambda: page.spin_text("NbrMovesEdit"))
        page.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        page.idle()
        written = {text: at for at, box, text in page.js("return __spin") if box == "NbrMovesEdit"}
        first_repeat = (written["-2"] - written["-1"]) / 1000
        four_more = (written["-6"] - written["-2"]) / 1000
        settled = page.spin_text("NbrMovesEdit")
        time.sleep(0.3)  # a repeat would show within 100 ms; this waits for one that must not come
        check(page.spin_text("NbrMovesEdit") == settled, f"{where}: lifting the finger stops")
        check(first_repeat >= 0.38 and 0.38 <= four_more < 0.8,
              f"{where}: the first repeat after {first_repeat:.3f} s, four more in {four_more:.3f} s")
        check(not page.js("return document.getElementById('Menu').hidden ? 0 : 1"),
              f"{where}: a held finger opens no menu")

        # A tap on a field that has not the focus, and on one that has it with the caret at
        # the end: each selects the whole text.
        page.js("document.getElementById('DrawGrid1').focus()")
        page.idle()
        tap_field(page, "NbrMovesEdit")
        got = selection(page, "NbrMovesEdit")
        check(got == [settled, 0, len(settled), True], f"{where}: a tap on the moves box "
              f"selects its text: {got}")
        page.js("document.querySelector('#SizeEdit input').focus()")
        page.key("End")
        page.idle()
        check(selection(page, "SizeEdit") == ["5", 1, 1, True], "the caret at the end")
        tap_field(page, "SizeEdit")
        got = selection(page, "SizeEdit")
        check(got == ["5", 0, 1, True], f"{where}: a tap on the focused size box selects its "
              f"text: {got}")
        page.type_text("10")
        page.wait(lambda: len(page.board()) == 10, f"{where}: '10' typed after the tap",
                  lambda: (page.spin_text("SizeEdit"), len(page.board())))
    page.check_no_errors()


def form_shot(page):
    """The window as the screen shows it, in device pixels."""
    left, top, width, height = page.js("const r = document.getElementById('Form1')"
                                       ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height]")
    return page.screenshot(left, top, width, height)


def text_sizes(page):
    """Each text's size in device pixels."""
    return dict(page.js("return [...document.querySelectorAll('#Form1 > [id]')]"
                        ".filter(e => e.textContent.trim() || e.querySelector('input'))"
                        ".map(e => [e.id, parseFloat(getComputedStyle(e.querySelector('input') || e)"
                        ".fontSize) * devicePixelRatio])"))


def group_switch(page):
    """Where the phone's layout takes over: at 699 x 452 the window is the same to the pixel as
    on a large viewport, at 698 x 452 and 699 x 451 the phone's layout shows, and at 200 % zoom
    on 1280 x 800 (640 x 400 at a ratio of 2) every text is at least twice its size."""
    def viewport(width, height, ratio=1):
        page.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})
        page.wait(lambda: page.js("return innerWidth == arguments[0] && innerHeight == "
                                  "arguments[1]", width, height), f"a viewport of {width} x {height}")
        page.idle()
        time.sleep(0.1)
        page.idle()

    viewport(1280, 800)
    window = form_shot(page)
    sizes = text_sizes(page)
    viewport(699, 452)
    check(page.rect("Form1") == [0, 0, 699, 452] and
          all(page.rect(name)[:2] == [left, top] for name, (left, top, _, _) in LAYOUT.items()),
          f"at 699 x 452 the window at its own places: {page.rect('Form1')}")
    check(form_shot(page) == window, "at 699 x 452 the window shows as on 1280 x 800, to the pixel")
    check(page.js("return [document.documentElement.scrollWidth, document.documentElement"
                  ".scrollHeight]") == [699, 452], "the window fills 699 x 452 without scrolling")
    for width, height in ((698, 452), (699, 451)):
        viewport(width, height)
        where = f"{width} x {height}"
        check_phone_view(page, where)
        board = page.js("const r = document.getElementById('DrawGrid1').getBoundingClientRect();"
                        "return [r.left, r.top, r.width, r.height]")
        # The box holds the cells and nothing beside them: less than a pixel a cell short of
        # the room.
        room = height - 16
        cells = page.js("return document.querySelectorAll('#DrawGrid1 [role=row]').length")
        check(board[:2] == [8, 8] and board[2] == board[3] and room - cells < board[3] <= room,
              f"{where}: the board at the left at full height: {board}")
    viewport(640, 400, 2)
    check_phone_view(page, "200 % zoom on 1280 x 800")
    zoomed = text_sizes(page)
    small = {name: (sizes[name], zoomed.get(name)) for name in sizes
             if not zoomed.get(name, 0) >= 2 * sizes[name]}
    check(sizes and not small, f"at 200 % zoom texts below twice their size: {small}")
    page.check_no_errors()


GROUPS = {
    "window": (group_window, {}),
    "commands": (group_commands, {}),
    "spin": (group_spin, {}),
    "replay": (group_replay, {}),
    "input": (group_input, {}),
    "a11y": (group_a11y, {}),
    "screen": (group_screen, {}),
    "dark": (group_dark, {}),
    "phone": (group_phone, {"width": 390, "height": 844, "touch": True}),
    "touch": (group_touch, {"touch": True}),
    "switch": (group_switch, {}),
}


def main(folder, group):
    if group not in GROUPS:
        raise Failure(f"no group {group!r}; groups: {', '.join(GROUPS)}")
    test, viewport = GROUPS[group]
    browser.on_page(folder, test, **viewport)


if __name__ == "__main__":
    raise SystemExit(browser.run(main))
