"""What the GUI sets while the engine runs: the hash size (memory) and the
options of its engine dialog (option), idle and during a search; and the
line for the GUI's dialog when the engine cannot start."""

import re

import engine
from engine import Engine, EngineDir, check, xboard

BOOK = "1. e4 e5 2. Kf3\n1. d4 d5\n"
# Black, to move, has its royal piece alone against a queen and a rook.
LOST = "4k3/8/8/8/8/8/8/QR2K3 b - - 0 1"
ROOK_DOWN = "4k3/pppp4/8/8/8/8/PPPP4/R3K3 b - - 0 1"
MIDDLE = "r1bq1b1r/pppp1ppp/2k5/4p3/4P3/2K5/PPPP1PPP/R1BQ1B1R w - - 0 1"
MOVE = re.compile(r"move ([a-h][1-8][a-h][1-8][qrbn]?)")
THINKING = re.compile(r"\d+ -?\d+ \d+ (\d+) .*")
IDLE = "# Opponent is a computer."


def sizes(main, pawn):
    return ["# %d bytes main hash memory" % main, "# %d bytes pawn hash memory" % pawn]


def idle(e):
    """Waits until no search runs; returns what was printed meanwhile."""
    e.send("computer")
    return e.expect(IDLE)


# -- memory ------------------------------------------------------------------

# settings file (None: none), memory lines, the lines printed. The pawn
# table is sized from its share (10 : 1 by default), the main table takes
# what it leaves: the two are the megabytes asked for.
MEMORY = [
    (None, ["memory 64"], sizes(62914560, 4194304)),
    (None, ["memory 68"], sizes(67108864, 4194304)),  # xboard's 64 MB and 4 MB cache
    (None, ["memory 36"], sizes(35651584, 2097152)),
    (None, ["memory 44"], sizes(41943040, 4194304)),  # the pawn share reaches 4 MB
    # 0 is taken as the least, 1 MB, and says so.
    (None, ["memory 0"],
     ["# memory 0 MB is less than the hash tables need: taken as 1 MB"] + sizes(983040, 65536)),
    (None, ["memory 1"], sizes(983040, 65536)),
    ("[settings]\nMaxHash=1000\nMaxPawnHash=1000\n", ["memory 4"], sizes(2097152, 2097152)),
    ("[settings]\nMaxHash=1000\nMaxPawnHash=1000\n", ["memory 5"], sizes(3145728, 2097152)),
    ("[settings]\nMaxHash=0\nMaxPawnHash=0\n", ["memory 11"], sizes(10485760, 1048576)),
    # A word that is not a whole number keeps the tables.
    (None, ["memory -1", "memory x1", "memory 12x"],
     ["Error (bad memory size): memory -1", "Error (bad memory size): memory x1",
      "Error (bad memory size): memory 12x"]),
]


def memory_splits(cmd):
    for ini, lines, expected in MEMORY:
        with EngineDir(cmd, {"tavrin.ini": ini}) as d, xboard(d.cmd) as e:
            got = e.replies(lines)
            check(got == expected, "%r: %r" % (lines, got), e)
            e.quit()


def search_nodes(e):
    """Thinks for White in MIDDLE to depth 6, takes the move back and
    returns the node count of the last thinking line."""
    e.send("go")
    got = e.read_until(lambda s: MOVE.fullmatch(s) is not None)
    e.send("undo")
    return [int(THINKING.fullmatch(s).group(1)) for s in got if THINKING.fullmatch(s)][-1]


def same_size_keeps_the_table(cmd):
    # The same search again finds its move with fewer nodes when the table
    # holds the last one's entries: memory of today's size keeps the table;
    # another size, and Clear Hash, empty it (the search then costs what it
    # did the first time).
    with xboard(cmd, "easy", "post", "sd 6", "st 1000", "memory 11", "setboard " + MIDDLE) as e:
        e.lines_until_pong()
        cold = search_nodes(e)
        e.send("memory 11")
        check(e.expect(sizes(10485760, 1048576)[1]) == sizes(10485760, 1048576)[:1], "sizes", e)
        warm = search_nodes(e)
        check(warm * 10 < cold * 9, "kept table: %d nodes, cold %d" % (warm, cold), e)
        for change in ("memory 5", "option Clear Hash"):
            e.send(change)
            nodes = search_nodes(e)
            check(abs(nodes - cold) * 100 < cold, "after %s: %d nodes, cold %d" % (change, nodes,
                                                                                 cold), e)
        e.quit()


