"""The UCI front end: chosen by the first command word uci. The handshake,
position, go with its limits, stop, ponderhit, isready during a search,
setoption, and the hash kept from one position to the next."""

import os
import re
import subprocess
import time

import engine
from engine import Engine, EngineDir, check

START_M = "rmbqkbmr/pppppppp/8/8/8/8/PPPPPPPP/RMBQKBMR w KQkq - 0 1"
# After 1. e4 e5 (the start position's letters are Knightmate's).
AFTER_E4_E5 = "rmbqkbmr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RMBQKBMR w KQkq e6 0 2"
# White mates with Rh8: the black royal leaper's squares are its own pawns'.
MATE_IN_ONE = "k7/2p5/1p6/8/8/8/8/4K2R w - - 0 1"
# White can promote on b8; the one-step pieces stand on d1 and d8.
PROMOTE = "3mk3/1P6/8/8/8/8/8/3MK3 w - - 0 1"
# A book line in which White promotes to the one-step piece: bxa8=N.
BOOK = "1. a4 b5 2. axb5 a6 3. bxa6 Bb7 4. axb7 h6 5. bxa8=N\n"
BOOK_MOVES = "a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 h7h6"

OPTIONS = [
    "option name UCI_Variant type combo default knightmate var knightmate",
    "option name Hash type spin default 10 min 1 max %d",
    "option name Threads type spin default 1 min 1 max 64",
    "option name MultiPV type spin default 1 min 1 max 32",
    "option name Ponder type check default false",
    "option name OwnBook type check default false",
    "option name Book File type string default tavrin.opn",
    "option name Clear Hash type button",
    "option name Skill Level type spin default 20 min 0 max 20",
    "option name UCI_LimitStrength type check default false",
    "option name UCI_Elo type spin default 2075 min 1350 max 2075",
    "option name Debug Log File type string default <empty>",
    "option name Move Overhead type spin default 0 min 0 max 5000",
]
SIZES = ["info string 8388608 bytes main hash memory",
         "info string 524288 bytes pawn hash memory"]

INFO = re.compile(r"info depth (\d+) seldepth (\d+)(?: multipv \d+)? score (cp -?\d+|mate -?\d+)"
                  r"( lowerbound| upperbound)? nodes (\d+) nps (\d+) hashfull (\d+) time (\d+)"
                  r"( pv( [a-h][1-8][a-h][1-8][qrbm]?)+)?")
# After the first second of a search, each root move as it is searched.
CURRMOVE = re.compile(r"info depth (\d+) currmove ([a-h][1-8][a-h][1-8][qrbm]?) currmovenumber (\d+)")
TOTAL = re.compile(r"info nodes (\d+) nps (\d+) time (\d+)")
BESTMOVE = re.compile(r"bestmove ([a-h][1-8][a-h][1-8][qrbm]?)( ponder ([a-h][1-8][a-h][1-8][qrbm]?))?")


def max_hash(cmd):
    """The Hash option's maximum: less for a 32-bit Windows executable (its
    PE header's machine is i386)."""
    with open(cmd[-1], "rb") as f:
        data = f.read(4096)
    if data[:2] == b"MZ":
        pe = int.from_bytes(data[0x3C:0x40], "little")
        if int.from_bytes(data[pe + 4:pe + 6], "little") == 0x14C:
            return 1024
    return 65536


def set_up(cmd):
    """The set-up lines of an engine started by uci."""
    settings = engine.settings_line(cmd).replace("# ", "info string ", 1)
    return [settings, "info string UseBook: No"] + SIZES + ["info string Cores: 1"]


def handshake(cmd):
    """The lines of an engine's answer to uci, after its set-up."""
    options = list(OPTIONS)
    options[1] = options[1] % max_hash(cmd)
    return (["id name " + engine.ENGINE_NAME, "id author the TavrinKM developers"] +
            options + ["uciok"])


