#!/usr/bin/env python3
"""Play Knightmate games under a real xboard and check how they ended.

The harness starts its own Xvfb on a free display, runs one or more
`xboard -variant knightmate -noGUI` processes in match mode, and then reads
the PGN file and the debug log of each.  A run passes when every requested
game was played and each one ended with a real result: mate, stalemate,
resignation, a draw rule, or an adjudication that the run asked for.  A game
lost by forfeit, an illegal move, a false claim, a time loss or an engine
that went away fails the run, and so does an engine that answers a GUI line
with "Illegal move" or "Error".

Engines are named on the command line:
  self            this engine (build/release/tavrinkm unless --engine is given)
  fsf[:SKILL]     Fairy-Stockfish, optionally weakened with its Skill Level
  fairymax        Fairy-Max, behind tools/fairymax-filter
  cmd:COMMAND     any other xboard engine
  eng:FILE        this engine as xboard lists a plugin entry (a .eng file):
                  its command, folder and variant

Example:
  tools/xbmatch.py --first self --second fsf:0 --games 2 --mps 40 --tc 1
"""
import argparse
import math
import os
import re
import select
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
XBOARD = shutil.which("xboard") or "/usr/games/xboard"
XVFB = shutil.which("Xvfb") or "/usr/bin/Xvfb"
FSF = shutil.which("fairy-stockfish") or "/usr/games/fairy-stockfish"
DEFAULT_ENGINE = os.path.join(ROOT, "build", "release", "tavrinkm")

# Game ends that count as real results.  Any other reason fails the run.
GOOD_REASON = re.compile(
    r"mate|stalemate|resign|insufficient|50-move|fifty|repetition|"
    r"draw agreed|agreed|mutual|adjudication",
    re.IGNORECASE,
)
# These win over GOOD_REASON: "Xboard adjudication: ... on time" is still a time loss.
BAD_REASON = re.compile(
    r"forfeit|illegal|false|error|time|exit|crash|connection|disconnect|abort|"
    r"terminat|killed|stall|invalid",
    re.IGNORECASE,
)


def read_plugin_entry(path):
    """The line that xboard puts in its engine list for a plugin entry, as
    the words xboard reads from it: the command, then xboard options.

    An entry is xboard's header line (the word "plugin" and the version of
    the entry format), the command, then the variants.  xboard
    lists a command "cd DIR; COMMAND" as "COMMAND" -fd DIR, with DIR copied
    as it stands, so that more options may follow the folder; any other
    command it lists as "COMMAND"."""
    with open(path) as f:
        lines = f.read().splitlines()
    if len(lines) < 3 or not lines[0].startswith("plugin "):
        raise ValueError("%s is no xboard plugin entry" % path)
    match = re.fullmatch(r"cd ([^;]*);(.*)", lines[1])
    if match:
        return shlex.split('"%s" -fd %s' % (match.group(2), match.group(1)))
    return [lines[1]]


def slot_options(options, slot):
    """Engine-list options, written for the first engine, for the engine of
    the given slot: xboard reads -fd as -sd for the second engine."""
    if slot == "first":
        return list(options)
    return [re.sub(r"^-(first|f)(?=[A-Za-z])",
                   lambda m: "-second" if m.group(1) == "first" else "-s", word)
            for word in options]


class Engine:
    """One engine as xboard is to start it."""

    def __init__(self, name, engine_path, engine_args="", engine_options=""):
        self.name = name
        self.options = ""
        self.list_options = []
        self.ours = False
        if name == "self":
            # The executable is the last word; words before it run it
            # (an emulator such as wine).
            words = engine_path.split()
            path = os.path.abspath(words[-1])
            self.command = " ".join(words[:-1] + [path, engine_args]).strip()
            self.directory = os.path.dirname(path)
            self.label = "tavrinkm"
            self.ours = True
            self.options = engine_options
        elif name == "fsf" or name.startswith("fsf:"):
            self.command = FSF
            self.directory = tempfile.gettempdir()
            self.label = "fairy-stockfish"
            if name.startswith("fsf:"):
                self.options = "Skill Level=%d" % int(name[4:])
                self.label += "-skill" + name[4:]
        elif name == "fairymax":
            self.command = os.path.join(HERE, "fairymax-filter")
            self.directory = tempfile.gettempdir()
            self.label = "fairymax"
        elif name.startswith("eng:"):
            # xboard reads the options of the list line after the others.
            words = read_plugin_entry(name[4:])
            self.command, self.list_options = words[0], words[1:]
            self.directory = os.getcwd()
            self.label = "tavrinkm"
            self.ours = True
        elif name.startswith("cmd:"):
            self.command = name[4:]
            self.directory = os.getcwd()
            self.label = os.path.basename(self.command.split()[0])
        else:
            raise ValueError("unknown engine %r" % name)


