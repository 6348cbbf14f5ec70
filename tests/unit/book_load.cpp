// Book loading: file format, messages, the table and both dump layouts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board/game.h"
#include "board/position.h"
#include "board/state.h"
#include "book/book.h"
#include "io/output.h"
#include "temp_file.h"

namespace {

// The board the loader plays on and the table it fills, the tests' own.
BoardState& test_board() {
    static BoardState* board = new BoardState();
    return *board;
}

BookTable& test_book() {
    static BookTable* book = new BookTable();
    return *book;
}

class BookLoad : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(file.made()) << file.error(); }

    // Writes the book text to the file and loads it; output holds what was printed.
    bool load(const std::string& text, int mode = BOOK_LOAD, uint32_t bytes = 262144) {
        if (!file.write(text)) {
            ADD_FAILURE() << file.error();
            return false;
        }
        testing::internal::CaptureStdout();
        bool ok = load_book(test_board(), test_book(), path.c_str(), bytes, mode);
        output = testing::internal::GetCapturedStdout();
        return ok;
    }
    std::string error(int line, const std::string& what) const {
        return "# Book error (" + path + ", line " + std::to_string(line) + ") : " + what + ".\n";
    }

    TempFile file;
    const std::string& path = file.path();
    std::string output;
};

// The full key of the position after the given coordinate moves.
HashKey key_after(const std::vector<const char*>& moves) {
    BoardState& ctx = test_board();
    read_fen(ctx, INITIAL_FEN);
    for (const char* m : moves) EXPECT_EQ(play_move_text(ctx, m), 1) << m;
    return ctx.game.full_keys[ctx.game.move_count];
}

struct Accepted {
    const char* text;
    int positions;
};

TEST_F(BookLoad, CountsStoredPositions) {
    const Accepted cases[] = {
        {"# comment\n* star\n/ slash\n; semicolon\n\n", 0},
        {"1. e4 e5 2. d4 d6\n2... d5\n", 5},
        {"1. e4 e5 2. d4 d6\n2. ... d5\n", 5},
        {"1. e4 e5\n1... c5\n", 3},
        {"e4 e5 Kf3\n", 3},                                 // no move number: starts at move 1
        {"1. e4 e5 7... 2. Kf3\n", 3},                      // numbers inside a line are skipped
        {"1. e4 e5 2. Kf3 Kf6 3. Ke1 Ke8 4. Kf3 Kf6\n", 7}, // a repeated position counts once
        {"1. e4?! e5\n", 1},                                // e4 is played as a bad move
        {"1.e4 c5 2.Kf3 d6\n", 4},                          // moves written against their numbers
        {"1.e4\n1...c5 2.Kf3\n", 3},                        // ... and for Black
        {"1.e4?! e5 2.5 Kf3\n", 1},                         // a bad mark; a bare number is skipped
        {"\357\273\2771. e4 e5\n", 2},                      // a byte-order mark before a move line
        {"\357\273\277# a note\n1. e4\n", 1},               // ... and before a comment
        {"\357\273\277\n1. e4\n", 1},                       // ... and alone on its line
        {"1. e4\n(a note)\n1. d4\n", 2},
        {"1. e4 e5\r\n2. Kf3\r\n", 3}, // CR LF line ends
        {"1. e4 e5\t2.\tKf3 (d4 (is fine) too)\n", 3},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(load(c.text));
        EXPECT_EQ(output, "# " + std::to_string(c.positions) + " book positions\n");
    }
}

TEST_F(BookLoad, ContinuationReplaysThePreviousLine) {
    ASSERT_TRUE(load("1. e4 e5 2. d4 d6\n2... d5\n"));
    EXPECT_TRUE(book_contains(test_book(), key_after({"e2e4", "e7e5", "d2d4", "d7d5"})));
    EXPECT_TRUE(book_contains(test_book(), key_after({"e2e4", "e7e5", "d2d4", "d7d6"})));
}

