/*
 * Tests the loading of YDF drawings and, by saving and loading again, that the writer and the
 * reader agree. Most tests write a file into the fixture's folder, call LoadYDF and look at the
 * globals it fills: DrawingList, TOpList, the reference points in Glob and the kept set-up lines,
 * besides the extents returned in min and max. The load reads the file in several passes. A limit
 * or a file that ends early costs single objects and the load still succeeds, while a damaged line
 * refuses the file with one message that gives the cause.
 */
#include "job/readers/YdfReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <string>
#include <vector>

#include "dialogs/MessageBox.h"
#include "cam/CamOps.h"
#include "job/geometry/DrawingLists.h"
#include "job/text/TextLayout.h"
#include "job/readers/YdfWriter.h"
#include "base/MsgTable.h"
#include "lang/NamedTexts.h"
#include "job/readers/DrawingFileState.h"
#include "job/YdfTestSupport.h"
#include "support/LogLines.h"
#include "support/ShippedData.h"

namespace tolvex {
namespace {

// Collects the top-level entities in list order. A group counts as one record; its members are
// reached through the group.
std::vector<EntityRecord*> Drawing() { return test::RecordsFrom(DrawingList.Head); }

std::string Objects(const std::string& body) { return "OBJECTS\r\n" + body + "ENDOBJECTS\r\nEOF\r\n"; }

// The MACHINE pass over a file of these lines.
void ReadMachineLines(test::YdfFixture& fx, const std::vector<std::string>& lines) {
    // The helper returns void because ASSERT_EQ leaves a function by a plain return. A failed open
    // therefore ends only this helper, and the calling test goes on.
    std::string content;
    for (const std::string& line : lines) content += line + "\r\n";
    fx.dir.Write("machine.ydf", content);
    TextFileLines file;
    ASSERT_EQ(file.Open(fx.dir.File("machine.ydf")), 0);
    ReadYdfMachine(file);
}

// The name in.ydf is fixed because ExpectRefused builds the expected message from it.
bool Load(test::YdfFixture& fx, const std::string& content, AxisPos4& min, AxisPos4& max) {
    fx.dir.Write("in.ydf", content);
    return LoadYDF(fx.dir.File("in.ydf"), min, max);
}

// Loads `content`, which the reader refuses with one message: its heading,
// the file's name and `told`; `max` is what the load left of the extents.
void ExpectRefused(test::YdfFixture& fx, const std::string& content, const std::string& told, AxisPos4& max) {
    // One answer is scripted, and the comparison below is with a list of one text, so a second
    // message for the same damage would fail the test.
    fx.op.Then(1, "", "TTolvMsgDialog");
    AxisPos4 min;
    EXPECT_FALSE(Load(fx, content, min, max));
    EXPECT_EQ(fx.op.TextsOf("TTolvMsgDialog"), std::vector<std::string>{"Chyba načtení YDF:" + fx.dir.File("in.ydf") + told});
}

// The global reference point has signs to keep: X=-5 and Z=3 are ignored, X=5 and Z=-3 are taken.
// The local one takes -1.5 for A. Keys match in any case, a decimal comma is read, and text that
// is no number leaves the value as it was.
TEST(YdfReader, MachineValuesKeepTheirSignRules) {
    struct Case {
        const char* line;
        bool global;
        int axis;
        long double expected;  // 7 = the value before, unchanged
    } const cases[] = {
        {"  RefBodGlobX=-5", true, 0, 7},   {"  RefBodGlobX=5", true, 0, 5},   {"  RefBodGlobZ=3", true, 2, 7},
        {"  refbodglobz=-3", true, 2, -3},  {"  RefBodLocX=12,5", false, 0, 12.5L},
        {"  RefBodLocA=-1.5", false, 3, -1.5L}, {"  RefBodLocY=abc", false, 1, 7},
    };
    for (const Case& c : cases) {
        test::YdfFixture fx;
        Glob.RefBodGlob = {7, 7, 7, 7};
        Glob.RefBodLoc = {7, 7, 7, 7};
        // The line after ENDMACHINE must not be read: if the pass ran on past the end of its
        // block, RefBodLocX would become 99.
        ReadMachineLines(fx, {"MACHINE", c.line, "ENDMACHINE", "  RefBodLocX=99"});
        const AxisPos4& p = c.global ? Glob.RefBodGlob : Glob.RefBodLoc;
        const long double v[4] = {p.X, p.Y, p.Z, p.A};
        EXPECT_EQ(v[c.axis], c.expected) << c.line;
        EXPECT_EQ(Glob.RefBodLoc.X == 99, false) << c.line;
    }
    test::YdfFixture fx;
    // With YdfNoRefPoint set the file's reference points do not reach Glob, while AllOneTool from
    // the same block still does.
    Glob.YdfNoRefPoint = 1;
    ReadMachineLines(fx, {"MACHINE", "  RefBodGlobX=5", "  RefBodLocX=12,5", "  AllOneTool=true", "ENDMACHINE"});
    EXPECT_EQ(Glob.RefBodGlob.X, 0);
    EXPECT_EQ(Glob.RefBodLoc.X, 0);
    EXPECT_TRUE(AllOneToolMnuChecked);
}

// The same layer name gives different results by entity kind: the polyline ends up on layer 68,
// the text on layer 5, although the text spells the name in capitals, accented letters included.
// The point shows that block words, keys and layer names in lower case are read too.
TEST(YdfReader, ALongLayerNameIsKnownToTextsOnly) {
    test::YdfFixture fx;
    Glob.Layer[5].Name = "Gravírování";  // 11 characters
    AxisPos4 min, max;
    ASSERT_TRUE(Load(fx,
                     Objects("  PLINE\r\n    Layer=Gravírování\r\n    Start x=0 y=0\r\n    LineTo x=1 y=0\r\n"
                             "  ENDPLINE\r\n  TEXT\r\n    Layer=GRAVÍROVÁNÍ\r\n    Text=a\r\n  ENDTEXT\r\n"
                             "  point\r\n    layer=t2\r\n    start x=1 y=2\r\n  endpoint\r\n"),
                     min, max));
    const auto d = Drawing();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0]->Layer, 68);
    EXPECT_EQ(d[1]->Layer, 5);
    EXPECT_EQ(d[2]->Kind, EkPoint);
    EXPECT_EQ(d[2]->Layer, 2);
}

