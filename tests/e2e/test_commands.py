"""The engine-side commands through the real executable: their replies or
silence when idle, illegal moves in each state, refused positions, and the
commands that reach a running search (ponder hit and miss, movenow, force,
analyze and exit, hint, status, bk, draw)."""

import re

import engine
from engine import Transcript, check, xboard

START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
MOVE = re.compile(r"move ([a-h][1-8][a-h][1-8][qrbn]?)")
THINKING = re.compile(r"(\d+) -?\d+ \d+ \d+ .*")
IDLE = "# Opponent is a computer."  # printed by "computer" only outside a search


def expect_idle(e, before=()):
    """The engine is out of any search: "computer" is answered, and exactly
    the lines in before came first."""
    e.send("computer")
    got = e.expect(IDLE)
    check(got == list(before), "expected %r before the engine was idle, got %r" % (list(before), got), e)
    check(e.lines_until_pong() == [], "output after idle", e)


def read_move(e):
    """Reads up to the engine's move line; returns (lines before it, the move)."""
    got = e.read_until(lambda s: MOVE.fullmatch(s) is not None)
    return got[:-1], MOVE.fullmatch(got[-1]).group(1)


def pondering(e):
    """After the engine's move: waits for it to ponder and returns the move it
    ponders on (coordinate text, from the hint command)."""
    e.send("hint")
    return e.expect_match(r"Hint: ([a-h][1-8][a-h][1-8][qrbn]?)").group(1)


def depths(lines):
    return [int(THINKING.fullmatch(s).group(1)) for s in lines if THINKING.fullmatch(s)]


# -- idle engine: replies and silence --------------------------------------


def Idle(name, inputs, expected):
    """A transcript for an idle engine. A pong only shows that the commands
    before the last posted one have finished, so a final "hint" (silent when
    idle) makes the pong wait for all of them."""
    return Transcript(name, list(inputs) + ["hint"], expected)


IDLE_CASES = [
    Idle(
        "opponent information",
        ["computer", "name   Deep  Blue  II", "name Fred", "rating 2400 1800",
         "rating -5 99999999999", "ics freechess.org", "ics -"],
        [
            "# Opponent is a computer.",
            "# Opponent is: Deep  Blue  II",
            "# Opponent is: Fred",
            "# My rating is 2400; opponent's rating is 1800.",
            "# My rating is -5; opponent's rating is 2147483647.",
            "# I am playing on: freechess.org",
        ],
    ),
    Idle(
        "silent commands when idle",
        ["hint", ".", "?", "draw", "post", "nopost", "hard", "easy", "sd 3", "sd 0", "st 5",
         "level 40 5 0", "level -3 0:30 2", "result 1-0 {White mates}", "result", "force",
         "undo", "remove", "exit", "time 100", "otim 100", "new"],
        [],
    ),
    Idle("book listing without a book", ["bk"], [""]),
    Idle(
        "undo and remove at the start change nothing",
        # After each take-back the same moves are legal again.
        ["force", "undo", "remove", "e2e4", "remove", "e2e4", "e7e5", "undo", "e7e5", "undo",
         "undo", "undo", "e2e4", "e7e5", "remove", "remove", "e2e4", "bk"],
        [""],
    ),
    Idle(
        "illegal moves when forced",
        ["force", "e2e5", "e2e4x", "e7e8Q", "e1g1", "e2e4", "e2e4", "a0a1"],
        ["Illegal move: e2e5", "Illegal move: e2e4x", "Illegal move: e7e8Q",
         "Illegal move: e1g1", "Illegal move: e2e4", "Illegal move: a0a1"],
    ),
    Idle(
        # A refused move starts no search: "computer" is answered at once.
        "illegal moves in play and analysis start nothing",
        ["e2e5", "computer", "analyze", "e2e6", "computer", "exit"],
        ["Illegal move: e2e5", IDLE, "Illegal move: e2e6", IDLE],
    ),
    Idle(
        "setboard refused, then moves refused until a good position",
        ["setboard xyz/8/8/8/8/8/8/8 w - - 0 1", "e2e4", "computer", "go", "computer", "force",
         "e2e4", "undo", "remove", "bk", "analyze", "e2e4", "computer", "exit", "new", "force",
         "e2e4", "computer"],
        ["tellusererror Illegal position", "Illegal move: e2e4", IDLE, IDLE,
         "Illegal move: e2e4", "", "Illegal move: e2e4", IDLE, IDLE],
    ),
    Idle(
        # The six fields are joined with single blanks; 255 characters fit.
        "setboard of 255 characters accepted, 256 refused",
        ["setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 " + "0" * 199 + "1",
         "force", "e2e4",
         "setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 " + "0" * 200 + "1",
         "e7e5"],
        ["tellusererror Illegal position", "Illegal move: e7e5"],
    ),
    Idle(
        "setboard sets the side to move and the moves",
        ["setboard   4k3/8/8/8/8/8/4P3/4K3   b  -  -  0  1", "force", "e2e4", "e8d6", "e2e4"],
        ["Illegal move: e2e4"],
    ),
]