def uci(cmd, **kwargs):
    """An engine after the uci handshake."""
    e = Engine(cmd, **kwargs)
    e.send("uci")
    e.expect("uciok")
    return e


def ready(e):
    """Every line before the readyok that answers an isready sent now."""
    e.send("isready")
    return e.expect("readyok")


def search(e, position, go):
    """The lines of one search, up to its bestmove, and the bestmove's match."""
    e.send(position)
    e.send(go)
    lines = e.read_until(lambda s: s.startswith("bestmove"), timeout=60 * engine.DEFAULT_TIMEOUT / 20)
    m = BESTMOVE.fullmatch(lines[-1])
    check(m is not None, "bestmove line %r" % lines[-1], e)
    for line in lines[:-1]:
        check(INFO.fullmatch(line) or TOTAL.fullmatch(line) or CURRMOVE.fullmatch(line),
              "not an info line: %r" % line, e)
    return lines, m


def legal_moves(cmd, fen):
    """The legal moves of fen, from the perft tool built beside the engine."""
    exe = cmd[-1]
    name = "perft.exe" if exe.endswith(".exe") else "perft"
    perft = list(cmd[:-1]) + [os.path.join(os.path.dirname(exe), name)]
    out = subprocess.run(perft + ["--divide", "1", fen], capture_output=True, text=True,
                         timeout=60).stdout
    return {line.split(":")[0] for line in out.splitlines() if re.match(r"[a-h][1-8]", line)}


def follows(e, position, moves):
    """Whether the engine takes the moves after position (no message)."""
    e.send(position + " " + " ".join(moves))
    return ready(e) == []


def total_nodes(lines):
    m = TOTAL.fullmatch(lines[-2])
    return int(m.group(1))


def the_handshake(cmd):
    with Engine(cmd) as e:
        e.send("uci")
        got = e.read_until(lambda s: s == "uciok")
        check(got == set_up(cmd) + handshake(cmd), "handshake %r" % got, e)
        e.send("uci")  # asked again, answered again, without the set-up
        check(e.read_until(lambda s: s == "uciok") == handshake(cmd), "second uci", e)
        check(ready(e) == [], "isready", e)
        check(e.quit() == 0, "exit status", e)


def first_word_decides(cmd):
    # Only the first command word chooses UCI; later, uci is no xboard command.
    with engine.xboard(cmd) as e:
        e.send("uci")
        e.expect("Error (Unknown command): uci")
    with Engine(cmd) as e:
        e.send("")
        e.send("   uci  ")
        e.expect("uciok")
        e.send("protover 2")
        e.expect("info string Unknown command: protover")
    # A line too long to be a command is refused without choosing; a tab
    # separates the word as a blank does; a word that only begins with uci
    # is xboard's.
    with Engine(cmd) as e:
        e.send("x" * 2000)
        e.expect_match(r"Error \(line too long, not carried out\): x{40}\.\.\.")
        e.send("\tuci\t")
        e.expect("uciok")
    with Engine(cmd) as e:
        e.send("ucinewgame")
        e.expect("Error (Unknown command): ucinewgame")


def legal_best_and_ponder_moves(cmd):
    with uci(cmd) as e:
        lines, m = search(e, "position startpos moves e2e4 e7e5", "go depth 6")
        depths = [int(INFO.fullmatch(s).group(1)) for s in lines if INFO.fullmatch(s)]
        check(depths and max(depths) == 6 and depths == sorted(depths), "depths %r" % depths, e)
        check(m.group(1) in legal_moves(cmd, AFTER_E4_E5), "bestmove %s" % m.group(1), e)
        check(m.group(3) is not None, "no ponder move", e)
        check(follows(e, "position startpos moves e2e4 e7e5", [m.group(1), m.group(3)]),
              "the ponder move is not legal", e)
        # The same from a FEN with the moves of a long game: the line is
        # longer than the xboard front end's lines.
        shuffle = "e1f3 e8f6 f3e1 f6e8 " * 80
        lines, m = search(e, "position fen %s moves %s" % (START_M, shuffle), "go depth 3")
        check(m.group(1) in legal_moves(cmd, START_M), "bestmove %s" % m.group(1), e)