TEST(YdfReader, SaveThenLoadIsByteIdentical) {
    test::YdfFixture fx;
    // These globals carry the values that the file below spells out.
    MemoSaveYDFsetup = {"SETUP", "  Something=1", "ENDSETUP"};
    Glob.RefBodGlob = {10, 20, -1, -2};
    Glob.RefBodLoc = {0.5L, 0, 0, 0};
    AllOneToolMnuChecked = true;
    // The drawing covers what a save has to reproduce: a group in a group, a 3D polyline with an
    // arc, texts with Angle or Interleave, and parent and child memberships. Indentation and the
    // two spaces after ArcTo count as well, since the comparison is byte for byte.
    const std::string file =
        "Ver=Tolvex v2.634\r\nDate=5.3.2026\r\nTime=7:05:09\r\nSETUP\r\n  Something=1\r\nENDSETUP\r\n"
        "MACHINE\r\n  RefBodGlobX=10\r\n  RefBodGlobY=20\r\n  RefBodGlobZ=-1\r\n  RefBodGlobA=-2\r\n"
        "  RefBodLocX=0.5\r\n  RefBodLocY=0\r\n  RefBodLocZ=0\r\n  RefBodLocA=0\r\n  AllOneTool=TRUE\r\n"
        "ENDMACHINE\r\nCAMOPLIST\r\n  Count=4\r\nENDCAMOPLIST\r\n"
        "OBJECTS\r\n"
        "  GROUP\r\n  OpParrent=1\r\n"
        "    POINT\r\n    OpChild=2\r\n      Layer=T1\r\n      Start x=5.0 y=-0.25\r\n    ENDPOINT\r\n"
        "    GROUP\r\n"
        "      PLINE3D\r\n      OpParrent=3\r\n        Layer=Koty\r\n        Start x=0.0 y=0.0 z=-1.5\r\n"
        "        LineTo x=10.0 y=0.0 z=-2.0\r\n        ArcTo  x=0.0 y=10.0 z=-2.0  a=-270.0\r\n      ENDPLINE3D\r\n"
        "      TEXT\r\n        Layer=T64\r\n        Text=Čeština ±1°\r\n        Font=YF01.SHP\r\n"
        "        Heigth=7.5\r\n        WidthFactor=1.2\r\n        Rotate=30.0\r\n        Angle=10.0\r\n"
        "        MirrorY=FALSE\r\n        OriginX=3.0\r\n        OriginY=4.0\r\n        Justify=5\r\n      ENDTEXT\r\n"
        "    ENDGROUP\r\n"
        "  ENDGROUP\r\n"
        "  PLINE\r\n  OpParrent=0\r\n  OpChild=1\r\n    Layer=T2\r\n    Start x=1.0 y=1.0\r\n"
        "    ArcTo  x=3.0 y=1.0  a=180.0\r\n    LineTo x=1.0 y=1.0\r\n  ENDPLINE\r\n"
        "  TEXT\r\n    Layer=Mat\r\n    Text=x\r\n    Font=YF01.SHP\r\n    Heigth=10.0\r\n    WidthFactor=1.0\r\n"
        "    Rotate=0.0\r\n    Interleave=1.25\r\n    MirrorY=TRUE\r\n    OriginX=0.0\r\n    OriginY=0.0\r\n"
        "    Justify=130\r\n  ENDTEXT\r\n"
        "ENDOBJECTS\r\nEOF\r\n";
    fx.dir.Write("a.ydf", file);
    // Emptied so that the saved file can get the set-up lines and the global reference point only
    // from the load.
    MemoSaveYDFsetup.clear();
    Glob.RefBodGlob = {};
    AxisPos4 min, max;
    ASSERT_TRUE(LoadYDF(fx.dir.File("a.ydf"), min, max));
    // Membership numbers are indexes into the operation list. The file uses 0 to 3, so a count of
    // 4 is just enough to hold them.
    EXPECT_EQ(TOpList.Count, 4);
    ASSERT_TRUE(SaveYDF(fx.dir.File("b.ydf"), DrawingList.Head));
    EXPECT_EQ(fx.dir.Read("b.ydf"), file);
    const auto d = Drawing();
    ASSERT_EQ(d.size(), 3u);
    // MemberCount counts direct members only: the outer group holds the point and the inner group,
    // which makes 2, not 4.
    EXPECT_EQ(static_cast<GroupEntity*>(d[0])->MemberCount, 2);
    EXPECT_EQ(d[0]->Layer, 16);
    // ChildTail is the last direct member, here the inner group with its polyline and text.
    EXPECT_EQ(static_cast<GroupEntity*>(static_cast<GroupEntity*>(d[0])->ChildTail)->MemberCount, 2);
}