# -- searches ----------------------------------------------------------------


def ponder_hit_retimes(cmd):
    # The engine ponders without a deadline; the predicted move turns the
    # running search into a timed one (st 0: time is up at once), so the move
    # comes without a new search from depth 1.
    with xboard(cmd, "new", "st 0", "post", "e2e4") as e:
        read_move(e)
        predicted = pondering(e)
        e.read_until(lambda s: (depths([s]) or [0])[0] >= 3)
        e.send(predicted)
        before, _ = read_move(e)
        check(all(d >= 3 for d in depths(before)), "a new search started: %r" % before, e)
        check("Illegal move: " + predicted not in before, "ponder move refused", e)
        pondering(e)  # and it ponders again
        e.send("nopost")
        e.send("force")
        e.lines_until_pong()
        expect_idle(e)
        check(e.quit() == 1, "exit status", e)


def ponder_miss_takes_back(cmd):
    # Another move than the predicted one stops the ponder search; the
    # predicted move is taken back, the given one played and answered.
    with xboard(cmd, "new", "st 0", "e2e4") as e:
        read_move(e)
        predicted = pondering(e)
        # The same move in capitals is no ponder hit, and no legal move either.
        e.send(predicted.upper())
        e.expect("Illegal move: " + predicted.upper())
        expect_idle(e)
        # The position is the one before the predicted move: that move is legal.
        e.send(predicted)
        before, _ = read_move(e)
        check(before == [], "output before the move: %r" % before, e)
        predicted = pondering(e)
        other = "a2a3" if predicted != "a2a3" else "h2h3"
        e.send(other)
        before, _ = read_move(e)
        check("Illegal move: " + other not in before, "move after a miss refused", e)
        e.send("force")
        expect_idle(e)
        check(e.quit() == 1, "exit status", e)


def go_while_pondering(cmd):
    # go stops the ponder search and thinks for the side to move in the real
    # position: here the engine plays White's next move too.
    with xboard(cmd, "new", "st 0", "e2e4") as e:
        read_move(e)
        pondering(e)
        e.send("go")
        _, white = read_move(e)
        e.send("force")
        expect_idle(e)
        # White's move was played on the real position: the predicted move
        # (a White move) is no longer legal there, but a Black move is.
        e.send("undo")
        e.send(white)
        e.send("computer")
        got = e.expect(IDLE)
        check(got == [], "white's move %s not legal after undo: %r" % (white, got), e)
        check(e.quit() == 1, "exit status", e)


def movenow_plays(cmd):
    # 1000 s per move: only movenow ("?") makes the engine move.
    with xboard(cmd, "new", "st 1000", "post", "go") as e:
        e.read_until(lambda s: (depths([s]) or [0])[0] >= 2)
        e.send("?")
        read_move(e)
        e.send("force")
        e.send("nopost")
        e.lines_until_pong()
        expect_idle(e, [])
        check(e.quit() == 1, "exit status", e)


