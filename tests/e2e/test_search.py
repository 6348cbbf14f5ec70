"""The search seen through the real executable: mates and stalemates at the
root, the mate line after the move line, and the thinking lines with their
fail marks."""

import re

import engine
from engine import Engine, check

THINKING = re.compile(r"(\d+) (-?\d+) (\d+) (\d+) (.*)")
MOVE = re.compile(r"move ([a-h][1-8][a-h][1-8][qrbn]?)")


def xboard(cmd, *setup):
    e = Engine(cmd)
    e.send("protover 2")
    e.expect(engine.FEATURES[-1])
    for line in setup:
        e.send(line)
    return e


def game_end(fen, expected):
    """go in the position: exactly these lines, then nothing more."""

    def case(cmd):
        with xboard(cmd, "setboard " + fen, "st 1000", "easy", "nopost", "go") as e:
            got = [e.readline() for _ in expected]
            check(got == expected, "expected %r, got %r" % (expected, got), e)
            check(e.lines_until_pong() == [], "output after the game end", e)
            check(e.quit() == 1, "exit status", e)

    return case


def thinking_lines_and_marks(cmd):
    # A pawn about to promote makes the score jump between iterations: the
    # fail-high lines are followed by "++", and every line reads
    # depth, score, centiseconds, nodes, variation.
    with xboard(cmd, "setboard 8/3nnP2/4k3/P1P1P3/1p1pQ3/1P4P1/K2R4/2N5 w - - 1 51",
                "st 1000", "easy", "post", "sd 4", "go") as e:
        got = e.read_until(lambda s: MOVE.fullmatch(s) is not None)
        lines, marks, last_depth, nodes = got[:-1], 0, 0, 0
        for i, line in enumerate(lines):
            if line == "++":
                marks += 1
                check(i > 0 and THINKING.fullmatch(lines[i - 1]), "mark after %r" % lines[i - 1], e)
                continue
            m = THINKING.fullmatch(line)
            check(m is not None, "not a thinking line: %r" % line, e)
            depth, n = int(m.group(1)), int(m.group(4))
            check(depth >= last_depth and n >= nodes, "lines out of order at %r" % line, e)
            last_depth, nodes = depth, n
        check(marks > 0, "no fail-high mark", e)
        check(last_depth == 4, "last depth %d" % last_depth, e)
        check(e.quit() == 1, "exit status", e)


CASES = [
    ("mate in one, then the mate line",
     game_end("rnb1q1nr/pppp2pp/8/2k1p1P1/5B1P/2PQ4/P3PP2/RN2KBNR w KQ - 2 10",
              ["move d3c4", "1-0 {White mates}"])),
    ("mated at the root",
     game_end("rnb1q1nr/pppp2pp/8/2k1p1P1/2Q2B1P/2P5/P3PP2/RN2KBNR b KQ - 3 10",
              ["1-0 {White mates}"])),
    ("stalemated at the root", game_end("k7/8/8/8/8/8/8/1RR4K b - - 0 1", ["1/2-1/2 {Stalemate}"])),
    ("thinking lines and fail-high marks", thinking_lines_and_marks),
]

if __name__ == "__main__":
    engine.run(CASES)
