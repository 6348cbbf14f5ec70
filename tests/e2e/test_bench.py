"""The bench as testers run it: tavrinkm bench [DEPTH [FEN]] on the command
line, and the command bench at the console of either protocol. Each prints
a line per position and then the totals that test frameworks read."""

import re
import subprocess

import engine
from engine import Engine, check

POSITION = re.compile(r"position +(\d+): nodes (\d+) score (-?\d+) best ([a-h][1-8][a-h][1-8]\w?|none) time (\d+) ms")
NODES = re.compile(r"Nodes searched: (\d+)")
TIME = re.compile(r"Time: (\d+) ms")
SPEED = re.compile(r"Nodes/second: (\d+)")
BENCH_POSITIONS = 26


def check_bench(lines, positions, what):
    """The lines of one bench: a line per position, then the three totals,
    the nodes the sum of the positions'."""
    check(len(lines) == positions + 3, "%s: %d lines: %r" % (what, len(lines), lines[-5:]))
    counts = []
    for i, line in enumerate(lines[:positions]):
        m = POSITION.fullmatch(line)
        check(m is not None and int(m.group(1)) == i + 1, "%s: position line %r" % (what, line))
        counts.append(int(m.group(2)))
    nodes = NODES.fullmatch(lines[positions])
    check(nodes is not None and int(nodes.group(1)) == sum(counts),
          "%s: %r is not the sum %d" % (what, lines[positions], sum(counts)))
    check(TIME.fullmatch(lines[positions + 1]) is not None, "%s: %r" % (what, lines[positions + 1]))
    check(SPEED.fullmatch(lines[positions + 2]) is not None, "%s: %r" % (what, lines[positions + 2]))
    return int(nodes.group(1))


def run_command_line(cmd, *args):
    return subprocess.run(list(cmd) + ["bench"] + list(args), capture_output=True, text=True,
                          timeout=engine.DEFAULT_TIMEOUT * 6)


def command_line(cmd):
    """Status 0, nothing else printed, and the same count on each run and
    for one position alone; a bad depth or FEN is refused with status 1."""
    first = run_command_line(cmd, "3")
    check(first.returncode == 0, "status %d: %s" % (first.returncode, first.stderr))
    lines = first.stdout.replace("\r\n", "\n").splitlines()
    nodes = check_bench(lines, BENCH_POSITIONS, "bench 3")
    again = run_command_line(cmd, "3")
    check(NODES.search(again.stdout).group(1) == str(nodes), "the count differs between runs")

    fen = "8/P1k5/8/8/8/8/5Kp1/8 w - - 0 1"
    one = run_command_line(cmd, "4", fen)
    check(one.returncode == 0, "one FEN: status %d" % one.returncode)
    check_bench(one.stdout.replace("\r\n", "\n").splitlines(), 1, "bench 4 FEN")

    for args, why in [(["0"], "depth 0"), (["x"], "a depth that is no number"),
                      (["121"], "beyond the last iteration"), (["3", "junk"], "a bad FEN"),
                      (["3", fen, "more"], "a word too many")]:
        bad = run_command_line(cmd, *args)
        check(bad.returncode == 1, "%s: status %d" % (why, bad.returncode))
        check("bench" in bad.stdout + bad.stderr, "%s: no reason given: %r" % (why, bad.stdout))


def console_xboard(cmd):
    """At the xboard console bench runs before the engine has started too,
    and a bad depth gets an error; after the handshake the pong follows the
    bench, which counts what it counted before."""
    with Engine(cmd) as e:
        e.send("bench 2")
        e.send("bench two")
        first = [e.readline() for _ in range(BENCH_POSITIONS + 3)]
        nodes = check_bench(first, BENCH_POSITIONS, "xboard bench 2")
        e.expect_lines(["Error (bad bench depth): bench two"])
        e.send("protover 2")
        e.expect(engine.FEATURES[-1])
        e.send("bench 2")
        second = e.lines_until_pong()
        check(check_bench(second, BENCH_POSITIONS, "after the handshake") == nodes,
              "the two benches differ")
        check(e.quit() == 1, "exit status")


def console_uci(cmd):
    with Engine(cmd) as e:
        e.send("uci")
        e.expect("uciok")
        e.send("bench 2")
        e.send("bench 0")
        e.send("isready")
        got = e.expect("readyok")
        check_bench(got[:BENCH_POSITIONS + 3], BENCH_POSITIONS, "uci bench 2")
        check(got[BENCH_POSITIONS + 3:] == ["info string Bad bench depth: 0"], "after: %r" % got[-2:])
        check(e.quit() == 0, "exit status")


CASES = [
    ("command line: lines, status, one FEN, bad arguments", command_line),
    ("xboard console bench", console_xboard),
    ("UCI console bench", console_uci),
]

if __name__ == "__main__":
    engine.run(CASES)
