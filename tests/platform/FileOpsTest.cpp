#include "platform/FileOps.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempProgDir.h"

namespace tolvex {
namespace {

// The lines TextFileLines gives, twice over (the second time after Rewind).
std::vector<std::string> StreamedLines(const std::string& path) {
    std::vector<std::string> lines;
    TextFileLines file;
    if (file.Open(path) != 0) return {"<open failed>"};
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::string> read;
        for (std::string line; file.Next(line);) read.push_back(line);
        if (file.Error() != 0) return {"<read failed>"};
        if (pass == 1 && read != lines) return {"<another pass differs>"};
        lines = read;
        file.Rewind();
    }
    return lines;
}

TEST(FileOps, ReadSplitsAtLfAndCrLf) {
    struct Case {
        std::string content;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb\n", {"a", "", "b"}},
        {"Příčina\r\n", {"Příčina"}},
        {"a\rb\n", {"a\rb"}},  // a lone CR is no line end
    };
    test::TempProgDir dir;
    for (const auto& c : cases) {
        dir.Write("f.txt", c.content);
        std::vector<std::string> lines;
        EXPECT_EQ(ReadFileLines(dir.File("f.txt"), lines), 0);
        EXPECT_EQ(lines, c.lines) << c.content;
        // The same from text in memory, appended after what the list held.
        std::vector<std::string> split{"kept"};
        SplitLines(c.content, split);
        ASSERT_FALSE(split.empty());
        EXPECT_EQ(split.front(), "kept");
        EXPECT_EQ(std::vector<std::string>(split.begin() + 1, split.end()), c.lines) << c.content;
        // And as text lines.
        std::vector<std::string> text;
        EXPECT_EQ(ReadTextLines(dir.File("f.txt"), text), 0);
        EXPECT_EQ(text, c.lines) << c.content;
        // And one at a time.
        EXPECT_EQ(StreamedLines(dir.File("f.txt")), c.lines) << c.content;
    }
    // Windows-1250 text is converted, the lines as before.
    dir.Write("w.txt", "pozn\xE1mka\r\n\x9Elu\x9Dou\xE8k\xFD");
    std::vector<std::string> text;
    EXPECT_EQ(ReadTextLines(dir.File("w.txt"), text), 0);
    EXPECT_EQ(text, (std::vector<std::string>{"poznámka", "žluťoučký"}));
    EXPECT_EQ(StreamedLines(dir.File("w.txt")), text);
    // The file is Windows-1250 as a whole: a line that would pass for UTF-8
    // is converted with the rest, as the whole file's read converts it.
    dir.Write("mixed.txt", "\xC3\xA1\r\nb\xE1\r\n");
    text.clear();
    EXPECT_EQ(ReadTextLines(dir.File("mixed.txt"), text), 0);
    EXPECT_EQ(text, (std::vector<std::string>{"Ăˇ", "bá"}));
    EXPECT_EQ(StreamedLines(dir.File("mixed.txt")), text);
    // A line long enough to take the text itself keeps its place among the others.
    const std::string big(3 << 20, 'b');
    dir.Write("big.txt", "a\r\n" + big + "\r\nc\n");
    text.clear();
    EXPECT_EQ(ReadTextLines(dir.File("big.txt"), text), 0);
    EXPECT_EQ(text, (std::vector<std::string>{"a", big, "c"}));
    EXPECT_EQ(StreamedLines(dir.File("big.txt")), text);
    // Read one at a time, such lines take the reader's buffer: first, last
    // without its end, exactly at the length that takes it, two in a row,
    // in Windows-1250; each as the whole file's read gives it.
    const std::string edge(1 << 20, 'e');
    for (const std::string& content : {big + "\nc", "a\n" + big, "a\r\n" + edge + "\r\n" + edge.substr(1) + "\n",
                                       big + "\r\n" + edge + "\r\n\r\nc", "x\xE1\n" + big + "\xE1\r\ny"}) {
        dir.Write("big.txt", content);
        text.clear();
        EXPECT_EQ(ReadTextLines(dir.File("big.txt"), text), 0);
        EXPECT_EQ(StreamedLines(dir.File("big.txt")), text) << content.substr(0, 8);
    }
    TextFileLines missing;
    EXPECT_EQ(missing.Open(dir.File("missing.txt")), ENOENT);
    std::vector<std::string> none;
    EXPECT_EQ(ReadFileLines(dir.File("missing.txt"), none), ENOENT);
}

// Editors on other systems put a byte-order mark before the first line; it
// must not become part of that line's key.
TEST(FileOps, TextLinesLeaveOutALeadingByteOrderMark) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"\xEF\xBB\xBF[CFGNOTE]\r\nb\r\n", {"[CFGNOTE]", "b"}},
        {"\xEF\xBB\xBF", {}},
        {"\xEF\xBB\xBFpozn\xE1mka\r\n", {"poznámka"}},  // the rest in Windows-1250
        {"a\r\n\xEF\xBB\xBF" "b\r\n", {"a", "\xEF\xBB\xBF" "b"}},  // only the file's start is a mark
    };
    test::TempProgDir dir;
    for (const auto& [content, lines] : cases) {
        dir.Write("f.txt", content);
        std::vector<std::string> text;
        EXPECT_EQ(ReadTextLines(dir.File("f.txt"), text), 0);
        EXPECT_EQ(text, lines) << content;
        EXPECT_EQ(StreamedLines(dir.File("f.txt")), lines) << content;
    }
}

