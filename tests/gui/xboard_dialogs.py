#!/usr/bin/env python3
"""The engine in xboard's windows, on a private X server:

- the options xboard is given with -firstOptions reach the engine, its
  Engine Settings dialog shows them, and its button and check boxes send
  option commands;
- when the engine cannot start (no book where its settings file says),
  xboard shows the engine's reason in an error dialog;
- a right-drag along a line in the Engine Output window walks the board
  through the line, whose first move is one of the one-step piece's (M);
- with MultiPV 3 the Engine Output window shows three lines a depth, and a
  right-click on its "more" and "best" sends MultiPV 4 (four lines follow)
  and the exclusion of a move;
- a right-press on a line printed while pondering shows the board where the
  line ends: after the move pondered on, which the line names first.

Each check waits for xboard's debug log or for a window, with a time-out; a
screenshot of each goes to the output folder.

usage: tests/gui/xboard_dialogs.py [ENGINE] [--out DIR] [--display :N]
(without --display, on an Xvfb of its own on a free display)
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import xbmatch  # noqa: E402

XBOARD = xbmatch.XBOARD
XDOTOOL = shutil.which("xdotool") or "/usr/bin/xdotool"
IMPORT = shutil.which("import") or "/usr/bin/import"
DEFAULT_ENGINE = os.path.join(HERE, "..", "..", "build", "release", "tavrinkm")
TIMEOUT = 30.0

BOOK = "1. c4 c5 2. Nc2 Nc7\n"
# White, in check from the queen, takes it with the one-step piece (Mxd2);
# xboard writes that piece M.
TACTIC = "k7/8/8/8/5m2/4R3/3q4/3MK3 w - - 0 1"

# Where xboard (-size medium, no window manager) puts what the checks click:
# its menu bar and two menu items (Engine > Engine #1 Settings, Mode > Edit
# Game), and in the settings dialog our option rows (Book File, Use Book,
# Resign, Resign Threshold, Clear Hash, MultiPV, Skill Level,
# UCI_LimitStrength, UCI_Elo, Debug Log File, Move Overhead, then OK).
ENGINE_MENU = (273, 13)
ENGINE1_SETTINGS = (340, 118)
RESIGN_BOX = (12, 62)
CLEAR_HASH = (63, 113)
OK_BUTTON = (205, 306)
MODE_MENU = (157, 13)
EDIT_GAME = (192, 143)
# In the Engine Output window at 800 x 400: the words "more" and "best" of
# its header.
MORE_WORD = (515, 31)
BEST_WORD = (120, 52)
MIDDLE_GAME = "r2qk2r/p1mpbppm/bp5p/2p1p3/P1P1P3/1P5P/2MPBPPM/R1BQ1RK1 b kq - 5 9"
THINKING = re.compile(r"^\d+ <first *: (\d+) -?\d+ \d+ \d+ (\S+)", re.MULTILINE)


class Failure(Exception):
    pass


def wait_for(what, test, timeout=TIMEOUT):
    """Polls test() until it gives a true value; fails after the time-out."""
    end = time.monotonic() + timeout
    while True:
        value = test()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("time-out waiting for " + what)
        time.sleep(0.1)


class XBoard:
    """One xboard process with its own settings, debug log and home."""

    def __init__(self, folder, display, args):
        self.folder, self.display = folder, display
        self.log = os.path.join(folder, "xboard.debug")
        self.out = os.path.join(folder, "xboard.out")
        settings = os.path.join(folder, "xboardrc")
        open(settings, "w").close()
        self.env = dict(os.environ, DISPLAY=display, HOME=folder)
        cmd = [XBOARD, "-size", "medium", "-debug", "-nameOfDebugFile", self.log,
               "-settingsFile", settings, "-saveSettingsFile", settings,
               "-saveSettingsOnExit", "false", "-soundProgram", "true"] + args
        with open(self.out, "w") as out:
            self.proc = subprocess.Popen(cmd, env=self.env, stdout=out, stderr=subprocess.STDOUT,
                                         cwd=folder)

    def text(self, path):
        try:
            with open(path, errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def wait_log(self, regex, timeout=TIMEOUT):
        pattern = re.compile(regex, re.MULTILINE)
        return wait_for("debug log line /%s/" % regex,
                        lambda: pattern.search(self.text(self.log)), timeout)

    def xdotool(self, *words):
        return subprocess.run([XDOTOOL] + list(words), env=self.env, capture_output=True,
                              text=True).stdout

    def window(self, name, timeout=TIMEOUT):
        """The id of the visible window with this name (a regex)."""
        def find():
            ids = self.xdotool("search", "--onlyvisible", "--name", name).split()
            return ids[-1] if ids else None
        try:
            return wait_for("a window named /%s/" % name, find, timeout)
        except Failure as exc:
            shown = self.xdotool("search", "--onlyvisible", "--name", ".").split()
            names = [self.xdotool("getwindowname", w).strip() for w in shown]
            raise Failure("%s (windows: %r)" % (exc, names))

    def choose(self, main, menu, item):
        """Opens a menu of the menu bar and picks an item (window
        coordinates of the main window at the screen's corner)."""
        self.click(*menu, window=main)
        self.window("^xboard$")  # the menu, once it is shown
        self.click(*item)

    def click(self, x, y, window=None):
        if window:
            self.xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")
        else:
            self.xdotool("mousemove", str(x), str(y), "click", "1")

    def screenshot(self, name, window="root"):
        path = os.path.join(self.folder, name)
        subprocess.run([IMPORT, "-window", window, path], env=self.env, check=True,
                       capture_output=True)
        return path

    def close(self):
        xbmatch.stop(self.proc)


def engine_copy(folder, engine, files):
    """A copy of the engine in folder, with the given files beside it."""
    exe = os.path.join(folder, "tavrinkm")
    shutil.copy2(engine, exe)
    for name, text in files.items():
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)
    return exe