def movetime(cmd):
    with uci(cmd) as e:
        e.send("position startpos")
        start = time.monotonic()
        lines, m = search(e, "position startpos", "go movetime 500")
        took = time.monotonic() - start
        # The engine's own count ends within the time; the wall clock, which
        # a loaded machine stretches, within a generous margin.
        spent = int(TOTAL.fullmatch(lines[-2]).group(3))
        check(spent < 500, "the search took %d ms of 500" % spent, e)
        check(took < 0.5 + 2 * float(os.environ.get("TAVRIN_TIMEOUT_SCALE", "1")),
              "bestmove after %.2f s" % took, e)


# The line of the mate in one, as the search found it.
MATE_LINE = re.compile(r"info depth 1 seldepth 1 score mate 1 nodes 14 nps \d+ hashfull 0 time \d+ pv h1h8")


def mate_line(lines):
    return len(lines) == 1 and MATE_LINE.fullmatch(lines[0]) is not None


def infinite_and_stop(cmd):
    with uci(cmd) as e:
        e.send("position startpos")
        e.send("go infinite")
        e.expect_match(r"info depth 3 .*")
        e.send("stop")
        e.expect_match(BESTMOVE.pattern)
        check(ready(e) == [], "lines after the one bestmove", e)
        # A search that ends by itself (a mate) keeps its bestmove until stop.
        e.send("position fen " + MATE_IN_ONE)
        e.send("go infinite")
        got = ready(e)
        got += ready(e)
        check(not any(s.startswith("bestmove") for s in got), "bestmove before stop: %r" % got, e)
        e.send("stop")
        # The line of the move played comes again right before it.
        check(mate_line(e.expect("bestmove h1h8")), "line before the bestmove", e)
        e.send("stop")  # nothing waits now
        check(ready(e) == [], "a second bestmove", e)


def ponder(cmd):
    with uci(cmd) as e:
        # ponderhit: the search goes on, on the clock of its go.
        e.send("position startpos moves e2e4")
        e.send("go ponder wtime 2000 btime 2000")
        e.expect_match(r"info depth 2 .*")
        e.send("ponderhit")
        e.expect_match(BESTMOVE.pattern)
        check(ready(e) == [], "lines after the bestmove", e)
        # stop during pondering.
        e.send("go ponder wtime 100000 btime 100000")
        e.expect_match(r"info depth 3 .*")
        e.send("stop")
        e.expect_match(BESTMOVE.pattern)
        check(ready(e) == [], "lines after the bestmove", e)
        # A ponder search that ends by itself waits for ponderhit, and the
        # other way round.
        for release in ("ponderhit", "stop"):
            e.send("position fen " + MATE_IN_ONE)
            e.send("go ponder wtime 5000 btime 5000")
            got = ready(e)
            got += ready(e)
            check(not any(s.startswith("bestmove") for s in got), "early bestmove: %r" % got, e)
            e.send(release)
            check(mate_line(e.expect("bestmove h1h8")), "after %s" % release, e)


def isready_during_search(cmd):
    with uci(cmd) as e:
        e.send("position startpos")
        e.send("go infinite")
        depth = int(e.expect_match(r"info depth (\d+) .*").group(1))
        got = ready(e)
        check(not any(s.startswith("bestmove") for s in got), "bestmove %r" % got, e)
        # The search goes on deeper.
        e.expect_match(r"info depth (?!%d )\d+ .*" % depth)
        e.send("stop")
        e.expect_match(BESTMOVE.pattern)


