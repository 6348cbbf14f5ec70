"""The cores the engine searches with: the settings file's Cores, the GUI's
cores command idle and during a search, and what is refused; searches on
four cores: a legal move, node counts, every way of stopping one, and no
thread left behind; one core again searches exactly as before."""

import os
import re

import engine
from engine import Engine, EngineDir, check, xboard

# The engine's cap: the machine's logical cores, at most 64.
MACHINE = os.cpu_count() or 1
LIMIT = min(MACHINE, 64)
CAP_NOTE = ("capped at the machine's %d logical cores" % MACHINE if MACHINE <= 64
            else "capped at the engine's limit of 64")
IDLE = "# Opponent is a computer."
MIDDLE = "r3k1nr/1pn2p2/p1pbbq2/3pp2p/4P3/3PBPPN/PPP2K2/RN1Q1BR1 b kq - 4 13"
MOVE = re.compile(r"move ([a-h][1-8][a-h][1-8][qrbnm]?)")
THINKING = re.compile(r"(\d+) -?\d+ \d+ (\d+) .*")


def cores_line(n):
    return "# Cores: %d" % n


# settings file (None: none), the Cores set-up line
SET_UP = [
    (None, cores_line(1)),
    ("[settings]\nCores=2\n", cores_line(min(2, LIMIT))),
    ("[settings]\nCores=1000\n", "# Cores: %d (Cores=1000 %s)" % (LIMIT, CAP_NOTE)),
    ("[settings]\nCores=0\n", "# Cores: 1 (Cores=0 is below one core)"),
]


def settings_file(cmd):
    for ini, expected in SET_UP:
        with EngineDir(cmd, {"tavrin.ini": ini}) as d, Engine(d.cmd) as e:
            got = e.sync()
            cores = [s for s in got if s.startswith("# Cores")]
            check(cores == [expected], "%r: %r" % (ini, got), e)
            e.quit()


# cores lines, the lines printed; a capped request is named as typed
COMMANDS = [
    (["cores 1"], [cores_line(1)]),
    (["cores 2"], [cores_line(min(2, LIMIT))]),
    (["cores 5000"], ["# Cores: %d (cores 5000 %s)" % (LIMIT, CAP_NOTE)]),
    (["cores 100"], ["# Cores: %d (cores 100 %s)" % (LIMIT, CAP_NOTE)]),
    (["cores 99999999999"], ["# Cores: %d (cores 99999999999 %s)" % (LIMIT, CAP_NOTE)]),
    (["cores 000100"], ["# Cores: %d (cores 000100 %s)" % (LIMIT, CAP_NOTE)]),
    (["cores 0001"], [cores_line(1)]),
    (["cores 0", "cores x", "cores -2", "cores 2.5"],
     ["Error (bad number of cores): cores 0", "Error (bad number of cores): cores x",
      "Error (bad number of cores): cores -2", "Error (bad number of cores): cores 2.5"]),
]
# UCI's Threads, capped the same way.
BAD_THREADS = "info string Bad value for the option Threads: "
THREADS = [
    ("1", ["info string Cores: 1"]),
    ("2", ["info string Cores: %d" % min(2, LIMIT)]),
    ("100", ["info string Cores: %d (Threads 100 %s)" % (LIMIT, CAP_NOTE)]),
    ("65", ["info string Cores: %d (Threads 65 %s)" % (LIMIT, CAP_NOTE)]),
    ("99999999999", ["info string Cores: %d (Threads 99999999999 %s)" % (LIMIT, CAP_NOTE)]),
    ("0", [BAD_THREADS + "0"]),
    ("-2", [BAD_THREADS + "-2"]),
    ("x", [BAD_THREADS + "x"]),
    ("2.5", [BAD_THREADS + "2.5"]),
]


def cores_command(cmd):
    with xboard(cmd) as e:
        e.lines_until_pong()
        for lines, expected in COMMANDS:
            got = e.replies(lines)
            check(got == expected, "%r: %r" % (lines, got), e)
        e.quit()
    with Engine(cmd) as e:
        e.send("uci")
        e.expect("uciok")
        for value, expected in THREADS:
            e.send("setoption name Threads value " + value)
            e.send("isready")
            got = e.expect("readyok")
            check(got == expected, "Threads %s: %r" % (value, got), e)
        e.quit()


def cores_wait_for_the_search(cmd):
    # During analysis cores is only taken; it is carried out when the search ends.
    with xboard(cmd, "post", "analyze") as e:
        e.expect_match(r"\d+ -?\d+ \d+ \d+ .*")
        e.send("cores 2")
        e.send("cores 99999999999")
        e.send("ics -")
        e.send("ics -")  # served by the running search: cores was taken before
        got = e.lines_until_pong()
        check(not any(s.startswith("# Cores") for s in got), "during the search: %r" % got, e)
        e.send("exit")
        e.send("computer")
        got = e.expect(IDLE)
        check([s for s in got if s.startswith("# Cores")] ==
              ["# Cores: %d (cores 99999999999 %s)" % (LIMIT, CAP_NOTE)],
              "after the search: %r" % got[-4:], e)
        e.quit()


def idle(e):
    """Waits until no search runs; returns what was printed meanwhile."""
    e.send("computer")
    return e.expect(IDLE)


def legal(cmd, fen, move):
    """Whether a fresh engine on one core takes move in the position."""
    with xboard(cmd, "force", "setboard " + fen, move) as e:
        got = e.lines_until_pong()
        e.quit()
    return not any(s.startswith("Illegal move") for s in got)


