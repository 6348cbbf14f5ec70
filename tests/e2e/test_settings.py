"""The settings file tavrin.ini: where it is found, its values, its defaults,
its parsing, and the flags that override it. Each case runs a copy of the
executable in a temporary directory; the comment lines of the set-up show the
sizes that were used."""

import os

import engine
from engine import Engine, EngineDir, check

NO_BOOK = "# UseBook: No"
MAIN_HASH = "# 8388608 bytes main hash memory"
PAWN_HASH = "# 524288 bytes pawn hash memory"
CORES = engine.ONE_CORE
DEFAULTS = [NO_BOOK, MAIN_HASH, PAWN_HASH, CORES]

SHIPPED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                       "tavrin.ini")


def setup_lines(files, args=(), expected=None, status=None):
    """Runs the copy with files beside it and checks the set-up lines; with
    status, the engine must end by itself with that status."""

    def case(cmd):
        with EngineDir(cmd, files) as d, Engine(d.cmd, args=args) as e:
            want = [engine.settings_line(d.cmd)] + expected
            if status is None:
                got = e.sync()
                check(got == want, "set-up lines %r" % got, e)
                check(e.quit() == 1, "exit status", e)
            else:
                code = e.wait()
                got = e.remaining_output()
                check(got == want, "set-up lines %r" % got, e)
                check(code == status, "exit status %r" % code, e)

    return case


def shipped_file_holds_defaults(cmd):
    with open(SHIPPED) as f:
        text = f.read()
    for key in ("BookFile=tavrin.opn", "MaxHash=10000000", "MaxPawnHash=1000000",
                "MaxBook=262144", "Cores=1"):
        check(key in text.splitlines(), "shipped tavrin.ini lacks %s" % key)
    setup_lines({"tavrin.ini": text}, expected=DEFAULTS)(cmd)


def book_from_settings(cmd):
    # BookFile and MaxBook come from the file; only -b switches the book on.
    files = {
        "tavrin.ini": "[settings]\nBookFile=%s\nMaxBook=64\nUseBook=1\n",
        "my.opn": "; two lines\n1. e4 e5\n1. d4\n",
    }
    with EngineDir(cmd, {}) as d:
        book = d.file("my.opn")
        with open(d.file("tavrin.ini"), "w") as f:
            f.write(files["tavrin.ini"] % book)
        with open(book, "w") as f:
            f.write(files["my.opn"])
        settings = engine.settings_line(d.cmd)
        with Engine(d.cmd) as e:
            check(e.sync() == [settings] + DEFAULTS, "UseBook=1 in the file switched the book on",
                  e)
            e.quit()
        with Engine(d.cmd, args=["-b1"]) as e:
            got = e.sync()
            check(got == [settings, "# UseBook: Yes", "# 3 book positions", MAIN_HASH, PAWN_HASH, CORES],
                  "set-up lines %r" % got, e)
            e.send("bk")
            e.send("force")
            e.send("e2e4")
            e.send("bk")
            e.send("hint")
            got = e.lines_until_pong()
            check(got == [" d4", " e4", "", " e5", ""], "book listings %r" % got, e)
            e.quit()
        # A dump prints the book instead of starting the engine.
        with Engine(d.cmd, args=["-dc", "-b1"]) as e:
            status = e.wait()
            got = e.remaining_output()
            check(got == ["; two lines", "1. e4 e5 ", "1. d4 "], "compact dump %r" % got, e)
            check(status == 1, "exit status %r" % status, e)


def missing_book(cmd):
    # The engine ends at set-up; the GUI's dialog names the book and the
    # settings file that named it.
    with EngineDir(cmd, {"tavrin.ini": "[settings]\nBookFile=missing.opn\n"}) as d:
        with Engine(d.cmd, args=["-b1"]) as e:
            code = e.wait()
            got = e.remaining_output()
            settings = engine.settings_line(d.cmd)
            named = settings[len("# Settings file: "):]
            check(got == [settings, "# UseBook: Yes", '# Can\'t open book: "missing.opn"',
                          "tellusererror TavrinKM cannot start: the book missing.opn (set by BookFile in %s)"
                          " cannot be opened%s" % (named, engine.looked_for_in(d.cmd, os.getcwd()))], "set-up lines %r" % got, e)
            check(code == 1, "exit status %r" % code, e)


def no_memory_at_set_up(cmd):
    # The GUI's dialog says which table and which setting.
    if not engine.can_limit_memory(cmd):
        return
    with Engine(cmd, args=["-ht", "2000000000"], preexec_fn=engine.limited_memory) as e:
        status = e.wait()
        got = e.remaining_output()
        check(got[-2:] == ["# Can't allocate hash memory: 1073741824 bytes",
                           "tellusererror TavrinKM cannot start: no memory for the main hash "
                           "table of 1073741824 bytes (given by the flag -ht)"],
              "lines %r" % got, e)
        check(status == 1, "exit status %r" % status, e)


