"""Plays the page in Chromium with real input (the DevTools protocol's mouse and text input),
reading back what a player and a screen reader get: the grid's named cells, the move list,
the counter and the message box."""

import re

from browser import Failure, wait_for

REPLAY_SECONDS = 60
MOVE_LINE = re.compile(r"Move (\d+): \(Col:(\d+)  Row:(\d+)\)")

STATE = """
const grid = document.getElementById("DrawGrid1"), canvas = grid && grid.querySelector("canvas");
const cells = grid ? [...grid.querySelectorAll("[role=gridcell]")] : [];
const box = document.getElementById("Msg");
let painted = false;
if (canvas && canvas.width > 0) {
  const pixel = canvas.getContext("2d").getImageData(canvas.width >> 3, canvas.height >> 3, 1, 1);
  painted = pixel.data[3] === 255;
}
return {
  painted,
  cells: cells.map((cell) => cell.getAttribute("aria-label")),
  lines: [...document.getElementById("ListBox1").options].map((option) => option.textContent),
  selected: document.getElementById("ListBox1").selectedIndex,
  counter: document.getElementById("MovesLbl").hidden ? "" : document.getElementById("MovesLbl").textContent,
  message: box && box.open ? document.getElementById("MsgText").textContent : null,
};
"""


def state(driver):
    """What the page shows: whether the grid is painted, its cells' names, the move list and
    its selection, the counter, and the open message box's text (None when closed)."""
    return driver.execute_script(STATE)


def sides(cells):
    """The cells' sides, "white" or "black", from their names ("Column 1, row 1: white")."""
    return [(name or "").rsplit(": ", 1)[-1] for name in cells]


def centre(driver, selector):
    box = driver.execute_script(
        "const r = document.querySelector(arguments[0]).getBoundingClientRect();"
        "return [r.left + r.width / 2, r.top + r.height / 2, r.width, r.height];", selector)
    if box[2] <= 0 or box[3] <= 0:
        raise Failure(f"{selector} has no box on the page: {box}")
    return box[0], box[1]


def click(driver, selector):
    """A real left click at the middle of the element."""
    x, y = centre(driver, selector)
    for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
        driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": x, "y": y, "button": "left" if kind != "mouseMoved" else "none",
            "buttons": 1 if kind == "mousePressed" else 0, "clickCount": 1})


def wait_for_page(driver):
    """Waits until the window is up: the grid painted and every cell named."""
    return wait_for("the grid painted and every cell named",
                    lambda: (lambda s: s["painted"] and s["cells"] and all(s["cells"]) and s)(
                        state(driver)))


def solution_lines(lines):
    """The moves a replay has listed so far, as (i, col, row); fails on any other line."""
    if not lines or not re.fullmatch(r"Solved in \d+ moves", lines[0]):
        raise Failure(f"the move list does not begin with \"Solved in n moves\": {lines}")
    moves = []
    for i, line in enumerate(lines[1:], start=1):
        match = MOVE_LINE.fullmatch(line)
        if not match or int(match.group(1)) != i:
            raise Failure(f"line {i} of the move list is not \"Move {i}: (Col:c  Row:r)\": {line!r}")
        moves.append(tuple(int(group) for group in match.groups()))
    return moves


def start_replay(driver):
    """Clicks "Auto Solve" on a board that needs at least four moves (a new random board
    until one does) and returns the number of moves once the replay has listed its first."""
    for _ in range(20):
        click(driver, "#SolveBtn")
        seen = wait_for("the replay's first move listed", lambda: (
            lambda s: len(s["lines"]) >= 2 and s)(state(driver)), REPLAY_SECONDS)
        count = int(re.fullmatch(r"Solved in (\d+) moves", seen["lines"][0]).group(1))
        if count >= 4:
            return count
        end_replay(driver)
        click(driver, "#NewBoardBtn")
    raise Failure("twenty random boards in a row needed fewer than four moves")


def end_replay(driver):
    """Waits until the replay has played all its moves; returns the page's state then. Fails
    unless every move was listed in order, the last line selected and the board all white."""
    def done():
        now = state(driver)
        if now["lines"] and re.fullmatch(r"Solved in (\d+) moves", now["lines"][0]):
            count = int(now["lines"][0].split()[2])
            if len(now["lines"]) == count + 1 and set(sides(now["cells"])) == {"white"}:
                return now
        return False
    finished = wait_for("the replay's last move: every move listed and every cell white", done,
                        REPLAY_SECONDS)
    solution_lines(finished["lines"])
    if finished["selected"] != len(finished["lines"]) - 1:
        raise Failure(f"after the replay line {finished['selected']} is selected, not the last")
    return finished


def play_one_game(driver):
    """A whole game: the window comes up, one click on the grid turns a cross and counts, and
    "Auto Solve" then plays the board to all white."""
    before = wait_for_page(driver)
    click(driver, "#c1_1")
    after = wait_for("the click on column 2, row 2 counted", lambda: (
        lambda s: s["counter"] == "Moves: 1" and s)(state(driver)))
    turned = [i for i, (a, b) in enumerate(zip(sides(before["cells"]), sides(after["cells"])))
              if a != b]
    if turned != [1, 4, 5, 6, 9]:
        raise Failure(f"a click on column 2, row 2 turned cells {turned}, not the cross "
                      "[1, 4, 5, 6, 9]")
    click(driver, "#SolveBtn")
    finished = end_replay(driver)
    return len(finished["lines"]) - 1


def open_message_box(driver):
    """Asks for a board of at most 100 moves on the 4 x 4 board, which has 16 cells: the
    message box "Only 16 moves found." opens and stays open."""
    click(driver, "#NbrMovesEdit input")
    driver.execute_script("document.querySelector('#NbrMovesEdit input').select()")
    driver.execute_cdp_cmd("Input.insertText", {"text": "100"})
    wait_for("100 in the moves box", lambda: driver.execute_script(
        "return document.querySelector('#NbrMovesEdit input').value") == "100")
    click(driver, "#New2Btn")
    return wait_for("the message box \"Only 16 moves found.\"", lambda: (
        lambda s: s["message"] == "Only 16 moves found." and s)(state(driver)))


def close_message_box(driver):
    click(driver, "#Msg button")
    wait_for("the message box closed", lambda: state(driver)["message"] is None)
