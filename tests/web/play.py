"""Whole games on the page for the service worker's, the audits' and the release archive's
tests, played on a browser.Page with real input and read back as a player and a screen reader
get it: the grid's named cells, the painted board, the move list, the counter and the message
box."""

import re

from browser import Failure, check
from page_test import changed, cross, set_spin, wait_dialog

REPLAY_SECONDS = 60
SOLVED = re.compile(r"Solved in (\d+) moves")
MOVE_LINE = re.compile(r"Move (\d+): \(Col:(\d+)  Row:(\d+)\)")


def sides(page):
    """The cells' sides as their names give them ("Column 1, row 1: white")."""
    return [(name or "").rsplit(": ", 1)[-1] for name in page.cell_names()]


def check_solution_lines(lines):
    """The move list of a replay so far: "Solved in n moves", then "Move i: (Col:c  Row:r)"
    for i from 1, in order."""
    check(lines and SOLVED.fullmatch(lines[0]),
          f"the move list does not begin with \"Solved in n moves\": {lines}")
    for i, line in enumerate(lines[1:], start=1):
        match = MOVE_LINE.fullmatch(line)
        check(match and int(match.group(1)) == i,
              f"line {i} of the move list is not \"Move {i}: (Col:c  Row:r)\": {line!r}")


def solution_size(page):
    """The n of "Solved in n moves" once the list shows it and the replay's first move."""
    lines = page.wait(lambda: (lambda lines: len(lines) >= 2 and lines)(page.lines()),
                      "the replay's first move listed", page.lines, REPLAY_SECONDS)
    check_solution_lines(lines)
    return int(SOLVED.fullmatch(lines[0]).group(1))


def end_replay(page):
    """Waits until the replay has played its last move, and checks it: every move listed in
    order, the last line selected, and every token white, painted and named so."""
    def done():
        lines = page.lines()
        match = lines and SOLVED.fullmatch(lines[0])
        return match and len(lines) == int(match.group(1)) + 1 and set(sides(page)) == {"white"}
    page.wait(done, "the replay's end: every move listed and every cell named white",
              lambda: [page.lines(), sides(page)], REPLAY_SECONDS)
    lines = page.lines()
    check_solution_lines(lines)
    check(page.selected_line() == len(lines) - 1,
          f"after the replay line {page.selected_line()} is selected, not the last")
    board = page.board()
    check(all(row == "W" * len(row) for row in board), f"after the replay the board is {board}")
    page.idle()
    return len(lines) - 1


def start_replay(page, fewest=4):
    """Clicks "Auto Solve" on a board that needs at least `fewest` moves (a new random board
    until one does); returns the number of moves once the replay has listed its first."""
    for _ in range(20):
        page.click_control("SolveBtn")
        count = solution_size(page)
        if count >= fewest:
            return count
        end_replay(page)
        page.click_control("NewBoardBtn")
        page.idle()
    raise Failure(f"twenty random boards in a row needed fewer than {fewest} moves")


def play_one_game(page):
    """A whole game on the page as it opened: one click on the grid turns its cross and counts,
    and "Auto Solve" then plays the board to all white. Returns the moves replayed."""
    before = page.board()
    page.click_cell(1, 1)
    page.wait(lambda: page.moves() == "Moves: 1", "the click on column 2, row 2 counted",
              page.moves)
    page.idle()
    turned = changed(before, page.board())
    check(turned == cross(4, 1, 1), f"a click on column 2, row 2 turned {sorted(turned)}")
    page.click_control("SolveBtn")
    solution_size(page)
    moves = end_replay(page)
    page.check_no_errors()
    return moves


def open_message_box(page):
    """Asks for a 4 x 4 board of at most 100 moves, which has 16 cells: the message box
    "Only 16 moves found." opens."""
    set_spin(page, "NbrMovesEdit", "100")
    check(page.spin_text("NbrMovesEdit") == "100",
          f"the moves box shows {page.spin_text('NbrMovesEdit')!r}, not '100'")
    page.click_control("New2Btn")
    wait_dialog(page, "Only 16 moves found.")
