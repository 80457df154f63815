/*
 * Tests how sensor, reference, park and tool positions travel between a text file of key=value
 * lines, the global staging block PositionsBlock and the configuration in Glob. The first two
 * tests hand lines straight to ReadPositionsLines with a block of their own. The others go through
 * files in a temporary folder and need PositionsFixture, since loading and saving work on the
 * globals. A load lays the file's keys over the configuration's values; a load that fails has to
 * leave both Glob and the staging block as they were.
 */
#include "job/readers/PositionsFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/Log.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "job/YdfTestSupport.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

// Glob and the staging block as they were, an empty system log, and a strict operator.
class PositionsFixture {
public:
    // The copies are taken in the initializer list, before a test can change the globals. Setting
    // the log size to 0 and then back to 100 is what empties it, so LoggedWith finds only lines of
    // the running test.
    PositionsFixture() : saved_(Glob), savedBlock_(PositionsBlock), scope_(op) {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(100);
    }
    ~PositionsFixture() {
        Glob = saved_;
        PositionsBlock = savedBlock_;
    }
    test::TempProgDir dir;
    test::ScriptedOperator op;

private:
    TGlob saved_;
    TPositionsBlock savedBlock_;
    // Declared after op, so it is built later and destroyed earlier: the scope does not outlive
    // the operator it refers to.
    OperatorScope scope_;
};

// Park and tool X, Y and Z values have a fixed sign: ParkX=-1 and ParkZ=3 are ignored, ParkZ=-12,5
// is taken. A is free for Park and Sens1 but not for RefBodGlob or a tool. Keys match in any case,
// yet a leading zero (PosTool01X) or a space before the equals sign makes the key unknown. Values
// may use a decimal comma, carry a unit or be a sum such as 2*3+2.
TEST(PositionsFile, ValuesKeepTheirSignRules) {
    struct Case {
        const char* line;
        // Index into Pos; tool n sits at FirstTool + n - 1, so tool 64 is FirstTool + 63.
        int entry;
        int axis;
        long double expected;  // 7 (−7 for Z) = the value before, unchanged
    } const cases[] = {
        {"parkz=-12,5", TPositionsBlock::Park, 2, -12.5L},
        {"ParkZ=3", TPositionsBlock::Park, 2, -7},
        {"ParkX=-1", TPositionsBlock::Park, 0, 7},
        {"ParkA=-90", TPositionsBlock::Park, 3, -90},
        {"Sens1A=-5", TPositionsBlock::Sens1, 3, -5},
        {"Sens2Y=12.25 mm", TPositionsBlock::Sens2, 1, 12.25L},
        {"RefBodGlobA=-5", TPositionsBlock::RefBodGlob, 3, 7},
        {"RefBodGlobY=2*3+2", TPositionsBlock::RefBodGlob, 1, 8},
        {"PosTool64A=-1", TPositionsBlock::FirstTool + 63, 3, 7},
        {"PosTool64A=45", TPositionsBlock::FirstTool + 63, 3, 45},
        {"PosTool1X=abc", TPositionsBlock::FirstTool, 0, 7},
        {"PosTool01X=5", TPositionsBlock::FirstTool, 0, 7},
        {"PosTool1Y =5", TPositionsBlock::FirstTool, 1, 7},
    };
    for (const Case& c : cases) {
        TPositionsBlock b;
        b.Pos.fill({7, 7, -7, 7});
        ReadPositionsLines({c.line}, b);
        const AxisPos4& p = b.Pos[c.entry];
        const long double v[4] = {p.X, p.Y, p.Z, p.A};
        EXPECT_EQ(v[c.axis], c.expected) << c.line;
    }
}