class Xvfb:
    """A private X server on the first free display number, of the given
    screen size."""

    def __init__(self, screen="800x600x24"):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            [XVFB, "-displayfd", str(write_end), "-nolisten", "tcp",
             "-screen", "0", screen],
            pass_fds=(write_end,),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([read_end], [], [], max(left, 0))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip().isdigit():
            self.close()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number.strip().decode()

    def close(self):
        stop(self.proc)


def stop(proc):
    """Ends a process politely, then by force after ten seconds."""
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def st_text(seconds):
    """xboard reads -st as minutes[:seconds]."""
    seconds = int(seconds)
    return "%d:%02d" % (seconds // 60, seconds % 60)


def minutes_of(tc):
    """Minutes in an xboard minutes[:seconds] time control."""
    if ":" in tc:
        m, s = tc.split(":", 1)
        return int(m or 0) + int(s or 0) / 60.0
    return float(tc)


def game_seconds(args):
    """A generous bound on one game's wall time."""
    if args.st:
        per_side = args.st * (args.max_moves or 150)
    else:
        base = minutes_of(args.tc) * 60
        moves = args.max_moves or 150
        sessions = 1 if args.inc > 0 or not args.mps else math.ceil(moves / args.mps)
        per_side = base * sessions + args.inc * moves
    return 2 * per_side + 30


def xboard_command(args, first, second, games, pgn, log, settings):
    # An engine from a plugin entry brings its own variant, as it does when
    # it is picked from xboard's engine list.
    from_list = first.name.startswith("eng:") or second.name.startswith("eng:")
    cmd = [XBOARD, "-noGUI", "-xexit",
           "-mg", str(games),
           "-fcp", first.command, "-fd", first.directory,
           "-scp", second.command, "-sd", second.directory,
           "-fn", "A " + first.label, "-sn", "B " + second.label,
           "-sgf", pgn, "-debug", "-nameOfDebugFile", log,
           "-settingsFile", settings, "-saveSettingsFile", settings,
           "-saveSettingsOnExit", "false",
           "-matchPause", "300", "-soundProgram", "true",
           "-ponder" if args.ponder else "-xponder"]
    if not from_list:
        cmd += ["-variant", "knightmate"]
    if first.options:
        cmd += ["-firstOptions", first.options]
    if second.options:
        cmd += ["-secondOptions", second.options]
    if args.st:
        cmd += ["-st", st_text(args.st)]
    else:
        cmd += ["-tc", args.tc]
        # Any -inc, even 0, makes xboard play an incremental control.
        if args.inc > 0:
            cmd += ["-inc", "%g" % args.inc]
        else:
            cmd += ["-mps", str(args.mps)]
    if args.lpf:
        cmd += ["-lpf", os.path.abspath(args.lpf)]
        if args.lpi is not None:
            cmd += ["-lpi", str(args.lpi)]
    if args.max_moves:
        cmd += ["-adjudicateDrawMoves", str(args.max_moves)]
    cmd += slot_options(first.list_options, "first")
    cmd += slot_options(second.list_options, "second")
    return cmd


def read_pgn(path):
    """The games of a PGN file as (tags, reason, result)."""
    if not os.path.exists(path):
        return []
    text = open(path, encoding="utf-8", errors="replace").read()
    games = []
    for chunk in re.split(r"\n(?=\[Event )", text):
        if "[Event " not in chunk:
            continue
        tags = dict(re.findall(r'^\[(\w+) "(.*)"\]', chunk, re.MULTILINE))
        body = re.sub(r"^\[.*\]\s*$", "", chunk, flags=re.MULTILINE).strip()
        result = tags.get("Result", "*")
        match = re.search(r"\{([^{}]*)\}\s*(1-0|0-1|1/2-1/2|\*)\s*$", body)
        reason = match.group(1).strip() if match else ""
        if match:
            result = match.group(2)
        games.append((tags, reason, result))
    return games


def read_log(path, ours):
    """Problems seen in an xboard debug log.

    ours: the engine slots ("first", "second") that belong to this engine;
    only their "Error" replies count, as other engines may complain about
    commands they do not know.
    """
    problems = []
    told_variant = set()
    if not os.path.exists(path):
        return ["no debug log " + path]
    for raw in open(path, encoding="utf-8", errors="replace"):
        line = raw.rstrip("\n")
        match = re.match(r"^\d+ >(first|second)\s*: variant knightmate$", line)
        if match:
            told_variant.add(match.group(1))
            continue
        match = re.match(r"^\d+ <(first|second)\s*: (.*)$", line)
        if match:
            slot, text = match.groups()
            if text.startswith("Illegal move"):
                problems.append("%s engine: %s" % (slot, text))
            elif slot in ours and (text.startswith("Error") or "Assert Failed" in text):
                problems.append("%s engine: %s" % (slot, text))
            continue
        if re.match(r"^GE\(\d+, .*(Forfeit|False|illegal|Illegal)", line):
            problems.append("xboard: " + line)
    for slot in ours:
        if slot not in told_variant:
            problems.append('%s engine: never sent "variant knightmate"' % slot)
    return problems


class Instance:
    """One xboard process playing part of the match."""

    def __init__(self, args, first, second, games, index, outdir, display):
        self.first, self.second, self.games = first, second, games
        stem = os.path.join(outdir, "match%d" % index)
        self.pgn, self.log = stem + ".pgn", stem + ".debug"
        self.out = stem + ".out"
        settings = stem + ".xboardrc"
        for path in (self.pgn, self.log, self.out):
            if os.path.exists(path):
                os.remove(path)
        open(settings, "w").close()
        env = dict(os.environ, DISPLAY=display)
        self.command = xboard_command(args, first, second, games,
                                      self.pgn, self.log, settings)
        self.proc = subprocess.Popen(self.command, cwd=outdir, env=env,
                                     stdin=subprocess.DEVNULL,
                                     stdout=open(self.out, "w"),
                                     stderr=subprocess.STDOUT)
        self.deadline = time.monotonic() + games * game_seconds(args)
        self.timed_out = False

    def stuck(self):
        """xboard has said something that stops the match, such as
        "Illegal position", and would wait for a click that never comes."""
        with open(self.out, encoding="utf-8", errors="replace") as f:
            # After an illegal move the match goes on with the next game.
            return any(line.startswith("xboard:") and "final score" not in line
                       and "Illegal move" not in line for line in f)

    def wait(self):
        try:
            while True:
                left = self.deadline - time.monotonic()
                if left <= 0:
                    raise subprocess.TimeoutExpired(self.command, 0)
                try:
                    self.proc.wait(min(left, 2))
                    return
                except subprocess.TimeoutExpired:
                    if self.stuck():
                        # Give xboard a moment to finish on its own.
                        try:
                            self.proc.wait(5)
                            return
                        except subprocess.TimeoutExpired:
                            raise subprocess.TimeoutExpired(self.command, 0)
        except subprocess.TimeoutExpired:
            self.timed_out = True
            self.proc.terminate()
            try:
                self.proc.wait(20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()

    def check(self):
        """(per-game records, problems) for this instance."""
        problems = []
        if self.timed_out:
            problems.append("%s: xboard did not finish" % self.pgn)
        elif self.proc.returncode != 0:
            problems.append("%s: xboard exit status %d" % (self.pgn, self.proc.returncode))
        for line in open(self.out, encoding="utf-8", errors="replace"):
            if line.startswith("xboard:") and "final score" not in line:
                problems.append(line.strip())
            # The engines' standard error reaches this file too.
            elif "Sanitizer" in line or "runtime error:" in line:
                problems.append("engine: " + line.strip())
        ours = [slot for slot, e in (("first", self.first), ("second", self.second)) if e.ours]
        problems += ["%s: %s" % (self.log, p) for p in read_log(self.log, ours)]
        records = []
        for tags, reason, result in read_pgn(self.pgn):
            white = tags.get("White", "")
            first_white = white.startswith("A ")
            if result == "1/2-1/2":
                score = 0.5
            elif result in ("1-0", "0-1"):
                score = 1.0 if (result == "1-0") == first_white else 0.0
            else:
                score = None
            records.append({"result": result, "reason": reason, "score": score,
                            "first_white": first_white})
            if score is None or BAD_REASON.search(reason) or not GOOD_REASON.search(reason):
                problems.append("%s: game %d (%s vs %s) ended %s {%s}" % (
                    self.pgn, len(records), white, tags.get("Black", ""), result, reason))
        if len(records) != self.games:
            problems.append("%s: %d of %d games played" % (self.pgn, len(records), self.games))
        return records, problems


def split_games(games, jobs):
    """Share the games among instances, each an even number where possible,
    so that every instance plays both colours equally."""
    jobs = max(1, min(jobs, (games + 1) // 2))
    pairs, odd = divmod(games, 2)
    shares = [2 * (pairs // jobs + (1 if i < pairs % jobs else 0)) for i in range(jobs)]
    shares[-1] += odd
    return [s for s in shares if s > 0]


def run_match(args, outdir, display=None):
    """Play the match; returns (records, problems)."""
    engine_path = args.engine or DEFAULT_ENGINE
    first = Engine(args.first, engine_path, args.engine_args, args.engine_options)
    second = Engine(args.second, engine_path, args.engine_args, args.engine_options)
    for engine in (first, second):
        if engine.name.startswith("eng:"):
            continue
        if engine.ours and not os.path.exists(engine_path.split()[-1]):
            return [], ["engine not found: " + engine_path]
    os.makedirs(outdir, exist_ok=True)
    server = None
    if display is None:
        server = Xvfb()
        display = server.display
    try:
        instances = [Instance(args, first, second, n, i, outdir, display)
                     for i, n in enumerate(split_games(args.games, args.jobs))]
        for instance in instances:
            instance.wait()
    finally:
        if server:
            server.close()
    records, problems = [], []
    for instance in instances:
        r, p = instance.check()
        records += r
        problems += p
    return records, problems


def summary(args, records):
    wins = sum(1 for r in records if r["score"] == 1.0)
    draws = sum(1 for r in records if r["score"] == 0.5)
    losses = sum(1 for r in records if r["score"] == 0.0)
    reasons = {}
    for r in records:
        key = r["reason"] or r["result"]
        reasons[key] = reasons.get(key, 0) + 1
    text = ", ".join("%s %d" % kv for kv in sorted(reasons.items(), key=lambda kv: -kv[1]))
    return "%s vs %s: games %d, wins %d, draws %d, losses %d; reasons: %s" % (
        args.first, args.second, len(records), wins, draws, losses, text or "none")


def add_arguments(parser):
    parser.add_argument("--first", default="self", help="engine of the first slot")
    parser.add_argument("--second", default="fsf:0", help="engine of the second slot")
    parser.add_argument("--engine", help="this engine's executable, after the words that "
                        "run it if any (wine)")
    parser.add_argument("--engine-args", default="",
                        help="command-line flags for this engine, such as -b1")
    parser.add_argument("--engine-options", default="",
                        help="xboard's -firstOptions (-secondOptions) for this engine, "
                        "such as \"Resign=0,Use Book=1\"")
    parser.add_argument("--games", type=int, default=2)
    parser.add_argument("--jobs", type=int, default=1, help="xboard processes in parallel")
    parser.add_argument("--mps", type=int, default=40, help="moves per time control")
    parser.add_argument("--tc", default="1", help="minutes[:seconds] per control")
    parser.add_argument("--inc", type=float, default=0, help="increment in seconds")
    parser.add_argument("--st", type=int, default=0, help="fixed seconds per move")
    parser.add_argument("--ponder", action="store_true")
    parser.add_argument("--lpf", help="FEN file to start the games from")
    parser.add_argument("--lpi", type=int, help="index into the FEN file (-1, -2 cycle)")
    parser.add_argument("--max-moves", type=int, default=0,
                        help="adjudicate a draw after this many moves")
    parser.add_argument("--out", help="folder for the PGN, logs and settings")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    add_arguments(parser)
    args = parser.parse_args()
    outdir = args.out or tempfile.mkdtemp(prefix="xbmatch.")
    records, problems = run_match(args, outdir)
    print(summary(args, records))
    for p in problems:
        print("FAIL " + p)
    if problems:
        print("logs in " + outdir)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
