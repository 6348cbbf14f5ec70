"""The Windows build counts what the native build counts: perft (move by move)
over the reference positions, and the bench search's nodes, scores and moves.

Run as: python3 test_counts.py NATIVE_BUILD_DIR WINDOWS_BUILD_DIR EMULATOR...
Exits 77 (skipped) when the native build has no perft tool or engine.
"""

import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PERFT_EPD = os.path.join(HERE, "..", "data", "perft.epd")

# Each position is walked to the deepest reference depth within this many
# leaves, so the whole table runs in seconds even under the emulator.
PERFT_NODE_LIMIT = 300000
# The bench's own default depth is its signature; it is searched in full.
BENCH_ARGS = ["bench"]


def run(cmd):
    proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
    if proc.returncode != 0:
        raise AssertionError(
            "%r exited %d: %s" % (cmd, proc.returncode, proc.stderr.decode("latin-1")[-500:])
        )
    return proc.stdout.decode("latin-1").replace("\r\n", "\n")


def without_timing(text):
    """The output lines that do not depend on speed."""
    kept = []
    for line in text.splitlines():
        if line.startswith(("Nodes/second:", "Time:")):
            continue
        kept.append(re.sub(r" time \d+ ms$", "", line))
    return kept


def perft_cases():
    cases = []
    with open(PERFT_EPD) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fields = [x.strip() for x in line.split(";")]
            fen = fields[0]
            depth, count = 0, 0
            for field in fields[1:]:
                d, n = field.split()
                if int(n) <= PERFT_NODE_LIMIT:
                    depth, count = int(d[1:]), int(n)
            if depth:
                cases.append((fen, depth, count))
    return cases


def main(argv):
    if len(argv) < 3:
        print("usage: %s NATIVE_BUILD_DIR WINDOWS_BUILD_DIR EMULATOR..." % argv[0])
        return 2
    native_dir, windows_dir, emulator = argv[1], argv[2], argv[3:]
    native = {t: os.path.join(native_dir, t) for t in ("perft", "tavrinkm")}
    windows = {t: emulator + [os.path.join(windows_dir, t + ".exe")] for t in ("perft", "tavrinkm")}
    missing = [p for p in native.values() if not os.access(p, os.X_OK)]
    if missing:
        print("skipped: no native tools %s (build the release preset first)" % missing)
        return 77

    failed = 0
    checked = 0
    for fen, depth, count in perft_cases():
        args = ["--divide", str(depth), fen]
        ours = without_timing(run(windows["perft"] + args))
        theirs = without_timing(run([native["perft"]] + args))
        checked += 1
        if ours != theirs or ours[-1] != "Nodes searched: %d" % count:
            failed += 1
            print("FAIL perft %d %s: windows %r, native %r, reference %d"
                  % (depth, fen, ours[-3:], theirs[-3:], count))
    print("perft: %d positions compared, %d differ" % (checked, failed))

    ours = without_timing(run(windows["tavrinkm"] + BENCH_ARGS))
    theirs = without_timing(run([native["tavrinkm"]] + BENCH_ARGS))
    if ours != theirs:
        failed += 1
        diff = [(a, b) for a, b in zip(ours, theirs) if a != b]
        print("FAIL bench differs (windows, native): %r" % diff[:5])
        print("     (is the native build up to date with this tree?)")
    else:
        print("bench: %s on both builds" % ours[-1])
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
