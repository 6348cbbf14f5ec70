"""The opening book through the real engine: loading, bk, book moves, the
40-move limit, the dumps and a failed load."""

import os
import re
import subprocess

import engine
from engine import Engine, EngineDir, check

SMALL = "# two first moves\n1. e4 e5 2. d4 d6\n2... d5\n1. d4 d5\n"

# 41 plies without a repeated position: the kings step out and back, every
# pawn walks two squares, then the kings step out again.
LONG_MOVES = (
    "e1d3 e8d6 d3e1 d6e8 h2h3 h7h6 h3h4 h6h5 g2g3 g7g6 g3g4 g6g5 f2f3 f7f6 f3f4 f6f5 "
    "e2e3 e7e6 e3e4 e6e5 d2d3 d7d6 d3d4 d6d5 c2c3 c7c6 c3c4 c6c5 b2b3 b7b6 b3b4 b6b5 "
    "a2a3 a7a6 a3a4 a6a5 e1d3 e8d6 d3f2 d6f7 f2h3"
).split()
LONG = (
    "1. Kd3 Kd6 2. Ke1 Ke8 3. h3 h6 4. h4 h5 5. g3 g6 6. g4 g5 7. f3 f6 8. f4 f5 "
    "9. e3 e6 10. e4 e5 11. d3 d6 12. d4 d5 13. c3 c6 14. c4 c5 15. b3 b6 16. b4 b5 "
    "17. a3 a6 18. a4 a5 19. Kd3 Kd6 20. Kf2 Kf7 21. Kh3\n"
)


def with_book(cmd, text, *flags):
    """An engine in a fresh directory with the book text as book.opn."""
    d = EngineDir(cmd, {"book.opn": text})
    e = Engine(d.cmd, cwd=d.path, args=["-b1", "-bfbook.opn"] + list(flags))
    e.dir = d
    return e


def protover(e):
    e.send("protover 2")
    e.expect(engine.FEATURES[-1])


def book_listing(e):
    """The moves that bk lists, up to its closing empty line."""
    e.send("bk")
    return e.expect("")


def loads_and_lists(cmd):
    with EngineDir(cmd, {"book.opn": SMALL}) as d:
        with Engine(d.cmd, cwd=d.path, args=["-b1", "-bfbook.opn"]) as e:
            got = e.sync()
            check(got[:3] == [engine.settings_line(d.cmd), "# UseBook: Yes", "# 7 book positions"],
                  "set-up %r" % got, e)
            check(sorted(book_listing(e)) == [" d4", " e4"], "bk at the start", e)
            e.send("force")
            e.send("e2e4")
            check(book_listing(e) == [" e5"], "bk after e4", e)
            e.send("e7e5")
            e.send("e1f3")
            check(book_listing(e) == [], "bk out of book", e)
            check(e.quit() == 1, "exit status", e)


def bk_inside_a_search(cmd):
    with EngineDir(cmd, {"book.opn": SMALL}) as d:
        with Engine(d.cmd, cwd=d.path, args=["-b1", "-bfbook.opn"]) as e:
            e.sync()
            e.send("analyze")
            # Thinking output is off: the empty line is all that bk prints.
            check(book_listing(e) == [], "bk while analysing", e)
            e.send("exit")
            check(sorted(book_listing(e)) == [" d4", " e4"], "bk after the analysis", e)
            e.quit()


def plays_book_moves(cmd):
    with EngineDir(cmd, {"book.opn": SMALL}) as d:
        with Engine(d.cmd, cwd=d.path, args=["-b1", "-bfbook.opn"]) as e:
            e.sync()
            protover(e)
            e.send("new")
            e.send("post")
            e.send("e2e4")
            e.expect_lines(["0 0 0 0 (e5)", "move e7e5"])
            e.send("d2d4")
            got = [e.readline(), e.readline()]
            m = re.fullmatch(r"move d7(d[56])", got[1])
            check(got[0] in ("0 0 0 0 (d6, d5)", "0 0 0 0 (d5, d6)") and m, "got %r" % got, e)
            # No pondering follows a book move.
            e.expect_silence("after the book move")
            e.quit()


# After a book move hint names the reply the book expects, the first of the
# opponent's book moves, while the game is where the move left it: the
# lines sent after the set-up, the engine's move, the hint (None: none) and
# a move of the opponent's after which there is none.
BOOK_HINTS = [
    (["protover 2", "new", "e2e4"], "move e7e5", "Hint: d2d4", "e1f3"),
    (["protover 2", "new", "force", "e2e4", "e7e5", "go"], "move d2d4", "Hint: d7d6", "a7a6"),
    (["protover 2", "new", "force", "e2e4", "e7e5", "d2d4", "go"], None, None, "e1f3"),
    (["new", "e2e4"], "1. ... e7e5", "Hint: d2d4", "e1f3"),  # at the console
]


