"""The options players and testers set, under both protocols: Skill Level,
UCI_LimitStrength with UCI_Elo, Move Overhead and Debug Log File. Each is
refused with its reason when its value is bad, and has its effect: a weaker
engine searches less, in a few lines, and still plays only legal moves; the
full strength is the default engine's own search; the overhead comes off the
move's time; the log holds every line in and out."""

import os
import re
import tempfile
import time

import engine
from engine import Engine, check
from test_uci import BESTMOVE, INFO, TOTAL, legal_moves, ready, uci

MIDDLE_GAME = "r3k2r/pppq1ppp/2n1bn2/3pp3/3PP3/2N1BN2/PPPQ1PPP/R3K2R w KQkq - 0 1"
# White is in check from the rook, and b7 promotes.
IN_CHECK = "4k3/1P6/8/8/8/8/r7/K7 w - - 0 1"
# White to move has no move: the bishop on g4 and the pawns hold every square.
NO_MOVE_LEFT = "startpos moves e2e4 d7d6 c2c4 c7c5 e1f3 c8g4 f3g5 e7e6"
DEPTH_LINE = re.compile(r"info depth (\d+) seldepth \d+(?: multipv (\d+))? .*")


def search_lines(e, position, go):
    """The lines of one search and its move ("(none)" when there is none);
    the position must be taken without a word."""
    e.send(position)
    check(ready(e) == [], "%s refused" % position, e)
    e.send(go)
    lines = e.read_until(lambda s: s.startswith("bestmove"))
    if lines[-1] == "bestmove (none)":
        return lines, "(none)"
    m = BESTMOVE.fullmatch(lines[-1])
    check(m is not None, "bestmove %r" % lines[-1], e)
    return lines, m.group(1)


def uci_bad_values(cmd):
    with uci(cmd) as e:
        for name, value in [("Skill Level", "21"), ("Skill Level", "-1"), ("Skill Level", "ten"),
                            ("UCI_LimitStrength", "yes"), ("UCI_Elo", "1349"),
                            ("UCI_Elo", "2076"), ("UCI_Elo", ""), ("Move Overhead", "5001"),
                            ("Move Overhead", "-1")]:
            e.send("setoption name %s value %s" % (name, value))
            got = ready(e)
            check(got == ["info string Bad value for the option %s: %s" % (name, value)],
                  "%s %r: %r" % (name, value, got), e)
        # Names are case-insensitive, as UCI GUIs write them.
        e.send("setoption name skill level value 20")
        e.send("setoption name uci_elo value 2075")
        check(ready(e) == [], "good values are silent", e)


def xboard_bad_values(cmd):
    with engine.xboard(cmd) as e:
        for line in ["option Skill Level=21", "option Skill Level=", "option UCI_LimitStrength=2",
                     "option UCI_Elo=1000", "option UCI_Elo=x", "option Move Overhead=5001"]:
            got = e.replies([line])
            check(got == ["Error (bad option value): " + line], "%r: %r" % (line, got), e)
        check(e.replies(["option Skill Level=0", "option UCI_LimitStrength=1",
                         "option UCI_Elo=1500"]) == [], "good values are silent", e)


def weaker_searches_less_in_lines(cmd):
    """Skill Level 0 searches one iteration in four lines and plays one of
    them (or, now and then, any legal move); analysis keeps the full strength."""
    with uci(cmd) as e:
        e.send("setoption name Skill Level value 0")
        legal = legal_moves(cmd, MIDDLE_GAME)
        for _ in range(10):
            lines, best = search_lines(e, "position fen " + MIDDLE_GAME, "go depth 8")
            # The last line before the count is the move played's.
            infos = [DEPTH_LINE.fullmatch(s) for s in lines[:-3] if s.startswith("info depth")]
            check(infos and all(m and m.group(1) == "1" for m in infos),
                  "depths %r" % lines[:6], e)
            check(sorted({int(m.group(2)) for m in infos}) == [1, 2, 3, 4], "lines %r" % lines, e)
            check(best in legal, "bestmove %s is not legal" % best, e)
            check(lines[-3].startswith("info depth 1 ") and lines[-3].split(" pv ")[1].split()[0] == best,
                  "the move's line %r" % lines[-3], e)
        e.send("position fen " + MIDDLE_GAME)
        e.send("go infinite")
        e.expect_match(r"info depth 4 seldepth .*")
        e.send("stop")
        got = e.read_until(lambda s: s.startswith("bestmove"))
        check(not any(" multipv " in s for s in got), "analysis in several lines: %r" % got, e)


