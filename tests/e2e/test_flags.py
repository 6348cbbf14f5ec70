"""Command-line flags: a table of argument lists and what the engine does
with them (starts, or prints the usage and ends), and profile mode."""

import os
import re
import time

import engine
from engine import Engine, EngineDir, check

USAGE_TAIL = [
    "#   -?        | Usage",
    '#   -b<B>     | Override INI file "UseBook" with B',
    '#   -bf<F>    | Override INI file "BookFile" with F',
    '#   -bs<N>    | Override INI file "MaxBook" with N',
    "#   -dc       | Dump book in compact format (then exit)",
    "#   -df       | Dump book in fuller format (then exit)",
    '#   -hp<N>    | Override INI file "MaxPawnHash" with N',
    '#   -ht<N>    | Override INI file "MaxHash" with N',
    "#   -p        | Tell the engine to reduce its system priority.",
    '#   -r<B>     | Override INI file "Resign" with B',
    "#   -t<F> <N> | Profile FEN F for N seconds",
]

NO_BOOK = "# UseBook: No"
MAIN_HASH = "# 8388608 bytes main hash memory"
PAWN_HASH = "# 524288 bytes pawn hash memory"
CORES = engine.ONE_CORE
DEFAULT_SETUP = [NO_BOOK, MAIN_HASH, PAWN_HASH, CORES]

FEN = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1"
BAD = "Bad or missing value for the flag "


def program_name(cmd):
    """The engine's own name for itself: the path it was started with, or,
    under an emulator (Wine), that path in the DOS form Wine hands over."""
    if len(cmd) == 1:
        return cmd[-1]
    return "Z:" + os.path.abspath(cmd[-1]).replace("/", "\\")


def usage(cmd):
    return ["# Usage: %s [flags]" % program_name(cmd)] + USAGE_TAIL


def refusal(cmd, what):
    """What the engine prints for a bad argument: a line that names it, the
    usage, and the same text for the GUI's dialog (-? asks for the usage
    alone, what None)."""
    if what is None:
        return usage(cmd)
    return ["# " + what] + usage(cmd) + ["tellusererror TavrinKM cannot start: " + what]


def refused(args, what):
    """The usage is printed and the engine ends before reading any input."""

    def case(cmd):
        with Engine(cmd, args=args) as e:
            status = e.wait()
            got = e.remaining_output()
            check(got == refusal(cmd, what), "expected the usage, got %r" % got, e)
            check(status == 1, "exit status %r" % status, e)

    return case


def starts(args, setup):
    """The engine starts at once, printing setup, and plays."""

    def case(cmd):
        with Engine(cmd, args=args) as e:
            got = e.sync()
            want = ([engine.settings_line(cmd)] if setup[:1] == [NO_BOOK] else []) + setup
            check(got == want, "set-up lines %r" % got, e)
            e.send("force")
            e.send("e2e4")
            e.send("hint")
            check(e.lines_until_pong() == [], "the engine does not play", e)
            check(e.quit() == 1, "exit status", e)

    return case


def profile(cmd):
    # Searches the position for the given seconds, announces its move the
    # console way (no protover) and ends by itself without reading input.
    start = time.monotonic()
    with Engine(cmd, args=["-t", FEN, "1"]) as e:
        status = e.wait(timeout=engine.DEFAULT_TIMEOUT + 1)
        elapsed = time.monotonic() - start
        got = e.remaining_output()
        want = [engine.settings_line(cmd)] + DEFAULT_SETUP + ["# Profile for 1 sec"]
        check(got[:len(want)] == want, "profile start %r" % got, e)
        move = got[len(want):]
        check(len(move) == 1 and re.fullmatch(r"1\. \.\.\. [a-h][1-8][a-h][1-8][qrbn]?", move[0]),
              "profile move %r" % move, e)
        check(status == 1, "exit status %r" % status, e)
        check(elapsed >= 0.95, "searched for only %.2f s" % elapsed, e)


