#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/link/LineFramer.h"

namespace tolvex {
namespace {

// What arrives around writes, piece by piece: each piece is either dropped
// by a write (`drop`) or fed to the framer and read line by line.
struct Piece {
    bool drop;
    std::string bytes;
};

struct FramerCase {
    const char* name;
    std::vector<Piece> pieces;
    std::string dropped;  // what the writes and the reads dropped, in order, each line with its CR
    std::vector<std::string> read;
};

TEST(LineFramer, AWriteDropsWholeLinesAndAnUnfinishedOneWithItsRest) {
    const FramerCase cases[] = {
        {"whole lines", {{true, "0,5C\r1,5D\r"}, {false, "0\r"}}, "0,5C\r1,5D\r", {"0"}},
        {"unfinished line, its rest read later", {{true, "0,5"}, {false, "C\r0\r"}}, "0,5C\r", {"0"}},
        {"rest in pieces of its own", {{true, "0,5"}, {false, "C"}, {false, "\r0\r"}}, "0,5C\r", {"0"}},
        {"rest dropped by the next write", {{true, "0,!0L"}, {true, "1=0\r"}, {false, "0\r"}}, "0,!0L1=0\r", {"0"}},
        {"two writes before the rest", {{true, "0,!0L"}, {true, "1"}, {false, "=0\r0\r"}}, "0,!0L1=0\r", {"0"}},
        {"an LF alone begins no line", {{true, "\n"}, {false, "\n0\r"}}, "", {"\n0"}},
        {"a line read before a write is no rest", {{false, "0\r0,"}, {true, ""}, {false, "5C\r0\r"}}, "0,5C\r", {"0", "0"}},
    };
    for (const FramerCase& c : cases) {
        LineFramer framer;
        std::string dropped;
        std::vector<std::string> read;
        for (const Piece& p : c.pieces) {
            framer.Feed(p.bytes);
            if (p.drop) {
                dropped += framer.DropArrived();
                continue;
            }
            std::string line;
            while (framer.TakeLine(line)) read.push_back(line);
            dropped += framer.TakeDropped();
        }
        EXPECT_EQ(dropped, c.dropped) << c.name;
        EXPECT_EQ(read, c.read) << c.name;
    }
}

TEST(LineFramer, ANewConnectionOwesNoRest) {
    LineFramer framer;
    framer.Feed("0,5");
    EXPECT_EQ(framer.DropArrived(), "");
    framer.Clear();
    framer.Feed("0\r");
    std::string line;
    ASSERT_TRUE(framer.TakeLine(line));
    EXPECT_EQ(line, "0");
    EXPECT_EQ(framer.TakeDropped(), "");
}

}  // namespace
}  // namespace tolvex
