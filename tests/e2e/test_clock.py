"""The clock at the console: at each control a move comes after its budget
and within its plan (the budget and the reserve the engine may add while
its root score is unresolved)."""

import os
import re
import time

import engine
from engine import Engine, check

REPLY = re.compile(r"1\. \.\.\. ([a-h][1-8][a-h][1-8][qrbn]?)")
MIDDLE_GAME = "r2qk2r/p1npbppn/bp5p/2p1p3/P1P1P3/1P5P/2NPBPPN/R1BQ1RK1 b kq - 5 %d"

# A move is never early: the search runs to its deadline. The time after
# the plan allows for stopping at the next poll, the pipe and a loaded or
# slow (sanitizer, emulator) machine; the clock itself is never passed.
SLACK_MS = 1000 * float(os.environ.get("TAVRIN_TIMEOUT_SCALE", "1"))

# level, the engine's clock in centiseconds, move number, budget, reserve (ms)
CONTROLS = [
    ("level 0 0:01 0.01", 100, 9, 32, 0),  # 1 s + 0.01 s at the start
    ("level 0 0:10 0.1", 1000, 9, 400, 0),  # 10 s + 0.1 s: it took 50 ms
    ("level 0 0:30 0.5", 3000, 9, 1366, 4098),  # 30 s + 0.5 s
    ("level 40 0:20 0", 2000, 9, 606, 1818),  # 40 moves in 20 s
    ("level 0 2 1", 3000, 9, 1741, 5223),  # 2 min + 1 s with 30 s left
    # the moves of a control count from the start of the game, not from the
    # position's move number: 40 to go, not 1 (which took 16 s)
    ("level 40 1 0", 6000, 40, 1818, 5454),
]


def control(level, centiseconds, move_number, budget, reserve):
    def case(cmd):
        with Engine(cmd) as e:
            for line in ["easy", "nopost", "setboard " + MIDDLE_GAME % move_number, level,
                         "time %d" % centiseconds, "otim %d" % centiseconds]:
                e.send(line)
            start = time.monotonic()
            e.send("go")
            e.read_until(lambda s: REPLY.fullmatch(s) is not None, timeout=30)
            took = 1000 * (time.monotonic() - start)
            check(took >= budget, "%s: moved after %.0f ms, budget %d" % (level, took, budget), e)
            limit = min(budget + reserve + SLACK_MS, 10 * centiseconds)
            check(took <= limit, "%s: moved after %.0f ms, plan %d + %d ms"
                  % (level, took, budget, reserve), e)
            check(e.quit() == 1, "exit status", e)

    return case


# Clock words that are not whole numbers of centiseconds, refused with the
# clock left as it was; the signed numbers a GUI sends are taken.
BAD_CLOCKS = ["time abc", "otim abc", "time 12x", "otim 1.5", "time", "time --3", "time +"]
GOOD_CLOCKS = ["time -20", "otim +300", "time 0", "otim 99999999999"]


def refused_clock_stays(cmd):
    with Engine(cmd) as e:
        e.lines_until_pong()
        got = e.replies(GOOD_CLOCKS)
        check(got == [], "taken: %r" % got, e)
        for line in ["easy", "nopost", "setboard " + MIDDLE_GAME % 9, "level 0 0:10 0.1",
                     "time 1000", "otim 1000"]:
            e.send(line)
        got = e.replies(BAD_CLOCKS)
        want = ["Error (too few parameters): time" if line == "time" else
                "Error (bad '%s' value): %s" % (line.split()[0], line) for line in BAD_CLOCKS]
        check(got == want, "refused: %r" % got, e)
        # The clock of 10 s stays: the move takes about its budget of 400
        # ms (with time 0 the engine would move at once).
        start = time.monotonic()
        e.send("go")
        e.read_until(lambda s: REPLY.fullmatch(s) is not None, timeout=30)
        took = 1000 * (time.monotonic() - start)
        check(took >= 200, "moved after %.0f ms" % took, e)
        check(e.quit() == 1, "exit status", e)


CASES = [("%s, time %d, move %d" % c[:3], control(*c)) for c in CONTROLS]
CASES.append(("a refused clock leaves the clock", refused_clock_stays))

if __name__ == "__main__":
    engine.run(CASES)
