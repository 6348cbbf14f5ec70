"""The one-step piece's letter in the lines the GUI reads: after "variant
knightmate" the engine writes it M (as xboard does) in thinking lines, the
hint, bk and the book's candidate line; when no variant is named, and after
"new", it writes N."""

import re

import engine
from engine import Engine, EngineDir, check

BOOK = "1. c4 c5 2. Nc2 Nc7\n"
# White in check from the queen: the one-step piece takes it (d1d2), and
# Black's best answer takes the rook with its own one (f4e3).
TACTIC = "k7/8/8/8/5n2/4R3/3q4/3NK3 w - - 0 1"
THINKING = re.compile(r"\d+ -?\d+ \d+ \d+ (.*)")

# name, lines after the handshake, the letter expected
CASES_TABLE = [
    ("after variant knightmate", ["variant knightmate"], "M"),
    ("when no variant is named", [], "N"),
    ("after new, until the variant is named again", ["variant knightmate", "new"], "N"),
]


def letters_case(setup, letter):
    other = "N" if letter == "M" else "M"

    def case(cmd):
        with EngineDir(cmd, {"book.opn": BOOK}) as d:
            with Engine(d.cmd, cwd=d.path, args=["-b1", "-bfbook.opn"]) as e:
                e.send("protover 2")
                e.expect(engine.FEATURES[-1])
                for line in setup + ["force", "c2c4", "c7c5", "bk"]:
                    e.send(line)
                got = e.expect("")
                check(got == [" %sc2" % letter], "bk listed %r" % got, e)
                e.send("post")
                e.send("go")
                got = e.expect("move b1c2")
                check(got == ["0 0 0 0 (%sc2)" % letter], "book line %r" % got, e)

                e.send("force")
                e.send("sd 3")
                e.send("setboard " + TACTIC)
                e.send("go")
                got = e.expect("move d1d2")
                texts = [THINKING.fullmatch(s).group(1) for s in got if THINKING.fullmatch(s)]
                check(texts and all(t.startswith(letter + "xd2") and other not in t
                                    for t in texts), "thinking lines %r" % got, e)
                e.expect("Hint: %sxe3" % letter)
                check(e.quit() == 1, "exit status", e)

    return case


CASES = [("letter %s" % name, letters_case(setup, letter))
         for name, setup, letter in CASES_TABLE]

if __name__ == "__main__":
    engine.run(CASES)