// The reference points come back from a saved drawing also when they are
// small or long: the values are written as plain decimals, never with an
// exponent the reader would refuse (leaving the previous job's values).
TEST(YdfReader, SavedMachineValuesLoadBack) {
    test::YdfFixture fx;
    // The signs follow the rules for the global point, X positive and Z negative, or the reader
    // would ignore the values. A negative A is taken here, unlike RefBodGlobA in a positions file.
    const AxisPos4 glob{0.00001L, 1234567.891L, -0.000003L, -0.0000125L};
    const AxisPos4 loc{-0.00000025L, 0.00005L, 98765.4321L, -1e-9L};
    Glob.RefBodGlob = glob;
    Glob.RefBodLoc = loc;
    // No entities are needed: a drawing saved empty still has its OBJECTS line and so loads.
    ASSERT_TRUE(SaveYDF(fx.dir.File("m.ydf"), nullptr));
    const std::string text = fx.dir.Read("m.ydf");
    // Only the machine block is searched for exponents. The first MACHINE found is the opening
    // line, as the one inside ENDMACHINE comes later.
    const std::string block = text.substr(text.find("MACHINE"), text.find("ENDMACHINE") - text.find("MACHINE"));
    EXPECT_EQ(block.find("e-"), std::string::npos) << block;
    EXPECT_NE(block.find("RefBodGlobX=0.00001\r\n"), std::string::npos) << block;
    // Far from the saved values but with permitted signs, so a value the reader refused would show
    // up as 99 or -99.
    Glob.RefBodGlob = {99, 99, -99, -99};
    Glob.RefBodLoc = {99, 99, 99, 99};
    AxisPos4 min, max;
    ASSERT_TRUE(LoadYDF(fx.dir.File("m.ydf"), min, max));
    const long double* want[8] = {&glob.X, &glob.Y, &glob.Z, &glob.A, &loc.X, &loc.Y, &loc.Z, &loc.A};
    const long double* got[8] = {&Glob.RefBodGlob.X, &Glob.RefBodGlob.Y, &Glob.RefBodGlob.Z, &Glob.RefBodGlob.A,
                                 &Glob.RefBodLoc.X,  &Glob.RefBodLoc.Y,  &Glob.RefBodLoc.Z,  &Glob.RefBodLoc.A};
    // The tolerance scales with the value. For -1e-9 it is 1e-23; a fixed tolerance of 1e-9 would
    // let a lost value read as 0 pass.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(*got[i], *want[i], std::fabs(*want[i]) * 1e-14L) << i;
}

// The text stops right after the last ENDPOINT, without a line break, ENDOBJECTS or EOF. The point
// is complete, so it is kept; only a block still open at the end of the file is dropped.
TEST(YdfReader, LfLineEndsLoadEveryBlockAndTheLastLineNeedsNoEnd) {
    test::YdfFixture fx;
    AxisPos4 min, max;
    ASSERT_TRUE(Load(fx,
                     "Ver=x\nSETUP\n  A=1\nENDSETUP\nMACHINE\n  RefBodGlobX=4\nENDMACHINE\n"
                     "OBJECTS\n  POINT\n    Layer=T1\n    Start x=1 y=2\n  ENDPOINT\n"
                     "  POINT\n    Layer=T1\n    Start x=-3 y=7.5\n  ENDPOINT",
                     min, max));
    // The set-up is kept with its opening and closing lines.
    EXPECT_EQ(MemoSaveYDFsetup, (std::vector<std::string>{"SETUP", "  A=1", "ENDSETUP"}));
    EXPECT_EQ(Glob.RefBodGlob.X, 4);
    EXPECT_EQ(Drawing().size(), 2u);
    // The points are (1, 2) and (-3, 7.5), so the two corners of the extents mix coordinates of
    // both.
    EXPECT_EQ(min.X, -3);
    EXPECT_EQ(min.Y, 2);
    EXPECT_EQ(max.X, 1);
    EXPECT_EQ(max.Y, 7.5L);
}

// A point on Mat counts unless only visible layers are asked for. A text on Mat does not count
// even then, while a text on T1 does.
TEST(YdfReader, ExtentsCountTheLayersTheyShould) {
    struct Case {
        const char* name;
        const char* block;
        bool minMaxVisible;
        bool counted;
    } const cases[] = {
        {"point on T1", "  POINT\r\n    Layer=T1\r\n    Start x=5 y=6\r\n  ENDPOINT\r\n", false, true},
        {"point on Mat", "  POINT\r\n    Layer=Mat\r\n    Start x=5 y=6\r\n  ENDPOINT\r\n", false, true},
        {"hidden Mat, visible only", "  POINT\r\n    Layer=Mat\r\n    Start x=5 y=6\r\n  ENDPOINT\r\n", true, false},
        {"shown T1, visible only", "  POINT\r\n    Layer=T1\r\n    Start x=5 y=6\r\n  ENDPOINT\r\n", true, true},
        {"text on Mat", "  TEXT\r\n    Layer=Mat\r\n    Text=A\r\n  ENDTEXT\r\n", false, false},
        {"text on T1", "  TEXT\r\n    Layer=T1\r\n    Text=A\r\n  ENDTEXT\r\n", false, true},
        {"empty", "", false, false},
    };
    for (const Case& c : cases) {
        test::YdfFixture fx;
        // Set before the load, because the extents are worked out while the file is read.
        Glob.MinMaxVisible = c.minMaxVisible;
        AxisPos4 min, max;
        ASSERT_TRUE(Load(fx, Objects(c.block), min, max)) << c.name;
        // The extents start inside out, min at 1000000 and max at -1000000, and keep those values
        // when nothing is counted. Comparing with them tells whether the entity was taken in
        // without needing its exact size.
        EXPECT_EQ(min.X < 1000000, c.counted) << c.name;
        EXPECT_EQ(max.Y > -1000000, c.counted) << c.name;
    }
}

