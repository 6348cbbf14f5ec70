"""Where a game's state meets the GUI's: the board after a resignation, the
clock after new, exit and remove in each mode, FEN counters, and option
values and words as GUIs and people type them."""

import re

import engine
from engine import Transcript, check, xboard

MOVE = re.compile(r"move ([a-h][1-8][a-h][1-8][qrbnm]?)")
THINKING = re.compile(r"(\d+) -?\d+ \d+ (\d+) .*")
STATUS = re.compile(r"stat01: \d+ \d+ \d+ \d+ (\d+) \S+")
# White to move has a queen and a rook against a pawn: Black resigns.
LOST_FOR_BLACK = "4k3/4p3/8/8/8/8/8/QR2K3 w - - 0 1"
CLOCKS = ["st 0.3", "time 6000", "otim 6000"]


def resign_leaves_the_board(cmd):
    # The engine resigns without its move on its board: the GUI's undo takes
    # back the GUI's last move, and a later think is for the side to move.
    cases = [
        # (after the resignation, what comes back)
        (["force", "undo", "b1b3"], []),
        (["force", "b1b2"], ["Illegal move: b1b2"]),  # Black is still to move
        (["force", "e8d6"], []),                      # Black's royal leap
        (["force", "remove", "a1a2", "e8d6"], []),
    ]
    for after, want in cases:
        with xboard(cmd, *(["force", "setboard " + LOST_FOR_BLACK] + CLOCKS + ["b1b2", "go"])) as e:
            e.expect("1-0 {Black resigns}")
            got = e.lines_until_pong()
            check(got == [], "after the resignation: %r" % got, e)
            for line in after:
                e.send(line)
            got = e.lines_until_pong()
            check(got == want, "%r: %r" % (after, got), e)
            check(e.quit() == 1, "exit status", e)
    # Asked again, it resigns again for Black: its board still has Black to move.
    with xboard(cmd, *(["force", "setboard " + LOST_FOR_BLACK] + CLOCKS + ["b1b2", "go"])) as e:
        e.expect("1-0 {Black resigns}")
        e.send("sd 2")
        e.send("go")
        got = e.lines_until_pong()
        check(got == ["1-0 {Black resigns}"], "second go: %r" % got, e)


def new_forgets_the_clock(cmd):
    # After new no clock has been sent: st 0 moves at once (its search stops
    # at its first look at the clock), st 10 is not held to the old clock.
    earlier = [
        ["level 40 5 0", "time 1500", "otim 1500", "go"],
        ["time 200", "sd 1", "go"],
    ]
    for first in earlier:
        with xboard(cmd, "easy", "post", *first) as e:
            e.expect_match(MOVE.pattern)
            for line in ("force", "new", "st 0", "go"):
                e.send(line)
            got = e.read_until(lambda s: MOVE.fullmatch(s) is not None)
            nodes = [int(THINKING.fullmatch(s).group(2)) for s in got if THINKING.fullmatch(s)]
            check(nodes and nodes[-1] < 200000, "%r: st 0 searched %r nodes" % (first, nodes), e)
            check(e.quit() == 1, "exit status", e)


def exit_and_remove(cmd):
    # exit only leaves analysis: a think on the engine's own move plays on.
    for lines in (["sd 4", "go"], ["sd 4", "e2e4"], ["force", "sd 4", "go"]):
        with xboard(cmd, "easy", "post", *lines) as e:
            e.expect_match(THINKING.pattern)
            e.send("exit")
            e.expect_match(MOVE.pattern)
            check(e.quit() == 1, "exit status", e)
    # remove during analysis takes two moves back and analyses on, in the
    # position it leads to (the status line counts its legal moves).
    with xboard(cmd, "post", "analyze") as e:
        e.expect_match(THINKING.pattern)
        e.send(".")
        start_moves = e.expect_match(STATUS.pattern).group(1)
        e.send("e2e4")
        e.send("e7e5")
        e.send("remove")
        e.expect_match(THINKING.pattern)
        e.send(".")
        moves = e.expect_match(STATUS.pattern).group(1)
        check(moves == start_moves,
              "after remove: %s moves, at the start %s" % (moves, start_moves), e)
        e.send("exit")
        check(e.quit() == 1, "exit status", e)


# -- lines as typed -------------------------------------------------------------

BOARD = "4k3/8/8/8/8/8/8/4K3"

CASES = [
    ("resignation leaves the GUI's board", resign_leaves_the_board),
    ("new forgets the clock", new_forgets_the_clock),
    ("exit and remove", exit_and_remove),
    Transcript(
        "FEN half-move counter",
        ["setboard %s w - - 150 1" % BOARD, "setboard %s w - - 151 1" % BOARD,
         "setboard %s w - - 99999999999 1" % BOARD, "force", "e1f3"],
        ["tellusererror Illegal position", "tellusererror Illegal position",
         "Illegal move: e1f3"],
    ),
    Transcript(
        "blanks and tabs at the end of an option value",
        ["option Resign=1 ", "option Resign Threshold=500\t\t", "option Resign=2 ",
         "option Book File=/nonexistent/nobook.opn ", "option Use Book=1  "],
        ["Error (bad option value): option Resign=2 ",
         '# Can\'t open book: "/nonexistent/nobook.opn"',
         "tellusererror TavrinKM: the book /nonexistent/nobook.opn cannot be opened; the book "
         "stays as it was"],
    ),
    Transcript(
        "a tab separates words",
        ["ping\t4", "\tping \t 5\t", "force\t", "e2e4\te7e5", "e7e5", "name\tA\tB"],
        ["pong 4", "pong 5", "# Opponent is: A B"],
    ),
    Transcript(
        "upper-case promotion letter",
        ["setboard 4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "force", "a7a8Q", "e8d6", "a8a1",
         "setboard 4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8M", "e8d6", "a8a6", "a8b7"],
        ["Illegal move: a8a6"],
    ),
]

if __name__ == "__main__":
    engine.run(CASES)