def memory_waits_for_the_search(cmd):
    # Inside a search memory is only taken; the tables change once it ends.
    with xboard(cmd, "post", "analyze") as e:
        e.expect_match(r"\d+ -?\d+ \d+ \d+ .*")
        e.send("memory 1")
        e.send("ics -")
        e.send("ics -")  # served by the running search: memory was taken before
        got = e.lines_until_pong()
        check(not any("hash memory" in s for s in got), "sizes during the search: %r" % got, e)
        e.send("exit")
        got = idle(e)
        check(got[-2:] == sizes(983040, 65536), "after the search: %r" % got[-4:], e)
        e.quit()


def no_memory_keeps_the_tables(cmd):
    # A size is printed only once its table has it. More than the tables
    # take is capped where the main table reaches its largest size (1 GiB),
    # and the reply says so.
    if not engine.can_limit_memory(cmd):
        return
    keeps = ("tellusererror TavrinKM: no memory for %d MB of hash tables; the engine keeps its "
             "main hash table of %d bytes")
    cases = [
        (None, "memory 1000",
         ["# Can't allocate hash memory: 981467136 bytes", keeps % (1000, 8388608)]),
        # 1024 MB of main table and the 64 MB pawn table of that share.
        (None, "memory 3000000",
         ["# memory 3000000 MB is more than the hash tables take: capped at 1088 MB",
          "# Can't allocate hash memory: 1073741824 bytes", keeps % (1088, 8388608)]),
        # Named as typed, though no int holds it.
        (None, "memory 99999999999",
         ["# memory 99999999999 MB is more than the hash tables take: capped at 1088 MB",
          "# Can't allocate hash memory: 1073741824 bytes", keeps % (1088, 8388608)]),
        ("[settings]\nMaxHash=1000000\nMaxPawnHash=1000000\n", "memory 2147483647",
         ["# memory 2147483647 MB is more than the hash tables take: capped at 1536 MB",
          "# Can't allocate hash memory: 1073741824 bytes", keeps % (1536, 524288)]),
    ]
    for ini, line, want in cases:
        with EngineDir(cmd, {"tavrin.ini": ini}) as d, \
                Engine(d.cmd, preexec_fn=engine.limited_memory) as e:
            e.send("protover 2")
            e.expect(engine.FEATURES[-1] if ini is None else "feature variants=\"knightmate\" done=1")
            e.send(line)
            e.send("hint")
            got = e.lines_until_pong()
            check(got == want, "lines %r" % got, e)
            e.send("sd 3")
            e.send("go")
            e.expect_match(MOVE.pattern)  # and it plays on with the old tables
            e.quit()


# -- options -------------------------------------------------------------------

# option lines sent to an idle engine, and the lines printed
OPTION_ERRORS = [
    ("option Hash=64", "Error (Unknown option): Hash"),
    ("option resign=0", "Error (Unknown option): resign"),
    ("option Resign=2", "Error (bad option value): option Resign=2"),
    ("option Resign", "Error (bad option value): option Resign"),
    ("option Use Book=yes", "Error (bad option value): option Use Book=yes"),
    ("option Resign Threshold=99", "Error (bad option value): option Resign Threshold=99"),
    ("option Resign Threshold=32001",
     "Error (bad option value): option Resign Threshold=32001"),
    ("option Resign Threshold=1e3", "Error (bad option value): option Resign Threshold=1e3"),
    ("option Resign Threshold=", "Error (bad option value): option Resign Threshold="),
    ("option Book File=", "Error (bad option value): option Book File="),
    ("option Book File=" + "a" * 600, "Error (bad option value): option Book File=" + "a" * 600),
]


def bad_options_change_nothing(cmd):
    with xboard(cmd, "time 6000", "otim 6000", "sd 3") as e:
        for line, error in OPTION_ERRORS:
            e.send(line)
            got = e.lines_until_pong()
            check(got == [error], "%s: %r" % (line, got), e)
        # Resign is still on.
        e.send("setboard " + LOST)
        e.send("go")
        e.expect("1-0 {Black resigns}")
        e.quit()


def resign_off(cmd):
    # Resign=0 sent during a search applies from the next think; true and
    # false are read too.
    for first, second in (("0", "1"), ("false", "true")):
        with xboard(cmd, "time 6000", "otim 6000", "sd 3", "setboard " + LOST) as e:
            e.send("analyze")
            e.send("option Resign=" + first)
            e.send("exit")
            idle(e)
            e.send("go")
            got = e.read_until(lambda s: MOVE.fullmatch(s) is not None)
            check(not any("resigns" in s for s in got), "resigned: %r" % got, e)
            e.send("option Resign=" + second)
            e.send("setboard " + LOST)
            e.send("go")
            e.expect("1-0 {Black resigns}")
            e.quit()


