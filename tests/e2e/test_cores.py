"""The cores the engine searches with: the settings file's Cores, the GUI's
cores command idle and during a search, and what is refused."""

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


# cores lines, the lines printed
COMMANDS = [
    (["cores 1"], [cores_line(1)]),
    (["cores 2"], [cores_line(min(2, LIMIT))]),
    (["cores 5000"], ["# Cores: %d (cores 5000 %s)" % (LIMIT, CAP_NOTE)]),
    (["cores 99999999999"], ["# Cores: %d (cores 2147483647 %s)" % (LIMIT, CAP_NOTE)]),
    (["cores 0", "cores x", "cores -2", "cores 2.5"],
     ["Error (bad number of cores): cores 0", "Error (bad number of cores): cores x",
      "Error (bad number of cores): cores -2", "Error (bad number of cores): cores 2.5"]),
]


def cores_command(cmd):
    with xboard(cmd) as e:
        e.lines_until_pong()
        for lines, expected in COMMANDS:
            for line in lines:
                e.send(line)
            e.send("hint")  # silent; makes the pong wait for the lines before
            got = e.lines_until_pong()
            check(got == expected, "%r: %r" % (lines, got), e)
        e.quit()


def cores_wait_for_the_search(cmd):
    # During analysis cores is only taken; it is carried out when the search ends.
    with xboard(cmd, "post", "analyze") as e:
        e.expect_match(r"\d+ -?\d+ \d+ \d+ .*")
        e.send("cores 2")
        e.send("ics -")
        e.send("ics -")  # served by the running search: cores was taken before
        got = e.lines_until_pong()
        check(not any(s.startswith("# Cores") for s in got), "during the search: %r" % got, e)
        e.send("exit")
        e.send("computer")
        got = e.expect(IDLE)
        check([s for s in got if s.startswith("# Cores")] == [cores_line(min(2, LIMIT))],
              "after the search: %r" % got[-4:], e)
        e.quit()


CASES = [
    ("Cores in the settings file", settings_file),
    ("cores sets, caps and refuses", cores_command),
    ("cores during a search waits for its end", cores_wait_for_the_search),
]

if __name__ == "__main__":
    engine.run(CASES)
