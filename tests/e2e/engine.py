"""Shared harness for the end-to-end tests: drives the real engine through pipes.

A test file builds a table of cases and hands it to run():

    import engine
    CASES = [
        engine.Transcript("unknown word", ["foo"], ["Error (Unknown command): foo"]),
        ("my own check", my_function),   # my_function(cmd) raises on failure
    ]
    if __name__ == "__main__":
        engine.run(CASES)

The engine command is sys.argv[1:], so "python3 test_x.py build/release/tavrinkm"
and "python3 test_x.py wine tavrinkm.exe" both work.
"""

import atexit
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback

# Every wait is bounded; sanitizer builds are slow, so allow scaling.
DEFAULT_TIMEOUT = 20.0 * float(os.environ.get("TAVRIN_TIMEOUT_SCALE", "1"))

# The engine also looks for its settings in the user's folder: point that at
# an empty folder of this run's own, so that a developer's own settings never
# reach a test (a test that wants one sets the variable itself).
os.environ["XDG_CONFIG_HOME"] = tempfile.mkdtemp(prefix="tavrin-e2e-no-config-")
atexit.register(shutil.rmtree, os.environ["XDG_CONFIG_HOME"], ignore_errors=True)

ENGINE_NAME = "TavrinKM, Release 02 QX"

# The 20 comment lines the engine prints at start, after the "# " prefix.
# Lines 7 and 8 send the reader to the manual page and the README; the
# Windows build, which ships with readme.txt, to that file.
BANNER_TEXT = [
    "",
    ENGINE_NAME,
    "Knightmate edition: the K leaps like a knight, the N steps like a king.",
    "",
    "Written by the TavrinKM developers.",
    "",
    'This program is supposed to be run from xboard.  Please see "man 6 tavrinkm"',
    "and the README for details.  If you would like to run in command line mode,",
    "you will have an extremely limited and unpleasant feature set.",
    "",
    'Before you do anything, type "protover 2" and press the enter key.',
    "",
    'The computer is playing black.  You can make moves in the form "e2e4",',
    '"e1g1", "e7e8q", etc.  Don\'t make a mistake.  If you want the computer to',
    'play white, type "go".  If you want to turn off the analysis gibberish,',
    'type "nopost".  Type "easy" if you don\'t want it thinking on your time.',
    '"new" starts a new game.',
    "",
    "You'd better find a chess board unless you like to play blindfolded.",
    "",
]
BANNER = ["# " + t for t in BANNER_TEXT]
WINDOWS_BANNER = BANNER[:6] + [
    "# This program is supposed to be run from Winboard.  Please see the file",
    '# "readme.txt" for details.  If you would like to run in command line mode,',
] + BANNER[8:]


def banner_of(cmd_list):
    """The banner that the engine started by cmd_list prints."""
    windows = any(str(word).lower().endswith(".exe") for word in cmd_list)
    return WINDOWS_BANNER if windows else BANNER

def looked_for_in(cmd_list, folder):
    """How the engine at cmd_list names its working folder, folder, in a
    message about a relative file name: the Windows build under Wine sees
    the folder on drive Z:."""
    folder = os.path.realpath(folder)
    if any(str(word).lower().endswith(".exe") for word in cmd_list):
        folder = "Z:" + folder.replace("/", "\\")
    return " (looked for in the working folder %s)" % folder


FEATURES = [
    "feature done=0",
    "feature ping=1",
    "feature setboard=1",
    "feature sigint=0",
    "feature sigterm=0",
    "feature colors=0",
    "feature name=1",
    "feature draw=1",
    "feature time=1",
    "feature reuse=1",
    "feature analyze=1",
    "feature ics=1",
    "feature memory=1",
    "feature exclude=1",
    "feature smp=1",
    'feature myname="%s"' % ENGINE_NAME,
    # the start values of an engine started without flags beside the
    # build's settings file
    'feature option="Book File -file tavrin.opn"',
    'feature option="Use Book -check 0"',
    'feature option="Resign -check 1"',
    'feature option="Resign Threshold -spin 1200 100 32000"',
    'feature option="Clear Hash -button"',
    'feature option="MultiPV -spin 1 1 32"',
    'feature option="Skill Level -spin 20 0 20"',
    'feature option="UCI_LimitStrength -check 0"',
    'feature option="UCI_Elo -spin 2075 1350 2075"',
    'feature option="Debug Log File -file "',
    'feature option="Move Overhead -spin 0 0 5000"',
    'feature variants="knightmate" done=1',
]


