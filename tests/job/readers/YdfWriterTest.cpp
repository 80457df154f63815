/*
 * Checks the drawing writer by comparing its output character for character, CRLF line ends
 * included. Entities are built in memory, texts by way of the global TextPar, and handed to the
 * writer for their kind, which puts the record into a string under a given indent. The last two
 * tests go through SaveYDF instead and look at the resulting files, the backup, the error dialog
 * and the log. Rotation and arc angles go in as radians and come out as degrees, so the expected
 * strings pin that conversion as well.
 */
#include "job/readers/YdfWriter.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "dialogs/MessageBox.h"
#include "cam/CamOps.h"
#include "job/text/InternalFont.h"
#include "job/text/TextEntities.h"
#include "job/text/TextLayout.h"
#include "base/MsgTable.h"
#include "job/readers/DrawingFileState.h"
#include "job/YdfTestSupport.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// Membership lines take the indent of POINT itself, while Layer and Start sit two spaces deeper.
// The spelling OpParrent is part of the compared format.
TEST(YdfWriter, APointIsFourLinesAndItsMembershipFollowsTheOpeningLine) {
    test::YdfFixture fx;
    test::OwnedList list;
    TEnPoint::CreatePoint({5, -0.25L}, 1, list.head, list.tail);
    std::string out;
    WriteYdfPoint(static_cast<PointEntity*>(list.tail), "  ", out);
    EXPECT_EQ(out, "  POINT\r\n    Layer=T1\r\n    Start x=5.0 y=-0.25\r\n  ENDPOINT\r\n");

    // Count is raised first, so ids 3 and 4 both lie below it when they are attached.
    TOpList.Count = 5;
    AddOpParent(list.tail, 3);
    AddOpChild(list.tail, 4);
    out.clear();
    WriteYdfPoint(static_cast<PointEntity*>(list.tail), "  ", out);
    EXPECT_EQ(out, "  POINT\r\n  OpParrent=3\r\n  OpChild=4\r\n    Layer=T1\r\n    Start x=5.0 y=-0.25\r\n  ENDPOINT\r\n");
}

// A segment holds angle, x and y. Angle zero is written as LineTo without an a= field; -pi/2
// becomes ArcTo with a=-90.0. Layer 66 comes out by the name Upin, not as T66.
TEST(YdfWriter, SegmentLinesOfPolylines) {
    test::YdfFixture fx;
    PlineEntity* p = NewPlineEntity(2, 66);
    p->Start = {0, 0};
    p->Segments()[0] = {-kPi / 2, 10, 0};
    p->Segments()[1] = {0, 10, 5};
    std::string out;
    WriteYdfPline(p, "  ", out);
    EXPECT_EQ(out,
              "  PLINE\r\n    Layer=Upin\r\n    Start x=0.0 y=0.0\r\n"
              "    ArcTo  x=10.0 y=0.0  a=-90.0\r\n    LineTo x=10.0 y=5.0\r\n  ENDPLINE\r\n");
    // The polyline was never put in a list, so the test has to free it itself.
    FreeEntity(p);
}

// Indent grows along the nesting: GROUP at two spaces, PLINE3D at four, its own lines at six. The
// start point is not set here and is expected as zeros; pi/4 becomes a=45.0.
TEST(YdfWriter, GroupMembersAreIndentedTwoDeeper) {
    test::YdfFixture fx;
    GroupEntity* g = NewGroupEntity(16);
    const Pline3DSegment seg{kPi / 4, 1, 2, -3};
    ListAppend(NewPline3DEntity(1, 2, &seg), g->ChildHead, g->ChildTail);
    std::string out;
    WriteYdfGroup(g, "  ", out);
    EXPECT_EQ(out,
              "  GROUP\r\n    PLINE3D\r\n      Layer=T2\r\n      Start x=0.0 y=0.0 z=0.0\r\n"
              "      ArcTo  x=1.0 y=2.0 z=-3.0  a=45.0\r\n    ENDPLINE3D\r\n  ENDGROUP\r\n");
    // The group stands in as a one-record list, with head and tail both pointing at it.
    EntityRecord* tail = g;
    EntityRecord* head = g;
    DeleteObjectList(head, tail, 3);
}