def windows_build(cmd):
    return len(cmd) > 1  # started through the emulator


def found_in_user_folder(beside, env, user_ini, posix_expected):
    """With the settings file beside the copy (or none there), and user_ini
    at USER/tavrinkm/tavrin.ini, where env maps XDG_CONFIG_HOME and HOME to
    USER-relative folders (None: unset). The Windows build reads only the
    file beside it."""

    def case(cmd):
        with EngineDir(cmd, {"tavrin.ini": beside}) as d:
            folder = os.path.join(d.path, "user", ".config")
            os.makedirs(os.path.join(folder, "tavrinkm"))
            with open(os.path.join(folder, "tavrinkm", "tavrin.ini"), "w") as f:
                f.write(user_ini)
            saved = {k: os.environ.get(k) for k in env}
            try:
                for key, rel in env.items():
                    if rel is None:
                        os.environ.pop(key, None)
                    else:
                        os.environ[key] = os.path.join(d.path, rel)
                with Engine(d.cmd) as e:
                    got = e.sync()
                    e.quit()
            finally:
                for key, value in saved.items():
                    if value is None:
                        os.environ.pop(key, None)
                    else:
                        os.environ[key] = value
            user = os.path.join(folder, "tavrinkm", "tavrin.ini")
            if windows_build(cmd):
                expected = DEFAULTS if beside is None else posix_expected
                ini = None
            else:
                expected = posix_expected
                ini = None if beside is not None else user
            expected = [engine.settings_line(d.cmd, ini)] + expected
            check(got == expected, "set-up lines %r" % got)

    return case


USER_INI = "[settings]\nMaxHash=100000\n"
USER_SIZES = [NO_BOOK, "# 65536 bytes main hash memory", PAWN_HASH, CORES]

CASES = [
    ("the user's folder from XDG_CONFIG_HOME", found_in_user_folder(
        None, {"XDG_CONFIG_HOME": "user/.config"}, USER_INI, USER_SIZES)),
    ("the user's folder from HOME", found_in_user_folder(
        None, {"XDG_CONFIG_HOME": None, "HOME": "user"}, USER_INI, USER_SIZES)),
    ("the file beside the executable wins, whole", found_in_user_folder(
        "[settings]\nMaxPawnHash=5000\n", {"XDG_CONFIG_HOME": "user/.config"}, USER_INI,
        [NO_BOOK, MAIN_HASH, "# 4096 bytes pawn hash memory", CORES])),
    ("no settings file", setup_lines({}, expected=DEFAULTS)),
    ("shipped settings file", shipped_file_holds_defaults),
    ("sizes from the file", setup_lines(
        {"tavrin.ini": "[settings]\nMaxHash=100000\nMaxPawnHash=5000\n"},
        expected=[NO_BOOK, "# 65536 bytes main hash memory", "# 4096 bytes pawn hash memory", CORES])),
    ("names ignore case and blanks, comments skipped, first key wins", setup_lines(
        {"tavrin.ini": "; MaxHash=1\n[other]\nMaxHash=50\n\r\n  [ SETTINGS ]  \r\n"
                       "  maxhash  =  2048 bytes \r\n;MaxPawnHash=64\nMAXHASH=4096\n"},
        expected=[NO_BOOK, "# 2048 bytes main hash memory", PAWN_HASH, CORES])),
    ("a byte-order mark before the section", setup_lines(
        {"tavrin.ini": b"\xef\xbb\xbf[settings]\r\nMaxHash=100000\r\n"},
        expected=[NO_BOOK, "# 65536 bytes main hash memory", PAWN_HASH, CORES])),
    ("a key in another section is not read", setup_lines(
        {"tavrin.ini": "[engine]\nMaxHash=2048\n"}, expected=DEFAULTS)),
    ("a value without digits reads 0", setup_lines(
        {"tavrin.ini": "[settings]\nMaxPawnHash=lots\nMaxHash=\n"},
        expected=[NO_BOOK, MAIN_HASH, "# 16 bytes pawn hash memory", CORES])),
    ("flags override the file", setup_lines(
        {"tavrin.ini": "[settings]\nMaxHash=100000\nMaxPawnHash=5000\n"},
        args=["-ht4096", "-hp", "1000000"],
        expected=[NO_BOOK, "# 4096 bytes main hash memory", PAWN_HASH, CORES])),
    ("UseBook in the file has no effect", setup_lines(
        {"tavrin.ini": "[settings]\nUseBook=1\nBookFile=missing.opn\n"}, expected=DEFAULTS)),
    ("a missing book file ends the set-up", missing_book),
    ("book file and size from the file", book_from_settings),
    ("no memory for the main hash table ends the set-up", no_memory_at_set_up),
]

if __name__ == "__main__":
    engine.run(CASES)