def full_strength_is_the_default_search(cmd):
    """Skill Level 20, and UCI_Elo at its top, search the default engine's
    tree node for node; an Elo below it with the limit off changes nothing."""
    def nodes(settings):
        with uci(cmd) as e:
            for s in settings:
                e.send(s)
            lines, best = search_lines(e, "position fen " + MIDDLE_GAME, "go depth 6")
            return TOTAL.fullmatch(lines[-2]).group(1), best
    default = nodes([])
    for settings in (["setoption name Skill Level value 20"],
                     ["setoption name UCI_LimitStrength value true",
                      "setoption name UCI_Elo value 2075"],
                     ["setoption name UCI_Elo value 1350"],
                     ["setoption name Skill Level value 3", "setoption name Skill Level value 20"]):
        check(nodes(settings) == default, "%r: %r, default %r" % (settings, nodes(settings), default))


def limited_strength_is_weaker(cmd):
    """UCI_LimitStrength at the lowest Elo searches far fewer nodes than the
    full strength and in several lines; the limit off again, the full search
    (each from empty tables)."""
    with uci(cmd) as e:
        e.send("ucinewgame")
        lines, _ = search_lines(e, "position fen " + MIDDLE_GAME, "go depth 7")
        full = int(TOTAL.fullmatch(lines[-2]).group(1))
        e.send("setoption name UCI_LimitStrength value true")
        e.send("setoption name UCI_Elo value 1350")
        e.send("ucinewgame")
        lines, _ = search_lines(e, "position fen " + MIDDLE_GAME, "go depth 7")
        weak = int(TOTAL.fullmatch(lines[-2]).group(1))
        check(weak * 4 < full, "weak %d nodes, full %d" % (weak, full), e)
        check(any(" multipv 2 " in s for s in lines), "no second line %r" % lines[-4:], e)
        e.send("setoption name UCI_LimitStrength value false")
        e.send("ucinewgame")
        lines, _ = search_lines(e, "position fen " + MIDDLE_GAME, "go depth 7")
        check(int(TOTAL.fullmatch(lines[-2]).group(1)) == full, "the limit off", e)


def weakest_plays_only_legal_moves(cmd):
    """At Skill Level 0 (one move in eight at random) a game against itself
    and a position in check with a promotion: every move legal."""
    with uci(cmd) as e:
        e.send("setoption name Skill Level value 0")
        legal = legal_moves(cmd, IN_CHECK)
        for _ in range(40):
            _, best = search_lines(e, "position fen " + IN_CHECK, "go wtime 1000 btime 1000")
            check(best in legal, "in check: %s not in %r" % (best, sorted(legal)), e)
        moves = []
        for _ in range(80):
            _, best = search_lines(e, "position startpos moves " + " ".join(moves),
                                   "go wtime 5000 btime 5000 winc 50 binc 50")
            if best == "(none)":
                break
            moves.append(best)
        e.send("position startpos moves " + " ".join(moves))
        check(ready(e) == [], "the game's moves are refused: %r" % moves, e)
        # With no move left, none: not one of the lines of the search before.
        _, best = search_lines(e, "position " + NO_MOVE_LEFT, "go depth 3")
        check(best == "(none)", "bestmove %s with no legal move" % best, e)


def xboard_skill(cmd):
    """Under xboard Skill Level 0 thinks one iteration, posts the lines it
    chooses among and plays a legal move on its clock; analysis is full."""
    with engine.xboard(cmd, "option Skill Level=0", "post", "easy", "setboard " + MIDDLE_GAME,
                       "level 0 1 0", "time 6000", "otim 6000") as e:
        e.sync()
        e.send("go")
        got = e.read_until(lambda s: s.startswith("move "))
        thinking = [s for s in got if re.match(r"\s*\d+\s+-?\d+\s+\d+\s+\d+\s", s)]
        check(thinking and all(s.split()[0] == "1" for s in thinking), "thinking %r" % got, e)
        check(len(thinking) >= 2, "one line only: %r" % got, e)
        check(got[-1][5:] in legal_moves(cmd, MIDDLE_GAME), "move %r" % got[-1], e)
        e.send("force")
        e.send("setboard " + MIDDLE_GAME)
        e.send("analyze")
        e.expect_match(r"\s*5\s+-?\d+\s+\d+\s+\d+\s.*")
        e.send("exit")


def overhead_uci(cmd):
    """go movetime 1000 thinks 950 ms (the margin kept back); with Move
    Overhead 700 the overhead comes off too."""
    def spent(e):
        lines, _ = search_lines(e, "position fen " + MIDDLE_GAME, "go movetime 1000")
        return int(TOTAL.fullmatch(lines[-2]).group(3))
    with uci(cmd) as e:
        check(spent(e) >= 900, "without an overhead", e)
        e.send("setoption name Move Overhead value 700")
        took = spent(e)
        check(took < 700, "with 700 ms of overhead it took %d ms" % took, e)


