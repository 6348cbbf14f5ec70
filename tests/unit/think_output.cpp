// Thinking lines, their fail marks, the hint and the cut of long lines.
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string_view>

#include "io/flags.h"
#include "platform/platform.h"
#include "search_fixture.h"
#include "winboard/thinking.h"

namespace {

using Lines = std::vector<std::string>;

// A thinking line with its time field (the third) written T: the time runs
// on while the test does, more than a centisecond on a loaded machine.
Lines timeless(const Lines& lines) {
    Lines out;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string word, text;
        for (int i = 0; words >> word; ++i) {
            if (i > 0) text.push_back(' ');
            text.append(i == 2 ? std::string_view("T") : std::string_view(word));
        }
        out.push_back(text);
    }
    return out;
}

TEST(ThinkingLine, FormatAndMarks) {
    struct Case {
        int32_t kind;
        const char* text;
        Lines lines;
    } cases[] = {
        {LINE_NEW_BEST, "e4 e5", {"3 -25 123 4000000000 e4 e5"}},
        {LINE_FAIL_HIGH, "e4", {"3 -25 123 4000000000 e4", "++"}},
        {LINE_FAIL_LOW, "e4", {"3 -25 123 4000000000 e4", "--"}},
        {LINE_NEW_BEST, "", {"3 -25 123 4000000000 "}},
    };
    for (const Case& c : cases) {
        CapturedOutput out;
        print_thinking_line(3, -25, 1239, 4000000000ull, c.text, c.kind);
        EXPECT_EQ(out.lines(), c.lines) << c.text;
    }
    CapturedOutput out;
    print_hint("Kf3");
    EXPECT_EQ(out.lines(), Lines{"Hint: Kf3"});
}

// After "variant knightmate" the GUI reads the one-step piece as M: every
// piece letter N in the text (a move's or a promotion's) goes out as M.
TEST(ThinkingLine, OneStepPieceLetterFollowsTheVariant) {
    struct Case {
        int32_t letters;
        const char* text;
        const char* line;
    } cases[] = {
        {0, "Nxd2 Kf3 bxa8=N", "1 0 0 0 Nxd2 Kf3 bxa8=N"},
        {1, "Nxd2 Kf3 bxa8=N+", "1 0 0 0 Mxd2 Kf3 bxa8=M+"},
        {1, "(Kf3, Nc2, e4)", "1 0 0 0 (Kf3, Mc2, e4)"},
        {1, "O-O Qxh7#", "1 0 0 0 O-O Qxh7#"},
    };
    for (const Case& c : cases) {
        shared_flags.knightmate_letters = c.letters;
        CapturedOutput out;
        print_thinking_line(1, 0, 0, 0, c.text, LINE_NEW_BEST);
        EXPECT_EQ(out.lines(), Lines{c.line}) << c.text;
    }
    shared_flags.knightmate_letters = 0;
}

// A variation too long for one output line loses whole moves at its end.
TEST(ThinkingLine, LongVariationIsCutAtAMoveBoundary) {
    std::string text;
    for (int i = 0; text.size() < 1500; ++i)
        text += (i ? " Qxh" : "Qxh") + std::to_string(i % 8 + 1);
    CapturedOutput out;
    print_thinking_line(9, 0, 0, 0, text.c_str(), LINE_NEW_BEST);
    Lines lines = out.lines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    EXPECT_LE(line.size(), size_t(OUTPUT_LINE_SIZE - 1));
    const std::string shown = line.substr(std::strlen("9 0 0 0 "));
    EXPECT_GT(shown.size(), 900u);
    EXPECT_EQ(text.compare(0, shown.size(), shown), 0);
    EXPECT_EQ(text[shown.size()], ' ');
}

