/*
 * Checks how linearization points are written to a text file and read back. SaveLinTable writes a
 * header and one line for each set point; LoadLinTable unsets the points and fills them from the
 * lines until one is faulty. The fixture keeps its files in a temporary folder and its messages
 * with a scripted operator, so the tests can tell a fault that is only logged from one that is
 * also shown.
 */
#include "settings/analog/LinTableFile.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "config/records/AioUnits.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

// Every point unset but the ones a case names.
TLinPoints Points(std::initializer_list<std::pair<int, long double>> set) {
    TLinPoints p;
    // A plain local array starts with undefined contents, so every entry is unset before the named
    // ones are filled in.
    p.fill(LinNoPoint);
    for (const auto& [k, v] : set) p[static_cast<size_t>(k)] = v;
    return p;
}

class LinTableFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(200);
        Log.SysRing().Clear();
    }
    // Loads `text` as a file; the points start as `start`.
    bool Load(const std::string& text, TLinPoints& points) {
        dir.Write("t.ylt", text);
        return LoadLinTable(dir.File("t.ylt"), points);
    }
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

TEST_F(LinTableFileTest, WrittenAsLinesOfSetPointsAndReadBack) {
    const TLinPoints p = Points({{0, 0}, {250, 12.5L}, {1000, -3.25L}});
    ASSERT_TRUE(SaveLinTable(dir.File("a.ylt"), p));
    // Unset entries get no line; the set ones follow in the order of their index, and each line
    // ends with CR LF.
    EXPECT_EQ(dir.Read("a.ylt"),
              ";Yarvil Linearization Table file\r\n  LinPt0=0\r\n  LinPt250=12.5\r\n  LinPt1000=-3.25\r\n");
    TLinPoints back = Points({{7, 7}});
    EXPECT_TRUE(LoadLinTable(dir.File("a.ylt"), back));
    EXPECT_EQ(back, p) << "unset before reading: the old point 7 is gone";
}

// Two set points at the ends give the straight table 0.1 per entry.
TEST_F(LinTableFileTest, EndPointsGiveAStraightTable) {
    TAioInput in;
    // This point has to vanish at the load. If it stayed, entry 5 would be 1 and not 0.5, and the
    // line would bend.
    in.LinPoints = Points({{5, 1}});
    ASSERT_TRUE(Load(";Yarvil Linearization Table file\r\n  LinPt0=0\r\n  LinPt1000=100\r\n", in.LinPoints));
    LinPointsToTab(in);
    for (int k = 0; k <= 1000; ++k) EXPECT_NEAR(static_cast<double>(in.LinTab[k]), 0.1 * k, 1e-9) << k;
}

// What each line does to the points read: order, case, separators,
// duplicates, operators other than "=".
TEST_F(LinTableFileTest, LinesAreReadByTheirKeys) {
    // Left unfilled on purpose of the check: the load itself unsets all entries before it reads.
    TLinPoints p;
    ASSERT_TRUE(Load("; comment LinPt without equals? no: the header\n"
                     "linpt5=1\n"
                     "LinPt700=3,5\n"
                     "  LinPt20 =7 mm\n"
                     "LinPt20=8\n"
                     "LinPt9.9=2\n",
                     p) == false);
    // The first line holds "LinPt" but no operator: its index is no number.
    EXPECT_TRUE(test::Logged("Err:Reading LinPoint num. from YLT (" + dir.File("t.ylt") + ")"));

    // The same lines without the first. The key's case matters, so linpt5 is skipped; a decimal
    // comma is read; text after the number is ignored; the later of two lines for entry 20 wins;
    // and index 9.9 is cut to 9.
    ASSERT_TRUE(Load("linpt5=1\nLinPt700=3,5\n  LinPt20 =7 mm\nLinPt20=8\nLinPt9.9=2\n", p));
    EXPECT_EQ(p, Points({{700, 3.5L}, {20, 8}, {9, 2}}));
}

// A faulty line ends the reading; what was read before it stays.
TEST_F(LinTableFileTest, AFaultyLineEndsTheReading) {
    const struct {
        const char* name;
        const char* line;
        const char* log;
    } cases[] = {
        {"negative index", "LinPt-3=1", "Err:Reading LinPoint num. from YLT ("},
        {"no index", "LinPtx=1", "Err:Reading LinPoint num. from YLT ("},
        {"beyond the table", "LinPt2000=1", "Err:Reading LinPoint num. from YLT ("},
        {"just beyond", "LinPt1001=1", "Err:Reading LinPoint num. from YLT ("},
        {"huge index", "LinPt1e300=1", "Err:Reading LinPoint num. from YLT ("},
        {"no value", "LinPt7=abc", "Err:Reading LinPoint val. from YLT ("},
        {"infinite value", "LinPt7=1e5000", "Err:Reading LinPoint val. from YLT ("},
    };
    for (const auto& c : cases) {
        Log.SysRing().Clear();
        TLinPoints p;
        // The faulty line stands between two good ones: point 3 must stay, and point 4 must not be
        // reached. The value 1e5000 is beyond even an extended long double, whose largest number
        // is about 1e4932.
        EXPECT_FALSE(Load(std::string("LinPt3=1\n") + c.line + "\nLinPt4=2\n", p)) << c.name;
        EXPECT_EQ(p, Points({{3, 1}})) << c.name;
        const std::vector<std::string> lines = test::SysLines();
        // One fault gives one log line, as the reading stops there.
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0], c.log + dir.File("t.ylt") + ")") << c.name;
    }
    EXPECT_TRUE(op.questions.empty()) << "no message for a faulty line";
}

TEST_F(LinTableFileTest, AFileThatCannotBeReadKeepsThePointsAndSaysSo) {
    const TLinPoints before = Points({{0, 1}, {1000, 2}});
    TLinPoints p = before;
    // Unlike a faulty line, a file that cannot be opened is shown to the operator as well as
    // logged.
    op.Then(1, {}, "TTolvMsgDialog");
    EXPECT_FALSE(LoadLinTable(dir.File("missing.ylt"), p));
    // The points are unset only once the file could be read, so here the old table survives.
    EXPECT_EQ(p, before);
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), std::vector<std::string>{"Chyba při čtení YLT:" + dir.File("missing.ylt")});
    // The check stops before the error code, whose number depends on the system.
    EXPECT_TRUE(test::LoggedWith("Err:YLT read FAILED (" + dir.File("missing.ylt") + ") ErCode:"));
}

TEST_F(LinTableFileTest, AFailedWriteIsLoggedAndShown) {
    op.Then(1, {}, "TTolvMsgDialog");
    // The folders on this path do not exist, so the file cannot be created.
    const std::string file = dir.File("no/such/folder.ylt");
    EXPECT_FALSE(SaveLinTable(file, Points({{0, 0}})));
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), std::vector<std::string>{"Chyba při zápisu YLT:" + file});
    EXPECT_TRUE(test::LoggedWith("Err:YLT write FAILED (" + file + ") ErCode:"));
}

}  // namespace
}  // namespace tolvex