// A program's preview saved as a drawing (no drawing loaded) reads back as
// the space polylines a drawing of the same numbers would.
TEST(YdfWriter, APreviewIsSavedAsTheSpacePolylinesItShows) {
    test::YdfFixture fx;
    Pline3DEntity* drawn = NewPline3DEntity(2, 4);
    drawn->StartX = 1234.5678L, drawn->StartY = -0.001L, drawn->StartZ = 25;
    drawn->Segments()[0] = {0, 1250.0125L, 987.654321L, -3.2L};
    drawn->Segments()[1] = {-kPi / 2, 1260.0125L, 977.654321L, -3.2L};
    GroupEntity* drawing = NewGroupEntity(16);
    ListAppend(drawn, drawing->ChildHead, drawing->ChildTail);
    Path3DEntity* preview = NewPath3DEntity(2, 4);
    // The same numbers as above, but as double literals. Where long double is wider, 1250.0125 and
    // 1250.0125L differ far behind the point, so equal output means the writer's rounding hides
    // that difference.
    preview->StartX = 1234.5678, preview->StartY = -0.001, preview->StartZ = 25;
    preview->Segments()[0] = {0, 1250.0125, 987.654321, -3.2};
    preview->Segments()[1] = {-std::numbers::pi / 2, 1260.0125, 977.654321, -3.2};
    GroupEntity* program = NewGroupEntity(16);
    ListAppend(preview, program->ChildHead, program->ChildTail);
    std::string fromDrawing, fromPreview;
    WriteYdfGroup(drawing, "", fromDrawing);
    WriteYdfGroup(program, "", fromPreview);
    EXPECT_EQ(fromPreview, fromDrawing);
    // Equality alone would also hold for two empty or equally wrong strings; this ties the text to
    // real coordinates.
    EXPECT_NE(fromPreview.find("LineTo x=1250.0125 y=987.654321 z=-3.2"), std::string::npos) << fromPreview;
    for (EntityRecord* g : {static_cast<EntityRecord*>(drawing), static_cast<EntityRecord*>(program)}) {
        EntityRecord* head = g;
        EntityRecord* tail = g;
        DeleteObjectList(head, tail, 3);
    }
}

// Justify 133 is 128 + 5, so bit seven is set and Slant 2.5 appears as Interleave=2.5, while
// Rotation pi/2 still becomes 90.0. The single bytes F8 and ED must come out as ř and í in UTF-8.
TEST(YdfWriter, ATextWithBitSevenWritesItsSpacingUnconverted) {
    test::YdfFixture fx;
    TextPar = TextParams{};
    TextPar.FontName = InternalFontName;
    TextPar.Text = "P\xF8\xEDklad";  // Příklad in Windows-1250
    TextPar.Height = 5;
    TextPar.WidthFactor = 1.5L;
    TextPar.Rotation = kPi / 2;
    TextPar.Slant = 2.5L;
    TextPar.Justify = 133;
    TextPar.Mirror = true;
    TextPar.OriginX = 1;
    TextPar.OriginY = -2;
    test::OwnedList list;
    // CreateText takes its parameters from the global TextPar, so the assignments above must come
    // before it.
    TEnText::CreateText(3, list.head, list.tail);
    std::string out;
    WriteYdfText(static_cast<TextEntity*>(list.tail), "  ", out);
    EXPECT_EQ(out,
              "  TEXT\r\n    Layer=T3\r\n    Text=Příklad\r\n    Font=YF01.SHP\r\n    Heigth=5.0\r\n"
              "    WidthFactor=1.5\r\n    Rotate=90.0\r\n    Interleave=2.5\r\n    MirrorY=TRUE\r\n"
              "    OriginX=1.0\r\n    OriginY=-2.0\r\n    Justify=133\r\n  ENDTEXT\r\n");
}