// The variation is written in algebraic text, each move in the position it
// is played from, and the board is left as it was.
TEST(ThinkingLine, VariationInAlgebraicText) {
    const char* fen = "r3k3/1P6/8/8/8/8/8/4K2R w Kq - 0 1";
    SearchWorker& ctx = worker_at(fen);
    Move line[3];
    line[0] = legal_move(ctx, "e1g1");
    play_moves(ctx, {"e1g1"});
    line[1] = legal_move(ctx, "e8d6");
    play_moves(ctx, {"e8d6"});
    line[2] = legal_move(ctx, "b7a8q");
    ASSERT_EQ(read_fen(ctx, fen), 1);
    Position& root = ctx.ply[0];
    const HashKey key = root.key;
    generate_legal_moves(ctx, root); // the root's list, as in a search
    for (int i = 0; i < 3; ++i) root.pv[i] = line[i];
    root.pv_length = 3;

    ctx.search.nodes = 77;
    CapturedOutput out;
    print_thinking(ctx, ctx.search.nodes, tick_count(), 4, 310, LINE_FAIL_HIGH);
    Lines lines = timeless(out.lines());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "4 310 T 77 O-O Kd6 bxa8=Q");
    EXPECT_EQ(lines[1], "++");
    EXPECT_TRUE(root.key == key);
    EXPECT_EQ(ctx.board[SQ_E1].piece, &ctx.pieces[WHITE][0]);
}

// While pondering, the line starts with the move pondered on in parentheses,
// since the variation is played from the position after it.
TEST(ThinkingLine, PonderLineStartsWithTheMovePonderedOn) {
    SearchWorker& ctx = worker_at("r3k3/1P6/8/8/8/8/8/4K2R w Kq - 0 1");
    Position& root = ctx.ply[0];
    generate_legal_moves(ctx, root);
    root.pv[0] = legal_move(ctx, "e1g1");
    for (int32_t length : {1, 0}) {
        root.pv_length = length;
        CapturedOutput out;
        print_thinking(ctx, ctx.search.nodes, tick_count(), 2, 15, LINE_NEW_BEST, "Kd6");
        EXPECT_EQ(timeless(out.lines()), Lines{length ? "2 15 T 0 (Kd6) O-O" : "2 15 T 0 (Kd6)"});
    }
}

// After protover 2 a mate in n plies (MATE_SCORE - n) goes to the GUI as
// 100000 + the moves to the mate, being mated as its negative; the console
// sees the search's own figure.
TEST(ThinkingLine, MateScoresAsTheGuiReadsThem) {
    struct Case {
        int32_t version, score;
        const char* line;
    } cases[] = {
        {2, 32766, "1 100001 0 0 Qh7#"},   {2, 32764, "1 100002 0 0 Qh7#"},
        {2, -32765, "1 -100001 0 0 Qh7#"}, {2, -32763, "1 -100002 0 0 Qh7#"},
        {2, -32767, "1 -100000 0 0 Qh7#"}, {2, 32266, "1 32266 0 0 Qh7#"},
        {2, -310, "1 -310 0 0 Qh7#"},      {1, 32766, "1 32766 0 0 Qh7#"},
        {1, -32765, "1 -32765 0 0 Qh7#"},
    };
    const int32_t version = shared_flags.protocol_version;
    for (const Case& c : cases) {
        shared_flags.protocol_version = c.version;
        CapturedOutput out;
        print_thinking_line(1, c.score, 0, 0, "Qh7#", LINE_NEW_BEST);
        EXPECT_EQ(out.lines(), Lines{c.line}) << c.score;
    }
    shared_flags.protocol_version = version;
}

// Records the lines a search reports.
struct LineLog final : SearchReport {
    std::vector<std::string> seen;
    void line(SearchWorker&, int32_t depth, int32_t score, int32_t kind) override {
        seen.push_back(std::to_string(depth) + " " + std::to_string(score) + " " +
                       std::to_string(kind));
    }
};

// A root line is noted for the clock check (the unresolved fail) and goes to
// the worker's report; a worker without one prints nothing.
TEST(ThinkingLine, ReportedLinesKeepTheBookkeeping) {
    SearchWorker& ctx = worker_at(INITIAL_FEN);
    ctx.ply[0].pv_length = 0;
    CapturedOutput out;
    report_line(ctx, 2, -40, LINE_FAIL_LOW);
    EXPECT_TRUE(out.lines().empty());
    EXPECT_EQ(ctx.search.last_score, -40);
    EXPECT_EQ(ctx.search.last_line_kind, LINE_FAIL_LOW);

    LineLog log;
    ctx.report = &log;
    report_line(ctx, 5, 120, LINE_FAIL_HIGH);
    ctx.report = nullptr;
    EXPECT_EQ(log.seen, (std::vector<std::string>{"5 120 1"}));
    EXPECT_EQ(ctx.search.last_score, 120);
    EXPECT_EQ(ctx.search.last_line_kind, LINE_FAIL_HIGH);
}

} // namespace
