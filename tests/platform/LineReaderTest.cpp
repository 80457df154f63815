#include "platform/LineReader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <string>
#include <vector>

#include "support/TempProgDir.h"

namespace tolvex {
namespace {

std::vector<std::string> ReadAll(const std::string& path) {
    LineReader reader;
    EXPECT_EQ(reader.Open(path), 0);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.Next(line)) lines.emplace_back(line);
    EXPECT_EQ(reader.Error(), 0);
    return lines;
}

// The same through the form that reads into the caller's string.
std::vector<std::string> ReadAllIntoStrings(const std::string& path) {
    LineReader reader;
    EXPECT_EQ(reader.Open(path), 0);
    std::vector<std::string> lines;
    std::string line = "left over";
    while (reader.Next(line)) lines.push_back(line);
    EXPECT_EQ(reader.Error(), 0);
    return lines;
}

// The buffer is sized by the file and grows for a longer line: line ends at
// its edges and lines longer than the first buffer must come out whole.
TEST(LineReader, LineEndsAndLongLinesWhateverTheBufferSize) {
    const std::string mib(1 << 20, 'x');
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"no end", "G0 X1", {"G0 X1"}},
        {"mixed ends", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"CR LF last", "a\r\n", {"a"}},
        {"empty lines", "\n\r\n\r", {"", "", ""}},
        {"one MiB line then more", mib + "\r\nb\n", {mib, "b"}},
        {"CR at the first buffer's end", std::string((1 << 20) - 1, 'y') + "\r\nz", {std::string((1 << 20) - 1, 'y'), "z"}},
        {"lone CR at the first buffer's end", std::string((1 << 20) - 1, 'y') + "\rz\r\r\n",
         {std::string((1 << 20) - 1, 'y'), "z", ""}},
        {"LF only after CR LF lines", "a\r\nb\r\n" + mib + "\nc\nd", {"a", "b", mib, "c", "d"}},
        {"two MiB line", mib + mib, {mib + mib}},
        {"CR at the end of a long line's piece", mib + "\r\n" + mib + "\r", {mib, mib}},
        {"long line between short ones", "a\n" + mib + mib + "x\nb", {"a", mib + mib + "x", "b"}},
        // Pieces smaller than the reader's buffer: a CR LF and a lone CR at
        // their edges, and a CR only in a later piece.
        {"CR LF at a 64 KiB edge", std::string((64 << 10) - 1, 'y') + "\r\nz", {std::string((64 << 10) - 1, 'y'), "z"}},
        {"lone CR at a 64 KiB edge", std::string((64 << 10) - 1, 'y') + "\rz\n", {std::string((64 << 10) - 1, 'y'), "z"}},
        // An editor's byte-order mark is not read as part of the first line.
        {"byte-order mark", "\xEF\xBB\xBFG21\r\nG0 X1\r\n", {"G21", "G0 X1"}},
        {"byte-order mark alone", "\xEF\xBB\xBF", {}},
        {"byte-order mark on a later line", "a\n\xEF\xBB\xBF" "b\n", {"a", "\xEF\xBB\xBF" "b"}},
        {"LF lines, then a lone CR far on", std::string(100, 'a') + "\n" + std::string(200000, 'b') + "\rc\nd",
         {std::string(100, 'a'), std::string(200000, 'b'), "c", "d"}},
    };
    test::TempProgDir dir;
    for (const auto& c : cases) {
        dir.Write("p.nc", c.content);
        EXPECT_EQ(ReadAll(dir.File("p.nc")), c.lines) << c.name;
        EXPECT_EQ(ReadAllIntoStrings(dir.File("p.nc")), c.lines) << c.name;
        int error = -1;
        EXPECT_EQ(CountTextLines(dir.File("p.nc"), error), static_cast<long long>(c.lines.size())) << c.name;
        EXPECT_EQ(error, 0);
    }
}

// The count goes through a file in pieces and in runs of many bytes at a
// time: files of every kind of line end, long enough for many pieces and
// runs and of lengths that end anywhere in them, count as many lines as the
// reader reads.
TEST(LineReader, LargeFilesCountAsManyLinesAsTheReaderReads) {
    test::TempProgDir dir;
    std::mt19937 rng(11);
    struct Kind {
        const char* name;
        std::string ends;  // what a line ends with, picked at random
        int meanLine;
    };
    const Kind kinds[] = {{"lf", "\n", 30},        {"crlf", "\r\n", 30},       {"mixed", "\n\r", 12},
                          {"long lines", "\n", 5000}, {"empty lines", "\n", 0}, {"empty crlf lines", "\r\n", 0}};
    for (const Kind& k : kinds) {
        for (size_t size : {size_t{200000}, size_t{200017}, size_t{65536 * 3 + 5}}) {
            std::uniform_int_distribution<int> length(0, 2 * k.meanLine);
            std::string text;
            while (text.size() < size) {
                text += std::string(static_cast<size_t>(length(rng)), 'x');
                if (k.ends == "\n\r")
                    text += "\n\r\r\n"[rng() % 4];
                else
                    text += k.ends;
            }
            text.resize(size);
            dir.Write("big.nc", text);
            int error = -1;
            EXPECT_EQ(CountTextLines(dir.File("big.nc"), error), static_cast<long long>(ReadAll(dir.File("big.nc")).size()))
                << k.name << " " << size;
            EXPECT_EQ(error, 0);
        }
    }
}

TEST(LineReader, OneReaderOpensAnotherFileAfterALargeOne) {
    test::TempProgDir dir;
    dir.Write("big.nc", std::string(3 << 20, 'x') + "\nend\n");
    dir.Write("small.nc", "a\nb\n");
    LineReader reader;
    std::string_view line;
    ASSERT_EQ(reader.Open(dir.File("big.nc")), 0);
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line.size(), 3u << 20);
    ASSERT_EQ(reader.Open(dir.File("small.nc")), 0);
    std::vector<std::string> lines;
    while (reader.Next(line)) lines.emplace_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
}

TEST(LineReader, AMissingFileGivesItsErrorAndNoLines) {
    test::TempProgDir dir;
    LineReader reader;
    EXPECT_EQ(reader.Open(dir.File("none.nc")), ENOENT);
    std::string_view line;
    EXPECT_FALSE(reader.Next(line));
    int error = 0;
    EXPECT_EQ(CountTextLines(dir.File("none.nc"), error), -1);
    EXPECT_EQ(error, ENOENT);
}

}  // namespace
}  // namespace tolvex