def profile_bad_fen(cmd):
    with Engine(cmd, args=["-t", "xyz w - - 0 1", "5"]) as e:
        status = e.wait()
        got = e.remaining_output()
        want = [engine.settings_line(cmd)] + DEFAULT_SETUP + ["# Can't initialize profile FEN."]
        check(got == want, "lines %r" % got, e)
        check(status == 1, "exit status %r" % status, e)


def absolute_book_name(cmd):
    # "-bf /path" names the book on POSIX systems; on Windows '/' starts a flag.
    with EngineDir(cmd, {"my.opn": "1. e4 e5\n1. d4\n"}) as d:
        book = os.path.abspath(d.file("my.opn"))
        with Engine(d.cmd, args=["-b1", "-bf", book]) as e:
            if len(cmd) > 1:
                status = e.wait()
                got = e.remaining_output()
                check(got == refusal(d.cmd, BAD + "-bf"), "expected the usage, got %r" % got, e)
                check(status == 1, "exit status %r" % status, e)
                return
            got = e.sync()
            check(got == [engine.settings_line(d.cmd), "# UseBook: Yes", "# 3 book positions",
                          MAIN_HASH, PAWN_HASH, CORES], "set-up lines %r" % got, e)
            check(e.quit() == 1, "exit status", e)


CASES = [
    ("no flags", starts([], DEFAULT_SETUP)),  # set up by the first line that needs it
    ("-p", starts(["-p"], DEFAULT_SETUP)),
    ("/p", starts(["/p"], DEFAULT_SETUP)),
    ("-r1", starts(["-r1"], DEFAULT_SETUP)),
    ("-r 0", starts(["-r", "0"], DEFAULT_SETUP)),
    ("-b0", starts(["-b0"], DEFAULT_SETUP)),
    ("-dc without book", starts(["-dc"], [MAIN_HASH, PAWN_HASH, CORES])),
    ("-df without book", starts(["-dfxyz"], [MAIN_HASH, PAWN_HASH, CORES])),
    ("-bf and -bs without book", starts(["-bf", "no-such.opn", "-bs16"], DEFAULT_SETUP)),
    ("-ht then -ht", starts(["-ht", "33554432", "-ht1000"],
                            [NO_BOOK, "# 512 bytes main hash memory", PAWN_HASH, CORES])),
    ("-ht -hp", starts(["-ht", "33554432", "-hp", "2000"],
                       [NO_BOOK, "# 33554432 bytes main hash memory",
                        "# 1024 bytes pawn hash memory", CORES])),
    ("-?", refused(["-?"], None)),
    ("no dash", refused(["b1"], "Not a flag: b1")),
    ("dash alone", refused(["-"], "Unknown flag: -")),
    ("unknown flag", refused(["-x"], "Unknown flag: -x")),
    ("--help", refused(["--help"], "Unknown flag: --help")),
    ("-b without value", refused(["-b"], BAD + "-b")),
    ("-bx", refused(["-bx"], BAD + "-bx")),
    ("-b then x", refused(["-b", "x"], BAD + "-b")),
    ("-bf then a flag", refused(["-bf", "-p"], BAD + "-bf")),
    ("-bf then an absolute name", absolute_book_name),
    ("-bf without name", refused(["-bf"], BAD + "-bf")),
    ("-bs not a number", refused(["-bsabc"], BAD + "-bsabc")),
    ("-d other", refused(["-dq"], "Unknown flag: -dq")),
    ("-h other", refused(["-hx5"], "Unknown flag: -hx5")),
    ("-ht without value", refused(["-ht"], BAD + "-ht")),
    ("-r without value", refused(["-r"], BAD + "-r")),
    ("-t without seconds", refused(["-t", FEN], BAD + "-t")),
    ("-t with bad seconds", refused(["-t", FEN, "x1"], BAD + "-t")),
    ("good flag, then junk", refused(["-p", "junk"], "Not a flag: junk")),
    ("book name too long", refused(["-bf" + "a" * 512], (BAD + "-bf" + "a" * 512)[:255])),
    ("profile position too long",
     refused(["-t" + "8" * 256, "1"], (BAD + "-t" + "8" * 256)[:255])),
    ("profile mode", profile),
    ("profile with a bad position", profile_bad_fen),
]

if __name__ == "__main__":
    engine.run(CASES)