TEST_F(BookLoad, BadMarksAreInheritedBySameSide) {
    ASSERT_TRUE(load("1. e4 e5 2. d4? d6 3. Bc4\n"));
    EXPECT_EQ(output, "# 3 book positions\n");
    EXPECT_TRUE(book_contains(test_book(), key_after({"e2e4"})));
    EXPECT_TRUE(book_contains(test_book(), key_after({"e2e4", "e7e5"})));
    EXPECT_FALSE(book_contains(test_book(), key_after({"e2e4", "e7e5", "d2d4"})));
    EXPECT_TRUE(book_contains(test_book(), key_after({"e2e4", "e7e5", "d2d4", "d7d6"})));
    EXPECT_FALSE(book_contains(test_book(), key_after({"e2e4", "e7e5", "d2d4", "d7d6", "f1c4"})));
}

TEST_F(BookLoad, BadMarkOfReplayedMoveIsInherited) {
    // c4 follows White's bad d4 from the replayed part of the line.
    ASSERT_TRUE(load("1. d4? d5 2. Bf4\n2. c4\n"));
    EXPECT_EQ(output, "# 1 book positions\n");
    EXPECT_FALSE(book_contains(test_book(), key_after({"d2d4", "d7d5", "c2c4"})));
}

struct Refused {
    const char* text;
    int line;
    const char* message;
};