// Tool numbers run from 1 to 64. Turned into an index unchecked, PosTool0X would write to the
// entry just before the first tool.
TEST(PositionsFile, UnknownKeysAndToolsBeyond64ChangeNothing) {
    TPositionsBlock b;
    b.Pos.fill({7, 7, -7, 7});
    const TPositionsBlock before = b;
    ReadPositionsLines({"PosTool65X=5", "PosTool0X=5", "Sens3X=5", "ParkXX=5", "no key", "=5", "Park=5"}, b);
    for (int i = 0; i < TPositionsBlock::Count; ++i) {
        EXPECT_EQ(b.Pos[i].X, before.Pos[i].X) << i;
        EXPECT_EQ(b.Pos[i].Y, before.Pos[i].Y) << i;
    }
}

TEST(PositionsFile, WrittenFileReadsBackTheSamePositions) {
    PositionsFixture fx;
    Glob.RSens[SensMovable].Start = {10.5L, 20.25L, -30.125L, -45};
    Glob.RSens[SensFixed].Start = {0.0000001L, 1234567.890123L, -0.5L, 360};
    Glob.RefBodGlob = {100, 200, -300, 1.5L};
    Glob.RVymenaNastroje.Park = {1, 2, -3, -4};
    for (int n = 1; n <= MagazineSize; ++n) Glob.RVymenaNastroje.PosTool[n] = {n * 1.1L, n * 2.0L, -n / 3.0L, 0};
    const TGlob written = Glob;
    const std::string name = fx.dir.File("a.pos");
    ASSERT_TRUE(SaveCfgPositions(name, Glob));

    const std::string text = fx.dir.Read("a.pos");
    // rfind with position 0 matches only at the start of the text, so this checks that the file
    // opens with the movable sensor under the key Sens1.
    EXPECT_EQ(text.rfind("Sens1X=10.5\r\nSens1Y=20.25\r\n", 0), 0u) << text.substr(0, 40);
    EXPECT_NE(text.find("\r\nPosTool64A=0\r\n"), std::string::npos);
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    // Two sensors, the reference point, the park position and 64 tools make 68 positions; with
    // four axes each that is 272 lines.
    EXPECT_EQ(lines, 272u);

    // Both the configuration and the staging block are cleared, so the values compared below can
    // come only from the file.
    Glob.RSens = {};
    Glob.RefBodGlob = {};
    Glob.RVymenaNastroje.Park = {};
    Glob.RVymenaNastroje.PosTool = {};
    PositionsBlock = {};
    ASSERT_TRUE(LoadPositionsToCfg(name, Glob));
    // The tolerance is relative to the written value, so 0.0000001 is held as tightly as
    // 1234567.890123, and a written zero has to come back as exactly zero.
    auto same = [](const AxisPos4& a, const AxisPos4& b) {
        // The file keeps 15 significant digits.
        for (auto f : {&AxisPos4::X, &AxisPos4::Y, &AxisPos4::Z, &AxisPos4::A})
            if (std::fabs(a.*f - b.*f) > std::fabs(b.*f) * 1e-14L) return false;
        return true;
    };
    EXPECT_TRUE(same(Glob.RSens[SensMovable].Start, written.RSens[SensMovable].Start));
    EXPECT_TRUE(same(Glob.RSens[SensFixed].Start, written.RSens[SensFixed].Start));
    EXPECT_TRUE(same(Glob.RefBodGlob, written.RefBodGlob));
    EXPECT_TRUE(same(Glob.RVymenaNastroje.Park, written.RVymenaNastroje.Park));
    for (int n = 1; n <= MagazineSize; ++n)
        EXPECT_TRUE(same(Glob.RVymenaNastroje.PosTool[n], written.RVymenaNastroje.PosTool[n])) << n;
}

TEST(PositionsFile, PartialFileChangesOnlyItsKeys) {
    PositionsFixture fx;
    Glob.RVymenaNastroje.Park = {1, 2, -3, 4};
    Glob.RVymenaNastroje.PosTool[5] = {5, 5, -5, 5};
    // One line ends in LF and the other in CRLF; both have to be read.
    fx.dir.Write("p.pos", "ParkY=22\nPosTool5Z=-55\r\n");
    CfgToPositions(Glob);
    ASSERT_TRUE(LoadPositionsToCfg(fx.dir.File("p.pos"), Glob));
    EXPECT_EQ(Glob.RVymenaNastroje.Park.X, 1);
    EXPECT_EQ(Glob.RVymenaNastroje.Park.Y, 22);
    EXPECT_EQ(Glob.RVymenaNastroje.PosTool[5].Z, -55);
    EXPECT_EQ(Glob.RVymenaNastroje.PosTool[5].X, 5);
}