def promotion_letters(cmd):
    # The engine reads m as the promotion to the one-step piece, and
    # writes it so (here from the book).
    with EngineDir(cmd, {"book.opn": BOOK}) as d:
        with uci(d.cmd, cwd=d.path) as e:
            cases = [
                (["b7b8m", "e8f6", "b8b1"], ["info string Illegal move: b8b1; the last position stays"]),
                (["b7b8n", "e8f6", "b8b1"], ["info string Illegal move: b8b1; the last position stays"]),
                (["b7b8q", "e8f6", "b8b1"], []),
                (["b7b8m", "e8f6", "b8b7"], []),
            ]
            for moves, expected in cases:
                e.send("position fen %s moves %s" % (PROMOTE, " ".join(moves)))
                got = ready(e)
                check(got == expected, "%r: %r" % (moves, got), e)
            e.send("setoption name Book File value book.opn")
            e.send("setoption name OwnBook value true")
            ready(e)
            e.send("position startpos moves " + BOOK_MOVES)
            e.send("go wtime 10000 btime 10000")
            e.expect_lines(["info string book moves (bxa8=M)", "bestmove b7a8m"])


def bad_positions(cmd):
    stays = "; the last position stays"
    cases = [
        ("position fen xx", "Illegal position: xx"),
        ("position fen 8/8/8/8/8/8/8/8 w - - 0 1", "Illegal position: 8/8/8/8/8/8/8/8 w - - 0 1"),
        ("position fen %s moves e2e4 e7e5 e1e2" % START_M, "Illegal move: e1e2"),
        ("position startpos moves e2e5", "Illegal move: e2e5"),
        ("position startpos moves e2e4x", "Illegal move: e2e4x"),
        ("position startpos e2e4", "Not moves: e2e4"),
        ("position middle", "Neither startpos nor fen: middle"),
    ]
    with uci(cmd) as e:
        e.send("position fen " + PROMOTE)
        for line, said in cases:
            e.send(line)
            got = ready(e)
            check(got == ["info string " + said + stays], "%s: %r" % (line, got), e)
            # The position before stays: the engine's move is one of its moves.
            e.send("go depth 1")
            m = BESTMOVE.fullmatch(e.read_until(lambda s: s.startswith("bestmove"))[-1])
            check(m.group(1) in legal_moves(cmd, PROMOTE), "%s: bestmove %s" % (line, m.group(1)), e)
        # A FEN without its move counters is complete.
        e.send("position fen 3mk3/1P6/8/8/8/8/8/3MK3 w - -")
        e.send("position fen 3mk3/1P6/8/8/8/8/8/3MK3 w - - 0")
        check(ready(e) == [], "short FEN", e)


def options(cmd):
    bad = "info string Bad value for the option "
    cases = [
        ("setoption name UCI_Variant value knightmate", []),
        ("setoption name UCI_Variant value chess",
         ["info string TavrinKM plays Knightmate only, not chess"]),
        # The main table takes what the pawn table leaves: the two are the Hash.
        ("setoption name Hash value 16", ["info string 15728640 bytes main hash memory",
                                          "info string 1048576 bytes pawn hash memory"]),
        ("setoption name hash value 1", ["info string 983040 bytes main hash memory",
                                         "info string 65536 bytes pawn hash memory"]),
        ("setoption name Hash value 64", ["info string 62914560 bytes main hash memory",
                                          "info string 4194304 bytes pawn hash memory"]),
        ("setoption name Hash value 10", ["info string 9961472 bytes main hash memory",
                                          SIZES[1]]),
        ("setoption name Hash value 0", [bad + "Hash: 0"]),
        ("setoption name Hash value 12x", [bad + "Hash: 12x"]),
        ("setoption name Hash value 99999999", [bad + "Hash: 99999999"]),
        ("setoption name Hash", [bad + "Hash: "]),
        ("setoption name Ponder value true", []),
        ("setoption name Ponder value maybe", [bad + "Ponder: maybe"]),
        ("setoption name OwnBook value 1", [bad + "OwnBook: 1"]),
        ("setoption name OwnBook value true", ["info string 8411 book positions"]),
        ("setoption name Book File value nosuch.opn",
         ['info string Can\'t open book: "nosuch.opn"',
          re.compile(r"info string TavrinKM: the book nosuch.opn cannot be opened"
                     r" \(looked for in the working folder .+\); the book stays as it was")]),
        ("setoption name OwnBook value false", []),
        ("setoption name Book File value nosuch.opn", []),
        ("setoption name Clear Hash", []),
        ("setoption name Threads value 2", ["info string Cores: 2"]),
        ("setoption name Threads value 1", ["info string Cores: 1"]),
        ("setoption name Threads value 0", [bad + "Threads: 0"]),
        ("setoption name MultiPV value 33", [bad + "MultiPV: 33"]),
        ("setoption name MultiPV value 1", []),
        ("setoption name Threadz value 2", ["info string Unknown option: Threadz"]),
        ("setoption Hash 8", ["info string Bad setoption line: setoption Hash 8"]),
    ]
    def same(got, want):  # a compiled pattern matches a whole line
        return want.fullmatch(got) if isinstance(want, re.Pattern) else got == want

    with uci(cmd) as e:
        for line, expected in cases:
            e.send(line)
            got = ready(e)
            check(len(got) == len(expected) and all(map(same, got, expected)),
                  "%s: %r" % (line, got), e)


