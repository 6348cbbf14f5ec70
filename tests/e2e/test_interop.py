"""The letters of today's xboard in Knightmate: it writes the one-step piece
as M. The engine reads M/m in FEN, m as a promotion letter and Mb1 in edit
mode, and after "variant knightmate" writes its own promotions to that piece
with m. Everything accepted before is still accepted."""

import engine
from engine import Engine, EngineDir, check

# White to move can promote on b8; the one-step pieces stand on d1 and d8.
PROMOTE_N = "3nk3/1P6/8/8/8/8/8/3NK3 w - - 0 1"
PROMOTE_M = "3mk3/1P6/8/8/8/8/8/3MK3 w - - 0 1"

# A book line in which White promotes to the one-step piece: bxa8=N.
BOOK = "1. a4 b5 2. axb5 a6 3. bxa6 Bb7 4. axb7 h6 5. bxa8=N\n"
BOOK_MOVES = "a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 h7h6".split()


def replies(e, lines):
    """What the engine printed for the lines. The engine thread answers the
    bk that follows them only after it has carried them out; its listing
    (lines behind a blank) and closing empty line are left out."""
    for line in lines:
        e.send(line)
    e.send("bk")
    return [s for s in e.expect("") if not s.startswith(" ")]


def fen_letters(cmd):
    # M and m place the one-step piece: it steps, it does not slide.
    for fen in (PROMOTE_M, PROMOTE_N, "3mk3/1P6/8/8/8/8/8/3NK3 w - - 0 1"):
        with Engine(cmd) as e:
            e.sync()
            got = replies(e, ["setboard " + fen, "force", "d1d2", "d8c7", "d2d4"])
            check(got == ["Illegal move: d2d4"], "%s: %r" % (fen, got), e)


def promotion_letter(cmd):
    # (moves after the set-up, what the engine prints)
    cases = [
        (["b7b8m", "e8f6", "b8b1", "b8b7"], ["Illegal move: b8b1"]),
        (["b7b8n", "e8f6", "b8b1", "b8b7"], ["Illegal move: b8b1"]),
        (["b7b8q", "e8f6", "b8b1"], []),
        (["b7b8M", "e8f6", "b8b1", "b8b7"], ["Illegal move: b8b1"]),  # either case
        (["b7b8Q", "e8f6", "b8b1"], []),
        (["b7b8"], ["Illegal move: b7b8"]),
        (["d1d2m"], ["Illegal move: d1d2m"]),
        (["b7b8mm"], ["Illegal move: b7b8mm"]),
    ]
    with Engine(cmd) as e:
        e.sync()
        for moves, expected in cases:
            got = replies(e, ["setboard " + PROMOTE_N, "force"] + moves)
            check(got == expected, "%r: %r" % (moves, got), e)


def edit_mode_m(cmd):
    with Engine(cmd) as e:
        e.sync()
        got = replies(e, ["edit", "Ke1", "Mb1", "c", "Ke8", ".", "force", "b1c3", "b1b2"])
        check(got == ["Illegal move: b1c3"], "edit with Mb1: %r" % got, e)


def engine_promotion_letter(cmd):
    # The engine's own promotion to the one-step piece, from its book, as the
    # variant named before the game asks: m for knightmate, n otherwise.
    cases = [
        ([], "move b7a8n"),
        (["variant knightmate"], "move b7a8m"),
        (["variant knightmate", "variant normal"], "move b7a8n"),
        (["variant knightmate", "new"], "move b7a8n"),
    ]
    with EngineDir(cmd, {"book.opn": BOOK}) as d:
        with Engine(d.cmd, cwd=d.path, args=["-b1", "-bfbook.opn"]) as e:
            e.sync()
            e.send("protover 2")
            e.expect(engine.FEATURES[-1])
            for before, expected in cases:
                got = replies(e, ["new"] + before + ["force"] + BOOK_MOVES)
                check(got == [], "%r printed %r" % (before, got), e)
                e.send("go")
                line = e.expect_match(r"move \S+").group(0)
                check(line == expected, "%r: %s" % (before, line), e)
                check(replies(e, []) == [], "output after the move", e)


def material_claims(cmd):
    # Only bare royals are dead material: the claim does not depend on
    # whether xboard has named Knightmate (and so on its letters).
    draw = "1/2-1/2 {Insufficient material}"
    fens = [
        ("k7/8/8/8/8/8/8/K7 w - - 0 1", True),
        ("4k3/8/8/8/8/8/8/3NK3 w - - 0 1", False),
        ("3nk3/8/8/8/8/8/8/4K3 w - - 0 1", False),
        ("4kb2/8/8/8/8/8/8/2B1K3 w - - 0 1", False),
        ("4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", False),
        ("2b1k3/8/8/8/8/8/8/4K3 w - - 0 1", False),
    ]
    with Engine(cmd) as e:
        e.send("protover 2")
        e.expect(engine.FEATURES[-1])
        for before in ([], ["variant knightmate"]):
            for fen, drawn in fens:
                got = replies(e, ["new"] + before + ["easy", "sd 2", "setboard " + fen])
                check(got == [], "set-up printed %r" % got, e)
                e.send("go")
                lines = e.read_until(lambda s: s.startswith("move "))
                # The engine thread answers bk once it has finished with the
                # move, so its empty closing line comes after any claim.
                e.send("bk")
                lines += e.expect("")
                claims = [s for s in lines if s == draw]
                want = [draw, draw] if drawn else []
                check(claims == want, "%r %s: %r" % (before, fen, lines), e)


CASES = [
    ("FEN with M and m", fen_letters),
    ("promotion letter m and what stays refused", promotion_letter),
    ("edit mode takes Mb1", edit_mode_m),
    ("own promotion written m after variant knightmate", engine_promotion_letter),
    ("insufficient material claimed for bare royals only", material_claims),
]

if __name__ == "__main__":
    engine.run(CASES)
