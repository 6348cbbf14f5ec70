"""Analysis as the real executable prints it: several lines at once (the
MultiPV option), and root moves left out and kept in (exclude, include)."""

import re

import engine
from engine import check, xboard

THINKING = re.compile(r"(\d+) (-?\d+) (\d+) (\d+) ?(.*)")
MOVE = re.compile(r"move ([a-h][1-8][a-h][1-8][qrbnm]?)")

# A rook takes a loose queen; the start position; a quiet middle game.
QUEEN = "4k3/8/8/3q4/8/8/3R4/4K3 w - - 0 1"
START = "rmbqkbmr/pppppppp/8/8/8/8/PPPPPPPP/RMBQKBMR w KQkq - 0 1"
MIDDLE_GAME = "r2qk2r/p1mpbppm/bp5p/2p1p3/P1P1P3/1P5P/2MPBPPM/R1BQ1RK1 b kq - 5 9"
MATE_IN_ONE = "rmb1q1mr/pppp2pp/8/2k1p1P1/5B1P/2PQ4/P3PP2/RM2KBMR w KQ - 2 10"
ONE_MOVE = "k7/8/8/8/5m2/4R3/3q4/3MK3 w - - 0 1"


def parse(line):
    m = THINKING.fullmatch(line)
    if not m:
        return None
    return int(m.group(1)), int(m.group(2)), int(m.group(4)), m.group(5)


def analysing(cmd, fen, lines=1):
    return xboard(cmd, "variant knightmate", "force", "setboard " + fen, "post",
                  "option MultiPV=%d" % lines, "analyze")


def to_depth(e, depth, start=None):
    """Thinking lines (parsed) up to depth, read until a line of a greater
    depth; with start, the lines before a line of depth 1 are skipped first
    (the analysis that ran before a restart)."""
    got = []
    if start is not None:
        restart = e.read_until(lambda s: parse(s) is not None and parse(s)[0] == 1)
        got.append(parse(restart[-1]))
    while True:
        line = e.readline()
        p = parse(line)
        if p is None:
            continue
        if p[0] > depth:
            return got
        got.append(p)


def first_move(p):
    return p[3].split(" ")[0]


def several_lines(fen, best, depth, lines=3):
    """With MultiPV 3 every depth shows its three lines once, best first, each
    on another first move; the best line matches the MultiPV 1 search of
    that depth."""

    def case(cmd):
        with analysing(cmd, fen) as e:
            single = to_depth(e, depth)[-1]
            check(e.quit() == 1, "exit status", e)
        with analysing(cmd, fen, 3) as e:
            got = to_depth(e, depth)
            for d in range(1, depth + 1):
                at = [p for p in got if p[0] == d]
                moves = [first_move(p) for p in at]
                check(len(at) == lines and len(set(moves)) == lines,
                      "depth %d lines %r" % (d, at), e)
                check([p[1] for p in at] == sorted((p[1] for p in at), reverse=True),
                      "depth %d out of order %r" % (d, at), e)
            last = got[-lines:]
            check(first_move(last[0]) == best and first_move(single) == best,
                  "best %r, single %r" % (last[0], single), e)
            check(last[0][1] == single[1], "score %r, single %r" % (last[0], single), e)
            check(e.quit() == 1, "exit status", e)

    return case


def lines_beside_a_mate_and_alone(cmd):
    # A mate in one (written as xboard reads it, mate in 1) heads every
    # depth while the other lines deepen; a position with one legal move
    # shows that one line.
    with analysing(cmd, MATE_IN_ONE, 3) as e:
        got = to_depth(e, 3)
        check([(p[0], p[1], first_move(p)) for p in got[:3]] ==
              [(1, 100001, "Qc4#"), (1, 266, "Qd5+"), (1, 265, "Qe3+")], "lines %r" % got, e)
        check([p[0] for p in got] == [1, 1, 1, 2, 2, 2, 3, 3, 3] and
              all(p[1] == 100001 and first_move(p) == "Qc4#" for p in got[::3]),
              "lines %r" % got, e)
        check(e.quit() == 1, "exit status", e)
    with analysing(cmd, ONE_MOVE, 3) as e:
        got = to_depth(e, 3)
        check([(p[0], first_move(p)) for p in got] == [(1, "Mxd2"), (2, "Mxd2"), (3, "Mxd2")],
              "lines %r" % got, e)
        check(e.quit() == 1, "exit status", e)


def excluded_and_included(cmd):
    with analysing(cmd, QUEEN) as e:
        check(first_move(to_depth(e, 3)[-1]) == "Rxd5", "best before", e)
        # Left out, the best move gives way to another line...
        e.send("exclude d2d5")
        got = to_depth(e, 3, start=1)
        check(got and all(first_move(p) != "Rxd5" for p in got), "excluded: %r" % got, e)
        # ... and comes back with include all.
        e.send("include all")
        check(first_move(to_depth(e, 3, start=1)[-1]) == "Rxd5", "included", e)
        # A move that is not legal is refused and changes nothing.
        e.send("exclude e2e5")
        got = e.lines_until_pong()
        check("Error (illegal move): exclude e2e5" in got, "no error: %r" % got, e)
        after = got[got.index("Error (illegal move): exclude e2e5"):]
        check(all(parse(s) is None or parse(s)[0] > 1 for s in after), "restarted %r" % got, e)
        # With every move left out the engine says so; one kept in is analysed.
        e.send("exclude all")
        e.read_until(lambda s: s == "0 0 0 0 all moves excluded")
        e.send("include d2d1")
        got = to_depth(e, 3, start=1)
        check(got and all(first_move(p) == "Rd1" for p in got), "one move: %r" % got, e)
        check(e.quit() == 1, "exit status", e)