def hash_kept(cmd):
    # The tables stay from one position to the next, and ucinewgame empties
    # them: a search again costs fewer nodes, after ucinewgame as many.
    position = "position startpos moves e2e4 e7e5"
    with uci(cmd) as e:
        first = total_nodes(search(e, position, "go depth 7")[0])
        again = total_nodes(search(e, position, "go depth 7")[0])
        e.send("ucinewgame")
        fresh = total_nodes(search(e, position, "go depth 7")[0])
        check(again < first and fresh == first, "nodes %d, %d, %d" % (first, again, fresh), e)


def searchmoves(cmd):
    with uci(cmd) as e:
        # Only the moves named are searched, and the best of them is played.
        lines, m = search(e, "position startpos", "go depth 5 searchmoves a2a3 h2h3")
        pvs = [INFO.fullmatch(s).group(9) for s in lines if INFO.fullmatch(s)]
        firsts = {pv.split()[1] for pv in pvs if pv}
        check(m.group(1) in ("a2a3", "h2h3") and firsts <= {"a2a3", "h2h3"},
              "bestmove %s, lines from %r" % (m.group(1), firsts), e)
        # A move that is not legal is named; with none legal, all are searched.
        e.send("go depth 1 searchmoves e2e5")
        got = e.read_until(lambda s: s.startswith("bestmove"))
        check(got[:2] == ["info string Not a legal move after searchmoves: e2e5",
                          "info string No legal move after searchmoves: all moves are searched"],
              "searchmoves e2e5: %r" % got, e)


def two_threads(cmd):
    # A helper searches beside the engine: the moves are legal, stop still
    # gives one bestmove, and nothing is left running after it.
    with uci(cmd) as e:
        e.send("setoption name Threads value 2")
        check(ready(e) == ["info string Cores: 2"], "Threads", e)
        lines, m = search(e, "position startpos moves e2e4 e7e5", "go depth 6")
        check(m.group(1) in legal_moves(cmd, AFTER_E4_E5), "bestmove %s" % m.group(1), e)
        e.send("go infinite")
        e.expect_match(r"info depth 3 .*")
        e.send("stop")
        e.expect_match(BESTMOVE.pattern)
        check(ready(e) == [], "lines after the bestmove", e)


def every_core_counted(cmd):
    # The summary after the last line counts the nodes of every core, so it
    # is never below the last line's count.
    with uci(cmd) as e:
        e.send("setoption name Threads value 4")
        check(ready(e)[0].startswith("info string Cores: "), "Threads", e)
        lines, m = search(e, "position startpos moves e2e4 e7e5", "go depth 8")
        last = [INFO.fullmatch(s) for s in lines if INFO.fullmatch(s)][-1]
        check(total_nodes(lines) >= int(last.group(5)),
              "summary %d below the last line's %s" % (total_nodes(lines), last.group(5)), e)