# The set-up's comment for the cores of an engine whose settings file sets none.
ONE_CORE = "# Cores: 1"


def settings_line(cmd, ini=None):
    """The set-up's first comment line for the engine at cmd[-1]: the
    settings file it reads, the tavrin.ini beside it unless the test gave
    ini (a file elsewhere), or that it found none."""
    if ini is None:
        beside = os.path.join(os.path.dirname(os.path.abspath(cmd[-1])), "tavrin.ini")
        ini = beside if os.path.isfile(beside) else None
    if ini is None:
        return "# Settings file: none found, defaults in use"
    if len(cmd) > 1:  # under Wine, in the DOS form
        return "# Settings file: Z:" + os.path.abspath(ini).replace("/", "\\")
    return "# Settings file: " + os.path.realpath(ini)


def can_limit_memory(cmd):
    """Whether a test can limit the engine's address space: a native build
    without a sanitizer (those reserve far more address space at start)."""
    if len(cmd) > 1:
        return False
    with open(cmd[-1], "rb") as f:
        data = f.read()
    return b"__asan_init" not in data and b"__tsan_init" not in data


def limited_memory():
    """preexec_fn for Engine: room for the engine and its default tables,
    none for a gigabyte more."""
    import resource
    resource.setrlimit(resource.RLIMIT_AS, (400 << 20, 400 << 20))


class EngineError(AssertionError):
    pass