def exclusions_during_a_game_think(cmd):
    # Moves left out concern analysis: during the engine's own think the
    # commands are carried out (or refused) and the think still ends in its
    # move, where it stopped without one.
    with xboard(cmd, "variant knightmate", "force", "setboard " + MIDDLE_GAME, "st 1", "post",
                "go") as e:
        e.read_until(lambda s: parse(s) is not None)
        for line in ("exclude all", "exclude e2e5", "include all"):
            e.send(line)
        got = e.read_until(lambda s: MOVE.fullmatch(s) is not None)
        errors = [s for s in got if s.startswith("Error")]
        check(errors == ["Error (illegal move): exclude e2e5"], "errors %r" % errors, e)
        check(e.quit() == 1, "exit status", e)


# A think on the engine's own move that ends at once (a mate in one, found
# before the search first reads its commands), the exclusion sent right
# after go (read before the move goes out), and what follows the move: an
# exclusion belongs to the position of the think, and is void once the move
# has gone out.
QUICK_MATES = [
    ("6k1/8/8/8/8/8/8/4KQ2 w - - 0 1", ["exclude f1f8"], "f1f8", "1-0 {White mates}"),
    ("6k1/8/8/8/8/8/8/4KQ2 w - - 0 1", ["include f1f8"], "f1f8", "1-0 {White mates}"),
    ("4kq2/8/8/8/8/8/8/6K1 b - - 0 1", ["exclude f8f1"], "f8f1", "0-1 {Black mates}"),
    ("4kq2/8/8/8/8/8/8/6K1 b - - 0 1", ["exclude all"], "f8f1", "0-1 {Black mates}"),
]


def exclusions_sent_during_a_quick_think(cmd):
    for fen, lines, move, result in QUICK_MATES:
        for _ in range(3):  # the race the stamp settles goes either way
            with xboard(cmd, "variant knightmate", "force", "setboard " + fen, "st 1") as e:
                e.lines_until_pong()
                e.send("go")
                for line in lines:
                    e.send(line)
                got = e.lines_until_pong()
                check(got == ["move " + move, result], "%r: %r" % (lines, got), e)
                check(e.quit() == 1, "exit status", e)
    # Read once the move is out, an exclusion is judged in the new position,
    # where White is to move, or, when it names no move there, in the
    # position of the think (it may have been sent during it): a move of
    # Black's there is void, one of neither is refused.
    with xboard(cmd, "variant knightmate", "easy", "force", "setboard " + MIDDLE_GAME, "sd 2",
                "go") as e:
        move = MOVE.fullmatch(e.read_until(lambda s: MOVE.fullmatch(s) is not None)[-1]).group(1)
        for line in ("exclude a8b8", "exclude " + move, "exclude g1f3", "include all",
                     "exclude e2e5", "include d7d6", "include h1h8"):
            e.send(line)
        got = e.lines_until_pong()
        check(got == ["Error (illegal move): exclude e2e5", "Error (illegal move): include h1h8"],
              "after the move: %r" % got, e)
        # Once the game has moved on, its position alone is asked.
        got = e.replies(["force", "g1f3", "exclude a8b8", "exclude g1f3"])
        check(got == ["Error (illegal move): exclude g1f3"], "%r" % got, e)
        check(e.quit() == 1, "exit status", e)


def exclusions_end_with_the_position(cmd):
    # In the start position d4 is the best move of the first iteration.
    for change in (["new"], ["e2e4", "undo"], ["setboard " + START]):
        with analysing(cmd, START) as e:
            to_depth(e, 1)
            e.send("exclude d2d4")
            check(first_move(to_depth(e, 1, start=1)[-1]) != "d4", "excluded", e)
            for line in change:
                e.send(line)
                got = to_depth(e, 1, start=1)
            check(first_move(got[-1]) == "d4", "after %r: %r" % (change, got), e)
            check(e.quit() == 1, "exit status", e)


def lines_change_during_the_analysis(cmd):
    # The GUI's MultiPV control: the analysis begins again with two lines.
    with analysing(cmd, MIDDLE_GAME) as e:
        to_depth(e, 2)
        e.send("option MultiPV=2")
        got = to_depth(e, 2, start=1)
        for d in (1, 2):
            at = [first_move(p) for p in got if p[0] == d]
            check(len(at) == 2 and len(set(at)) == 2, "depth %d: %r" % (d, got), e)
        check(e.quit() == 1, "exit status", e)


