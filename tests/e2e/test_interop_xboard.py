"""Promotions to the one-step piece under a real xboard in Knightmate.

xboard writes that piece as M and forfeits an engine whose promotion to it
ends in n. Two short games against a scripted opponent:
- the engine plays White from its book and promotes with bxa8=M; the GUI
  takes the move and the opponent resigns;
- the engine plays Black from a position loaded with -lpf, whose FEN has M
  and m, and the opponent promotes with b7b8m; the engine takes the FEN and
  the move, answers, and the opponent resigns.
Skipped where xboard or Xvfb is not installed.
"""

import argparse
import os
import re
import sys
import tempfile

import engine
from engine import check

# The GUI harness lives with the tools.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import xbmatch  # noqa: E402

FAKE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gui", "fake_engine.py")
BOOK = "1. a4 b5 2. axb5 a6 3. bxa6 Bb7 4. axb7 h6 5. bxa8=N\n"


def play(cmd, folder, harness_args):
    """Runs one xboard match; returns (records, problems, debug log text)."""
    parser = argparse.ArgumentParser()
    xbmatch.add_arguments(parser)
    command = " ".join(cmd[:-1] + [os.path.abspath(cmd[-1])])
    args = parser.parse_args(harness_args + ["--engine", command])
    records, problems = xbmatch.run_match(args, folder)
    with open(os.path.join(folder, "match0.debug"), errors="replace") as f:
        log = f.read()
    with open(os.path.join(folder, "match0.pgn"), errors="replace") as f:
        pgn = f.read()
    return records, problems, log, pgn


def write(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write(text)
    return path


def engine_promotes(cmd):
    with tempfile.TemporaryDirectory(prefix="tavrin-xb-") as folder:
        book = write(folder, "book.opn", BOOK)
        script = write(folder, "black.txt",
                       "move b7b5\nmove a7a6\nmove c8b7\nmove h7h6\nresign\n")
        records, problems, log, pgn = play(cmd, folder, [
            "--first", "self", "--engine-args", "-b1 -bf" + book,
            "--second", "cmd:%s %s %s" % (sys.executable, FAKE, script),
            "--games", "1", "--st", "1"])
        check(problems == [], "problems: %r" % problems)
        check(re.search(r"<first\s*: move b7a8m", log), "no move b7a8m from the engine")
        check("bxa8=M" in pgn, "no bxa8=M in the game:\n" + pgn)
        check([r["result"] for r in records] == ["1-0"], "results %r" % records)


def gui_promotes(cmd):
    with tempfile.TemporaryDirectory(prefix="tavrin-xb-") as folder:
        fen = write(folder, "start.fen", "3mk3/1P6/8/8/8/8/8/3MK3 w - - 0 1\n")
        script = write(folder, "white.txt", "move b7b8m\nresign\n")
        records, problems, log, pgn = play(cmd, folder, [
            "--first", "cmd:%s %s %s" % (sys.executable, FAKE, script),
            "--second", "self", "--games", "1", "--st", "1", "--lpf", fen])
        check(problems == [], "problems: %r" % problems)
        check(re.search(r">second\s*: setboard 3mk3/1P6/8/8/8/8/8/3MK3 w - - 0 1", log),
              "the engine got no setboard with M")
        check(re.search(r">second\s*: b7b8m", log), "the engine got no b7b8m")
        check(re.search(r"<second\s*: move ", log), "the engine did not answer")
        check(not re.search(r"<second\s*: (tellusererror|Illegal|Error)", log),
              "the engine refused a line")
        check([r["result"] for r in records] == ["0-1"], "results %r" % records)


CASES = [
    ("engine promotes to the one-step piece under xboard", engine_promotes),
    ("xboard's M in setboard and in a promotion", gui_promotes),
]

if __name__ == "__main__":
    if not (os.access(xbmatch.XBOARD, os.X_OK) and os.access(xbmatch.XVFB, os.X_OK)):
        engine.skip("xboard or Xvfb is not installed")
    engine.run(CASES)