def multipv(cmd):
    # Three lines a depth, best first, numbered; the bestmove is the first's.
    with uci(cmd) as e:
        e.send("setoption name MultiPV value 3")
        lines, m = search(e, "position startpos moves e2e4 e7e5", "go depth 4")
        at4 = [s for s in lines[:-3] if s.startswith("info depth 4 ")]
        numbers = [int(re.search(r" multipv (\d+) ", s).group(1)) for s in at4]
        scores = [int(re.search(r" score cp (-?\d+) ", s).group(1)) for s in at4]
        firsts = [s.split(" pv ")[1].split()[0] for s in at4]
        check(numbers == [1, 2, 3] and scores == sorted(scores, reverse=True) and
              len(set(firsts)) == 3 and firsts[0] == m.group(1), "lines %r" % at4, e)


# Searches and what their last lines say: the line of the move played
# comes again before the count of the whole search and the bestmove, with
# the deepest depth searched and the score of its last line.
PLAYED = [
    ("position startpos", "go depth 5"),
    ("position startpos moves e2e4", "go depth 4"),
    ("position fen " + MATE_IN_ONE, "go depth 3"),
    ("position fen " + PROMOTE, "go depth 4"),
    ("position startpos", "go nodes 3000"),
    ("position startpos", "go movetime 100"),
    ("position startpos", "go depth 3 searchmoves a2a3"),
    ("position startpos", "go wtime 500 btime 500"),
]
# Positions without a move: a score line before bestmove (none).
NO_MOVE = [
    ("position fen k6R/2p5/1p6/8/8/8/8/4K3 b - - 0 1", "info depth 0 score mate 0"),  # mated
    ("position fen k7/8/8/2Q5/8/8/8/4K3 b - - 0 1", "info depth 0 score cp 0"),  # stalemate
]


def check_played_line(e, lines, best):
    """The line before the count is the move played's, as its last line."""
    m = INFO.fullmatch(lines[-3])
    check(m and m.group(9) and m.group(9).split()[1] == best, "line %r" % lines[-3:], e)
    infos = [INFO.fullmatch(s) for s in lines[:-3] if INFO.fullmatch(s)]
    own = [i for i in infos if i.group(9) and i.group(9).split()[1] == best]
    check(own and m.group(3) == own[-1].group(3), "score %r, lines %r" % (m.group(3), lines), e)
    check(int(m.group(1)) == max(int(i.group(1)) for i in infos), "depth %r" % lines, e)
    check(TOTAL.fullmatch(lines[-2]), "count %r" % lines[-2], e)


def line_before_bestmove(cmd):
    with uci(cmd) as e:
        for position, go in PLAYED:
            lines, m = search(e, position, go)
            check_played_line(e, lines, m.group(1))
        # After ponderhit, the search's line comes again before its bestmove.
        for _ in range(3):
            e.send("position startpos moves e2e4")
            e.send("go ponder wtime 1000 btime 1000")
            e.expect_match(r"info depth 4 .*")
            e.send("ponderhit")
            lines = e.read_until(lambda s: s.startswith("bestmove"))
            best = BESTMOVE.fullmatch(lines[-1]).group(1)
            m = INFO.fullmatch(lines[-3]) if len(lines) >= 3 else None
            check(m and m.group(9).split()[1] == best and TOTAL.fullmatch(lines[-2]),
                  "after ponderhit %r" % lines, e)
        for position, line in NO_MOVE:
            for go in ("go depth 3", "go wtime 1000 btime 1000"):
                e.send(position)
                e.send(go)
                got = e.expect("bestmove (none)")
                check(got[0] == line and TOTAL.fullmatch(got[1]) and len(got) == 2,
                      "%s: %r" % (position, got), e)
            # A search that waits for stop says it again then.
            e.send("go infinite")
            got = e.expect(line)
            check(not any(s.startswith("bestmove") for s in ready(e)), "bestmove before stop", e)
            e.send("stop")
            check(e.expect("bestmove (none)") == [line], "after stop", e)


