"""What only the Windows executable can get wrong: the C runtime's line ends on
pipes, and the settings file read with the system's private-profile calls.

Run as: python3 test_windows.py EMULATOR... tavrinkm.exe
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import engine  # noqa: E402
from engine import Engine, EngineDir, check  # noqa: E402


def output_has_bare_line_feeds(cmd):
    # Banner, feature lines, an error reply and a pong, read as raw bytes.
    proc = subprocess.run(
        cmd,
        input=b"protover 2\nfoo\nping 3\nquit\n",
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        timeout=engine.DEFAULT_TIMEOUT,
    )
    out = proc.stdout
    check(b"\r" not in out, "carriage return in the output: %r" % out[:300])
    check(out.endswith(b"\npong 3\n"), "output ends %r" % out[-40:])
    check(b"\nError (Unknown command): foo\n" in out, "no error reply in %r" % out[-300:])
    check(proc.returncode == 1, "exit status %r" % proc.returncode)


def pipe_input_byte_for_byte(cmd):
    # A GUI's pipe is read in binary mode: Ctrl-Z does not end the input.
    # As on other systems, a CR LF ends a line like a line feed, and any
    # other CR stays part of the word.
    with Engine(cmd) as e:
        e.sync()
        e.send_raw("ping 5\x1a6\nping 8\r\nping 9\r\r\nping 10\n")
        e.expect_lines(["pong 5\x1a6", "pong 8", "pong 9\r", "pong 10"])
        check(e.quit() == 1, "exit status", e)


# Settings files in the system's INI conventions: section and key names in
# any case, blanks around the value, comment lines, CR LF line ends, the same
# keys in another section (ignored). Hash sizes are reported as the largest
# power-of-two table that fits: 32-byte main entries, 16-byte pawn entries.
SETTINGS_CASES = [
    ("no file", None, 8388608, 524288),
    (
        "both sizes",
        "[settings]\r\nMaxHash=1048576\r\nMaxPawnHash=65536\r\n",
        1048576,
        65536,
    ),
    (
        "Windows conventions",
        "; TavrinKM\r\n[other]\r\nMaxHash=64\r\n\r\n[Settings]\r\n"
        "  maxhash = 2000000 \r\nMAXPAWNHASH=40000\r\n[more]\r\nMaxPawnHash=16\r\n",
        1048576,
        32768,
    ),
    ("one key only", "[settings]\nMaxPawnHash=100000\n", 8388608, 65536),
]


def settings_file_beside_the_exe(cmd):
    # The engine runs from another directory, so name the launcher absolutely.
    cmd = [os.path.abspath(c) if os.path.exists(c) else c for c in cmd]
    for name, ini, main_bytes, pawn_bytes in SETTINGS_CASES:
        with EngineDir(cmd, {"tavrin.ini": ini}) as d:
            # Started from another directory: the file is found beside the .exe.
            with tempfile.TemporaryDirectory() as elsewhere:
                with Engine(d.cmd, cwd=elsewhere) as e:
                    got = e.sync()
                    want = [
                        engine.settings_line(d.cmd),
                        "# UseBook: No",
                        "# %d bytes main hash memory" % main_bytes,
                        "# %d bytes pawn hash memory" % pawn_bytes,
                        engine.ONE_CORE,
                    ]
                    check(got == want, "%s: set-up lines %r, want %r" % (name, got, want), e)
                    check(e.quit() == 1, "exit status", e)


def uci_session(cmd):
    # A short UCI session with a GUI's CR LF line ends: the lines that come
    # back end in a bare line feed, and the moves are the engine's.
    import test_uci

    with test_uci.uci(cmd) as e:
        e.send_raw("isready\r\nposition startpos moves e2e4 e7e5\r\ngo depth 4\r\n")
        e.expect("readyok")
        lines = e.read_until(lambda s: s.startswith("bestmove"))
        check(not any("\r" in s for s in lines), "a CR in %r" % lines, e)
        best = test_uci.BESTMOVE.fullmatch(lines[-1])
        check(best and best.group(1) in test_uci.legal_moves(cmd, test_uci.AFTER_E4_E5),
              "bestmove %r" % lines[-1], e)
        e.send_raw("go infinite\r\n")
        e.expect_match(r"info depth 3 .*")
        e.send_raw("stop\r\n")
        e.expect_match(test_uci.BESTMOVE.pattern)
        check(test_uci.ready(e) == [], "a second bestmove", e)
        check(e.quit() == 0, "exit status", e)


CASES = [
    ("output ends lines in a bare line feed", output_has_bare_line_feeds),
    ("pipe input byte for byte", pipe_input_byte_for_byte),
    ("tavrin.ini beside the executable", settings_file_beside_the_exe),
    ("a UCI session", uci_session),
]

if __name__ == "__main__":
    engine.run(CASES)
