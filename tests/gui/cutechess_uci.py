#!/usr/bin/env python3
"""A few short games with the engine on UCI under cutechess-cli, the referee
engine testers use: against Fairy-Max (xboard) with pondering and against
Fairy-Stockfish (UCI), both colours each. It fails when a game ends in a
forfeit (time, an illegal move, a lost or stalled connection) or without a
result.

usage: tests/gui/cutechess_uci.py CUTECHESS-CLI [ENGINE]
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FAIRYMAX_FILTER = os.path.join(HERE, "..", "..", "tools", "fairymax-filter")
FSF = shutil.which("fairy-stockfish") or "/usr/games/fairy-stockfish"

# name, the opponent's -engine words, the words for both
MATCHES = [
    ("vs Fairy-Max, pondering",
     ["name=FairyMax", "cmd=" + os.path.abspath(FAIRYMAX_FILTER), "proto=xboard"],
     ["tc=5+0.05", "ponder"]),
    ("vs Fairy-Stockfish",
     ["name=FairyStockfish", "cmd=" + FSF, "proto=uci"],
     ["tc=5+0.05"]),
]

FINISHED = re.compile(r"Finished game \d+ \((.*)\): (\S+) \{(.*)\}")
FORFEIT = re.compile(r"loses on time|illegal|disconnects|connection stalls|forfeit|crash",
                     re.IGNORECASE)


def play(cutechess, engine, name, opponent, each, folder):
    pgn = os.path.join(folder, re.sub(r"\W+", "-", name) + ".pgn")
    command = [cutechess, "-variant", "knightmate",
               "-engine", "name=TavrinKM", "cmd=" + engine, "dir=" + os.path.dirname(engine),
               "proto=uci", "option.Hash=16",
               "-engine", *opponent, "dir=" + folder,
               "-each", *each, "-games", "2", "-concurrency", "2", "-pgnout", pgn]
    out = subprocess.run(command, capture_output=True, text=True, timeout=900).stdout
    games = [FINISHED.search(line) for line in out.splitlines()]
    games = [g for g in games if g]
    bad = [g.group(0) for g in games if g.group(2) == "*" or FORFEIT.search(g.group(3))]
    for g in games:
        print("  " + g.group(0))
    if len(games) != 2 or bad:
        print(out[-3000:])
        return False
    return True


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    cutechess = sys.argv[1]
    engine = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "build/release/tavrinkm")
    folder = tempfile.mkdtemp(prefix="cutechess-uci.")
    failed = 0
    for name, opponent, each in MATCHES:
        print(name)
        if not play(cutechess, engine, name, opponent, each, folder):
            print("FAIL " + name)
            failed += 1
    print("%d of %d matches failed (PGN in %s)" % (failed, len(MATCHES), folder))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