def timeless(lines):
    """The thinking lines without their time field."""
    return [m.group(1) + " " + m.group(2) + " " + m.group(3) for m in
            (re.fullmatch(r"(\d+ -?\d+) \d+ (\d+) (.*)", s) for s in lines) if m]


def nodes_of(lines):
    return [int(THINKING.fullmatch(s).group(2)) for s in lines if THINKING.fullmatch(s)]


def fixed_depth(e, fen, depth):
    """Thinks for the side to move in fen to depth; the lines and the move."""
    for line in ("new", "force", "setboard " + fen, "easy", "post", "sd %d" % depth, "st 1000"):
        e.send(line)
    e.send("go")
    got = e.read_until(lambda s: MOVE.fullmatch(s) is not None)
    return got[:-1], MOVE.fullmatch(got[-1]).group(1)


def four_cores_legal_move(cmd):
    # The lines count every core's nodes: they never go down, and the move is legal.
    with xboard(cmd, "cores 4") as e:
        lines, move = fixed_depth(e, MIDDLE, 6)
        nodes = nodes_of(lines)
        check(nodes and nodes == sorted(nodes), "node counts %r" % nodes, e)
        check(max(int(THINKING.fullmatch(s).group(1)) for s in lines if THINKING.fullmatch(s))
              == 6, "depths %r" % lines, e)
        e.quit()
    check(legal(cmd, MIDDLE, move), "illegal move %s" % move)


def one_core_again(cmd):
    # After searches on four cores, one core searches exactly as an engine
    # that never had more: the same lines and node counts.
    with xboard(cmd) as e:
        alone, move = fixed_depth(e, MIDDLE, 6)
        e.quit()
    with xboard(cmd, "cores 4") as e:
        fixed_depth(e, MIDDLE, 5)
        e.send("cores 1")
        again, move_again = fixed_depth(e, MIDDLE, 6)
        check(timeless(again) == timeless(alone), "%r, alone %r" % (again, alone), e)
        check(move_again == move, "move %s, alone %s" % (move_again, move), e)
        e.quit()


def thread_count(cmd, e):
    """The engine's threads (Linux), or None where they cannot be counted
    (under an emulator, whose own threads come and go)."""
    if len(cmd) > 1:
        return None
    try:
        return len(os.listdir("/proc/%d/task" % e.proc.pid))
    except OSError:
        return None


def read_move(e):
    got = e.read_until(lambda s: MOVE.fullmatch(s) is not None)
    return got[:-1], MOVE.fullmatch(got[-1]).group(1)


def pondering(e):
    """The move the engine ponders on, once it ponders (coordinates)."""
    e.send("hint")
    return e.expect_match(r"Hint: ([a-h][1-8][a-h][1-8][qrbnm]?)").group(1)


def stops(cmd):
    # Everything that stops a search on four cores stops it, and the helper
    # threads the first search started are parked between searches, the
    # same three for every later search: none is started again.
    with xboard(cmd, "cores 4", "post", "easy", "st 1000", "setboard " + MIDDLE) as e:
        e.lines_until_pong()
        alone = thread_count(cmd, e)
        e.send("go")
        e.expect_match(THINKING.pattern)
        e.send("?")  # move now
        read_move(e)
        e.lines_until_pong()
        before = thread_count(cmd, e)
        check(alone is None or before == alone + 3, "threads %r, alone %r" % (before, alone), e)
        e.send("go")
        e.expect_match(THINKING.pattern)
        e.send("new")  # stops the think: no move
        got = idle(e)
        check(not any(MOVE.fullmatch(s) for s in got), "moved after new: %r" % got, e)
        e.send("setboard " + MIDDLE)
        e.send("analyze")
        e.expect_match(THINKING.pattern)
        e.send("memory 4")  # kept until the search ends
        e.send("option Clear Hash")
        e.send("setboard " + MIDDLE)  # stops the search, which starts again
        e.expect_match(THINKING.pattern)
        e.send("exit")
        idle(e)
        for _ in range(20):
            e.send("analyze")
            e.expect_match(THINKING.pattern)
            e.send("exit")
        idle(e)
        after = thread_count(cmd, e)
        check(before == after, "threads before %r, after %r" % (before, after), e)
        e.send("analyze")
        e.expect_match(THINKING.pattern)
        check(e.quit() == 1, "exit status", e)  # quit during a search on four cores


def ponder_hit_and_miss(cmd):
    # Pondering on four cores: a hit goes on with the running search (st 0:
    # the move comes at once), a miss takes the predicted move back.
    with xboard(cmd, "cores 4", "new", "st 0", "post", "e2e4") as e:
        read_move(e)
        predicted = pondering(e)
        e.read_until(lambda s: THINKING.fullmatch(s) is not None and int(s.split()[0]) >= 3)
        e.send(predicted)
        before, _ = read_move(e)
        check("Illegal move: " + predicted not in before, "ponder move refused", e)
        predicted = pondering(e)
        other = "a2a3" if predicted != "a2a3" else "h2h3"
        e.send(other)
        before, _ = read_move(e)
        check("Illegal move: " + other not in before, "move after a miss refused", e)
        pondering(e)
        e.send("force")
        idle(e)
        check(e.quit() == 1, "exit status", e)


CASES = [
    ("Cores in the settings file", settings_file),
    ("cores sets, caps and refuses", cores_command),
    ("cores during a search waits for its end", cores_wait_for_the_search),
    ("four cores: a legal move, node counts that never go down", four_cores_legal_move),
    ("one core again searches as before", one_core_again),
    ("everything stops a search on four cores, no thread is left", stops),
    ("pondering on four cores: hit and miss", ponder_hit_and_miss),
]

if __name__ == "__main__":
    engine.run(CASES)
