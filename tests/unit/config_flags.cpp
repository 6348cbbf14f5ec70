// Command-line flags, the usage text and the settings file's place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/book.h"
#include "config/options.h"
#include "engine/setup.h"

namespace {

// Checks command-line parsing by its three results: the return value, the exact standard output
// and the filled SetupOptions. The parse helper turns a list of strings into an argument vector
// and starts from the defaults, so a case shows just what its flags change. Accepted lists must
// print nothing and are checked by a function per case; refused lists must print the text that
// refused() builds around this usage. A change to the usage wording thus has to be made here too.
// The last test covers how the settings file's path is derived from the executable's.
const char* const USAGE = "# Usage: tavrinkm [flags]\n"
                          "#   -?        | Usage\n"
                          "#   -b<B>     | Override INI file \"UseBook\" with B\n"
                          "#   -bf<F>    | Override INI file \"BookFile\" with F\n"
                          "#   -bs<N>    | Override INI file \"MaxBook\" with N\n"
                          "#   -dc       | Dump book in compact format (then exit)\n"
                          "#   -df       | Dump book in fuller format (then exit)\n"
                          "#   -hp<N>    | Override INI file \"MaxPawnHash\" with N\n"
                          "#   -ht<N>    | Override INI file \"MaxHash\" with N\n"
                          "#   -p        | Tell the engine to reduce its system priority.\n"
                          "#   -r<B>     | Override INI file \"Resign\" with B\n"
                          "#   -t<F> <N> | Profile FEN F for N seconds\n";

struct Parsed {
    int ok;
    std::string output;
    SetupOptions options;
};

// Takes the list by value because it adds the program name and hands out writable pointers into
// the strings. The name goes in before the pointers are gathered, since inserting later could move
// the strings and leave argv dangling.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "tavrinkm");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    Parsed p{};
    // Sets the defaults before the flags are read, so flags override them as they would a settings
    // file. It runs before the capture starts, which keeps output to what parse_flags prints.
    read_settings(p.options, nullptr);
    testing::internal::CaptureStdout();
    p.ok = parse_flags(int(argv.size()), argv.data(), p.options);
    p.output = testing::internal::GetCapturedStdout();
    return p;
}

// The null path means no settings file. parse() starts from these same values, so the other tests
// rely on them for settings their flags leave alone.
TEST(Flags, DefaultsWithoutSettingsFile) {
    SetupOptions o{};
    read_settings(o, nullptr);
    EXPECT_STREQ(o.book_file, "tavrin.opn");
    EXPECT_EQ(o.use_book, 0);
    EXPECT_EQ(o.max_hash, 10000000);
    EXPECT_EQ(o.max_pawn_hash, 1000000);
    EXPECT_EQ(o.max_book, 262144);
    EXPECT_EQ(o.dump_mode, BOOK_LOAD);
    EXPECT_EQ(o.lower_priority, 0);
    EXPECT_STREQ(o.profile_fen, "");
}

