"""The front end's input loop: banner, word splitting, lookup, word counts, exit."""

import engine
from engine import Engine, Transcript, check

NULL_ROWS = ["accepted", "rejected", "random", "#"]


def banner_then_end_of_input(cmd):
    # The banner is checked line by line when the engine starts.
    e = Engine(cmd)
    status = e.close()
    check(status == 1, "exit status %r on end of input" % status, e)
    check(e.remaining_output() == [], "output after the banner", e)


def quit_before_anything(cmd):
    e = Engine(cmd)
    e.send("xboard")
    status = e.quit()
    check(status == 1, "exit status %r on quit" % status, e)
    # quit starts the engine first (its row needs it): only set-up comments.
    rest = e.remaining_output()
    check(all(s.startswith("# ") for s in rest), "output after quit", e)


def null_rows_do_not_start_engine(cmd):
    # Nothing may come before done=0: neither a reply to the ignored rows nor
    # any set-up message of an engine start.
    with Engine(cmd) as e:
        for word in NULL_ROWS:
            e.send(word)
            e.send(word + " some more  words")
        e.send("protover 2")
        e.expect_lines(["feature done=0"])
        e.expect(engine.FEATURES[-1])
        check(e.lines_until_pong() == [], "null rows answered", e)
        check(e.quit() == 1, "exit status", e)


def protover_features(cmd):
    with Engine(cmd) as e:
        e.send("protover 1")
        e.send("protover 0")
        e.send("protover -3")
        e.send("xboard")
        e.send("protover 2")
        e.expect_lines(["feature done=0"])
        # The engine set-up runs between done=0 and the rest; its messages
        # are comments.
        got = e.read_until(lambda s: s == engine.FEATURES[-1])
        features = [s for s in got if not s.startswith("# ")]
        check(features == engine.FEATURES[1:], "feature lines %r" % features, e)
        check(e.lines_until_pong() == [], "output after the features", e)
        check(e.quit() == 1, "exit status", e)


def long_lines_refused_whole(cmd):
    # A line of more than 1023 characters is refused as a whole, with one
    # error line that shows its first 40 characters; none of it runs, and the
    # line after it is read as usual. 1023 characters are still a line.
    head = "Error (line too long, not carried out): "
    cases = [
        (["a" * 5000], [head + "a" * 40 + "..."]),
        (["# " + "x" * 100000], [head + "# " + "x" * 38 + "..."]),
        (["force", "option Book File=" + "a" * 1006 + "e2e4",
          "option Resign Threshold=" + "1" * 999 + "e7e5", "e2e4", "e2e4"],
         [head + "option Book File=" + "a" * 23 + "...",
          head + "option Resign Threshold=" + "1" * 16 + "...", "Illegal move: e2e4"]),
        (["ping " + "7" * 1019, "ping 8"], [head + "ping " + "7" * 35 + "...", "pong 8"]),
        (["ping " + "7" * 1018, "ping " + "7" * 1017 + "\r"],
         ["pong " + "7" * 1018, "pong " + "7" * 1017]),
        # A NUL byte ends the line's text; the line is as long as it is.
        (["ping 1\0" + "x" * 1100 + "ping 9", "ping 2\0ping 3", "ping 4"],
         [head + "ping 1...", "pong 2", "pong 4"]),
    ]
    for inputs, want in cases:
        with Engine(cmd) as e:
            e.sync()
            for line in inputs:
                e.send(line)
            got = e.lines_until_pong()
            check(got == want, "got %r" % [s[:60] for s in got], e)
            check(e.quit() == 1, "exit status", e)


def failed_start_reads_no_input(cmd):
    # With arguments the engine is set up before any input is read; a failed
    # set-up ends the process at once, although its input stays open.
    e = Engine(cmd, args=["-?"])
    status = e.wait()
    check(status == 1, "exit status %r" % status, e)
    rest = e.remaining_output()
    check(rest and all(s.startswith("# ") for s in rest), "usage comments %r" % rest, e)
    e.kill()


def flags_start_engine_at_once(cmd):
    # A good flag starts the engine before input: its set-up comments come
    # right after the banner, before anything is typed.
    with Engine(cmd, args=["-r0"]) as e:
        first = e.readline()
        check(first.startswith("# "), "set-up message %r" % first, e)
        check(e.close() == 1, "exit status", e)