def force_stops_without_move(cmd):
    with xboard(cmd, "new", "st 1000", "post", "go") as e:
        e.read_until(lambda s: THINKING.fullmatch(s) is not None)
        e.send("force")
        e.send("computer")
        got = e.expect(IDLE)
        check(not any(MOVE.fullmatch(s) for s in got), "a move after force: %r" % got, e)
        check(e.lines_until_pong() == [], "output after force", e)
        check(e.quit() == 1, "exit status", e)


def analyze_status_exit(cmd):
    # Analysis: hint and bk give nothing but bk's empty line, status gives its
    # line; exit stops the analysis without a move.
    with xboard(cmd, "new", "nopost", "analyze", "e2e4") as e:
        e.send(".")
        m = e.expect_match(r"stat01: (\d+) (\d+) (\d+) (\d+) (\d+) (\S+)")
        left, total = int(m.group(4)), int(m.group(5))
        check(int(m.group(3)) >= 1 and 1 <= left <= total and total == 18,
              "status line %r" % m.group(0), e)
        e.send("hint")
        e.send("bk")
        e.expect("")
        e.send("post")
        e.read_until(lambda s: THINKING.fullmatch(s) is not None)
        e.send("nopost")
        e.send("exit")
        e.lines_until_pong()
        expect_idle(e)
        # The analysed move stays in the game: e7e5 is legal now.
        e.send("force")
        e.send("e7e5")
        e.send("hint")
        e.send(".")
        check(e.lines_until_pong() == [], "hint or status answered while idle", e)
        check(e.quit() == 1, "exit status", e)


def deferred_commands_in_search(cmd):
    # Commands that cannot run inside a search stop it and then run; the
    # stopped search plays nothing.
    with xboard(cmd, "new", "nopost", "analyze") as e:
        e.send(".")
        e.expect_match(r"stat01: .*")
        e.send("setboard 4k3/8/8/8/8/8/4P3/4K3 w - - 0 1")
        e.send(".")
        m = e.expect_match(r"stat01: \d+ \d+ \d+ \d+ (\d+) .*")
        # The new position's root moves: four king leaps and two pawn pushes.
        check(int(m.group(1)) == 6, "analysis of the new position: %r" % m.group(0), e)
        e.send("exit")
        for line in ["sd 2", "st 1", "level 0 1 0", "hard", "easy", "undo", "remove",
                     "result *"]:
            e.send("analyze")
            e.send(line)
        e.send("exit")
        expect_idle(e)
        check(e.quit() == 1, "exit status", e)


def draw_offer_accepted(cmd):
    # The engine (Black, a lone king) accepts a draw offered before its move.
    with xboard(cmd, "setboard 4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", "st 0", "easy", "draw",
                "go") as e:
        before, _ = read_move(e)
        check(before == ["offer draw"], "lines before the move: %r" % before, e)
        expect_idle(e)
        check(e.quit() == 1, "exit status", e)


def depth_limit(cmd):
    # sd 1 and 2: that many iterations, then the move.
    for depth in (1, 2):
        with xboard(cmd, "new", "st 1000", "easy", "post", "sd %d" % depth, "go") as e:
            before, _ = read_move(e)
            check(max(depths(before)) == depth, "depths %r for sd %d" % (depths(before), depth), e)
            expect_idle(e)
            check(e.quit() == 1, "exit status", e)


CASES = IDLE_CASES + [
    ("ponder hit re-times the search", ponder_hit_retimes),
    ("ponder miss takes the predicted move back", ponder_miss_takes_back),
    ("go while pondering", go_while_pondering),
    ("movenow", movenow_plays),
    ("force stops a search without a move", force_stops_without_move),
    ("analyze, status, hint, bk, exit", analyze_status_exit),
    ("commands that stop a search", deferred_commands_in_search),
    ("draw offer accepted", draw_offer_accepted),
    ("depth limit", depth_limit),
]

if __name__ == "__main__":
    engine.run(CASES)