// The table fixes the flag syntax: a value may be attached or come as the next argument, '/' can
// replace '-', a repeated flag takes its last value, and characters after a number are ignored
// ("-b12x" gives 12). Numbers too large for 32 bits stop at 2147483647. The checks are plain
// function pointers, so their lambdas cannot capture fen and must spell the expected text out.
TEST(Flags, AcceptedArgumentListsSetTheirValues) {
    const std::string fen = "8/8/8/8/8/8/8/K6k w - - 0 1";
    struct Case {
        std::vector<std::string> args;
        void (*check)(const SetupOptions&);
    } cases[] = {
        {{"-b1"}, [](const SetupOptions& o) { EXPECT_EQ(o.use_book, 1); }},
        {{"-b", "1"}, [](const SetupOptions& o) { EXPECT_EQ(o.use_book, 1); }},
        {{"/b2"}, [](const SetupOptions& o) { EXPECT_EQ(o.use_book, 2); }},
        {{"-b12x"}, [](const SetupOptions& o) { EXPECT_EQ(o.use_book, 12); }},
        {{"-bfbook.txt"}, [](const SetupOptions& o) { EXPECT_STREQ(o.book_file, "book.txt"); }},
        {{"-bf", "my book"}, [](const SetupOptions& o) { EXPECT_STREQ(o.book_file, "my book"); }},
        {{"-bf-odd"}, [](const SetupOptions& o) { EXPECT_STREQ(o.book_file, "-odd"); }},
        {{"-bs", "4096"}, [](const SetupOptions& o) { EXPECT_EQ(o.max_book, 4096); }},
        {{"-dc"}, [](const SetupOptions& o) { EXPECT_EQ(o.dump_mode, BOOK_DUMP_COMPACT); }},
        {{"-dfwhatever"}, [](const SetupOptions& o) { EXPECT_EQ(o.dump_mode, BOOK_DUMP_FULLER); }},
        {{"-hp5000"}, [](const SetupOptions& o) { EXPECT_EQ(o.max_pawn_hash, 5000); }},
        {{"-ht", "33554432"}, [](const SetupOptions& o) { EXPECT_EQ(o.max_hash, 33554432); }},
        {{"-ht", "33554432", "-ht1000"},
         [](const SetupOptions& o) { EXPECT_EQ(o.max_hash, 1000); }},
        {{"-ht99999999999"}, [](const SetupOptions& o) { EXPECT_EQ(o.max_hash, 2147483647); }},
        {{"-pxyz"}, [](const SetupOptions& o) { EXPECT_EQ(o.lower_priority, 1); }},
        {{"-r1"},
         [](const SetupOptions& o) {
             // Resign is a yes/no setting, so -r7 below also gives 1, whereas -b keeps its number.
             // Here -r1 must leave the book setting at its default.
             EXPECT_EQ(o.use_book, 0);
             EXPECT_EQ(o.resign, 1);
         }},
        {{"-r0"}, [](const SetupOptions& o) { EXPECT_EQ(o.resign, 0); }},
        {{"-r", "0", "-r7"}, [](const SetupOptions& o) { EXPECT_EQ(o.resign, 1); }},
        {{"-bfx.opn", "-ht1", "-hp2"},
         [](const SetupOptions& o) {
             // The origin is tracked per setting: -bf marks the book file as coming from a flag,
             // but the book size, which no flag here names, keeps DEFAULT.
             EXPECT_EQ(o.book_file_from, SettingFrom::FLAG);
             EXPECT_EQ(o.max_hash_from, SettingFrom::FLAG);
             EXPECT_EQ(o.max_pawn_hash_from, SettingFrom::FLAG);
             EXPECT_EQ(o.max_book_from, SettingFrom::DEFAULT);
         }},
        {{"-t", fen, "10"},
         [](const SetupOptions& o) {
             EXPECT_STREQ(o.profile_fen, "8/8/8/8/8/8/8/K6k w - - 0 1");
             // Seconds are stored as milliseconds, 10 becoming 10000. In the case with 9999999 the
             // product 9999999000 exceeds 32 bits and is held at 2147483647.
             EXPECT_EQ(o.profile_ms, 10000);
         }},
        {{"-t8/8/8/8/8/8/8/K6k", "3"},
         [](const SetupOptions& o) {
             // With the FEN attached to -t, the very next argument is the seconds. A FEN with just
             // the board field is accepted here, as parsing does not demand the other fields.
             EXPECT_STREQ(o.profile_fen, "8/8/8/8/8/8/8/K6k");
             EXPECT_EQ(o.profile_ms, 3000);
         }},
        {{"-t", fen, "9999999"},
         [](const SetupOptions& o) { EXPECT_EQ(o.profile_ms, 2147483647); }},
        {{"-b1", "-bf", "x.opn", "-dc", "-p"},
         [](const SetupOptions& o) {
             // A separate value uses up one argument: after x.opn is taken for -bf, reading goes
             // on with -dc and -p.
             EXPECT_EQ(o.use_book, 1);
             EXPECT_STREQ(o.book_file, "x.opn");
             EXPECT_EQ(o.dump_mode, BOOK_DUMP_COMPACT);
             EXPECT_EQ(o.lower_priority, 1);
         }},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.args);
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(p.ok, 1);
        EXPECT_EQ(p.output, "");
        c.check(p.options);
    }
}

// The usage after the line that names what is wrong, and the same text for
// the GUI's dialog; -? asks for the usage alone.
std::string refused(const std::string& what) {
    // An empty text stands for -?, which prints neither an error line nor a message for the
    // dialog.
    if (what.empty()) return USAGE;
    return "# " + what + "\n" + USAGE + "tellusererror TavrinKM cannot start: " + what + "\n";
}

