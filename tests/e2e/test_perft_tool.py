"""End-to-end checks of the perft tool that is built beside the engine.

usage: python3 test_perft_tool.py PATH-TO-tavrinkm
"""
import os
import subprocess
import sys

TIMEOUT = 120.0 * float(os.environ.get("TAVRIN_TIMEOUT_SCALE", "1"))


def run(perft, *args):
    return subprocess.run([perft, *args], capture_output=True, text=True, timeout=TIMEOUT)


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def counts_only(stdout):
    # The rate line's value changes from run to run; its form does not.
    lines = stdout.splitlines()
    expect(len(lines) >= 2 and lines[-1].startswith("Nodes/second: "), stdout)
    expect(lines[-1][len("Nodes/second: "):].isdigit(), stdout)
    return lines[:-1]


def test_initial_position(perft):
    out = run(perft, "4")
    expect(out.returncode == 0, out)
    expect(counts_only(out.stdout) == ["Nodes searched: 139774"], out.stdout)


def test_divide_in_generation_order(perft):
    out = run(perft, "--divide", "2", "8/8/8/K2pP2r/8/8/8/6k1 w - d6 0 1")
    expect(out.returncode == 0, out)
    # The en-passant capture would open the fifth rank to the rook.
    expect(counts_only(out.stdout) == [
        "a5b7: 14", "a5c6: 14", "a5b3: 14", "e5e6: 14", "Nodes searched: 56"], out.stdout)
    out = run(perft, "--divide", "1")
    names = [line.split(":")[0] for line in counts_only(out.stdout)[:-1]]
    expect(names[:4] == ["e1d3", "e1f3", "b2b3", "b2b4"] and len(names) == 18, names)


def test_promotions_and_castling_texts(perft):
    out = run(perft, "--divide", "1", "r3k2r/1P6/8/8/8/8/8/R3K2R w KQkq - 0 1")
    names = [line.split(":")[0] for line in counts_only(out.stdout)[:-1]]
    for text in ("e1g1", "e1c1", "b7a8q", "b7a8n", "b7b8r", "b7b8b"):
        expect(text in names, (text, names))


def test_depth_zero(perft):
    out = run(perft, "0", "4k3/8/8/8/8/8/8/4K3 w - - 0 1")
    expect(counts_only(out.stdout) == ["Nodes searched: 1"], out.stdout)


def test_refused_fen_exits_2(perft):
    for fen in ("4k3/8/8/8/8/8/8/8 w - - 0 1", "not a position", "x" * 300):
        out = run(perft, "1", fen)
        expect(out.returncode == 2, (fen, out.returncode))
        expect(out.stdout == "", out.stdout)
        expect(out.stderr.strip() != "", "no error message")


def test_bad_usage_exits_2(perft):
    for args in ((), ("--divide",), ("x",), ("-1",), ("99",), ("1", INITIAL, "extra")):
        out = run(perft, *args)
        expect(out.returncode == 2, (args, out.returncode))
        expect("usage" in out.stderr, out.stderr)


INITIAL = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"


def main():
    engine = sys.argv[-1]
    perft = os.path.join(os.path.dirname(os.path.abspath(engine)), "perft")
    failures = 0
    for name, test in sorted(globals().items()):
        if not name.startswith("test_"):
            continue
        try:
            test(perft)
            print("ok   " + name)
        except Exception as error:  # report every case, then fail
            failures += 1
            print("FAIL %s: %r" % (name, error))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