// A file whose writer ends every line was cut when its last line has no end.
TEST(FileOps, TextLinesTellALastLineWithoutItsEnd) {
    const std::pair<std::string, bool> cases[] = {
        {"", false}, {"a\r\n", false}, {"a\n", false}, {"a\r", false},
        {"a", true}, {"a\r\nLaserOff='M71'   M kod pro vyp", true}, {"p\xE1" "d", true},
    };
    test::TempProgDir dir;
    for (const auto& [content, open] : cases) {
        dir.Write("f.txt", content);
        std::vector<std::string> lines;
        bool endsInside = !open;
        EXPECT_EQ(ReadTextLines(dir.File("f.txt"), lines, &endsInside), 0);
        EXPECT_EQ(endsInside, open) << content;
    }
}

TEST(FileOps, ReplaceSwapsTheWholeFileAndLeavesNoTemporary) {
    test::TempProgDir dir;
    dir.Write("f.log", "old content that is longer\r\n");
    for (bool sync : {false, true}) {
        const std::string text = sync ? "synced\r\n" : "new\r\n";
        EXPECT_EQ(ReplaceFileContent(dir.File("f.log"), text, sync), 0);
        EXPECT_EQ(dir.Read("f.log"), text);
        EXPECT_FALSE(dir.Exists("f.log.tmp"));
    }
}

TEST(FileOps, FailedReplaceKeepsTheOldFile) {
    test::TempProgDir dir;
    dir.Write("f.log", "old\r\n");
    // The temporary file's name is taken by a folder: the write cannot start.
    std::filesystem::create_directories(dir.File("f.log.tmp"));
    EXPECT_NE(ReplaceFileContent(dir.File("f.log"), "new\r\n", true), 0);
    EXPECT_EQ(dir.Read("f.log"), "old\r\n");
    EXPECT_EQ(ReplaceFileContent(dir.File("none/f.log"), "x", false), ENOENT);
}

// Content handed over in pieces replaces the file only when committed.
TEST(FileOps, AReplacementInPiecesTakesPlaceOnlyWhenCommitted) {
    test::TempProgDir dir;
    dir.Write("f.nc", "old\r\n");
    {
        FileReplacement file(dir.File("f.nc"));
        file.Write("N0 G90\r\n");
        EXPECT_EQ(dir.Read("f.nc"), "old\r\n") << "replaced before its commit";
    }
    EXPECT_EQ(dir.Read("f.nc"), "old\r\n");
    EXPECT_FALSE(dir.Exists("f.nc.tmp"));
    {
        FileReplacement file(dir.File("f.nc"));
        file.Write("N0 G90\r\n");
        file.Write("");
        file.Write("N1 M30\r\n");
        EXPECT_EQ(file.Commit(true), 0);
    }
    EXPECT_EQ(dir.Read("f.nc"), "N0 G90\r\nN1 M30\r\n");
    EXPECT_FALSE(dir.Exists("f.nc.tmp"));
    FileReplacement nowhere(dir.File("none/f.nc"));
    nowhere.Write("x");
    EXPECT_EQ(nowhere.Error(), ENOENT);
    EXPECT_EQ(nowhere.Commit(false), ENOENT);
}

// A file in pieces gives its bytes as they stand, up to the size it had
// when opened; a device in its place that never ends is refused past the
// bound, a folder with the system's error, a missing file at its opening.
TEST(FileOps, AFileInPiecesGivesItsBytesUpToItsSize) {
    test::TempProgDir dir;
    std::string content;
    for (int i = 0; i < 5000; ++i) content += static_cast<char>(i % 256);
    dir.Write("f.plt", content);
    FilePieces file;
    ASSERT_EQ(file.Open(dir.File("f.plt")), 0);
    AppendFileContent(dir.File("f.plt"), "grown after the opening");
    std::string read = "kept";
    int pieces = 0;
    while (file.Append(read, 1024)) ++pieces;
    EXPECT_EQ(file.Error(), 0);
    EXPECT_EQ(pieces, 5);
    EXPECT_EQ(read, "kept" + content);
    EXPECT_FALSE(file.Append(read, 1024));

    FilePieces zero;
    ASSERT_EQ(zero.Open("/dev/zero", 3000), 0);
    std::string zeros;
    while (zero.Append(zeros, 1024)) {
    }
    EXPECT_EQ(zero.Error(), EFBIG);
    EXPECT_EQ(zeros, std::string(3000, '\0'));

    FilePieces folder;
    ASSERT_EQ(folder.Open(dir.Path()), 0);
    std::string none;
    EXPECT_FALSE(folder.Append(none, 1024));
    EXPECT_EQ(folder.Error(), EISDIR);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(FilePieces().Open(dir.File("none.plt")), ENOENT);
}

TEST(FileOps, AppendCreatesThenAppends) {
    test::TempProgDir dir;
    EXPECT_EQ(AppendFileContent(dir.File("t.log"), "a\r\n"), 0);
    EXPECT_EQ(AppendFileContent(dir.File("t.log"), "b\r\n"), 0);
    EXPECT_EQ(dir.Read("t.log"), "a\r\nb\r\n");
}

TEST(FileOps, RemoveRenameAndExists) {
    test::TempProgDir dir;
    EXPECT_EQ(RemoveFileIfPresent(dir.File("nothing")), 0);
    dir.Write("a", "1");
    EXPECT_TRUE(FileExists(dir.File("a")));
    EXPECT_EQ(RenameFile(dir.File("a"), dir.File("b")), 0);
    EXPECT_FALSE(FileExists(dir.File("a")));
    EXPECT_EQ(dir.Read("b"), "1");
    EXPECT_EQ(RemoveFileIfPresent(dir.File("b")), 0);
    EXPECT_FALSE(FileExists(dir.File("b")));
    EXPECT_FALSE(FileExists(""));
    EXPECT_EQ(RenameFile(dir.File("b"), dir.File("c")), ENOENT);
    EXPECT_FALSE(SystemErrorText(ENOENT).empty());
}

}  // namespace
}  // namespace tolvex