def resign_threshold(cmd):
    # A rook down, the engine plays on by default and resigns once the GUI
    # has lowered the threshold.
    with xboard(cmd, "time 6000", "otim 6000", "sd 3", "setboard " + ROOK_DOWN, "go") as e:
        got = e.read_until(lambda s: MOVE.fullmatch(s) is not None)
        check(not any("resigns" in s for s in got), "resigned: %r" % got, e)
        e.send("option Resign Threshold=100")
        e.send("setboard " + ROOK_DOWN)
        e.send("go")
        e.expect("1-0 {Black resigns}")
        e.quit()


def book_on_off_and_file(cmd):
    with EngineDir(cmd, {"book.opn": BOOK, "other.opn": "1. c4\n", "bad.opn": "1. e5\n"}) as d:
        with xboard(d.cmd, cwd=d.path) as e:
            e.send("force")
            e.send("e2e4")
            e.send("option Book File=book.opn")
            check(e.lines_until_pong() == [], "a name alone loads nothing", e)
            # On: the book loads, and the game goes on where it was.
            e.send("option Use Book=1")
            check(e.lines_until_pong() == ["# 5 book positions"], "book loaded", e)
            e.send("bk")
            check(e.expect("") == [" e5"], "bk after e4", e)
            # Another file with the book on: loaded at once; a bad one or a
            # missing one leaves the book as it was, and says why.
            e.send("option Book File=bad.opn")
            got = e.lines_until_pong()
            check(got == ["# Book error (bad.opn, line 1) : Illegal move for white, token 2 on "
                          "line.",
                          "tellusererror TavrinKM: the book bad.opn does not load: Book error "
                          "(bad.opn, line 1) : Illegal move for white, token 2 on line.; the book "
                          "stays as it was"], "bad book %r" % got, e)
            e.send("option Book File=missing.opn")
            got = e.lines_until_pong()
            check(got == ['# Can\'t open book: "missing.opn"',
                          "tellusererror TavrinKM: the book missing.opn cannot be opened%s; the "
                          "book stays as it was" % engine.looked_for_in(d.cmd, d.path)], "missing book %r" % got, e)
            e.send("bk")
            check(e.expect("") == [" e5"], "the book stayed", e)
            # Off: no book move; on again: the loaded book, at once.
            e.send("option Use Book=0")
            e.send("post")
            e.send("sd 1")
            e.send("go")
            got = e.read_until(lambda s: MOVE.fullmatch(s) is not None)
            check(not any(s.startswith("0 0 0 0 (") for s in got), "book move: %r" % got, e)
            e.send("force")
            e.send("undo")
            e.send("option Use Book=1")
            e.send("go")
            check(e.expect("move e7e5") == ["0 0 0 0 (e5)"], "book move", e)
            e.send("force")
            e.send("option Book File=other.opn")
            check(e.lines_until_pong() == ["# 1 book positions"], "other book", e)
            e.send("new")
            e.send("bk")
            check(e.expect("") == [" c4"], "bk of the other book", e)
            e.quit()


def options_announced_from_the_flags(cmd):
    with EngineDir(cmd, {"my.opn": BOOK}) as d:
        with Engine(d.cmd, cwd=d.path, args=["-b1", "-bfmy.opn", "-r0"]) as e:
            e.send("protover 2")
            got = e.expect(engine.FEATURES[-1])
            options = [s for s in got if s.startswith("feature option=")]
            check(options == ['feature option="Book File -file my.opn"',
                              'feature option="Use Book -check 1"',
                              'feature option="Resign -check 0"',
                              'feature option="Resign Threshold -spin 1200 100 32000"',
                              'feature option="Clear Hash -button"',
                              'feature option="MultiPV -spin 1 1 32"',
                              'feature option="Skill Level -spin 20 0 20"',
                              'feature option="UCI_LimitStrength -check 0"',
                              'feature option="UCI_Elo -spin 2075 1350 2075"',
                              'feature option="Debug Log File -file "',
                              'feature option="Move Overhead -spin 0 0 5000"'], "options %r" % options, e)
            e.quit()


CASES = [
    ("memory splits as the settings file", memory_splits),
    ("memory of the same size keeps the table", same_size_keeps_the_table),
    ("memory during a search waits for its end", memory_waits_for_the_search),
    ("memory that cannot be had keeps the tables", no_memory_keeps_the_tables),
    ("a bad option is refused and changes nothing", bad_options_change_nothing),
    ("Resign off, also from inside a search", resign_off),
    ("Resign Threshold", resign_threshold),
    ("the book on, off and its file", book_on_off_and_file),
    ("the options start from the flags", options_announced_from_the_flags),
]

if __name__ == "__main__":
    engine.run(CASES)