TEST_F(BookLoad, RefusesBadLines) {
    const Refused cases[] = {
        {"3. d4\n", 1, "Discontiguous opening line"},
        {"0. e4\n", 1, "Discontiguous opening line"},
        {"1. e4 e5\n3. Kf3\n", 2, "Discontiguous opening line"},
        {"1.e4\n2...e5\n", 2, "Discontiguous opening line"},
        {"0.e4\n", 1, "Discontiguous opening line"},
        {"1.e4 e5 2.Qh9\n", 1, "Illegal move for white, token 3 on line"},
        {"1.e4!?\n", 1, "Illegal move for white, token 1 on line"},
        {"1.E4\n", 1, "Illegal move for white, token 1 on line"},
        {"1. e4\n\357\273\2771... e5\n", 2, "Illegal move for white, token 1 on line"},
        {"1. e4 e5\n(only a comment)\n2. d4\n", 3, "Discontiguous opening line"},
        {"1. e4 e5\n   \n2. d4\n", 3, "Discontiguous opening line"},
        {"# a\n\n1. e4 e5\n# comments keep the line\n2. d4\n5. e4\n", 6,
         "Discontiguous opening line"},
        {"1. e4!?\n", 1, "Illegal move for white, token 2 on line"},
        {"1. 0-0\n", 1, "Illegal move for white, token 2 on line"},
        {"1. e4 e5 2. Qh9\n", 1, "Illegal move for white, token 5 on line"},
        {"1. e4 Qh9\n", 1, "Illegal move for black, token 3 on line"},
        {"1. e4 ... e5\n", 1, "Illegal move for black, token 3 on line"},
        {"1. e4 e5 2. Nf3\n", 1, "Illegal move for white, token 5 on line"}, // N steps one square
        {"1. E4\n", 1, "Illegal move for white, token 2 on line"},
        {"1. e4+\n", 1, "Illegal move for white, token 2 on line"},
        {"1. e4 ?\n", 1, "Illegal move for black, token 3 on line"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(load(c.text));
        EXPECT_EQ(output, error(c.line, c.message));
    }
}

TEST_F(BookLoad, MemoryFull) {
    // 16 bytes: two entries, so the first stored position reaches the limit.
    EXPECT_FALSE(load("1. e4\n", BOOK_LOAD, 16));
    EXPECT_EQ(output, error(1, "Book memory full"));
    EXPECT_FALSE(load("1. e4\n", BOOK_DUMP_FULLER, 16)); // the limit holds in the dumps too
    EXPECT_EQ(output, error(1, "Book memory full"));
    // 40 bytes: five entries, limit three.
    EXPECT_TRUE(load("1. e4?! e5 2. d4\n", BOOK_LOAD, 40));
    EXPECT_FALSE(load("1. e4 e5 2. d4\n", BOOK_LOAD, 40));
    EXPECT_EQ(output, error(1, "Book memory full"));
}

TEST_F(BookLoad, ContinuationAgainstItsNumber) {
    ASSERT_TRUE(load("1.e4 c5 2.Kf3\n2...d6\n"));
    EXPECT_TRUE(book_contains(test_book(), key_after({"e2e4", "c7c5", "e1f3", "d7d6"})));
}

// A missing file, a folder and a device named as the book cannot be opened
// (a device such as /dev/zero would be read for ever).
TEST_F(BookLoad, FileThatCannotBeOpened) {
    const std::string folder = path.substr(0, path.find_last_of("/\\"));
#ifdef _WIN32
    const std::string device = "NUL";
#else
    const std::string device = "/dev/zero";
#endif
    for (const std::string& name : {std::string("/nonexistent/book.opn"), folder, device}) {
        for (int mode : {BOOK_LOAD, BOOK_DUMP_COMPACT}) {
            testing::internal::CaptureStdout();
            EXPECT_FALSE(load_book(test_board(), test_book(), name.c_str(), 262144, mode));
            EXPECT_EQ(testing::internal::GetCapturedStdout(),
                      "# Can't open book: \"" + name + "\"\n");
        }
    }
}

// Kd3 Kd6 Ke1 Ke8 returns to the initial position: four plies per round.
std::string shuffle(int plies) {
    static const char* cycle[4] = {"Kd3", "Kd6", "Ke1", "Ke8"};
    std::string s;
    for (int i = 0; i < plies; i++) s += std::string(cycle[i % 4]) + " ";
    return s;
}

TEST_F(BookLoad, LongestLine) {
    // Three lines of 100, 100 and 56 plies make one line of 256 plies.
    std::string book = shuffle(100) + "\n51. " + shuffle(100) + "\n101. " + shuffle(56) + "\n";
    EXPECT_TRUE(load(book));
    EXPECT_EQ(output, "# 5 book positions\n");
    EXPECT_FALSE(load(book + "129. Kd3\n"));
    EXPECT_EQ(output, error(4, "Line too long"));
    // Its fuller dump, longer than an output line, comes out whole.
    EXPECT_FALSE(load(book, BOOK_DUMP_FULLER));
    const std::string last = output.substr(output.rfind('\n', output.size() - 2) + 1);
    EXPECT_GT(last.size(), size_t(OUTPUT_LINE_SIZE));
    EXPECT_EQ(last.substr(last.size() - 27), "127. Kd3 Kd6 128. Ke1 Ke8 \n");
}

TEST_F(BookLoad, OverlongTextLineContinuesOnNextLine) {
    // 511 characters: e4 and 508 blanks, then "e5" read as a line of its own.
    std::string book = "1. e4" + std::string(506, ' ') + "e5\n";
    EXPECT_FALSE(load(book));
    EXPECT_EQ(output, error(2, "Illegal move for white, token 1 on line"));
}

const char* const DUMP_BOOK = "# openings\n"
                              "1. e4 e5 2. d4 d6\n"
                              "2... d5 (the centre)\n"
                              "1. e4 e5 2. Bc4 Bc5\n"
                              "\n"
                              "1. d4? d5 2. c4\n";

TEST_F(BookLoad, FullerDump) {
    EXPECT_FALSE(load(DUMP_BOOK, BOOK_DUMP_FULLER));
    std::string pad(128 - 18, ' ');
    EXPECT_EQ(output, "# openings\n"
                      "1. e4 e5 2. d4 d6 \n"
                      "1. e4 e5 2. d4 d5 " +
                          pad +
                          "(the centre)\n"
                          "1. e4 e5 2. Bc4 Bc5 \n"
                          "\n"
                          "1. d4? d5 2. c4? \n");
    // Positions are stored while dumping.
    EXPECT_TRUE(book_contains(test_book(), key_after({"e2e4", "e7e5", "f1c4", "f8c5"})));
}

TEST_F(BookLoad, CompactDump) {
    EXPECT_FALSE(load(DUMP_BOOK, BOOK_DUMP_COMPACT));
    std::string pad(128 - 16, ' ');
    EXPECT_EQ(output, "# openings\n"
                      "1. e4 e5 2. d4 d6 \n"
                      "      2. ... d5 " +
                          pad +
                          "(the centre)\n"
                          "    2. Bc4 Bc5 \n"
                          "\n"
                          "1. d4? d5 2. c4? \n");
}

// Castling, a check mark and a promotion to the one-step piece, written as
// the loader reads them and as both dumps print them.
const char* const MARKS_BOOK = "1. e4 a6 2. f4 a5 3. Nf2 a4 4. Bc4 a3 5. O-O axb2 6. Bxf7+\n"
                               "6. d3 bxa1=N\n";

TEST_F(BookLoad, DumpsKeepCastlingPromotionAndCheck) {
    const std::string first = "1. e4 a6 2. f4 a5 3. Nf2 a4 4. Bc4 a3 5. O-O axb2 6. Bxf7+ \n";
    EXPECT_FALSE(load(MARKS_BOOK, BOOK_DUMP_FULLER));
    EXPECT_EQ(output, first + "1. e4 a6 2. f4 a5 3. Nf2 a4 4. Bc4 a3 5. O-O axb2 6. d3 bxa1=N \n");
    EXPECT_FALSE(load(MARKS_BOOK, BOOK_DUMP_COMPACT));
    EXPECT_EQ(output, first + std::string(20, ' ') + "6. d3 bxa1=N \n");
    ASSERT_TRUE(load(MARKS_BOOK));
    EXPECT_EQ(output, "# 13 book positions\n");
    EXPECT_TRUE(
        book_contains(test_book(), key_after({"e2e4", "a7a6", "f2f4", "a6a5", "g1f2", "a5a4",
                                              "f1c4", "a4a3", "e1g1", "a3b2", "d2d3", "b2a1n"})));
}

TEST_F(BookLoad, CompactDumpLoadsAsTheSameBook) {
    ASSERT_FALSE(load(DUMP_BOOK, BOOK_DUMP_COMPACT));
    std::string compact = output;
    ASSERT_TRUE(load(compact));
    EXPECT_EQ(output, "# 8 book positions\n");
}

TEST(BookTable, ProbingWrapsAndIgnoresZeroKey) {
    // Five entries: keys 3, 8 and 13 share home 3 and wrap round to 0.
    free(test_book().entries);
    test_book().capacity = 5;
    test_book().entries = static_cast<HashKey*>(calloc(5, sizeof(HashKey)));
    EXPECT_EQ(book_insert(test_book(), {3, 1}), 1);
    EXPECT_EQ(book_insert(test_book(), {8, 1}), 1);
    EXPECT_EQ(book_insert(test_book(), {13, 1}), 1);
    EXPECT_EQ(book_insert(test_book(), {8, 1}), 0);
    EXPECT_TRUE(test_book().entries[0] == (HashKey{13, 1}));
    EXPECT_TRUE(book_contains(test_book(), {13, 1}));
    EXPECT_FALSE(book_contains(test_book(), {18, 1}));
    EXPECT_FALSE(book_contains(test_book(), {3, 2}));
    // The zero key looks like an empty entry: never stored, never found.
    EXPECT_EQ(book_insert(test_book(), {0, 0}), 0);
    EXPECT_FALSE(book_contains(test_book(), {0, 0}));
    // Even a table without an empty entry ends every walk.
    EXPECT_EQ(book_insert(test_book(), {1, 1}), 1);
    EXPECT_EQ(book_insert(test_book(), {2, 1}), 1);
    EXPECT_EQ(book_insert(test_book(), {7, 7}), 0);
    EXPECT_FALSE(book_contains(test_book(), {7, 7}));
    EXPECT_TRUE(book_contains(test_book(), {2, 1}));
}

TEST_F(BookLoad, ShippedBookLoads) {
    testing::internal::CaptureStdout();
    std::string file = std::string(TAVRIN_TEST_DATA) + "/../../data/tavrin.opn";
    bool ok = load_book(test_board(), test_book(), file.c_str(), 262144, BOOK_LOAD);
    output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << output;
    int positions = 0;
    ASSERT_EQ(sscanf(output.c_str(), "# %d book positions", &positions), 1) << output;
    EXPECT_GE(positions, 2000);
    EXPECT_TRUE(book_contains(test_book(), key_after({"e2e4"})));
    EXPECT_TRUE(book_contains(test_book(), key_after({"d2d4"})));
}

} // namespace
