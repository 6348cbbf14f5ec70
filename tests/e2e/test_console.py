"""A person at the console: no protover, bare moves answered with "1. ...",
post and nopost, undo, remove, new, go, setboard and a finished game."""

import re

import engine
from engine import Engine, check

SETUP = ["# UseBook: No", "# 8388608 bytes main hash memory", "# 524288 bytes pawn hash memory",
         engine.ONE_CORE]
REPLY = re.compile(r"1\. \.\.\. ([a-h][1-8][a-h][1-8][qrbn]?)")
THINKING = re.compile(r"\d+ -?\d+ \d+ \d+ .*")
IDLE = "# Opponent is a computer."


def reply(e):
    """Lines up to the engine's move, and the move."""
    got = e.read_until(lambda s: REPLY.fullmatch(s) is not None)
    return got[:-1], REPLY.fullmatch(got[-1]).group(1)


def idle(e):
    """Stops a ponder pass (sd, sent again unchanged, cannot run inside a
    search), waits until the engine is idle and returns what it printed
    meanwhile."""
    e.send("sd 2")
    e.send("computer")
    return e.expect(IDLE)


def console_game(cmd):
    with Engine(cmd) as e:
        # The first bare move starts the engine; sd keeps every search short,
        # and the ponder pass after each move ends by itself at that depth.
        e.send("sd 2")
        got = e.expect(SETUP[-1])
        check(got == [engine.settings_line(cmd)] + SETUP[:-1], "set-up lines %r" % got, e)
        e.send("e2e4")
        before, black = reply(e)
        check(before == [], "thinking output although it is off: %r" % before, e)
        check(black[1] in "876", "engine played %s for Black" % black, e)
        check(idle(e) == [], "output while pondering", e)

        # post: thinking lines and the hint come with the next move.
        e.send("post")
        e.send("d2d4")
        before, black2 = reply(e)
        check(before and all(THINKING.fullmatch(s) for s in before), "thinking %r" % before, e)
        after = idle(e)
        check(after and after[0].startswith("Hint: "), "no hint after the move: %r" % after, e)
        e.send("nopost")

        # undo takes the engine's move back; go makes it move again.
        e.send("undo")
        e.send("go")
        before, again = reply(e)
        check(before == [], "output before the move: %r" % before, e)
        idle(e)

        # remove takes back the engine's move and ours: d2d4 is legal again.
        e.send("remove")
        e.send("d2d4")
        reply(e)
        idle(e)

        # An illegal move is refused and the engine stays idle.
        e.send("e2e4")
        e.expect("Illegal move: e2e4")
        check(idle(e) == [], "output after an illegal move", e)

        # new: the engine plays White after go.
        e.send("new")
        e.send("sd 2")
        e.send("go")
        _, white = reply(e)
        check(white[1] in "123", "engine played %s for White" % white, e)
        idle(e)

        # A game that ends: the engine mates and says so.
        e.send("setboard 7k/5p2/6p1/8/8/8/8/R1K5 w - - 0 1")
        e.send("go")
        _, mate = reply(e)
        check(mate == "a1a8", "mating move %s" % mate, e)
        e.expect_lines(["1-0 {White mates}"])
        check(idle(e) == [], "output after the result", e)
        check(e.quit() == 1, "exit status", e)


def console_draw(cmd):
    # Bare kings: the draw is announced before the engine thinks and again
    # after its move.
    with Engine(cmd) as e:
        e.send("sd 2")
        e.expect(SETUP[-1])
        e.send("setboard k7/8/8/8/8/8/8/K7 w - - 0 1")
        e.send("go")
        before, _ = reply(e)
        draw = "1/2-1/2 {Insufficient material}"
        check(before == [draw], "lines before the move %r" % before, e)
        e.expect_lines([draw])
        check(e.quit() == 1, "exit status", e)


CASES = [
    ("a game at the console", console_game),
    ("insufficient material", console_draw),
]

if __name__ == "__main__":
    engine.run(CASES)