def options_dialog(engine, folder, display):
    exe = engine_copy(folder, engine, {"book.opn": BOOK})
    xb = XBoard(folder, display, [
        "-fcp", exe, "-fd", folder,
        "-firstOptions", "Resign=0,Use Book=1,Book File=book.opn"])
    try:
        # xboard sends them in the engine's order, the file before the switch.
        sent = [xb.wait_log(r">first *: option %s$" % re.escape(o)).start()
                for o in ("Book File=book.opn", "Use Book=1", "Resign=0")]
        if sent != sorted(sent):
            raise Failure("the options came in another order")
        xb.wait_log(r"<first *: # 4 book positions$")
        xb.wait_log(r">first *: memory \d+$")
        if re.search(r"<first *: (Error|tellusererror)", xb.text(xb.log)):
            raise Failure("the engine refused an option")
        main = xb.window("^xboard: ")
        xb.choose(main, ENGINE_MENU, ENGINE1_SETTINGS)
        dialog = xb.window("^Engine Settings$")
        shot = xb.screenshot("options-dialog.png")
        xb.click(*CLEAR_HASH, window=dialog)
        xb.wait_log(r">first *: option Clear Hash$")
        xb.click(*RESIGN_BOX, window=dialog)
        xb.click(*OK_BUTTON, window=dialog)
        xb.wait_log(r">first *: option Resign=1$")
        return "options dialog: " + shot
    finally:
        xb.close()


def start_failure_dialog(engine, folder, display):
    missing = os.path.join(folder, "no-such-book.opn")
    exe = engine_copy(folder, engine, {"tavrin.ini": "[settings]\nBookFile=%s\n" % missing})
    xb = XBoard(folder, display, ["-fcp", exe + " -b1", "-fd", folder])
    try:
        reason = ("TavrinKM cannot start: the book %s (set by BookFile in %s) cannot be opened"
                  % (missing, os.path.realpath(os.path.join(folder, "tavrin.ini"))))
        xb.wait_log(r"<first *: tellusererror " + re.escape(reason) + "$")
        dialog = xb.window("^Error$")
        shot = xb.screenshot("start-failure-dialog.png")
        # xboard also echoes what its dialog says.
        wait_for("xboard's echo of the dialog", lambda: reason in xb.text(xb.out))
        return "error dialog %s: %s" % (dialog, shot)
    finally:
        xb.close()


def different(a, b):
    """Whether two screenshots differ anywhere."""
    run = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True,
                         text=True)
    count = run.stderr.strip().split()[0] if run.stderr.strip() else "0"
    return float(count) > 0