// A bad value is reported with the argument that holds the flag: "-bx" appears whole, while "-b"
// followed by "x" names just "-b". A next argument beginning with '-' is never taken as a value,
// so "-b" "-1" counts as missing. One bad argument refuses the list even when valid flags come
// before it.
TEST(Flags, BadArgumentListsPrintTheUsage) {
    const std::string bad = "Bad or missing value for the flag ";
    // One character more than fits: 512 here and 256 for the FEN. The message prefix has 34
    // characters, so cutting at 255 leaves 221 of the argument, in the comment line and in the
    // dialog text alike.
    const std::string long_book = "-bf" + std::string(512, 'a');
    const std::string long_fen = "-t" + std::string(256, '8');
    const struct Case {
        std::vector<std::string> args;
        std::string what;
    } cases[] = {
        {{"-?"}, ""},
        {{"b1"}, "Not a flag: b1"},
        {{"-x"}, "Unknown flag: -x"},
        {{"--help"}, "Unknown flag: --help"},
        {{"-"}, "Unknown flag: -"},
        {{"-b"}, bad + "-b"},
        {{"-bx"}, bad + "-bx"},
        {{"-b", "x"}, bad + "-b"},
        {{"-b", "-1"}, bad + "-b"},
        {{"-bf"}, bad + "-bf"},
        {{"-bf", "-dc"}, bad + "-bf"},
        {{"-bs"}, bad + "-bs"},
        {{"-bsq"}, bad + "-bsq"},
        {{"-d"}, "Unknown flag: -d"},
        {{"-dx"}, "Unknown flag: -dx"},
        {{"-h"}, "Unknown flag: -h"},
        {{"-hx100"}, "Unknown flag: -hx100"},
        {{"-ht"}, bad + "-ht"},
        {{"-htx"}, bad + "-htx"},
        {{"-hp", "x"}, bad + "-hp"},
        {{"-r"}, bad + "-r"},
        {{"-rx"}, bad + "-rx"},
        {{"-t"}, bad + "-t"},
        {{"-t", "8/8/8/8/8/8/8/K6k w - - 0 1"}, bad + "-t"},
        {{"-t", "8/8/8/8/8/8/8/K6k w - - 0 1", "x"}, bad + "-t"},
        {{"-t", "-b1", "10"}, bad + "-t"},
        {{"-b1", "extra"}, "Not a flag: extra"},
        {{long_book}, (bad + long_book).substr(0, 255)},
        {{long_fen, "1"}, (bad + long_fen).substr(0, 255)}, // cut to a comment line
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.args);
        SCOPED_TRACE(c.args[0]);
        // Asking for the usage with -? also returns 0, although nothing is wrong with the list.
        EXPECT_EQ(p.ok, 0);
        EXPECT_EQ(p.output, refused(c.what));
    }
}

// A separate value that begins with '/' is an absolute path on POSIX systems
// and a flag on Windows; one that begins with '-' is a flag on both.
TEST(Flags, SeparateValueBeginningWithSlash) {
    // "/dc" is the telling case: it spells a valid flag, yet on POSIX it must be taken as a book
    // file name.
    const std::vector<std::vector<std::string>> cases = {
        {"-bf", "/usr/share/games/tavrinkm/tavrin.opn"},
        {"-bf", "/dc"},
        {"-t", "/8/8/8/8/8/8/K6k w - - 0 1", "1"},
    };
    for (const auto& args : cases) {
        Parsed p = parse(args);
        // Traces the value, because the first two cases share the flag -bf.
        SCOPED_TRACE(args[1]);
#ifdef _WIN32
        EXPECT_EQ(p.ok, 0);
        EXPECT_EQ(p.output, refused("Bad or missing value for the flag " + args[0]));
#else
        EXPECT_EQ(p.ok, 1);
        EXPECT_EQ(p.output, "");
        // Comparing with a std::string makes this a comparison of contents; the two option arrays
        // alone would compare as addresses.
        EXPECT_EQ(args[0] == "-bf" ? p.options.book_file : p.options.profile_fen, args[1]);
#endif
    }
    // Stands outside the platform branches because a leading '-' is refused as a value on both.
    Parsed dash = parse({"-bf", "-b1"});
    EXPECT_EQ(dash.ok, 0);
    EXPECT_EQ(dash.output, refused("Bad or missing value for the flag -bf"));
}

// The accepting side of the length limits: 511 and 255 characters pass, while one more of either
// is refused in BadArgumentListsPrintTheUsage.
TEST(Flags, LongestNamesStillFit) {
    Parsed book = parse({"-bf" + std::string(511, 'a')});
    EXPECT_EQ(book.ok, 1);
    EXPECT_EQ(std::string(book.options.book_file), std::string(511, 'a'));
    Parsed fen = parse({"-t" + std::string(255, '8'), "1"});
    EXPECT_EQ(fen.ok, 1);
    EXPECT_EQ(std::string(fen.options.profile_fen), std::string(255, '8'));
}

// Everything up to and including the last slash is kept and the executable's name is replaced;
// without a slash the result is the bare file name. The calls are asserted because the comparison
// after each reads the buffer.
TEST(SettingsPath, FileSitsBesideTheExecutable) {
    char out[32];
    ASSERT_TRUE(settings_file_path("/opt/tavrin/tavrinkm", out, sizeof out));
    EXPECT_STREQ(out, "/opt/tavrin/tavrin.ini");
    ASSERT_TRUE(settings_file_path("/tavrinkm", out, sizeof out));
    EXPECT_STREQ(out, "/tavrin.ini");
    ASSERT_TRUE(settings_file_path("tavrinkm", out, sizeof out));
    EXPECT_STREQ(out, "tavrin.ini");
    // "/opt/tavrin/" and "tavrin.ini" need 23 bytes with the terminator.
    char tight[23];
    EXPECT_TRUE(settings_file_path("/opt/tavrin/tavrinkm", tight, sizeof tight));
    // The directory's 12 characters and the name's 10 fill all 22 bytes, leaving no room for the
    // terminator, so the call must report failure instead of a shortened path.
    EXPECT_FALSE(settings_file_path("/opt/tavrin/tavrinkm", tight, sizeof tight - 1));
}

} // namespace