def overhead_xboard(cmd):
    """st 1 thinks most of its second; with Move Overhead 900 the move comes
    at once."""
    def seconds(e):
        e.send("setboard " + MIDDLE_GAME)
        e.sync()
        start = time.monotonic()
        e.send("go")
        e.read_until(lambda s: s.startswith("move "))
        e.send("force")
        return time.monotonic() - start
    with engine.xboard(cmd, "easy", "st 1") as e:
        check(seconds(e) >= 0.9, "without an overhead", e)
        e.send("option Move Overhead=900")
        took = seconds(e)
        check(took < 0.6, "with 900 ms of overhead it took %.3f s" % took, e)


def entries(path):
    """(direction, text) of each line of the log."""
    out = []
    with open(path) as f:
        for line in f.read().splitlines():
            m = re.fullmatch(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (>>|<<|--) (.*)", line)
            check(m is not None, "log line %r" % line)
            out.append((m.group(1), m.group(2)))
    return out


def debug_log_uci(cmd):
    folder = tempfile.mkdtemp(prefix="tavrin-log-")
    log = os.path.join(folder, "session.log")
    with open(log, "w") as f:
        f.write("")
    with uci(cmd) as e:
        e.send("setoption name Debug Log File value " + log)
        e.send("isready")
        e.expect("readyok")
        # One that cannot be opened: a message, and the log goes on.
        e.send("setoption name Debug Log File value " + os.path.join(folder, "no", "such.log"))
        bad = ready(e)
        check(len(bad) == 1 and bad[0].startswith("info string TavrinKM: cannot open the debug log file ")
              and bad[0].endswith("; the log stays as it was"), "refused %r" % bad, e)
        e.send("position startpos moves e2e4")
        e.send("go depth 2")
        e.read_until(lambda s: s.startswith("bestmove"))
        e.send("setoption name Debug Log File value <empty>")
        e.send("isready")
        e.expect("readyok")
        check(e.quit() == 0, "exit status", e)
    got = entries(log)
    sent = [t for d, t in got if d == ">>"]
    written = [t for d, t in got if d == "<<"]
    check(sent[:2] == ["isready", "setoption name Debug Log File value " + os.path.join(folder, "no", "such.log")],
          "lines in %r" % sent)
    check("position startpos moves e2e4" in sent and "go depth 2" in sent, "lines in %r" % sent)
    check(written[0] == "readyok" and written[1] == bad[0], "lines out %r" % written[:3])
    check(any(t.startswith("info depth 2 ") for t in written), "no info line logged")
    check(written[-1].startswith("bestmove ") and written.count("readyok") == 2,
          "the log ends with the bestmove and the readyok: %r" % written[-3:])
    check(got[-1] == (">>", "setoption name Debug Log File value <empty>"), "last %r" % (got[-1],))


def debug_log_xboard_appends(cmd):
    folder = tempfile.mkdtemp(prefix="tavrin-log-")
    log = os.path.join(folder, "xboard.log")
    for session in (1, 2):
        with engine.xboard(cmd) as e:
            e.sync()
            e.send("option Debug Log File=" + log)
            e.send("ping %d" % session)
            e.expect("pong %d" % session)
            check(e.quit() == 1, "exit status", e)
    got = entries(log)
    check(got == [(">>", "ping 1"), ("<<", "pong 1"), (">>", "quit"),
                  (">>", "ping 2"), ("<<", "pong 2"), (">>", "quit")],
          "two sessions, appended: %r" % got)
    with engine.xboard(cmd) as e:
        missing = os.path.join(folder, "none", "x.log")
        got = e.replies(["option Debug Log File=" + missing])
        check(len(got) == 1 and got[0].startswith("tellusererror TavrinKM: cannot open the debug log file " + missing + ": "),
              "refused %r" % got, e)


CASES = [
    ("UCI: bad values refused with their reason", uci_bad_values),
    ("xboard: bad values refused with their reason", xboard_bad_values),
    ("Skill Level 0 searches one iteration in four lines", weaker_searches_less_in_lines),
    ("full strength is the default search", full_strength_is_the_default_search),
    ("UCI_LimitStrength at the lowest Elo is weaker", limited_strength_is_weaker),
    ("the weakest level plays only legal moves", weakest_plays_only_legal_moves),
    ("xboard: Skill Level 0 plays, analysis is full", xboard_skill),
    ("UCI: Move Overhead comes off the move's time", overhead_uci),
    ("xboard: Move Overhead comes off the move's time", overhead_xboard),
    ("UCI: the debug log holds the lines in and out", debug_log_uci),
    ("xboard: the debug log is appended to", debug_log_xboard_appends),
]

if __name__ == "__main__":
    engine.run(CASES)
