#include "dialogs/LoadMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

// Where the bar moves over a pass: how often, and before which item
// (counted from 0) to what percent the first two times and the last. It
// moves where the items left are a multiple of the step (a hundredth of the
// total, at least 100), also past the total when a file grew after it was
// counted.
using Move = std::pair<long long, std::string>;
struct ProgressCase {
    const char* name;
    long long total;
    long long items;
    size_t count;
    std::vector<Move> firstTwoAndLast;
};
const ProgressCase kProgressCases[] = {
    {"empty pass", 0, 0, 0, {}},
    {"one item", 1, 1, 0, {}},
    {"short of one step", 99, 100, 1, {{99, "100"}}},
    {"one step", 100, 101, 2, {{0, "99"}, {100, "100"}}},
    {"steps of 100 from an odd total", 250, 251, 3, {{50, "98"}, {150, "99"}, {250, "100"}}},
    {"hundredths of a large total", 20000, 20001, 101, {{0, "0"}, {200, "1"}, {20000, "100"}}},
    {"hundredths of an odd total", 12345, 12345, 100, {{45, "0"}, {168, "1"}, {12222, "99"}}},
    {"items past the total", 100, 301, 4, {{0, "99"}, {100, "100"}, {300, "102"}}},
};

TEST(LoadProgress, TheBarMovesWhereTheItemsLeftAreAMultipleOfTheStep) {
    for (const ProgressCase& c : kProgressCases) {
        SCOPED_TRACE(c.name);
        test::ScriptedOperator op;
        OperatorScope scope(op);
        LoadProgress progress(c.total);
        std::vector<Move> moves;
        for (long long i = 0; i < c.items; ++i) {
            const size_t before = op.shown.size();
            progress.Step();
            for (size_t k = before; k < op.shown.size(); ++k) {
                ASSERT_EQ(op.shown[k].target, "PrBarLoad");
                moves.emplace_back(i, op.shown[k].text);
            }
        }
        EXPECT_EQ(moves.size(), c.count);
        if (moves.size() > 3) moves.erase(moves.begin() + 2, moves.end() - 1);
        EXPECT_EQ(moves, c.firstTwoAndLast);
    }
}

}  // namespace
}  // namespace tolvex
