"""Every row of the xboard command table through the real engine: its reply
or its silence, and the state it leaves behind."""

import engine
from engine import Engine, Transcript, check

START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"

# Rows whose effect is not printed: each must stay silent, idle engine.
SILENT = [
    "xboard",
    "new",
    "accepted setboard",
    "rejected usermove",
    "variant knightmate",
    "random",
    "force",
    "white",
    "black",
    "level 40 5 0",
    "level 0 0:30 5",
    "level 0 2: 0",
    "level 0 5 0.5",
    "level -1 5 0",
    "st 5",
    "sd 0",
    "sd 1",
    "time 100",
    "otim 100",
    "?",
    ".",
    "c",
    "# comment",
    "draw",
    "result 1-0 {White mates}",
    "result *",
    "setboard " + START,
    "hint",
    "undo",
    "remove",
    "hard",
    "easy",
    "post",
    "nopost",
    "ics -",
    "exit",
]


def every_silent_row(cmd):
    with Engine(cmd) as e:
        e.sync()
        for line in SILENT:
            e.send(line)
            got = e.lines_until_pong()
            check(got == [], "%r printed %r" % (line, got), e)
        check(e.quit() == 1, "exit status", e)


def ping_while_searching(cmd):
    # ping is answered at once while the engine analyses, and the analysis goes on.
    with Engine(cmd) as e:
        e.sync()
        e.send("post")
        e.send("analyze")
        e.expect_match(r"\s*\d+.*")  # a thinking line: the search runs
        e.send("ping 77")
        e.read_until(lambda s: s == "pong 77")
        e.send(".")  # status while analysing
        e.expect_match(r"stat01: \d+ \d+ \d+ \d+ \d+ \S+")
        e.send("exit")
        # nopost is handed over only once exit has stopped the search, so
        # after this pong no thinking line can follow.
        e.send("nopost")
        e.lines_until_pong()
        check(e.lines_until_pong() == [], "output after exit", e)
        check(e.quit() == 1, "exit status", e)


def console_game_move(cmd):
    # Before protover 2 the engine answers a bare move with "1. ... MOVE".
    with Engine(cmd) as e:
        e.sync()
        e.send("easy")
        e.send("sd 2")
        e.send("e2e4")
        e.expect_match(r"1\. \.\.\. [a-h][1-8][a-h][1-8][qrbn]?")
        check(e.quit() == 1, "exit status", e)


def go_after_protover(cmd):
    with Engine(cmd) as e:
        e.send("protover 2")
        e.expect(engine.FEATURES[-1])
        e.send("new")
        e.send("easy")
        e.send("sd 2")
        e.send("go")
        e.expect_match(r"move [a-h][1-8][a-h][1-8][qrbn]?")
        check(e.quit() == 1, "exit status", e)


def force_then_moves(cmd):
    # In force mode moves are recorded, and an illegal one is refused.
    with Engine(cmd) as e:
        e.sync()
        e.send("force")
        e.send("e2e4")
        e.send("e7e5")
        e.send("e2e4")
        check(e.lines_until_pong() == ["Illegal move: e2e4"], "force-mode moves", e)
        e.send("undo")
        e.send("undo")
        e.send("e2e4")  # legal again after two undos
        check(e.lines_until_pong() == [], "undo in force mode", e)
        check(e.quit() == 1, "exit status", e)


def edit_castling(cmd):
    # The castling field of an edited position decides whether e1g1 is legal
    # (the royal K leaps like a knight, so e1g1 can only be castling).
    def after_edit(placements):
        with Engine(cmd) as e:
            e.sync()
            e.send("force")
            for line in ["edit"] + placements + ["c", "Ke8", "."]:
                e.send(line)
            e.send("e1g1")
            got = e.lines_until_pong()
            e.quit()
            return got

    got = after_edit(["Ke1", "Ra1", "Rh1"])
    check(got == [], "castling with KQ: %r" % got)
    got = after_edit(["Ke1", "Ra1", "Rh2"])  # no rook on h1: only Q
    check(got == ["Illegal move: e1g1"], "castling without a rook on h1: %r" % got)


CASES = [
    ("rows without output stay silent", every_silent_row),
    Transcript(
        "rows the front end answers",
        ["ping 1", "playother", "usermove e2e4", "pause", "resume", "level 40 5x 0",
         "level 40 5:3x 0"],
        [
            "pong 1",
            "Error (Unimplemented): playother",
            "Error (Unimplemented): usermove",
            "Error (Unimplemented): pause",
            "Error (Unimplemented): resume",
            "Error (bad 'minutes' value): level 40 5x 0",
            "Error (bad 'seconds' value): level 40 5:3x 0",
        ],
    ),
    Transcript(
        "rows the engine answers",
        ["bk", "name  Some   Body", "rating 2100 1900", "computer", "ics freechess.org"],
        [
            "",
            "# Opponent is: Some   Body",
            "# My rating is 2100; opponent's rating is 1900.",
            "# Opponent is a computer.",
            "# I am playing on: freechess.org",
        ],
    ),
    Transcript(
        "comments are cut at 255 characters",
        ["name " + "n" * 400],
        ["# " + ("Opponent is: " + "n" * 400)[:255]],
    ),
    Transcript("setboard refused", ["setboard x y z w v u"], ["tellusererror Illegal position"]),
    Transcript(
        "setboard refused when a king can be taken",
        ["setboard 4k3/8/8/8/8/8/8/R3K2r b - - 0 1", "setboard 4k3/8/8/8/8/8/8/R3KN1r b - - 0 1"],
        ["tellusererror Illegal position"],
    ),
    Transcript("undo and remove at the start", ["undo", "remove", "undo", "new", "remove"], []),
    ("ping while the engine searches", ping_while_searching),
    ("bare move at the console", console_game_move),
    ("go under protover 2", go_after_protover),
    ("force, moves and undo", force_then_moves),
    ("edit mode castling field", edit_castling),
]

if __name__ == "__main__":
    engine.run(CASES)
