#!/usr/bin/env python3
"""A few short games under xboard, all at once on one private X server.

Covers both colours, a control of moves per session, an incremental and a
fixed time per move, pondering, the other engines as opponents, and a game
from a position with the one-step piece and pawns about to promote.  Each
line of the table is one scenario; it passes when all its games ended with
a real result (see tools/xbmatch.py).

usage: tests/gui/smoke.py [ENGINE] [--out DIR]
"""
import argparse
import os
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# The GUI harness lives with the tools.
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import xbmatch  # noqa: E402

# name, harness arguments
SCENARIOS = [
    ("moves per session, both colours vs Fairy-Stockfish",
     "--first self --second fsf:0 --games 2 --mps 40 --tc 0:30 --max-moves 60"),
    ("increment, pondering, as Black vs Fairy-Max",
     "--first fairymax --second self --games 1 --tc 0:10 --inc 1 --ponder --max-moves 60"),
    ("fixed time per move, pondering, self-play",
     "--first self --second self --games 2 --st 1 --ponder --max-moves 60"),
    ("promotion position vs Fairy-Max",
     "--first self --second fairymax --games 2 --st 1 --max-moves 60 --lpf "
     + os.path.join(HERE, "promote.fen")),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("engine", nargs="?", default=xbmatch.DEFAULT_ENGINE)
    parser.add_argument("--out", help="folder for the PGN files and logs")
    opts = parser.parse_args()
    outdir = opts.out or tempfile.mkdtemp(prefix="xbsmoke.")
    results = [None] * len(SCENARIOS)
    server = xbmatch.Xvfb()
    start = time.monotonic()

    # Each scenario runs two engines; on a small machine fewer run at once,
    # so that no engine is starved into losing on time.
    slots = threading.Semaphore(max(1, (os.cpu_count() or 2) // 2))

    def play(i, words):
        with slots:
            play_one(i, words)

    def play_one(i, words):
        sub = argparse.ArgumentParser()
        xbmatch.add_arguments(sub)
        args = sub.parse_args(words.split() + ["--engine", opts.engine])
        try:
            results[i] = (args,) + xbmatch.run_match(
                args, os.path.join(outdir, "s%d" % i), server.display)
        except Exception as exc:  # a harness fault fails the scenario
            results[i] = (args, [], ["harness: %r" % exc])

    threads = [threading.Thread(target=play, args=(i, words))
               for i, (_, words) in enumerate(SCENARIOS)]
    try:
        for t in threads:
            t.start()
        for t in threads:
            t.join()
    finally:
        server.close()
    passed = failed = 0
    for (name, _), (args, records, problems) in zip(SCENARIOS, results):
        print("%s %s -- %s" % ("ok  " if not problems else "FAIL", name,
                               xbmatch.summary(args, records)))
        for p in problems:
            print("     " + p)
        if problems:
            failed += 1
        else:
            passed += 1
    print("smoke match in %.0f s, logs in %s" % (time.monotonic() - start, outdir))
    print("smoke: %d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
