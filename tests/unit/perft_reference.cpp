// Node counts of the move tree against the reference counts in
// tests/data/perft.epd, for every count small enough for a quick test.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "board/perft.h"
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

TEST(PerftReferenceFile, IsRead) {
    // A missing or unreadable file would otherwise pass as no cases at all.
    EXPECT_FALSE(read_reference().empty());
}

} // namespace