def line_walk(engine, folder, display):
    exe = engine_copy(folder, engine, {})
    fen = os.path.join(folder, "tactic.fen")
    with open(fen, "w") as f:
        f.write(TACTIC + "\n")
    xb = XBoard(folder, display, [
        "-fcp", exe, "-fd", folder, "-variant", "knightmate", "-lpf", fen,
        "-initialMode", "Analysis", "-engineOutputUp", "true"])
    try:
        xb.wait_log(r"<first *: 1[0-9] -?\d+ \d+ \d+ Mxd2 Mxe3 ")
        main = xb.window("tactic.fen$")  # named after the position file
        output = xb.window("^Engine [Oo]utput$")
        # The two windows side by side; analysis stops, its lines stay.
        xb.xdotool("windowmove", output, "530", "0")
        xb.xdotool("windowsize", output, "490", "300")
        xb.choose(main, MODE_MENU, EDIT_GAME)
        xb.wait_log(r">first *: exit$")
        before = xb.screenshot("board-before-walk.png", main)
        # Right button down on the first move of the top line, then a drag.
        xb.xdotool("mousemove", "--window", output, "292", "52", "mousedown", "3")
        xb.xdotool("mousemove", "--window", output, "345", "52")
        try:
            wait_for("the board to walk the line",
                     lambda: different(before, xb.screenshot("board-during-walk.png", main)),
                     timeout=10)
            shot = xb.screenshot("line-walk.png")
        finally:
            xb.xdotool("mouseup", "3")
        return "line walk: " + shot
    finally:
        xb.close()


def lines_of_a_depth(text, count):
    """The first moves of the first depth in text (xboard's log) with count
    different first moves, or None."""
    moves = {}
    for depth, move in THINKING.findall(text):
        moves.setdefault(depth, set()).add(move)
        if len(moves[depth]) == count:
            return moves[depth]
    return None


def right_click(xb, window, at):
    xb.xdotool("mousemove", "--window", window, str(at[0]), str(at[1]), "mousedown", "3")
    xb.xdotool("mouseup", "3")


def several_lines(engine, folder, display):
    exe = engine_copy(folder, engine, {})
    fen = os.path.join(folder, "middle.fen")
    with open(fen, "w") as f:
        f.write(MIDDLE_GAME + "\n")
    xb = XBoard(folder, display, [
        "-fcp", exe, "-fd", folder, "-variant", "knightmate", "-lpf", fen,
        "-firstOptions", "MultiPV=3", "-initialMode", "Analysis", "-engineOutputUp", "true"])
    try:
        wait_for("three lines of a depth", lambda: lines_of_a_depth(xb.text(xb.log), 3))
        output = xb.window("^Engine [Oo]utput$")
        xb.xdotool("windowmove", output, "0", "300")
        xb.xdotool("windowsize", output, "800", "400")
        time.sleep(1)  # the window draws its new size: there is no line to wait for
        right_click(xb, output, MORE_WORD)
        at = xb.wait_log(r">first *: option MultiPV=4$").end()
        wait_for("four lines of a depth", lambda: lines_of_a_depth(xb.text(xb.log)[at:], 4))
        shot = xb.screenshot("four-lines.png", output)
        right_click(xb, output, BEST_WORD)
        excluded = xb.wait_log(r">first *: exclude ([a-h][1-8][a-h][1-8])$")
        return "lines: %s; %s sent" % (shot, excluded.group(0).split(": ")[1])
    finally:
        xb.close()


# Square borders of the board in a screenshot of xboard's main window
# (-size medium, at the screen's corner): a walk frames the squares of the
# walked move, which the comparison leaves out.
BOARD_CROP = "525x522+0+102"
SQUARE = 522 / 8.0


def board_without_borders(shot, out):
    """The board of a main-window screenshot with its square borders
    painted over, so that only the pieces and the squares' insides count."""
    lines = []
    for i in range(9):
        at = round(i * SQUARE)
        lines += ["line %d,0 %d,522" % (at, at), "line 0,%d 525,%d" % (at, at)]
    subprocess.run([shutil.which("convert") or "/usr/bin/convert", shot, "-crop", BOARD_CROP,
                    "+repage", "-stroke", "black", "-strokewidth", "9", "-draw", " ".join(lines),
                    out], check=True, capture_output=True)
    return out