// The arc runs from (0, 0) to (10, 0) through -180 degrees, a clockwise half circle around (5, 0)
// with radius 5. Its top is (5, 5), so the end points alone would give a max.Y of 0.
TEST(YdfReader, AnArcCountsItsOutermostPointInTheExtents) {
    test::YdfFixture fx;
    AxisPos4 min, max;
    ASSERT_TRUE(Load(fx, Objects("  PLINE\r\n    Layer=T1\r\n    Start x=0 y=0\r\n    ArcTo  x=10 y=0  a=-180\r\n  ENDPLINE\r\n"),
                     min, max));
    EXPECT_NEAR(max.Y, 5, 1e-9);
    EXPECT_NEAR(min.Y, 0, 1e-9);
}

TEST(YdfReader, AMissingFontIsReplacedAndReportedOnce) {
    test::YdfFixture fx;
    // One answer for two texts whose fonts are both unknown: the message must come once per load,
    // not once per text.
    fx.op.Then(MrOk, {}, "TTolvMsgDialog");
    AxisPos4 min, max;
    ASSERT_TRUE(Load(fx,
                     Objects("  TEXT\r\n    Font=NONE.SHP\r\n    Text=a\r\n    Justify=133\r\n  ENDTEXT\r\n"
                             "  TEXT\r\n    Font=other.shp\r\n    Text=b\r\n  ENDTEXT\r\n"),
                     min, max));
    ASSERT_EQ(fx.op.questions.size(), 1u);
    EXPECT_EQ(fx.op.questions[0].text, Msg(19) + "\r\n" + Msg(20));
    EXPECT_TRUE(test::LoggedWith("Err:Missing font, internal used"));
    const auto d = Drawing();
    ASSERT_EQ(d.size(), 2u);
    const auto* t = static_cast<const TextEntity*>(d[0]);
    EXPECT_EQ(std::string(t->FontName.View()), "YF01.SHP");
    // With the font replaced only the low four bits of Justify are kept: 133 is 128 + 5 and
    // becomes 5. With a known font the value stays whole, as the 130 in
    // SaveThenLoadIsByteIdentical shows.
    EXPECT_EQ(t->Justify, 133 & 0x0F);
}

TEST(YdfReader, FileFailuresAreReported) {
    test::YdfFixture fx;
    fx.op.Then(MrOk, {}, "TTolvMsgDialog");
    AxisPos4 min, max;
    // The file was not written, so the first open fails.
    EXPECT_FALSE(LoadYDF(fx.dir.File("none.ydf"), min, max));
    ASSERT_EQ(fx.op.questions.size(), 1u);
    EXPECT_EQ(fx.op.questions[0].text, Msg(306) + fx.dir.File("none.ydf"));
    EXPECT_TRUE(test::LoggedWith("Err:read YDF file (" + fx.dir.File("none.ydf") + ") FAILED ErCode:"));
    // The extents are set to their start values even when the file cannot be opened, so the caller
    // does not get old ones.
    EXPECT_EQ(min.X, 1000000);
}

// The CAM sections are read between the passes; a file gone by the objects
// pass yields no entities.
class RemovingCamSections final : public CamFileSections {
public:
    // LoadYDF calls this in the middle of a load, after its first passes have opened the file and
    // before the objects pass opens it again.
    void LoadToolOuts(const std::string& fileName) override { std::remove(fileName.c_str()); }
};

TEST(YdfReader, AFileGoneBeforeTheObjectsPassReadsNoEntities) {
    test::YdfFixture fx;
    RemovingCamSections removing;
    // Has to be installed before the load, which is where LoadToolOuts is called.
    InstallCamSections(&removing);
    fx.op.Then(MrOk, {}, "TTolvMsgDialog");
    AxisPos4 min, max;
    EXPECT_FALSE(Load(fx, Objects("  POINT\r\n    Start x=1 y=1\r\n  ENDPOINT\r\n"), min, max));
    EXPECT_TRUE(Drawing().empty());
    ASSERT_EQ(fx.op.questions.size(), 1u);
    // Message 18, not the 306 of a file that cannot be opened at the start, which shows that the
    // first open succeeded and the later one failed.
    EXPECT_EQ(fx.op.questions[0].text, Msg(18));
    EXPECT_TRUE(test::LoggedWith("Err:FileYDF"));
}

// Answering yes to the question keeps the layer settings, but the operation list ends at 0:
// neither the 7 from before nor the file's 4 remains.
TEST(YdfReader, KeepingTheLayerSettingsStillClearsTheOperations) {
    test::YdfFixture fx;
    Glob.YdfAskMillSet = 1;
    TOpList.Count = 7;
    fx.op.Then(MrYes, {}, "TConfirmDialog");
    AxisPos4 min, max;
    ASSERT_TRUE(Load(fx, "CAMOPLIST\r\n  Count=4\r\nENDCAMOPLIST\r\n" + Objects("  POINT\r\n  OpParrent=1\r\n    Start x=1 y=1\r\n  ENDPOINT\r\n"), min, max));
    EXPECT_EQ(TOpList.Count, 0);
    EXPECT_EQ(fx.op.questions[0].text, fx.dir.File("in.ydf") + "\r\n\r\n" + Msg(179));
    EntityOpTable ops;
    GetEntityOps(DrawingList.Head, ops);
    // The point names operation 1, but with the list empty there is nothing to belong to. In this
    // table 0 means no membership and 1 a parent.
    EXPECT_EQ(ops[1], 0);
}