// The setup lines are written back as they stand, between Time and MACHINE. Machine offsets show
// whole numbers without a decimal part (20, not 20.0), unlike entity coordinates. Date and Time
// are compared too, so the clock must be held fixed during the save.
TEST(YdfWriter, SaveWritesTheWholeFileAndKeepsTheOldOneAsBak) {
    test::YdfFixture fx;
    MemoSaveYDFsetup = {"SETUP", "  Kept=1", "ENDSETUP"};
    AllOneToolMnuChecked = true;
    Glob.RefBodGlob = {100.5L, 20, -3, 0};
    Glob.RefBodLoc = {0, 0, 0, 12.25L};
    fx.dir.Write("d.ydf", "old");
    // The G-code editor's backup of a program d.nc beside the drawing.
    fx.dir.Write("d.nc.bak", "G0 X1\r\n");
    test::OwnedList list;
    TEnPoint::CreatePoint({1, 2}, 1, list.head, list.tail);
    ASSERT_TRUE(SaveYDF(fx.dir.File("d.ydf"), list.head));
    EXPECT_EQ(fx.dir.Read("d.ydf.bak"), "old");
    // The backup name is the full file name plus .bak. Swapping the extension would give d.bak,
    // which says nothing about which d file it came from.
    EXPECT_FALSE(fx.dir.Exists("d.bak"));
    EXPECT_EQ(fx.dir.Read("d.nc.bak"), "G0 X1\r\n");
    EXPECT_EQ(fx.dir.Read("d.ydf"),
              "Ver=Tolvex v2.634\r\nDate=5.3.2026\r\nTime=7:05:09\r\nSETUP\r\n  Kept=1\r\nENDSETUP\r\n"
              "MACHINE\r\n  RefBodGlobX=100.5\r\n  RefBodGlobY=20\r\n  RefBodGlobZ=-3\r\n  RefBodGlobA=0\r\n"
              "  RefBodLocX=0\r\n  RefBodLocY=0\r\n  RefBodLocZ=0\r\n  RefBodLocA=12.25\r\n  AllOneTool=TRUE\r\n"
              "ENDMACHINE\r\nCAMOPLIST\r\n  Count=0\r\nENDCAMOPLIST\r\n"
              "OBJECTS\r\n  POINT\r\n    Layer=T1\r\n    Start x=1.0 y=2.0\r\n  ENDPOINT\r\nENDOBJECTS\r\nEOF\r\n");
}

// Only the first case aims at the existing d.ydf, so it is the one that shows a failure in the CAM
// section does not cost the old file. The second fails because its folder does not exist.
TEST(YdfWriter, AFailedSaveIsReportedAndLeavesThePreviousFile) {
    struct Case {
        const char* name;
        bool camFails;
        const char* file;
    } const cases[] = {{"CAM section", true, "d.ydf"}, {"no such folder", false, "missing/d.ydf"}};
    for (const Case& c : cases) {
        test::YdfFixture fx;
        fx.cam.failCamOps = c.camFails;
        fx.dir.Write("d.ydf", "old");
        // The answer is queued before the save because the error dialog opens while SaveYDF is
        // still running.
        fx.op.Then(MrOk, {}, "TTolvMsgDialog");
        EXPECT_FALSE(SaveYDF(fx.dir.File(c.file), nullptr)) << c.name;
        EXPECT_EQ(fx.dir.Read("d.ydf"), "old") << c.name;
        ASSERT_EQ(fx.op.questions.size(), 1u) << c.name;
        EXPECT_EQ(fx.op.questions[0].text, Msg(305) + fx.dir.File(c.file));
        EXPECT_TRUE(test::LoggedWith("Err:save YDF (" + fx.dir.File(c.file) + ") FAILED ErCode:")) << c.name;
    }
}

}  // namespace
}  // namespace tolvex