def unknown_and_quiet_commands(cmd):
    with uci(cmd) as e:
        e.send("debug on")
        e.send("stop")
        e.send("ponderhit")
        e.send("fly")
        e.expect_lines(["info string Unknown command: fly"])
        check(ready(e) == [], "output", e)
        # The front end's own lines follow the engine's to the commands before.
        e.send("position startpos moves e2e5")
        e.send("setoption name Foo value 1")
        e.send("fly")
        check(ready(e) == ["info string Illegal move: e2e5; the last position stays",
                           "info string Unknown option: Foo",
                           "info string Unknown command: fly"], "order", e)

        # A line longer than the buffer is refused whole, also when a NUL
        # byte comes early in it; one that fits, CR LF included, is read.
        e.send("isready\0" + "x" * 40000 + " stop")
        e.send("position startpos moves" + " " * (32767 - 27) + "e2e4")
        e.send("position startpos moves" + " " * (32766 - 27) + "e2e4\r")
        check(ready(e) == ["info string Line too long (more than 32767 characters), ignored"],
              "long lines", e)


def info_fields(cmd):
    """Each line has the selective depth (at least the depth) and how full
    the main table is, per mille; the root move searched comes after the
    first second only, a legal move with its number, and a short search has
    none."""
    with uci(cmd) as e:
        lines, _ = search(e, "position startpos", "go depth 4")
        check(not any(CURRMOVE.fullmatch(s) for s in lines), "currmove in a short search", e)
        legal = legal_moves(cmd, START_M)
        e.send("ucinewgame")
        e.send("position startpos")
        start = time.monotonic()
        e.send("go movetime 2500")
        infos, moves = [], []
        while True:
            line = e.readline()
            if line.startswith("bestmove"):
                break
            if CURRMOVE.fullmatch(line):
                moves.append((time.monotonic() - start, CURRMOVE.fullmatch(line)))
            elif INFO.fullmatch(line):
                infos.append(INFO.fullmatch(line))
        for m in infos:
            check(int(m.group(2)) >= int(m.group(1)), "seldepth %s below depth %s" % (m.group(2), m.group(1)), e)
            check(0 <= int(m.group(7)) <= 1000, "hashfull %s" % m.group(7), e)
        check(int(infos[-1].group(7)) > int(infos[0].group(7)), "the table did not fill", e)
        check(any(int(m.group(2)) > int(m.group(1)) for m in infos), "no line went deeper", e)
        check(moves, "no currmove in 2.5 s", e)
        # The engine counts its second in whole ticks of its own clock from
        # the moment it read the line: a tick's rounding may put its first
        # currmove a hair before this side's second.
        for at, m in moves:
            check(at >= 0.9, "currmove after %.3f s" % at, e)
            check(m.group(2) in legal and 1 <= int(m.group(3)) <= len(legal),
                  "currmove %s number %s" % (m.group(2), m.group(3)), e)


CASES = [
    ("the handshake", the_handshake),
    ("the first word decides", first_word_decides),
    ("legal best and ponder moves", legal_best_and_ponder_moves),
    ("movetime", movetime),
    ("infinite and stop", infinite_and_stop),
    ("ponder", ponder),
    ("isready during a search", isready_during_search),
    ("promotion letters", promotion_letters),
    ("bad positions", bad_positions),
    ("options", options),
    ("hash kept", hash_kept),
    ("searchmoves", searchmoves),
    ("two threads", two_threads),
    ("every core counted", every_core_counted),
    ("multipv", multipv),
    ("the line of the move played before bestmove", line_before_bestmove),
    ("seldepth, hashfull, currmove", info_fields),
    ("unknown and quiet commands", unknown_and_quiet_commands),
]

if __name__ == "__main__":
    engine.run(CASES)