// An early end is milder than a damaged line: the load succeeds, what was complete before stays,
// and only the open block is lost and logged.
TEST(YdfReader, EntitiesCutOffByTheEndOfTheFileAreDropped) {
    struct Case {
        const char* name;
        const char* tail;
    } const cases[] = {
        {"point", "  POINT\r\n  OpParrent=0\r\n    Start x=1 y=1\r\n"},
        {"polyline", "  PLINE\r\n    Start x=1 y=1\r\n    LineTo x=2 y=2\r\n"},
        {"3D polyline", "  PLINE3D\r\n    Start x=1 y=1 z=0\r\n"},
        {"text", "  TEXT\r\n    Text=abc\r\n"},
        {"group", "  GROUP\r\n  OpParrent=0\r\n    POINT\r\n    OpChild=1\r\n      Start x=1 y=1\r\n    ENDPOINT\r\n"},
    };
    for (const Case& c : cases) {
        test::YdfFixture fx;
        AxisPos4 min, max;
        ASSERT_TRUE(Load(fx,
                         "CAMOPLIST\r\n  Count=2\r\nENDCAMOPLIST\r\nOBJECTS\r\n  POINT\r\n    Start x=0 y=0\r\n  "
                         "ENDPOINT\r\n" + std::string(c.tail),
                         min, max))
            << c.name;
        // The one entity left is the point at the origin, read before the tail.
        ASSERT_EQ(Drawing().size(), 1u) << c.name;
        // Memberships stand ahead of the coordinates and are read before the end is noticed. They
        // have to be dropped with the entity, or the operations would refer to a record that does
        // not exist.
        EXPECT_TRUE(TOpList.Ops[0].Parents.empty()) << c.name;
        EXPECT_TRUE(TOpList.Ops[1].Children.empty()) << c.name;
        EXPECT_TRUE(test::LoggedWith("cut off by the end of the file")) << c.name;
    }
}

TEST(YdfReader, MembershipLimitsAreKept) {
    test::YdfFixture fx;
    std::string block = "  POINT\r\n";
    // The numbers 0 to 99 come first and 0 to 49 then repeat, against a count of 50. So there are
    // numbers beyond the list as well as duplicates.
    for (int i = 0; i < 150; ++i) block += "  OpParrent=" + std::to_string(i % 100) + "\r\n";
    // Numbers outside the list are passed over without refusing the file, unlike OpParrent=abc in
    // a later test. 1e300 has to be range-checked before it becomes an int, since that conversion
    // is undefined for values an int cannot hold.
    block += "  OpChild=2,4\r\n  OpChild=-1\r\n  OpChild=99\r\n  OpChild=1e300\r\n    Start x=0 y=0\r\n  ENDPOINT\r\n";
    AxisPos4 min, max;
    ASSERT_TRUE(Load(fx, "CAMOPLIST\r\n  Count=50\r\nENDCAMOPLIST\r\n" + Objects(block), min, max));
    EntityOpTable ops;
    GetEntityOps(DrawingList.Head, ops);
    EXPECT_EQ(ops[0], 1);
    EXPECT_EQ(ops[49], 1);
    EXPECT_EQ(TOpList.Ops[2].Children.size(), 1u);  // 2,4 rounds 2.4 to 2; the child loses to the parent
    EXPECT_EQ(ops[2], 1);
    // Operation 99 is past the count, so OpChild=99 must leave no trace in its slot.
    EXPECT_TRUE(TOpList.Ops[99].Children.empty());
}

TEST(YdfReader, DeeplyNestedGroupsAreReadToABound) {
    test::YdfFixture fx;
    fx.op.Then(MrOk, {}, "TTolvMsgDialog");
    std::string body;
    // The nest is far deeper than the 64 levels that are read, so the reader has to get over the
    // rest without building it.
    for (int i = 0; i < 5000; ++i) body += "GROUP\n";
    body += "POINT\nStart x=1 y=1\nENDPOINT\n";
    for (int i = 0; i < 5000; ++i) body += "ENDGROUP\n";
    body += "POINT\nStart x=2 y=2\nENDPOINT\n";
    AxisPos4 min, max;
    ASSERT_TRUE(Load(fx, "OBJECTS\n" + body + "ENDOBJECTS\n", min, max));
    const auto d = Drawing();
    // The outermost group and the point after the nest. Finding that point shows that the skipped
    // ENDGROUP lines were matched correctly; a miscount would leave it inside a group or lose it.
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1]->Kind, EkPoint);
    // Groups 65 to 5000 and the point in the innermost.
    EXPECT_EQ(fx.op.TextsOf("TTolvMsgDialog"),
              std::vector<std::string>{"Výkres nebyl načten celý, vynechané nebo zkrácené objekty: 4937"});
}

