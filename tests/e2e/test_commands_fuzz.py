"""Thousands of random and malformed protocol lines: long, empty, binary,
huge numbers, commands in the wrong state and while the engine searches.
Afterwards the engine must still answer ping, get back to idle when told,
play a legal game and quit with status 1.

TAVRIN_FUZZ_SEED picks another sequence; TAVRIN_FUZZ_LINES another length."""

import os
import random
import threading

import engine
from engine import Engine, check

SEED = int(os.environ.get("TAVRIN_FUZZ_SEED", "20261222"))
LINES = int(os.environ.get("TAVRIN_FUZZ_LINES", "4000"))

# Every command word of the protocol but quit, which would end the run.
WORDS = [
    "protover", "xboard", "accepted", "rejected", "new", "variant", "random", "force", "go",
    "playother", "white", "black", "level", "st", "sd", "time", "otim", "usermove", "?", ".",
    "c", "#", "ping", "draw", "result", "setboard", "edit", "hint", "bk", "undo", "remove",
    "hard", "easy", "post", "nopost", "analyze", "exit", "name", "rating", "computer", "pause",
    "resume", "ics",
]
FENS = [
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1",
    "7k/5p2/6p1/8/8/8/8/R1K5 w - - 0 1",
    "k7/8/8/8/8/8/8/K7 b - - 0 1",
    "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1",
    "4k3/P7/8/8/8/8/7p/4K3 w - - 99 80",
    "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1",
]
FILES = "abcdefgh"


def number(rng):
    return rng.choice([
        "0", "1", "-1", "5", "30", "2147483647", "2147483648", "-2147483649",
        "99999999999999999999", "-0", "+7", "0:30", "2:", ":", "5x", "0.5", "1e9", "", "abc",
        str(rng.randint(-100000, 100000)),
    ])


def square(rng):
    return rng.choice(FILES) + str(rng.randint(0, 9))


def move(rng):
    return square(rng) + square(rng) + rng.choice(["", "", "", "q", "n", "Q", "x", "k"])


def garbage(rng, length):
    return "".join(chr(rng.choice([rng.randint(1, 9), rng.randint(11, 255)]))
                   for _ in range(length))


def fen_fields(rng):
    if rng.random() < 0.5:
        fields = rng.choice(FENS).split(" ")
    else:
        fields = ["/".join(rng.choice(["8", "pppppppp", "4k3", "K7", "3Q4", "x", "9", "44"])
                           for _ in range(rng.randint(1, 9))),
                  rng.choice(["w", "b", "x"]), rng.choice(["KQkq", "-", "Kz", ""]),
                  rng.choice(["-", "e3", "e6", "z9"]), number(rng), number(rng)]
    if rng.random() < 0.2:
        fields[rng.randrange(len(fields))] = garbage(rng, rng.randint(0, 300))
    if rng.random() < 0.1:
        fields = fields[: rng.randint(0, 6)]
    return " ".join(fields)


def line(rng):
    kind = rng.random()
    if kind < 0.25:
        return move(rng)
    if kind < 0.3:
        return ""
    if kind < 0.33:
        return " " * rng.randint(1, 40)
    if kind < 0.36:
        return garbage(rng, rng.randint(1, 3000))
    if kind < 0.38:
        return "x" * rng.randint(900, 2100)
    if kind < 0.45:
        return "setboard " + fen_fields(rng)
    if kind < 0.5:
        # The searches that other lines then interrupt.
        return rng.choice(["go", "analyze", "st 0", "st 1", "sd 3", "sd 0", "hard", "post",
                           "level 0 0 1", "level 40 0:05 0", "time 50", "otim 50", "new"])
    if kind < 0.53:
        # Board editor placements.
        return rng.choice(["edit", ".", "c", "#"]) if rng.random() < 0.5 else (
            rng.choice("PNBRQKxpz") + square(rng))
    word = rng.choice(WORDS)
    args = [rng.choice([number(rng), move(rng), garbage(rng, rng.randint(0, 20)), "-"])
            for _ in range(rng.choice([0, 0, 1, 1, 2, 3, 5, 300]))]
    return " ".join([word] + args)


def fuzz(cmd):
    rng = random.Random(SEED)
    lines = [line(rng) for _ in range(LINES)]
    with Engine(cmd) as e:
        e.sync()
        data = "".join(s.replace("\n", " ") + "\n" for s in lines)
        # Write from a thread: the engine may hold its input while it works,
        # and a hang must show as a missing pong, not as a blocked write.
        writer = threading.Thread(target=e.send_raw, args=(data,), daemon=True)
        writer.start()
        writer.join(engine.DEFAULT_TIMEOUT * 6)
        check(not writer.is_alive(), "the engine stopped reading its input", e)
        # The two threads still agree: stop any search, reach idle, play.
        for s in ["edit", ".", "exit", "force", "protover 2", "new", "easy", "nopost", "st 1", "sd 2",
                  "time 100000", "otim 100000"]:
            e.send(s)
        marker = "# Opponent is a computer."
        e.send("computer")
        e.read_until(lambda s: s == marker, timeout=engine.DEFAULT_TIMEOUT * 6)
        e.send("e2e4")
        e.expect_match(r"move [a-h][1-8][a-h][1-8]", timeout=engine.DEFAULT_TIMEOUT * 3)
        e.send("ping 77")
        e.expect("pong 77")
        status = e.quit()
        check(status == 1, "exit status %r" % status, e)


CASES = [("%d random protocol lines (seed %d)" % (LINES, SEED), fuzz)]

if __name__ == "__main__":
    engine.run(CASES)
