"""What xboard reads from the thinking output: mate scores in its form after
protover 2 (the console keeps the search's own figures)."""

import re

import engine
from engine import Engine, check, xboard

THINKING = re.compile(r"(\d+) (-?\d+) (\d+) (\d+) (.*)")
MOVE = re.compile(r"(?:move|1\. \.\.\.) ([a-h][1-8][a-h][1-8][qrbnm]?)")

# Black's royal piece on a8 has its two leaps covered; any move of Black's
# lets Rc8 mate.
MATE_IN_ONE = "k7/7p/8/8/8/8/1RR5/3R3K %s - - 0 1"


def mate_scores(cmd):
    # (after protover 2, side to move, the last thinking line before the move)
    cases = [
        (True, "w", r"1 100001 \d+ \d+ Rc8#"),
        (True, "b", r"2 -100001 \d+ \d+ h5 Rc8#"),
        (False, "w", r"1 32766 \d+ \d+ Rc8#"),
        (False, "b", r"2 -32765 \d+ \d+ h5 Rc8#"),
    ]
    for gui, side, last in cases:
        setup = ["post", "easy", "sd 2", "st 60", "setboard " + MATE_IN_ONE % side, "go"]
        e = xboard(cmd, *setup) if gui else Engine(cmd)
        with e:
            if not gui:
                for line in setup:
                    e.send(line)
            got = e.read_until(lambda s: MOVE.fullmatch(s) is not None)
            lines = [s for s in got[:-1] if s not in ("++", "--") and not s.startswith("#")]
            check(lines and all(THINKING.fullmatch(s) for s in lines), "lines %r" % got, e)
            check(re.fullmatch(last, lines[-1]) is not None,
                  "%s to move, %s: last line %r" % (side, "GUI" if gui else "console", lines[-1]), e)
            e.quit()


CASES = [
    ("mate scores as xboard reads them, and at the console", mate_scores),
]

if __name__ == "__main__":
    engine.run(CASES)
