"""The order of the engine's replies as a GUI reads them: a pong follows
the replies of every command before it, and comes after the move when the
ping reaches a think on the engine's own move; while pondering or analysing
it comes at once and the search goes on. The front end's own errors come
after the engine's replies to earlier commands, and quit lets the engine
answer what came before it."""

import re

import engine
from engine import Engine, check, xboard

MOVE = re.compile(r"move [a-h][1-8][a-h][1-8][qrbnm]?")
THINKING = re.compile(r"\d+ -?\d+ \d+ \d+ .*")
STATUS = re.compile(r"stat01: \d+ \d+ \d+ \d+ \d+ \S+")
TWO_ROYALS = "4k3/8/8/8/8/8/8/K3K3 w - - 0 1"


def replies(e, lines, n):
    """Sends lines and then "ping n" (no barrier); returns what came before
    the pong."""
    for line in lines:
        e.send(line)
    return e.lines_until_pong(n, barrier=False)


# Idle engine: (lines sent before the ping, exactly what comes before the pong).
IDLE_CASES = [
    (["setboard " + TWO_ROYALS], ["tellusererror Illegal position"]),
    (["force", "e2e4x"], ["Illegal move: e2e4x"]),
    (["force", "e2e4x", "e2"], ["Illegal move: e2e4x", "Error (Unknown command): e2"]),
    (["force", "e2e4", "e2e4", "level 40 5x 0"],
     ["Illegal move: e2e4", "Error (bad 'minutes' value): level 40 5x 0"]),
    (["option Resign=2", "playother"],
     ["Error (bad option value): option Resign=2", "Error (Unimplemented): playother"]),
    # The book is loaded (or refused) before the pong.
    (["option Book File=/nonexistent/book.opn", "option Use Book=1"],
     ['# Can\'t open book: "/nonexistent/book.opn"',
      "tellusererror TavrinKM: the book /nonexistent/book.opn cannot be opened; the book "
      "stays as it was"]),
    (["memory 2"], ["# 1966080 bytes main hash memory", "# 131072 bytes pawn hash memory"]),
    (["bk"], [""]),
]


def idle_pong_follows_replies(cmd):
    with xboard(cmd) as e:
        e.lines_until_pong()
        for n, (lines, want) in enumerate(IDLE_CASES, 1):
            got = replies(e, lines + ["new"], n)
            check(got == want, "%r: %r" % (lines, got), e)
        check(e.quit() == 1, "exit status", e)


def pong_after_the_move(cmd):
    # A ping that reaches a think on the engine's own move is answered once
    # the move is out, with ? before it or without; what comes after the ping
    # waits for it.
    cases = [
        (["st 10", "go"], True),  # ? ends the think at once
        (["st 1", "go"], False),  # the clock ends it
        (["sd 4", "go"], False),
        (["force", "e2e4", "sd 4", "go"], False),
        (["sd 4", "e2e4"], False),  # the move of the opponent starts the think
    ]
    for lines, hurry in cases:
        with xboard(cmd, "easy", "post") as e:
            e.lines_until_pong()
            for line in lines:
                e.send(line)
            e.expect_match(THINKING.pattern)  # the search runs
            if hurry:
                e.send("?")
            e.send("ping 7")
            e.send("force")
            e.send("ping 8")
            got = e.read_until(lambda s: s == "pong 7")
            before = [s for s in got[:-1] if not THINKING.fullmatch(s)]
            check(len(before) == 1 and MOVE.fullmatch(before[0]), "%r: %r" % (lines, got), e)
            check(e.lines_until_pong(8, barrier=False) == [], "after pong 7", e)
            check(e.quit() == 1, "exit status", e)


def pong_at_once_in_analysis_and_ponder(cmd):
    # Analysing or pondering, a ping is answered at once and the search goes
    # on: a status line (printed only inside a search) or the hint follows.
    with xboard(cmd, "post", "analyze") as e:
        e.expect_match(THINKING.pattern)
        e.send("ping 5")
        e.read_until(lambda s: s == "pong 5")
        e.send(".")
        e.expect_match(STATUS.pattern)
        e.send("exit")
        check(e.quit() == 1, "exit status", e)
    with xboard(cmd, "hard", "post", "st 0.2", "go") as e:
        e.expect_match(MOVE.pattern)
        e.expect_match(r"Hint: .*")  # posted as the engine starts to ponder
        e.expect_match(THINKING.pattern)
        e.send("ping 6")
        e.read_until(lambda s: s == "pong 6")
        e.send("hint")
        e.expect_match(r"Hint: .*")  # still pondering
        check(e.quit() == 1, "exit status", e)


def error_during_a_think(cmd):
    # The front end's error does not wait for a think that has begun.
    with xboard(cmd, "easy", "post", "st 60", "go") as e:
        e.expect_match(THINKING.pattern)
        e.send("foo")
        got = e.read_until(lambda s: s == "Error (Unknown command): foo")
        check(not any(MOVE.fullmatch(s) for s in got), "move before the error: %r" % got, e)
        e.send("?")
        e.expect_match(MOVE.pattern)
        check(e.quit() == 1, "exit status", e)


def quit_after_replies(cmd):
    # quit, and the end of input, let the engine answer what came before.
    cases = [
        (["option Resign=2"], ["Error (bad option value): option Resign=2"]),
        (["force", "e2e5"], ["Illegal move: e2e5"]),
        (["setboard " + TWO_ROYALS], ["tellusererror Illegal position"]),
        (["memory 2"], ["# 1966080 bytes main hash memory", "# 131072 bytes pawn hash memory"]),
    ]
    for lines, want in cases:
        for end in ("quit", None):
            with Engine(cmd) as e:
                e.sync()
                for line in lines:
                    e.send(line)
                if end:
                    e.send(end)
                    status = e.wait()
                else:
                    status = e.close()
                got = e.remaining_output()
                check(status == 1 and got == want, "%r then %r: %r" % (lines, end, got), e)


CASES = [
    ("idle: pong after the replies", idle_pong_follows_replies),
    ("thinking: pong after the move", pong_after_the_move),
    ("analysing, pondering: pong at once", pong_at_once_in_analysis_and_ponder),
    ("an error during a think", error_during_a_think),
    ("quit after the replies", quit_after_replies),
]

if __name__ == "__main__":
    engine.run(CASES)