class Engine:
    """One running engine process.

    cmd_list: the command that starts the engine (usually sys.argv[1:]).
    args: extra command-line arguments for the engine.
    skip_banner: read the 20 banner lines at start and check them.
    preexec_fn: run in the child before the engine starts (resource limits).
    """

    def __init__(self, cmd_list, cwd=None, args=(), skip_banner=True, stdin_data=None,
                 preexec_fn=None):
        self.cmd = list(cmd_list) + list(args)
        self.transcript = []
        self.lines = queue.Queue()
        self.stderr_chunks = []
        self.eof = False
        self.proc = subprocess.Popen(
            self.cmd,
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            cwd=cwd,
            bufsize=0,
            preexec_fn=preexec_fn,
        )
        self._out = threading.Thread(target=self._read_stdout, daemon=True)
        self._err = threading.Thread(target=self._read_stderr, daemon=True)
        self._out.start()
        self._err.start()
        if stdin_data is not None:
            self.send_raw(stdin_data)
        if skip_banner:
            want = banner_of(self.cmd)
            got = [self.readline() for _ in want]
            if got != want:
                self.fail("banner differs")

    # -- reading ------------------------------------------------------------

    def _read_stdout(self):
        for raw in self.proc.stdout:
            self.lines.put(raw.decode("latin-1").rstrip("\n"))
        self.lines.put(None)

    def _read_stderr(self):
        for raw in self.proc.stderr:
            self.stderr_chunks.append(raw.decode("latin-1"))

    def readline(self, timeout=DEFAULT_TIMEOUT):
        """The next output line; fails on end of output or time-out."""
        if self.eof:
            self.fail("read after end of output")
        try:
            line = self.lines.get(timeout=timeout)
        except queue.Empty:
            self.fail("no line within %.1f s" % timeout)
        if line is None:
            self.eof = True
            self.fail("end of output")
        self.transcript.append("< " + line)
        return line

    def read_until(self, predicate, timeout=DEFAULT_TIMEOUT):
        """Reads lines until predicate(line) holds; returns all lines read, that one last."""
        end = time.monotonic() + timeout
        got = []
        while True:
            left = end - time.monotonic()
            if left <= 0:
                self.fail("time-out waiting for a matching line")
            line = self.readline(left)
            got.append(line)
            if predicate(line):
                return got

    def expect(self, line, timeout=DEFAULT_TIMEOUT):
        """Reads until exactly this line; returns the lines before it."""
        return self.read_until(lambda s: s == line, timeout)[:-1]

    def expect_match(self, regex, timeout=DEFAULT_TIMEOUT):
        """Reads until a line matches regex (re.fullmatch); returns the match."""
        pattern = re.compile(regex)
        found = []

        def test(s):
            m = pattern.fullmatch(s)
            if m:
                found.append(m)
            return m is not None

        self.read_until(test, timeout)
        return found[0]

    def expect_lines(self, lines, timeout=DEFAULT_TIMEOUT):
        """The next lines are exactly these."""
        got = [self.readline(timeout) for _ in lines]
        if got != list(lines):
            self.fail("expected lines %r, got %r" % (list(lines), got))

    def lines_until_pong(self, n=None, timeout=DEFAULT_TIMEOUT, barrier=True):
        """Sends "ping n" and returns every line printed before "pong n".

        The engine answers ping once every command before it has been carried
        out; a ping that reaches a think on the engine's own move is answered
        after the move, one that reaches pondering or analysis at once (the
        search goes on and may print more later). With barrier (the default)
        "ics -" goes first, twice, as it did when the front end answered ping
        itself; it is silent and costs nothing.
        """
        if n is None:
            n = next(_ping_numbers)
        if barrier:
            self.send("ics -")
            self.send("ics -")
        self.send("ping %s" % n)
        return self.expect("pong %s" % n, timeout)

    def replies(self, lines):
        """Sends the lines and returns what the engine printed in reply to
        them ("hint" after them is silent and makes the pong wait for them)."""
        for line in lines:
            self.send(line)
        self.send("hint")
        return self.lines_until_pong()

    def sync(self):
        """Starts the engine side if needed and returns what it printed (its
        set-up messages), so that later reads see only replies."""
        return self.lines_until_pong()

    def expect_silence(self, what=""):
        """Nothing was printed since the last read (checked with a ping)."""
        got = self.lines_until_pong()
        if got:
            self.fail("expected no output %s, got %r" % (what, got))

    # -- writing ------------------------------------------------------------

    def send(self, line):
        self.transcript.append("> " + line)
        self.send_raw(line + "\n")

    def send_raw(self, data):
        if isinstance(data, str):
            data = data.encode("latin-1")
        try:
            self.proc.stdin.write(data)
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            self.fail("engine closed its input")

    # -- ending -------------------------------------------------------------

    def close(self, timeout=DEFAULT_TIMEOUT):
        """Closes the engine's input and returns its exit status."""
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        return self.wait(timeout)

    def wait(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the process to end and returns its exit status."""
        try:
            status = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            self.fail("engine did not end within %.1f s" % timeout)
        self._out.join(timeout)
        self._err.join(timeout)
        # Sanitizer builds end with status 1 on a report, like a clean exit:
        # look at what they wrote.
        err = self.stderr()
        if "Sanitizer" in err or "runtime error:" in err:
            self.fail("sanitizer report on stderr")
        return status

    def quit(self, timeout=DEFAULT_TIMEOUT):
        """Sends quit and returns the exit status."""
        self.send("quit")
        return self.wait(timeout)

    def remaining_output(self):
        """All output lines left after the process has ended."""
        got = []
        while True:
            line = self.lines.get(timeout=DEFAULT_TIMEOUT)
            if line is None:
                self.eof = True
                return got
            self.transcript.append("< " + line)
            got.append(line)

    def stderr(self):
        return "".join(self.stderr_chunks)

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()

    def fail(self, message):
        text = [message, "command: %r" % self.cmd, "transcript:"]
        for t in self.transcript[-80:]:
            text.append("  " + (t if len(t) <= 200 else t[:200] + "... (%d chars)" % len(t)))
        err = self.stderr()
        if err:
            text += ["stderr:", err[-4000:]]
        raise EngineError("\n".join(text))

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.kill()
        return False


def xboard(cmd, *setup, **kwargs):
    """An engine after the protocol-2 handshake and the given lines; kwargs
    go to Engine."""
    e = Engine(cmd, **kwargs)
    e.send("protover 2")
    e.expect(FEATURES[-1])
    for line in setup:
        e.send(line)
    return e


def _numbers():
    n = 90000
    while True:
        n += 1
        yield n


_ping_numbers = _numbers()


def check(condition, message, engine=None):
    """Fails the case (with the transcript when an engine is given)."""
    if not condition:
        if engine is not None:
            engine.fail(message)
        raise AssertionError(message)


class Transcript:
    """A case that sends lines and checks what comes back.

    The engine side is started and its set-up messages are read first (a
    ping); then the inputs are sent, and expected is the exact list of lines
    printed before a following ping's pong (empty: the engine must stay
    silent). args are command-line arguments; exit_status, when given, is
    checked after quit.
    """

    def __init__(self, name, inputs, expected, args=(), exit_status=1):
        self.name = name
        self.inputs = list(inputs)
        self.expected = list(expected)
        self.args = args
        self.exit_status = exit_status

    def __call__(self, cmd):
        with Engine(cmd, args=self.args) as e:
            e.sync()
            for line in self.inputs:
                e.send(line)
            got = e.lines_until_pong()
            if got != self.expected:
                e.fail("expected %r\n     got %r" % (self.expected, got))
            status = e.quit()
            if self.exit_status is not None:
                check(status == self.exit_status, "exit status %r" % status, e)


class EngineDir:
    """A temporary directory holding a copy of the executable and given files.

    files maps a file name to its text (str), its bytes, or None to leave it out.
    cmd is the engine command with the executable replaced by the copy.
    Use as a context manager; the directory is removed at the end.
    """

    def __init__(self, cmd_list, files=None):
        self.path = tempfile.mkdtemp(prefix="tavrin-e2e-")
        exe = cmd_list[-1]
        copy = os.path.join(self.path, os.path.basename(exe))
        shutil.copy2(exe, copy)
        self.cmd = list(cmd_list[:-1]) + [copy]
        for name, content in (files or {}).items():
            if content is None:
                continue
            mode = "wb" if isinstance(content, bytes) else "w"
            with open(os.path.join(self.path, name), mode) as f:
                f.write(content)

    def file(self, name):
        return os.path.join(self.path, name)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)
        return False


# The exit status that CTest counts as a skipped test (SKIP_RETURN_CODE).
SKIPPED = 77


def skip(reason):
    """Ends a test file that cannot run on this machine as skipped."""
    print("skipped: " + reason)
    sys.stdout.flush()
    sys.exit(SKIPPED)


def run(cases, argv=None):
    """Runs a table of cases and exits non-zero when any fails.

    cases: a list of Transcript objects or (name, function) pairs; each function
    is called with the engine command list. Extra words after "--only" on the
    command line select cases whose name contains one of them.
    """
    argv = list(sys.argv[1:] if argv is None else argv)
    only = []
    if "--only" in argv:
        i = argv.index("--only")
        only = argv[i + 1 :]
        argv = argv[:i]
    if not argv:
        print("usage: %s ENGINE-COMMAND... [--only NAME...]" % sys.argv[0])
        sys.exit(2)
    failed = 0
    ran = 0
    for case in cases:
        if isinstance(case, tuple):
            name, fn = case
        else:
            name, fn = case.name, case
        if only and not any(o in name for o in only):
            continue
        ran += 1
        start = time.monotonic()
        try:
            fn(argv)
        except Exception as exc:  # report every failure, keep going
            failed += 1
            print("FAIL %s (%.2f s)" % (name, time.monotonic() - start))
            if isinstance(exc, AssertionError):
                print(str(exc))
            else:
                traceback.print_exc()
        else:
            print("ok   %s (%.2f s)" % (name, time.monotonic() - start))
        sys.stdout.flush()
    print("%d of %d cases failed" % (failed, ran))
    sys.exit(1 if failed or ran == 0 else 0)