# The rook mates on h8: the analysis ends by itself once it has found that.
ROOK_MATE = "k7/2p5/1p6/8/8/8/8/4K2R w - - 0 1"
# An analysis that has ended by itself, the line sent then, and the first
# moves of each depth-1 line of the analysis that begins again (None: it
# does not begin again).
ENDED = [
    (ROOK_MATE, "Rh8#", ["option MultiPV=3"], ["Rh8#", "Rh7", "Kd3"]),
    (ROOK_MATE, "Rh8#", ["exclude h1h8"], ["Kc2", "Kd3", "Rh7"]),
    (ROOK_MATE, "Rh8#", ["exclude all"], []),
    (MATE_IN_ONE, "Qc4#", ["option MultiPV=2"], ["Qc4#", "Qd5+"]),
    (MATE_IN_ONE, "Qc4#", ["exclude d3c4"], None),  # only checks that it runs
    # Left, the analysis is over: nothing begins again.
    (ROOK_MATE, "Rh8#", ["exit", "option MultiPV=3"], None),
    (ROOK_MATE, "Rh8#", ["exit", "exclude h1h8"], None),
]


def ended_analysis_without_a_move(cmd):
    # Mated or stalemated, the analysis ends at once; the status command then
    # names no move searched (a stale one from the search before would be
    # written on a board it does not belong to).
    for fen in ("7K/8/8/8/8/8/1R6/k1R5 b - - 100 80", "k7/8/8/2Q5/8/8/8/4K3 b - - 0 1"):
        with analysing(cmd, START) as e:
            to_depth(e, 2)
            e.send("setboard " + fen)
            e.send(".")
            got = e.lines_until_pong()
            check(re.fullmatch(r"stat01: \d+ \d+ \d+ 0 0 ", got[-1]),
                  "%s: %r" % (fen, got), e)
            check(e.quit() == 1, "exit status", e)


def ended_analysis_starts_again(cmd):
    for fen, mate, lines, first_moves in ENDED:
        with analysing(cmd, fen) as e:
            e.read_until(lambda s: parse(s) is not None and first_move(parse(s)) == mate)
            check(e.lines_until_pong() == [], "%s: not ended" % fen, e)
            for line in lines:
                e.send(line)
            if lines[0] == "exit":
                check(e.lines_until_pong() == [], "%r: began again" % lines, e)
            elif lines == ["exclude all"]:
                e.read_until(lambda s: s == "0 0 0 0 all moves excluded")
            else:
                got = to_depth(e, 1)
                check(got and all(p[0] == 1 for p in got), "%r: %r" % (lines, got), e)
                check(first_moves is None or [first_move(p) for p in got] == first_moves,
                      "%r: %r" % (lines, got), e)
            # Still the analysis (unless left): the status command answers,
            # and a new position is analysed.
            e.send(".")
            status = [s for s in e.lines_until_pong() if s.startswith("stat01: ")]
            check(len(status) == (0 if lines[0] == "exit" else 1), "status %r" % status, e)
            e.send("setboard " + START)
            if lines[0] != "exit":
                best = max(to_depth(e, 1, start=1), key=lambda p: p[1])  # the first best
                check(first_move(best) == "d4", "new position", e)
            check(e.quit() == 1, "exit status", e)


def one_line_as_before(cmd):
    # With one line, analysis prints what a think to the same depth prints,
    # node counts included; and a game plays the best line's move whatever
    # MultiPV says.
    def think(*setting):
        with xboard(cmd, "variant knightmate", "force", "setboard " + MIDDLE_GAME, *setting,
                    "st 1000", "easy", "post", "sd 5", "go") as e:
            got = e.read_until(lambda s: MOVE.fullmatch(s) is not None)
            check(e.quit() == 1, "exit status", e)
            return [(p[:3] + (p[3],)) if p else s for s, p in ((s, parse(s)) for s in got)]

    plain = think()
    check(think("option MultiPV=3") == plain, "a game with MultiPV 3")
    with analysing(cmd, MIDDLE_GAME) as e:
        got = []
        while True:
            line = e.readline()
            p = parse(line)
            if p and p[0] > 5:
                break
            got.append(p if p else line)
        check(got == plain[:-1], "analysis %r, think %r" % (got, plain), e)
        check(e.quit() == 1, "exit status", e)


CASES = [
    ("three lines: a loose queen", several_lines(QUEEN, "Rxd5", 4)),
    ("three lines: the start position", several_lines(START, "d4", 4)),
    ("three lines: a middle game", several_lines(MIDDLE_GAME, "O-O", 5)),
    ("lines beside a mate in one, and one legal move", lines_beside_a_mate_and_alone),
    ("exclude and include", excluded_and_included),
    ("exclude and include during a game's think", exclusions_during_a_game_think),
    ("exclusions end with the position", exclusions_end_with_the_position),
    ("exclusions sent during a think that ends at once", exclusions_sent_during_a_quick_think),
    ("MultiPV changed during the analysis", lines_change_during_the_analysis),
    ("an analysis that ended by itself begins again", ended_analysis_starts_again),
    ("an analysis without a move answers the status", ended_analysis_without_a_move),
    ("one line as before", one_line_as_before),
]

if __name__ == "__main__":
    engine.run(CASES)