// A polyline longer than the builder's area goes on as further polylines:
// every segment is in the drawing, each part takes the block's layer and
// memberships, and the extents cover them all. No notice: nothing was lost.
TEST(YdfReader, APolylineLongerThanTheAreaGoesOnAsNewPolylines) {
    struct Case {
        const char* name;
        bool threeD;
        int segments;
        size_t parts;
    } const cases[] = {{"2D polyline of 40,000 segments", false, 40000, 2},
                       {"3D polyline of 40,000 segments", true, 40000, 2}};
    for (const Case& c : cases) {
        test::YdfFixture fx;
        std::string block = c.threeD ? "  PLINE3D\r\n  OpParrent=1\r\n    Layer=T3\r\n    Start x=0 y=0 z=0\r\n"
                                     : "  PLINE\r\n  OpParrent=1\r\n    Layer=T3\r\n    Start x=0 y=0\r\n";
        // Segment i ends at x = i, so the last x equals the number of segments and a lost one
        // shows. The 2D case alternates lines and arcs, so both kinds go through the split.
        for (int i = 1; i <= c.segments; ++i) {
            const std::string x = std::to_string(i);
            if (c.threeD) block += "    LineTo x=" + x + ".0 y=0.0 z=" + x + ".0\r\n";
            else if (i % 2) block += "    LineTo x=" + x + ".0 y=0.0\r\n";
            else block += "    ArcTo  x=" + x + ".0 y=0.0  a=-90.0\r\n";
        }
        block += c.threeD ? "  ENDPLINE3D\r\n" : "  ENDPLINE\r\n";
        AxisPos4 min, max;
        ASSERT_TRUE(Load(fx, "CAMOPLIST\r\n  Count=2\r\nENDCAMOPLIST\r\n" + Objects(block), min, max)) << c.name;
        const auto d = Drawing();
        ASSERT_EQ(d.size(), c.parts) << c.name;
        int total = 0;
        long double lastX = 0;
        // The parts are checked as a chain: each has to start at the x where the one before ended,
        // the first at 0, so a gap or a repeated segment at the split is caught.
        for (EntityRecord* r : d) {
            EXPECT_EQ(r->Layer, 3) << c.name;
            EXPECT_LE(r->Size, PlineAreaSize) << c.name;
            if (c.threeD) {
                const auto* p = static_cast<const Pline3DEntity*>(r);
                ASSERT_EQ(r->Kind, EkPline3D) << c.name;
                EXPECT_EQ(p->StartX, lastX) << c.name;
                total += p->SegmentCount();
                lastX = p->Segments()[p->SegmentCount() - 1].x;
            } else {
                const auto* p = static_cast<const PlineEntity*>(r);
                ASSERT_EQ(r->Kind, EkPline) << c.name;
                EXPECT_EQ(p->Start.x, lastX) << c.name;
                total += p->SegmentCount();
                lastX = p->Segments()[p->SegmentCount() - 1].x;
            }
        }
        EXPECT_EQ(total, c.segments) << c.name;
        EXPECT_EQ(lastX, c.segments) << c.name;
        EXPECT_EQ(max.X, c.segments) << c.name;
        // A part is a record of its own and is entered with the operation separately, so one
        // OpParrent line gives two parents.
        EXPECT_EQ(TOpList.Ops[1].Parents.size(), c.parts) << c.name;
        EXPECT_TRUE(fx.op.questions.empty()) << c.name;
        EXPECT_TRUE(test::LoggedWith("(line 5) longer than one polyline holds, read as 2 polylines")) << c.name;
    }
}

// What a limit of the reader still drops is logged with its object and line
// and counted; the operator is told once per load with the count.
TEST(YdfReader, ObjectsLostAtALimitAreToldOnceWithTheirCount) {
    test::YdfFixture fx;
    fx.op.Then(MrOk, {}, "TTolvMsgDialog");
    std::string body = "OBJECTS\n";
    for (int i = 0; i < 70; ++i) body += "GROUP\n";
    body += "PLINE\nStart x=0 y=0\nLineTo x=5 y=0\nENDPLINE\n";
    for (int i = 0; i < 70; ++i) body += "ENDGROUP\n";
    body += "TEXT\nText=" + std::string(300, 'a') + "\nENDTEXT\n";
    body += "ENDOBJECTS\n";
    AxisPos4 min, max;
    ASSERT_TRUE(Load(fx, body, min, max));
    // Groups 65 to 70 and the polyline in the innermost, and the cut text.
    EXPECT_EQ(fx.op.TextsOf("TTolvMsgDialog"),
              std::vector<std::string>{"Výkres nebyl načten celý, vynechané nebo zkrácené objekty: 8"});
    // Seven objects: the six groups from level 65 to 70 and the polyline.
    EXPECT_TRUE(test::LoggedWith("Err:YDF GROUP (line 66) nested deeper than 64 levels, not read: 7 objects"));
    EXPECT_TRUE(test::LoggedWith("Err:YDF TEXT (line 147) longer than 255 characters, cut"));
    const auto d = Drawing();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(static_cast<const TextEntity*>(d[1])->Text.View(), std::string(255, 'a'));
}