// The operator loads a file that names a few positions: the others stay as
// the configuration holds them, whatever the staging block held before (the
// zeros of the program's start, an earlier file's values).
TEST(PositionsFile, PositionsAFileDoesNotNameKeepTheConfigurations) {
    struct Case {
        const char* name;
        bool earlierFile;
    };
    for (const Case c : {Case{"first load after the start", false}, Case{"after another file", true}}) {
        SCOPED_TRACE(c.name);
        PositionsFixture fx;
        PositionsBlock = {};
        // LoadPositions fills only the staging block, which leaves it with values that differ from
        // those given to Glob below.
        if (c.earlierFile) {
            fx.dir.Write("old.pos", "Sens1X=7\r\nRefBodGlobZ=-7\r\nPosTool3X=7\r\n");
            ASSERT_TRUE(LoadPositions(fx.dir.File("old.pos")));
        }
        // Set after the earlier file was read, so the two disagree: Sens1X is 7 in staging and 10
        // here. A load that copied the staging block back whole would bring 7, or 0 in the first
        // case, in place of 10.
        Glob.RSens[SensMovable].Start = {10, 20, -30, 0};
        Glob.RefBodGlob = {1, 2, -100, 0};
        Glob.RVymenaNastroje.PosTool[3] = {300, 40, -50, 0};
        Glob.RVymenaNastroje.Park = {1, 2, -3, 4};
        fx.dir.Write("park.pos", "ParkX=11\r\nParkZ=-12\r\n");
        ASSERT_TRUE(LoadPositionsToCfg(fx.dir.File("park.pos"), Glob));
        EXPECT_EQ(Glob.RVymenaNastroje.Park.X, 11);
        EXPECT_EQ(Glob.RVymenaNastroje.Park.Y, 2);
        EXPECT_EQ(Glob.RVymenaNastroje.Park.Z, -12);
        EXPECT_EQ(Glob.RSens[SensMovable].Start.X, 10);
        EXPECT_EQ(Glob.RSens[SensMovable].Start.Z, -30);
        EXPECT_EQ(Glob.RefBodGlob.Z, -100);
        EXPECT_EQ(Glob.RVymenaNastroje.PosTool[3].X, 300);
    }
}

TEST(PositionsFile, FailedReadLeavesTheConfigurationUnchanged) {
    PositionsFixture fx;
    Glob.RVymenaNastroje.Park = {1, 2, -3, 4};
    // Unlike the configuration's park position, so the last check can tell an untouched staging
    // block from one refilled from Glob.
    PositionsBlock.Pos[TPositionsBlock::Park] = {9, 9, -9, 9};
    const std::string name = fx.dir.File("none.pos");
    fx.op.Then(1, "Chyba při čtení Pos:" + name, "TTolvMsgDialog");
    EXPECT_FALSE(LoadPositionsToCfg(name, Glob));
    EXPECT_TRUE(test::LoggedWith("Err:Pos read FAILED (" + name + ") ErCode:"));
    EXPECT_EQ(Glob.RVymenaNastroje.Park.X, 1);
    EXPECT_EQ(PositionsBlock.Pos[TPositionsBlock::Park].X, 9);
}

TEST(PositionsFile, FailedWriteIsReported) {
    PositionsFixture fx;
    // The folder does not exist, which makes the write fail.
    const std::string name = fx.dir.File("no/such/folder/a.pos");
    fx.op.Then(1, "Chyba při zápisu Pos:" + name, "TTolvMsgDialog");
    EXPECT_FALSE(SaveCfgPositions(name, Glob));
    EXPECT_TRUE(test::LoggedWith("Err:Pos write FAILED (" + name + ") ErCode:"));
}

}  // namespace
}  // namespace tolvex