def hint_after_a_book_move(cmd):
    with EngineDir(cmd, {"book.opn": SMALL}) as d:
        for lines, move, hint, next_move in BOOK_HINTS:
            with Engine(d.cmd, cwd=d.path, args=["-b1", "-bfbook.opn"]) as e:
                e.sync()
                for line in lines:
                    e.send(line)
                if move is None:  # either d6 or d5, and out of book then
                    e.read_until(lambda s: s.startswith("move d7"))
                else:
                    e.expect(move)
                got = e.lines_until_pong(barrier=False)
                check(got == [], "after the move: %r" % got, e)
                e.send("hint")
                got = e.lines_until_pong()
                check(got == ([hint] if hint else []), "%r: hint %r" % (lines, got), e)
                # Once the game has moved on, there is none.
                e.send("force")
                e.send(next_move)
                e.send("hint")
                check(e.lines_until_pong() == [], "hint after the next move", e)
                e.quit()


def engine_white_from_book(cmd):
    with EngineDir(cmd, {"book.opn": SMALL}) as d:
        with Engine(d.cmd, cwd=d.path, args=["-b1", "-bfbook.opn"]) as e:
            e.sync()
            protover(e)
            e.send("new")
            e.send("go")
            got = e.readline()
            check(got in ("move e2e4", "move d2d4"), "first move %r" % got, e)
            e.quit()


def book_limit(cmd, played, expect_book):
    with EngineDir(cmd, {"book.opn": LONG}) as d:
        with Engine(d.cmd, cwd=d.path, args=["-b1", "-bfbook.opn"]) as e:
            got = e.sync()
            check("# 41 book positions" in got, "set-up %r" % got, e)
            protover(e)
            e.send("new")
            e.send("force")
            for m in LONG_MOVES[:played]:
                e.send(m)
            san = "Kf7" if played == 39 else "Kh3"
            check(book_listing(e) == [" " + san], "the book knows the next move", e)
            e.send("sd 2")
            e.send("post")
            e.send("go")
            lines = e.read_until(lambda s: s.startswith("move "))
            book_lines = [s for s in lines if s.startswith("0 0 0 0 (")]
            if expect_book:
                check(lines == ["0 0 0 0 (%s)" % san, "move " + LONG_MOVES[played]],
                      "book move expected, got %r" % lines, e)
            else:
                check(book_lines == [] and len(lines) > 1, "searched move expected, got %r" % lines, e)
            e.quit()


def dumps(cmd):
    book = "# openings\n1. e4 e5 2. d4 d6\n2... d5 (the centre)\n1. d4? d5 2. c4\n"
    pad_full = " " * (128 - 18)
    pad_compact = " " * (128 - 16)
    layouts = {
        "-df": ["# openings", "1. e4 e5 2. d4 d6 ", "1. e4 e5 2. d4 d5 " + pad_full + "(the centre)",
                "1. d4? d5 2. c4? "],
        "-dc": ["# openings", "1. e4 e5 2. d4 d6 ", "      2. ... d5 " + pad_compact + "(the centre)",
                "1. d4? d5 2. c4? "],
    }
    for flag, expected in layouts.items():
        with EngineDir(cmd, {"book.opn": book}) as d:
            with Engine(d.cmd, cwd=d.path, args=["-b1", "-bfbook.opn", flag]) as e:
                status = e.close()
                got = e.remaining_output()
                check(got == expected, "%s dump %r" % (flag, got), e)
                check(status == 1, "exit status %r" % status, e)


# Castling, a check mark and a promotion to the one-step piece.
MARKS = [
    "e2e4 a7a6 f2f4 a6a5 g1f2 a5a4 f1c4 a4a3 e1g1 a3b2 c4f7",
    "e2e4 a7a6 f2f4 a6a5 g1f2 a5a4 f1c4 a4a3 e1g1 a3b2 d2d3 b2a1m",
]
MARKS_COMPACT = [
    "1. e4 a6 2. f4 a5 3. Nf2 a4 4. Bc4 a3 5. O-O axb2 6. Bxf7+",
    " " * 20 + "6. d3 bxa1=N",
]


def book_lines_writes_the_compact_layout(cmd):
    """The book_lines tool beside the engine turns coordinate lines into the
    compact layout, without the dump's trailing blank; the engine's compact
    dump of its output is the same text."""
    folder = os.path.dirname(os.path.abspath(cmd[-1]))
    tool = cmd[:-1] + [os.path.join(folder, "book_lines" + os.path.splitext(cmd[-1])[1])]
    proc = subprocess.run(tool, input="\n".join(MARKS) + "\n", capture_output=True, text=True,
                          timeout=engine.DEFAULT_TIMEOUT)
    got = proc.stdout.replace("\r\n", "\n").splitlines()
    check(proc.returncode == 0 and got == MARKS_COMPACT, "book_lines %r %r" % (got, proc.stderr))
    with EngineDir(cmd, {"book.opn": "\n".join(got) + "\n"}) as d:
        with Engine(d.cmd, cwd=d.path, args=["-b1", "-bfbook.opn", "-dc"]) as e:
            e.close()
            got = e.remaining_output()
            check(got == [line + " " for line in MARKS_COMPACT], "compact dump %r" % got, e)