// A line that does not read, skipped, would change the drawing (a LineTo
// lost turns a straight edge into the next arc), and a coordinate that does
// not convert would put its point at the origin: in every block kind the
// file is refused at that line with its cause, and nothing of the block or
// after it is kept.
TEST(YdfReader, ALineThatDoesNotReadRefusesTheFile) {
    // Three causes are told apart: a value that does not convert, a line that is not understood
    // and is quoted, and bytes that are no text.
    const std::string number = " - číslo, které nelze převést, řádek ";
    const std::string typo = " - poškozený řádek ";
    const std::string binary = " - soubor není textový (řádek ";
    // A 1 with 400 zeros has the plain form the reader accepts, but lies beyond the range of a
    // double, so it is refused for its size and not its spelling.
    const std::string far = "  POINT\r\n    Start x=1" + std::string(400, '0') + " y=1\r\n  ENDPOINT\r\n";
    // The block's first line is 5, so its first inner line is 6. Some rows differ from a good file
    // only in a detail: a comma in a coordinate, which MACHINE values may have, the letter O in
    // 9O, or Heigt where the file format itself spells Heigth. Literals such as "\x02" "b" are
    // split because a hex escape would take the b as a further digit.
    struct Case {
        const char* name;
        std::string block;         // from line 5
        std::string told;          // after the file name
        std::string logged = {};   // a part of a log line, where the log names the line
    } const cases[] = {
        {"PointNan", "  POINT\r\n    Start x=nan y=1\r\n  ENDPOINT\r\n", number + "6", "bad number at line 6"},
        {"BeyondEveryPosition", far, number + "6", "bad number at line 6"},
        {"PolylineInfinity", "  PLINE\r\n    Start x=0 y=0\r\n    LineTo x=inf y=1\r\n  ENDPLINE\r\n", number + "7",
         "bad number at line 7"},
        {"PolylineExponent", "  PLINE\r\n    Start x=0 y=0\r\n    LineTo x=1e308 y=1\r\n  ENDPLINE\r\n", number + "7",
         "bad number at line 7"},
        {"ArcAngleBeyondRange", "  PLINE\r\n    Start x=0 y=0\r\n    ArcTo  x=1 y=1  a=1e4000\r\n  ENDPLINE\r\n",
         number + "7", "bad number at line 7"},
        {"SpaceZ", "  PLINE3D\r\n    Start x=0 y=0 z=NaN\r\n  ENDPLINE3D\r\n", number + "6", "bad number at line 6"},
        {"InAGroup", "  GROUP\r\n    POINT\r\n      Start x=1 y=-inf\r\n    ENDPOINT\r\n  ENDGROUP\r\n", number + "7",
         "bad number at line 7"},
        {"PointTypo", "  POINT\r\n    Layer=T1\r\n    Strat x=1 y=1\r\n  ENDPOINT\r\n", typo + "7: Strat x=1 y=1"},
        {"PointBinary", "  POINT\r\n    Start x=1 y=1\r\n  \x01\x02\x03\r\n  ENDPOINT\r\n", binary + "7)"},
        {"PointMembership", "  POINT\r\n    OpParrent=abc\r\n    Start x=1 y=1\r\n  ENDPOINT\r\n", number + "6"},
        {"PointMissingY", "  POINT\r\n    Start x=1 yy1\r\n  ENDPOINT\r\n", typo + "6: Start x=1 yy1"},
        {"PlineTypo", "  PLINE\r\n    Start x=0 y=0\r\n    LinTo x=1 y=1\r\n  ENDPLINE\r\n", typo + "7: LinTo x=1 y=1"},
        {"PlineBinary", "  PLINE\r\n    Start x=0 y=0\r\n    LineTo x=1" + std::string(1, '\0') + " y=2\r\n  ENDPLINE\r\n",
         binary + "7)"},
        {"PlineAngle", "  PLINE\r\n    Start x=0 y=0\r\n    ArcTo  x=1 y=1  a=9O\r\n  ENDPLINE\r\n", number + "7"},
        {"PlineMissingY", "  PLINE\r\n    Start x=0 y=0\r\n    LineTo x=1 z=2\r\n  ENDPLINE\r\n",
         typo + "7: LineTo x=1 z=2"},
        {"Pline3DTypo", "  PLINE3D\r\n    Start x=0 y=0 z=0\r\n    LneTo x=1 y=1 z=1\r\n  ENDPLINE3D\r\n",
         typo + "7: LneTo x=1 y=1 z=1"},
        {"Pline3DComma", "  PLINE3D\r\n    Start x=0 y=0 z=1,5\r\n  ENDPLINE3D\r\n", number + "6"},
        {"Pline3DBinary", "  PLINE3D\r\n    Start x=0 y=0 z=0\r\n\x1b[2J\r\n  ENDPLINE3D\r\n", binary + "7)"},
        {"TextKey", "  TEXT\r\n    Text=ab\r\n    Heigt=5\r\n  ENDTEXT\r\n", typo + "7: Heigt=5"},
        {"TextNoValue", "  TEXT\r\n    Text ab\r\n  ENDTEXT\r\n", typo + "6: Text ab"},
        {"TextHeight", "  TEXT\r\n    Text=ab\r\n    Heigth=abc\r\n  ENDTEXT\r\n", number + "7"},
        {"TextJustify", "  TEXT\r\n    Justify=1.5\r\n  ENDTEXT\r\n", number + "6"},
        {"TextMirror", "  TEXT\r\n    MirrorY=YES\r\n  ENDTEXT\r\n", typo + "6: MirrorY=YES"},
        {"TextBinary", "  TEXT\r\n    Text=a\x01\x02" "b\r\n  ENDTEXT\r\n", binary + "6)"},
        {"TextEndInLowerCase", "  TEXT\r\n    Text=abc\r\n  endtext\r\n", typo + "7: endtext"},
        {"GroupTypo", "  GROUP\r\n    POINT\r\n      Start x=1 y=1\r\n    ENDPOINT\r\n    PONT\r\n  ENDGROUP\r\n",
         typo + "9: PONT"},
        {"GroupMembership", "  GROUP\r\n    OpChild=x1\r\n  ENDGROUP\r\n", number + "6"},
        {"GroupBinary", "  GROUP\r\n\x7f" "ELF\x02\x01\r\n  ENDGROUP\r\n", binary + "6)"},
        {"ObjectsTypo", "  PLNE\r\n    Start x=0 y=0\r\n  ENDPLINE\r\n", typo + "5: PLNE"},
        {"ALongLineIsQuotedShort", "  " + std::string(5000, 'Q') + "\r\n", typo + "5: " + std::string(60, 'Q') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::YdfFixture fx;
        AxisPos4 max;
        // The bad block stands between two good points, so the test sees both what was read before
        // it and what follows.
        ExpectRefused(fx,
                      "OBJECTS\r\n  POINT\r\n    Start x=2 y=3\r\n  ENDPOINT\r\n" + c.block +
                          "  POINT\r\n    Start x=5 y=5\r\n  ENDPOINT\r\nENDOBJECTS\r\nEOF\r\n",
                      c.told, max);
        // Only the point before the damage stays. The extents cover that point alone: had the one
        // after been read, max.X would be 5.
        ASSERT_EQ(Drawing().size(), 1u);
        EXPECT_EQ(max.X, 2);
        // The block was left open by the refusal, which must not be logged as a file that ended
        // too early.
        EXPECT_FALSE(test::LoggedWith("cut off by the end of the file"));
        if (!c.logged.empty()) {
            EXPECT_TRUE(test::LoggedWith(c.logged));
        }
    }
}

// A file without the OBJECTS line (empty, any other text) is no drawing,
// and bytes of no text before the objects or after the file's end line are
// damage: each is refused with its cause, not loaded as an empty drawing. A
// drawing saved empty has the line and loads; empty lines, which an editor
// may leave, read as nothing.
TEST(YdfReader, AFileOfNoDrawingOrOfNoTextIsRefusedAndEmptyLinesRead) {
    const std::string objects = "OBJECTS\r\n  POINT\r\n    Start x=2 y=3\r\n  ENDPOINT\r\nENDOBJECTS\r\nEOF\r\n";
    // The length is given because the text holds two zero bytes, at which a plain literal would
    // end: three control bytes, seven letters and two zeros make 12.
    const std::string garbage = std::string("\x01\x02\x03garbage\0\0", 12) + "\r\n";
    const std::string noDrawing = " - soubor není výkres (chybí oddíl OBJECTS)";
    const std::string noText = " - soubor není textový (řádek ";
    struct Case {
        const char* name;
        std::string content;
        std::string told;          // after the file name
        // Damage after the end line still refuses the file, but the point was read by then and
        // stays in the drawing.
        size_t kept = 0;           // objects read before the damage
        std::string logged = {};   // a part of a log line, where the log names the line
    } const cases[] = {
        {"empty", "", noDrawing},
        {"a set-up only", "SETUP\r\nENDSETUP\r\n", noDrawing},
        {"a point without the objects' line", "POINT\r\n  Start x=1 y=1\r\nENDPOINT\r\n", noDrawing},
        {"bytes of no text at the start", garbage + objects, noText + "1)", 0, "bytes of no text at line 1"},
        {"bytes of no text at the end", objects + garbage, noText + "7)", 1, "bytes of no text at line 7"},
        {"no text at all", std::string("\x01\x7f\xfe garbage \x02\r\n\x03"), noText + "1)", 0,
         "bytes of no text at line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::YdfFixture fx;
        AxisPos4 max;
        ExpectRefused(fx, c.content, c.told, max);
        EXPECT_EQ(Drawing().size(), c.kept);
        if (!c.logged.empty()) {
            EXPECT_TRUE(test::LoggedWith(c.logged));
        }
    }
    {
        // The braces end this fixture before the next one is built, so the two loads do not share
        // one.
        test::YdfFixture fx;
        AxisPos4 min, max;
        EXPECT_TRUE(Load(fx, Objects(""), min, max));
        // Nothing was scripted, so this holds only if the load asked and told nothing.
        EXPECT_TRUE(fx.op.Done());
    }
    test::YdfFixture fx;
    AxisPos4 min, max;
    EXPECT_TRUE(Load(fx,
                     Objects("\r\n  POINT\r\n\r\n    Start x=2 y=3\r\n\r\n  ENDPOINT\r\n  PLINE\r\n    Start x=0 y=0\r\n"
                             "\r\n    LineTo x=4 y=0\r\n  ENDPLINE\r\n  GROUP\r\n\r\n  ENDGROUP\r\n  TEXT\r\n\r\n"
                             "    Text=a\r\n  ENDTEXT\r\n\r\n"),
                     min, max));
    EXPECT_TRUE(fx.op.Done());
    // The point, the polyline, the group and the text. A group with nothing but an empty line in
    // it still counts as an entity.
    EXPECT_EQ(Drawing().size(), 4u);
}

// The shipped drawing with one LineTo mistyped: refused at that line, where
// it once loaded "complete" with an arc of radius 64 in place of an edge.
TEST(YdfReader, TheShippedCoverWithAMistypedEdgeIsRefused) {
    const std::string cover = test::ShippedFile("demo/cover.ydf");
    const std::string edge = "LineTo x=160.0 y=120.0";
    const size_t at = cover.find(edge);
    ASSERT_NE(at, std::string::npos);
    // Line breaks before the edge plus one. Counted from the file, so the expected message follows
    // the shipped drawing if lines are added to it.
    const auto line = 1 + std::count(cover.begin(), cover.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    {
        // The unchanged drawing has to load first; otherwise the refusal below could have some
        // other cause than the typo.
        test::YdfFixture fx;
        AxisPos4 min, max;
        ASSERT_TRUE(Load(fx, cover, min, max));
        EXPECT_EQ(max.X, 160);
        EXPECT_EQ(static_cast<const PlineEntity*>(Drawing()[0])->SegmentCount(), 8);
    }
    std::string broken = cover;
    // Replaces the six letters of LineTo only; the coordinates after it stay and are quoted in the
    // message.
    broken.replace(at, 6, "LinTo");
    test::YdfFixture fx;
    AxisPos4 max;
    ExpectRefused(fx, broken, " - poškozený řádek " + std::to_string(line) + ": LinTo x=160.0 y=120.0", max);
    // The edge belongs to the first entity, so nothing was complete before the damage and the
    // drawing stays empty.
    EXPECT_TRUE(Drawing().empty());
}

// A comma, an exponent, INF, no digits or an absent letter give 0, the same as a real zero. A
// caller that must tell them apart has to check the text itself. The value is found by letter and
// equals sign together: in ARCTO  X=1 Y=2  A=-90.0 the A that opens the word is passed over.
TEST(YdfReader, LetterValuesAreFixedDecimalsOrZero) {
    struct Case {
        const char* line;
        char letter;
        long double expected;
    } const cases[] = {
        {"START X=1.5 Y=-2", 'X', 1.5L}, {"START X=1.5 Y=-2", 'Y', -2},  {"START X=1,5", 'X', 0},
        {"START X=1E5", 'X', 0},         {"START Y=2", 'X', 0},          {"ARCTO  X=1 Y=2  A=-90.0", 'A', -90},
        {"START X=INF", 'X', 0},         {"START X=", 'X', 0},
    };
    for (const Case& c : cases) EXPECT_EQ(YdfLetterValue(c.line, c.letter), c.expected) << c.line;
}

}  // namespace
}  // namespace tolvex
