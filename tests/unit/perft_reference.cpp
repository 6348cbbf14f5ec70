// Node counts of the move tree against the reference counts in
// tests/data/perft.epd, for every count small enough for a quick test.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "board/perft.h"
#include "board/position.h"
#include "board_fixture.h"

namespace {

constexpr uint64_t kNodeLimit = 2000000;

struct PerftCase {
    std::string fen;
    std::vector<std::pair<int, uint64_t>> counts; // depth, leaf count
};

// Lines read "FEN ; D1 N1 ; D2 N2 ; ..."; '#' starts a comment line.
std::vector<PerftCase> read_reference() {
    std::vector<PerftCase> cases;
    std::ifstream in(TAVRIN_TEST_DATA "/perft.epd");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        PerftCase c;
        size_t semi = line.find(';');
        c.fen = line.substr(0, semi);
        while (!c.fen.empty() && c.fen.back() == ' ') c.fen.pop_back();
        while (semi != std::string::npos) {
            const size_t next = line.find(';', semi + 1);
            const std::string field = line.substr(semi + 1, next - semi - 1);
            int depth = 0;
            unsigned long long nodes = 0;
            if (sscanf(field.c_str(), " D%d %llu", &depth, &nodes) == 2 && nodes <= kNodeLimit)
                c.counts.emplace_back(depth, nodes);
            semi = next;
        }
        cases.push_back(c);
    }
    return cases;
}

void PrintTo(const PerftCase& c, std::ostream* os) {
    *os << c.fen;
}

class PerftReference : public testing::TestWithParam<PerftCase> {};

TEST_P(PerftReference, CountsMatch) {
    const PerftCase& c = GetParam();
    EngineContext& ctx = load(c.fen.c_str());
    for (const auto& [depth, nodes] : c.counts) {
        EXPECT_EQ(perft(ctx, ctx.ply[0], depth), nodes) << c.fen << " depth " << depth;
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, PerftReference, testing::ValuesIn(read_reference()),
                         [](const testing::TestParamInfo<PerftCase>& info) {
                             return "Fen" + std::to_string(info.index + 1);
                         });

// Counts by making every legal move (the generator's legal list, each move
// made and the king tested), with none of perft's shortcuts.
uint64_t count_by_making(EngineContext& ctx, Position& p, int depth) {
    if (depth == 0) return 1;
    generate_legal_moves(ctx, p);
    Position& q = (&p)[1];
    uint64_t nodes = 0;
    for (const Move* m = p.moves; m != q.moves; m++) {
        make_move(ctx, p, *m);
        q.in_check = square_attacked(ctx, king_square(ctx, q.side), q.side ^ 1) ? 1 : 0;
        nodes += count_by_making(ctx, q, depth - 1);
        unmake_move(ctx, p, *m);
    }
    return nodes;
}

// Checks perft answers from the check's squares and the pins: a double
// check, a check that only en passant (or the king) answers, a pinned rook
// that could block the check, a one-step piece giving check, and a check
// that a capture or a block answers.
TEST(PerftShortcuts, AgreeWithMakingEveryMove) {
    const char* const fens[] = {
        "4r2k/8/8/b7/8/6R1/8/4K3 w - - 0 1",          "8/8/8/4k3/3Pp3/8/8/K7 b - d3 0 1",
        "4r2k/8/8/8/7q/8/4R3/4K3 w - - 0 1",          "8/8/8/8/8/8/3n4/4K2k w - - 0 1",
        "r3k2r/8/8/1b6/8/2N5/3B4/R3K2R w KQkq - 0 1",
    };
    for (const char* fen : fens) {
        for (int depth = 1; depth <= 3; depth++) {
            EngineContext& ctx = load(fen);
            const uint64_t expected = count_by_making(ctx, ctx.ply[0], depth);
            EXPECT_EQ(perft(ctx, ctx.ply[0], depth), expected) << fen << " depth " << depth;
        }
    }
}

TEST(PerftReferenceFile, IsRead) {
    // A missing or unreadable file would otherwise pass as no cases at all.
    EXPECT_FALSE(read_reference().empty());
}

} // namespace