def exit_while_searching(cmd):
    # quit, or the end of input, while the engine thread is deep in a search:
    # the process ends at once with status 1 and no crash report (wait()
    # checks for sanitizer reports).
    for ending in ("quit", "eof"):
        e = Engine(cmd)
        e.send("post")
        e.send("analyze")
        e.expect_match(r"\s*\d+ .*")  # thinking: the search runs
        status = e.quit() if ending == "quit" else e.close()
        check(status == 1, "exit status %r after %s" % (status, ending), e)
        e.remaining_output()


# A session's lines, how it ends and its exit status: a UCI session ends
# well (0) on quit and at the end of input, whatever came before; an xboard
# session keeps its status (1).
EXIT_STATUS = [
    (["uci"], "quit", 0),
    (["uci"], "eof", 0),
    (["uci", "isready", "position startpos moves e2e4", "go depth 2"], "quit", 0),
    (["uci", "setoption name Hash value 0", "foo", "position fen xx"], "eof", 0),
    (["uci", "position startpos", "go infinite"], "quit", 0),
    (["uci", "position startpos", "go infinite"], "eof", 0),
    (["uci", "setoption name Ponder value true", "position startpos", "go ponder wtime 1000 btime 1000"], "quit", 0),
    (["xboard", "protover 2"], "quit", 1),
    (["xboard", "protover 2"], "eof", 1),
    (["xboard", "protover 2", "analyze"], "quit", 1),
    (["xboard", "protover 2", "new", "go"], "eof", 1),
]


def exit_status_by_protocol(cmd):
    for lines, ending, expected in EXIT_STATUS:
        e = Engine(cmd)
        for line in lines:
            e.send(line)
        status = e.quit() if ending == "quit" else e.close()
        check(status == expected, "%r then %s: exit status %r" % (lines, ending, status), e)
        e.remaining_output()


WORDS_400 = " ".join(["w"] * 400)

CASES = [
    ("banner, then end of input", banner_then_end_of_input),
    ("quit", quit_before_anything),
    ("exit status of each protocol", exit_status_by_protocol),
    ("quit and end of input while searching", exit_while_searching),
    ("failed set-up at start reads no input", failed_start_reads_no_input),
    ("flags start the engine at once", flags_start_engine_at_once),
    Transcript("empty and blank lines", ["", " ", "        "], []),
    Transcript(
        "unknown words",
        ["foo", "e2", "e2e", "NEW", "Ping 1", "   xyzzy  a b", "pe2"],
        [
            "Error (Unknown command): foo",
            "Error (Unknown command): e2",
            "Error (Unknown command): e2e",
            "Error (Unknown command): NEW",
            "Error (Unknown command): Ping",
            "Error (Unknown command): xyzzy",
            "Error (Unknown command): pe2",
        ],
    ),
    ("null rows silent, engine not started", null_rows_do_not_start_engine),
    Transcript(
        "word counts",
        ["level 1 2", "ping", "  ping   1 2", "quit now", "setboard a b c", "otim", "protover"],
        [
            "Error (too few parameters): level 1 2",
            "Error (too few parameters): ping",
            "Error (too many parameters):   ping   1 2",
            "Error (too many parameters): quit now",
            "Error (too few parameters): setboard a b c",
            "Error (too few parameters): otim",
            "Error (too few parameters): protover",
        ],
    ),
    ("protover 1 silent, 2 announces features", protover_features),
    Transcript("ping with extra blanks", ["   ping    42   ", "ping abc"], ["pong 42", "pong abc"]),
    ("over-long lines", long_lines_refused_whole),
    # A CR just before the line feed belongs to the line end (a CR LF alone
    # is an empty line); any other CR is part of the line. The 1022-character
    # ping fills the line buffer up to its CR: its line feed comes after.
    Transcript(
        "CR LF line ends",
        ["ping 7\r", "foo\rbar\r", "ping 8\r\r", "\r", "ping\r 9\r", "ping " + "1" * 1017 + "\r",
         "new\r", "force\r", "e2e4\r", "e7e5\r", "e2e5\r"],
        ["pong 7", "Error (Unknown command): foo\rbar", "pong 8\r",
         "Error (Unknown command): ping\r", "pong " + "1" * 1017, "Illegal move: e2e5"],
    ),
    Transcript(
        "400 words",
        ["accepted " + WORDS_400, "ping 5 " + WORDS_400, WORDS_400],
        ["Error (too many parameters): ping 5 " + WORDS_400, "Error (Unknown command): w"],
    ),
]

if __name__ == "__main__":
    engine.run(CASES)