def ponder_walk(engine, folder, display):
    # The engine plays White's first move at depth 4 and ponders on its hint
    # to the same depth, so its lines stay. A right-press on the last move
    # of the top line shows where the line ends: the board must be the one
    # xboard shows for the game, the pondered move and the line (loaded as
    # a game into a second xboard).
    exe = engine_copy(folder, engine, {})
    plain = ["-highlightLastMove", "false", "-highlightMoveWithArrow", "false",
             "-autoFlipView", "false"]
    xb = XBoard(folder, display, [
        "-fcp", exe, "-fd", folder, "-variant", "knightmate", "-initialMode", "MachineWhite",
        "-ponderNextMove", "true", "-depth", "4", "-engineOutputUp", "true"] + plain)
    try:
        move = xb.wait_log(r"<first *: move (\S+)$").group(1)
        hint = xb.wait_log(r"<first *: Hint: (\S+)$").group(1)
        # The ponder stops at depth 4, a few milliseconds after its first
        # line of that depth; its last line is the window's top one.
        xb.wait_log(r"<first *: 4 -?\d+ \d+ \d+ \(")
        time.sleep(1)
        top = re.findall(r"^\d+ <first *: 4 -?\d+ \d+ \d+ (\(.*)$", xb.text(xb.log), re.M)[-1]
        line = top.split()
        if line[0] != "(%s)" % hint:
            raise Failure("the ponder line %r does not start with (%s)" % (top, hint))
        main = xb.window(" vs\\. ")
        output = xb.window("^Engine [Oo]utput$")
        xb.xdotool("windowmove", output, "530", "0")
        xb.xdotool("windowsize", output, "490", "300")
        # Right button down on the last move of the top line.
        xb.xdotool("mousemove", "--window", output, "450", "52", "mousedown", "3")
        try:
            time.sleep(1)  # what the window shows is not in the log
            walk = xb.screenshot("ponder-walk.png", main)
            xb.screenshot("ponder-walk-screen.png")
        finally:
            xb.xdotool("mouseup", "3")
    finally:
        xb.close()
    game = os.path.join(folder, "line.pgn")
    with open(game, "w") as f:
        f.write('[Variant "knightmate"]\n\n1. %s %s %s *\n' % (move, hint, " ".join(line[1:])))
    ref = XBoard(folder, display, ["-ncp", "-variant", "knightmate", "-lgf", game] + plain)
    try:
        main = ref.window("line.pgn$")
        # To the start and back to the end, which also takes away the tip
        # that xboard shows over the board at its start.
        for button in ("398", "503"):
            time.sleep(1)
            ref.xdotool("mousemove", "--window", main, button, "85", "click", "1")
        time.sleep(1)
        end = ref.screenshot("line-end.png", main)
    finally:
        ref.close()
    a = board_without_borders(walk, os.path.join(folder, "ponder-walk-board.png"))
    b = board_without_borders(end, os.path.join(folder, "line-end-board.png"))
    if different(a, b):
        raise Failure("the walk's board is not the line's end (%s, %s)" % (walk, end))
    return "ponder walk: " + walk


CHECKS = [
    ("-firstOptions and the Engine Settings dialog", options_dialog),
    ("the dialog when the engine cannot start", start_failure_dialog),
    ("a line walk through M moves in the Engine Output window", line_walk),
    ("several lines and the multi-PV control in the Engine Output window", several_lines),
    ("a right-press on a ponder line shows where the line ends", ponder_walk),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("engine", nargs="?", default=DEFAULT_ENGINE)
    parser.add_argument("--out", help="folder for the screenshots and logs")
    parser.add_argument("--display", help="a running X server (default: start an Xvfb)")
    opts = parser.parse_args()
    tools = [XBOARD, xbmatch.XVFB, XDOTOOL, IMPORT]
    if not all(os.access(t, os.X_OK) for t in tools):
        print("skipped: xboard, Xvfb, xdotool or ImageMagick is not installed")
        return 0
    engine = os.path.abspath(opts.engine)
    outdir = opts.out or tempfile.mkdtemp(prefix="xbdialogs.")
    # Wide enough for the board and the Engine Output window side by side.
    server = None if opts.display else xbmatch.Xvfb("1024x768x24")
    display = opts.display or server.display
    failed = 0
    try:
        for i, (name, check) in enumerate(CHECKS):
            folder = os.path.join(outdir, "c%d" % i)
            os.makedirs(folder, exist_ok=True)
            start = time.monotonic()
            try:
                what = check(engine, folder, display)
                print("ok   %s (%.1f s) -- %s" % (name, time.monotonic() - start, what))
            except Failure as exc:
                failed += 1
                print("FAIL %s (%.1f s): %s; logs in %s" % (name, time.monotonic() - start, exc,
                                                           folder))
            sys.stdout.flush()
    finally:
        if server:
            server.close()
    print("xboard dialogs: %d of %d checks failed, screenshots in %s" % (failed, len(CHECKS),
                                                                      outdir))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
