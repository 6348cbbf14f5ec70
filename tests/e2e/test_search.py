"""The search seen through the real executable: mates and stalemates at the
root, the mate line after the move line, and the thinking lines with their
fail marks."""

import re

import engine
from engine import check, xboard

THINKING = re.compile(r"(\d+) (-?\d+) (\d+) (\d+) (.*)")
MOVE = re.compile(r"move ([a-h][1-8][a-h][1-8][qrbn]?)")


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


MIDDLE_GAME = "r2qk2r/p1npbppn/bp5p/2p1p3/P1P1P3/1P5P/2NPBPPN/R1BQ1RK1 b kq - 5 9"


def depths(lines):
    return [int(m.group(1)) for m in map(THINKING.fullmatch, lines) if m]


STAT = re.compile(r"stat01: (\d+) .*")


def thinks_past_two_seconds(e):
    # The next think runs past the old 2 s: asked with ".", it reports 3 s
    # of thinking before any move line; then ? ends it.
    e.send("nopost")
    e.send("go")
    while True:
        e.send(".")
        line = e.read_until(lambda s: STAT.fullmatch(s) or MOVE.fullmatch(s))[-1]
        check(MOVE.fullmatch(line) is None, "moved at the old time", e)
        if int(STAT.fullmatch(line).group(1)) >= 300:
            break
    e.send("?")
    e.read_until(lambda s: MOVE.fullmatch(s) is not None)


def next_depth_one(e):
    e.send("go")
    got = e.read_until(lambda s: MOVE.fullmatch(s) is not None)
    check(depths(got) and set(depths(got)) == {1}, "next think %r" % got, e)


def no_ponder(e):
    got = e.lines_until_pong()
    check(got == [], "after the move %r" % got, e)


def ponders(e):
    e.expect_match(r"Hint: \S+")


# A setting sent while the engine thinks at st 2 is stored and the think goes
# on: it keeps its deadline and depth limit and ends in its move; the next
# think (or, for pondering, what follows the move) uses the new value.
SETTINGS = [
    ("easy", "hard", no_ponder),
    ("hard", "easy", ponders),
    ("sd 1", "easy", next_depth_one),
    ("st 60", "easy", thinks_past_two_seconds),
    ("level 0 10 0", "easy", thinks_past_two_seconds),
]


def setting_during_think(cmd):
    for setting, ponder, next_think in SETTINGS:
        with xboard(cmd, "new", "st 2", ponder, "post", "time 60000", "otim 60000",
                    "setboard " + MIDDLE_GAME, "go", setting) as e:
            got = e.read_until(lambda s: MOVE.fullmatch(s) is not None, timeout=15)
            check(max(depths(got), default=0) >= 4, "%s: think cut short %r" % (setting, got), e)
            next_think(e)
            check(e.quit() == 1, "exit status", e)


def fixed_time_and_the_clock(cmd):
    # Once the GUI sends the engine's clock, st 0 (a fixed time below a
    # second, as some GUIs write it) takes the clock as this move's time: the
    # search runs to its depth limit instead of stopping at its first poll.
    with xboard(cmd, "new", "st 0", "time 100000", "otim 100000", "easy", "post", "sd 5",
                "go") as e:
        got = e.read_until(lambda s: MOVE.fullmatch(s) is not None)
        check(max(depths(got), default=0) == 5, "st 0 with a clock: %r" % got, e)
        check(e.quit() == 1, "exit status", e)
    # And a clock with nothing left bounds a long fixed time: the move comes
    # at the first poll, not after 1000 s.
    with xboard(cmd, "new", "st 1000", "time 0", "otim 100000", "easy", "go") as e:
        e.expect_match(MOVE.pattern)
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
    ("settings sent during a think", setting_during_think),
    ("a fixed time per move within the GUI's clock", fixed_time_and_the_clock),
]

if __name__ == "__main__":
    engine.run(CASES)