def failed_load_ends_the_process(cmd):
    cases = [
        (SMALL, ["-bs16"], "# Book error (book.opn, line 2) : Book memory full."),
        ("1. e4 e5 2. Qh9\n", [], "# Book error (book.opn, line 1) : Illegal move for white, token 5 on line."),
        ("2. d4\n", [], "# Book error (book.opn, line 1) : Discontiguous opening line."),
    ]
    for text, flags, message in cases:
        with EngineDir(cmd, {"book.opn": text}) as d:
            with Engine(d.cmd, cwd=d.path, args=["-b1", "-bfbook.opn"] + flags) as e:
                status = e.close()
                got = e.remaining_output()
                dialog = ("tellusererror TavrinKM cannot start: the book book.opn (given by the"
                          " flag -bf) does not load: " + message[2:])
                check(got == [engine.settings_line(d.cmd), "# UseBook: Yes", message, dialog],
                      "output %r" % got, e)
                check(status == 1, "exit status %r" % status, e)
    # A missing file, and a folder or a device named as the book.
    windows = any(str(word).lower().endswith(".exe") for word in cmd)
    for name in ("missing.opn", "folder.opn", "NUL" if windows else "/dev/null"):
        with EngineDir(cmd) as d:
            os.mkdir(d.file("folder.opn"))
            with Engine(d.cmd, cwd=d.path, args=["-b1", "-bf" + name]) as e:
                status = e.close()
                got = e.remaining_output()
                # A relative name is looked for in the working folder, which
                # the dialog names.
                where = "" if name == "/dev/null" else engine.looked_for_in(d.cmd, d.path)
                dialog = ("tellusererror TavrinKM cannot start: the book %s (given by the flag"
                          " -bf) cannot be opened%s" % (name, where))
                check(got == [engine.settings_line(d.cmd), "# UseBook: Yes",
                              '# Can\'t open book: "%s"' % name, dialog], "output %r" % got, e)
                check(status == 1, "exit status %r" % status, e)


def books_as_people_write_them(cmd):
    # A byte-order mark from a Windows editor, and PGN's move numbers written
    # against their moves, for White and for Black.
    cases = [
        (b"\xef\xbb\xbf# from Notepad\n1. e4 e5\n", 2, ["e2e4"], [" e5"]),
        (b"1.e4 c5 2.Kf3\n2...d6\n1.d4\n", 5, ["e2e4", "c7c5", "e1f3"], [" d6"]),
    ]
    for text, positions, moves, listing in cases:
        with EngineDir(cmd, {"book.opn": text}) as d:
            with Engine(d.cmd, cwd=d.path, args=["-b1", "-bfbook.opn"]) as e:
                got = e.sync()
                check(got[1:3] == ["# UseBook: Yes", "# %d book positions" % positions],
                      "set-up %r" % got, e)
                e.send("force")
                for m in moves:
                    e.send(m)
                check(book_listing(e) == listing, "bk after %s" % " ".join(moves), e)
                e.quit()


def shipped_book(cmd):
    # The build puts the book beside the executable; the tests run there.
    with Engine(cmd, args=["-b1"]) as e:
        got = e.sync()
        m = re.fullmatch(r"# (\d+) book positions", got[2] if len(got) > 2 else "")
        check(m and int(m.group(1)) >= 2000, "set-up %r" % got, e)
        first = book_listing(e)
        for san in (" e4", " d4"):
            check(san in first, "%s not among the first moves %r" % (san, first), e)
        protover(e)
        e.send("new")
        e.send("post")
        e.send("e2e4")
        got = [e.readline(), e.readline()]
        check(got[0].startswith("0 0 0 0 (") and got[1].startswith("move "), "reply %r" % got, e)
        e.quit()


CASES = [
    ("book loads and bk lists its moves", loads_and_lists),
    ("bk inside a search prints only the empty line", bk_inside_a_search),
    ("book moves with the posted candidates", plays_book_moves),
    ("engine as White opens from the book", engine_white_from_book),
    ("hint after a book move", hint_after_a_book_move),
    ("book asked with 39 moves played", lambda cmd: book_limit(cmd, 39, True)),
    ("book not asked with 40 moves played", lambda cmd: book_limit(cmd, 40, False)),
    ("fuller and compact dumps", dumps),
    ("book_lines writes the compact layout", book_lines_writes_the_compact_layout),
    ("a failed load ends the process", failed_load_ends_the_process),
    ("a byte-order mark and PGN's move numbers", books_as_people_write_them),
    ("shipped book", shipped_book),
]

if __name__ == "__main__":
    engine.run(CASES)
