"""A FEN's board field is exactly eight ranks of exactly eight squares: any
other is refused the same way under xboard's setboard, UCI's position fen
and the perft tool, and the position before stays."""

import os
import subprocess

import engine
from engine import Engine, check

# Board fields and what is wrong with them; the rest of the FEN follows.
MALFORMED = [
    ("4k3/8/8/8/8/8/8/4K2", "a rank of seven squares"),
    ("4k3/8/8/8/8/8/8/4K4", "of nine, ending in a digit"),
    ("4k3/8/8/8/8/8/8/4K3R", "a piece on a ninth file"),
    ("3k/8/8/8/8/8/8/4K3", "a short eighth rank"),
    ("4k3/8/8/4/8/8/8/4K3", "a rank of four empty squares"),
    ("4k3/8/8/8/8/8/8/4K3/", "a trailing slash"),
    ("/4k3/8/8/8/8/8/8/4K3", "a leading slash"),
    ("4k3/8/8/8/8/8/8/4K3/8", "a ninth rank"),
    ("4k3/8/8/8/8/8/4K3", "seven ranks"),
    ("4k3/8/8//8/8/8/4K3", "an empty rank"),
]
REST = " b - - 0 1"
# Accepted, and the board the engine plays from: the royal leaper on e8 has
# c7, d6, f6 and g7; two digits may make up one rank.
WELL_FORMED = ["4k3/8/8/8/8/8/8/4K3", "4k3/8/8/44/8/8/8/4K3", "4k3/8/8/8/8/8/8/4K11M"]
BLACK_MOVES = {"e8c7", "e8d6", "e8f6", "e8g7"}


def perft_tool(cmd):
    exe = cmd[-1]
    name = "perft.exe" if exe.endswith(".exe") else "perft"
    return list(cmd[:-1]) + [os.path.join(os.path.dirname(exe), name)]


def under_the_perft_tool(cmd):
    perft = perft_tool(cmd)
    for board, why in MALFORMED:
        out = subprocess.run(perft + ["1", board + REST], capture_output=True, text=True,
                             timeout=engine.DEFAULT_TIMEOUT * 3)
        check(out.returncode == 2 and out.stdout == "", "%s: %r" % (why, out))
        check(out.stderr == "perft: refused FEN: %s\n" % (board + REST), "%s: %r" % (why, out))
    for board in WELL_FORMED:
        out = subprocess.run(perft + ["--divide", "1", board + REST], capture_output=True,
                             text=True, timeout=engine.DEFAULT_TIMEOUT * 3)
        moves = {line.split(":")[0] for line in out.stdout.splitlines()[:-2]}
        check(out.returncode == 0 and moves == BLACK_MOVES, "%s: %r" % (board, out))


def under_xboard(cmd):
    with engine.xboard(cmd, "force") as e:
        e.sync()
        for board, why in MALFORMED:
            # The refused position is no position: a move after it is refused.
            got = e.replies(["setboard " + board + REST, "e8d6"])
            check(got == ["tellusererror Illegal position", "Illegal move: e8d6"],
                  "%s: %r" % (why, got), e)
        for board in WELL_FORMED:
            got = e.replies(["setboard " + board + REST, "e8d6"])
            check(got == [], "%s: %r" % (board, got), e)


def under_uci(cmd):
    with Engine(cmd) as e:
        e.send("uci")
        e.expect("uciok")
        e.send("position fen " + WELL_FORMED[0] + REST)
        for board, why in MALFORMED:
            e.send("position fen " + board + REST)
            e.send("isready")
            got = e.expect("readyok")
            check(got == ["info string Illegal position: %s; the last position stays" % (board + REST)],
                  "%s: %r" % (why, got), e)
            # The position before stays: Black's royal leaper moves from e8.
            e.send("go depth 1")
            best = e.read_until(lambda s: s.startswith("bestmove"))[-1].split()[1]
            check(best in BLACK_MOVES, "%s: bestmove %s" % (why, best), e)
        for board in WELL_FORMED:
            e.send("position fen " + board + REST)
            e.send("isready")
            got = e.expect("readyok")
            check(got == [], "%s: %r" % (board, got), e)


CASES = [
    ("malformed boards under the perft tool", under_the_perft_tool),
    ("malformed boards under setboard", under_xboard),
    ("malformed boards under position fen", under_uci),
]

if __name__ == "__main__":
    engine.run(CASES)
