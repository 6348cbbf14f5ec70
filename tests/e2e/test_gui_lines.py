"""What xboard reads from the thinking output: mate scores in its form after
protover 2 (the console keeps the search's own figures), ponder lines that
start with the move pondered on in parentheses, and the hint, which names the
expected reply whether the engine ponders or not."""

import re

import engine
from engine import Engine, check, xboard

THINKING = re.compile(r"(\d+) (-?\d+) (\d+) (\d+) (.*)")
MOVE = re.compile(r"(?:move|1\. \.\.\.) ([a-h][1-8][a-h][1-8][qrbnm]?)")
HINT = re.compile(r"Hint: (\S+)")
STAT = re.compile(r"stat01: .*")

# Black's royal piece on a8 has its two leaps covered; any move of Black's
# lets Rc8 mate.
MATE_IN_ONE = "k7/7p/8/8/8/8/1RR5/3R3K %s - - 0 1"
MIDDLE_GAME = "r2qk2r/p1npbppn/bp5p/2p1p3/P1P1P3/1P5P/2NPBPPN/R1BQ1RK1 b kq - 5 9"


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


def thinking_lines(lines):
    return [s for s in lines if THINKING.fullmatch(s)]


def ponder_lines(cmd):
    # The engine moves (? once its search is under way), names its hint and
    # ponders: each line starts with the hint in parentheses. After the ponder
    # hit the search goes on from the real position, whose lines have none.
    with xboard(cmd, "post", "hard", "st 60", "setboard " + MIDDLE_GAME, "go") as e:
        e.read_until(lambda s: THINKING.fullmatch(s) is not None and int(s.split()[0]) >= 3)
        e.send("?")
        e.read_until(lambda s: MOVE.fullmatch(s) is not None)
        hint = HINT.fullmatch(e.readline())
        check(hint is not None, "no hint after the move", e)
        prefix = "(%s)" % hint.group(1)
        got = e.read_until(lambda s: THINKING.fullmatch(s) is not None and int(s.split()[0]) >= 3)
        for line in thinking_lines(got):
            words = THINKING.fullmatch(line).group(5).split(" ")
            check(words[0] == prefix and len(words) >= 2, "ponder line %r" % line, e)
        # The hint asked for during the ponder is the same move, in coordinates.
        e.send("hint")
        reply = HINT.fullmatch(e.read_until(lambda s: HINT.fullmatch(s) is not None)[-1])
        move = reply.group(1)
        check(re.fullmatch(r"[a-h][1-8][a-h][1-8][qrbnm]?", move), "hint %r" % move, e)
        # The hit; the status line comes after it, so every line after that
        # is from the search on the engine's own clock.
        e.send(move)
        e.send(".")
        e.read_until(lambda s: STAT.fullmatch(s) is not None)
        got = e.read_until(lambda s: THINKING.fullmatch(s) is not None)
        line = got[-1]
        check(not THINKING.fullmatch(line).group(5).startswith("("), "after the hit %r" % line, e)
        e.send("?")
        e.read_until(lambda s: MOVE.fullmatch(s) is not None)
        e.quit()


# The clock of each game: after the ponder hit, the last line before the
# move is the line pondered (or the last one since the hit) once more,
# without the move pondered on in front.
HIT_CLOCKS = [
    ["st 1"],
    ["level 0 0:10 0", "time 1000", "otim 1000"],
    ["level 40 0:05 0", "time 500", "otim 500"],
]


def line_again_after_a_ponder_hit(cmd):
    for clock in HIT_CLOCKS:
        with xboard(cmd, "post", "hard", *clock, "setboard " + MIDDLE_GAME, "go") as e:
            e.read_until(lambda s: MOVE.fullmatch(s) is not None)
            # The hint command names the move pondered on in coordinates.
            e.send("hint")
            move = COORDINATE_HINT.fullmatch(
                e.read_until(lambda s: COORDINATE_HINT.fullmatch(s) is not None)[-1]).group(0)[6:]
            pondered = e.read_until(lambda s: THINKING.fullmatch(s) is not None and int(s.split()[0]) >= 3)
            e.send(move)
            got = e.read_until(lambda s: MOVE.fullmatch(s) is not None)
            # The search may stop at the hit itself (its share spent while it
            # pondered), so the line before the last can be one read before it.
            lines = [THINKING.fullmatch(s) for s in pondered + got if THINKING.fullmatch(s)]
            check(len(lines) >= 2, "%r: lines %r" % (clock, got), e)
            last, before = lines[-1], lines[-2]
            check(not last.group(5).startswith("("), "%r: last line %r" % (clock, got[-3:]), e)
            # The line of the move played: the last line the search printed.
            text = re.sub(r"^\([^)]*\) ?", "", before.group(5))
            check(last.group(1, 2) == before.group(1, 2) and last.group(5) == text,
                  "%r: %r after %r" % (clock, last.group(0), before.group(0)), e)
            e.quit()


COORDINATE_HINT = re.compile(r"Hint: [a-h][1-8]([a-h][1-8])[qrbnm]?")


def hints(cmd):
    # A think to depth 3, pondering on or off: hint names the reply it
    # expects, the variation's second move (the same square as the last
    # line's), the same either way; nothing before the first search, or once
    # the game has left the position the engine's move made.
    replies = []
    for ponder in ("hard", "easy"):
        with xboard(cmd, "post", ponder, "sd 3", "setboard " + MIDDLE_GAME) as e:
            e.send("hint")
            check(e.lines_until_pong() == [], "a hint before any search", e)
            e.send("go")
            got = e.read_until(lambda s: MOVE.fullmatch(s) is not None)
            variation = THINKING.fullmatch(thinking_lines(got)[-1]).group(5).split(" ")
            square = re.findall(r"[a-h][1-8]", variation[1])[-1]
            e.send("hint")
            got = [s for s in e.lines_until_pong() if COORDINATE_HINT.fullmatch(s)]
            check(len(got) == 1 and COORDINATE_HINT.fullmatch(got[0]).group(1) == square,
                  "%s: hint %r for the variation %r" % (ponder, got, variation), e)
            replies.append(got[0])
            move = got[0].split()[1]
            e.send("force")
            e.lines_until_pong()  # the last ponder lines, if any
            e.send(move)
            e.send("hint")
            check(e.lines_until_pong() == [], "%s: hint after the reply" % ponder, e)
            e.send("undo")
            e.send("hint")
            check(e.lines_until_pong() == got, "%s: hint back at the position" % ponder, e)
            e.send("new")
            e.send("hint")
            check(e.lines_until_pong() == [], "%s: hint after new" % ponder, e)
            e.quit()
    check(replies[0] == replies[1], "hints pondering and not %r" % replies)


CASES = [
    ("mate scores as xboard reads them, and at the console", mate_scores),
    ("ponder lines start with the move pondered on", ponder_lines),
    ("hint with pondering on and off", hints),
    ("the line again after a ponder hit", line_again_after_a_ponder_hit),
]

if __name__ == "__main__":
    engine.run(CASES)
