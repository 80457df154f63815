#include "cam/CamFileSections.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Log.h"
#include "cam/CamOps.h"
#include "cam/JobSetValues.h"
#include "cam/ToolLayers.h"
#include "config/Glob.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/PlineBuilder.h"
#include "job/readers/YdfReader.h"
#include "job/readers/YdfWriter.h"
#include "platform/WallClock.h"
#include "support/LogLines.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

TEST(CamFileSections, TheStandInClearsTheTableAndWritesNoSection) {
    // Going through size 0 first empties the log, so a line found later was written by this test
    // and not by an earlier one.
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    int marker = 0;
    TOpList.Count = 3;
    // The address of a local int stands in for an entity, so this entry must not be followed as a
    // record. It is added to operation 1, whose Parents list is checked below.
    AddOpParent(reinterpret_cast<EntityRecord*>(&marker), 1);
    CamSections().InitOps();
    EXPECT_EQ(TOpList.Count, 0);
    EXPECT_TRUE(TOpList.Ops[1].Parents.empty());
    bool logged = false;
    for (const auto& line : Log.SysRing().lines) logged = logged || line.find("Sys:Init CamOps") != std::string::npos;
    EXPECT_TRUE(logged);
    std::string out;
    // Writing nothing still counts as success; a false here would look like a failed save to the
    // caller.
    EXPECT_TRUE(CamSections().SaveMillSet("a.ydf", out) && CamSections().SaveCamOps("a.ydf", out) &&
                CamSections().SaveToolOuts("a.ydf", out));
    EXPECT_TRUE(out.empty());
}

TEST(CamFileSections, AnInstalledSectionsObjectIsUsedUntilRemoved) {
    struct Counting final : CamFileSections {
        int inits = 0;
        void InitOps() override { ++inits; }
    } counting;
    InstallCamSections(&counting);
    CamSections().InitOps();
    InstallCamSections(nullptr);
    CamSections().InitOps();
    EXPECT_EQ(counting.inits, 1);
}

// The CAM area's own object: the operations' InitOps (depth not set), and
// the sections in the drawing writer's order with their log lines.
TEST(CamFileSections, TheCamAreasObjectWritesTheSectionsInOrder) {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    TOpList.Count = 2;
    // A depth other than -1, so that the reset to "not set" can be seen.
    TOpList.Ops[0].OpDepth = 3;
    InitTool();
    CamFileSections& cam = TheCamSections();
    cam.InitOps();
    EXPECT_EQ(TOpList.Count, 0);
    EXPECT_EQ(TOpList.Ops[0].OpDepth, -1);
    std::string out;
    EXPECT_TRUE(cam.SaveMillSet("a.ydf", out) && cam.SaveCamOps("a.ydf", out) && cam.SaveToolTech("a.ydf", out) &&
                cam.SaveToolPlunges("a.ydf", out) && cam.SaveToolOuts("a.ydf", out));
    size_t at = 0;
    for (const char* name : {"TOOLS", "ENDTOOLS", "CAMOPLIST", "ENDCAMOPLIST", "TECH", "ENDTECH", "PLUNGES",
                             "ENDPLUNGES", "OUTS", "ENDOUTS"}) {
        // Each search starts behind the previous hit, so a section that is present but out of
        // order is not found. The leading newline makes the name match a whole line.
        at = out.find(std::string("\n") + name + "\r\n", at == 0 ? 0 : at);
        // TOOLS opens the text and has no newline before it, so its result is replaced by a check
        // at position 0. After ++at the search for ENDTOOLS starts from 1.
        if (std::string(name) == "TOOLS") at = out.rfind("TOOLS\r\n", 0) == 0 ? 0 : std::string::npos;
        ASSERT_NE(at, std::string::npos) << name;
        ++at;
    }
    for (const char* line : {"Sys:Set Save=a.ydf", "Sys:Save Ops Start (a.ydf)", "Sys:Save Ops End",
                             "Sys:Save Tool tech Start (a.ydf, Tnum:-1)", "Sys:Save Tool plunges End",
                             "Sys:Save Tool outs Start (a.ydf, Tnum:-1)"})
        EXPECT_TRUE(test::Logged(line)) << line;
}

// The readers on a file without their sections change nothing; on a missing
// file each logs as it always has.
TEST(CamFileSections, MissingFileOrSectionChangesNothing) {
    test::TempProgDir dir;
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    InitTool();
    Glob.RTool[1].Material.N = 1234;
    TOpList.Count = 1;
    dir.Write("empty.ydf", "MACHINE\r\nENDMACHINE\r\n");
    CamFileSections& cam = TheCamSections();
    // The first file exists but has no CAM sections; the second was never written.
    for (const std::string& file : {dir.File("empty.ydf"), dir.File("none.ydf")}) {
        cam.LoadCamOps(file);
        cam.LoadToolTech(file);
        cam.LoadToolPlunges(file);
        cam.LoadToolOuts(file);
    }
    EXPECT_EQ(TOpList.Count, 1);
    EXPECT_EQ(Glob.RTool[1].Material.N, 1234);
    for (const char* line : {"Err:FAILED Load Ops, file not found", "Err:FAILED Load tool plunges, file not found",
                             "Err:FAILED Load tool outs, file not found"})
        EXPECT_TRUE(test::Logged(line)) << line;
}

// Both saves get the same time, so a date written into the file cannot make the two differ.
LocalDateTime FixedNow() { return {2026, 3, 5, 7, 5, 9, 0}; }

// The first line where two file texts differ ("" when they are the same).
std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    // The loop also stops at the end of the shorter text, so a text that is merely the beginning
    // of the other still counts as different.
    if (at == a.size() && at == b.size()) return {};
    const size_t from = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
    return a.substr(from, a.find('\n', at) - from) + " | " + b.substr(from, b.find('\n', at) - from);
}

// A drawing saved with the CAM area's sections and read again gives the
// same tool layers, set values, operations and the entities' memberships,
// and saves byte for byte the same file.
TEST(CamFileSections, ADrawingSavedAndReadAgainKeepsToolsOperationsAndMemberships) {
    test::TempProgDir dir;
    const TGlob saved = Glob;
    // The destructor also runs when a failed ASSERT leaves the test early, so later tests do not
    // meet this drawing, the installed sections or the fixed clock.
    struct Restore {
        ~Restore() {
            FreeJobLists();
            InstallCamSections(nullptr);
            SetLocalNowSource(nullptr);
        }
    } restore;
    PlineAreaScope area;
    SetLocalNowSource(&FixedNow);
    InstallCamSections(&TheCamSections());
    // The entities spliced in below refer to their layers by these names, T3 and T2.
    for (int n = 1; n <= ToolLayerCount; ++n) Glob.Layer[static_cast<size_t>(n)].Name = "T" + std::to_string(n);
    Glob.AxisMaxSpeedIp1 = {100, 100, 50, 20};
    InitTool();
    SetValues.Rychloposuv = 33.3L;
    SetValues.MatPolot = "buk";
    TRTool& t3 = Glob.RTool[3];
    t3.JmNastroje = "Fréza 3";
    t3.SpodniPrumer = 3.175L;
    t3.Passes[2] = {0.7L, 2, 9, 18000};
    t3.Material.Vc = 250;
    t3.Material.Plunges[4].Method = 3;
    t3.Material.Plunges[4].SpiralRad = 42.5L;
    t3.Material.CoolantType = 2;
    t3.Material.OfukTime = 1.5L;
    InitOps();
    TOpList.Count = 2;
    TOpList.Ops[0].OpName = "Kapsa";
    TOpList.Ops[0].OpDepth = 2.25L;
    TOpList.Ops[0].C3D = 1;
    TOpList.Ops[1].OpName = "Kontura";
    TOpList.Ops[1].OpLa1 = 3;
    TOpList.Ops[1].OpByte3 = 7;

    // The sections as the writer puts them, then the objects with their memberships.
    ASSERT_TRUE(SaveYDF(dir.File("a.ydf"), nullptr));
    std::string text = dir.Read("a.ydf");
    // Everything from OBJECTS to the end is replaced, so the new text must bring its own
    // ENDOBJECTS and EOF. The point is a parent of operation 0; the polyline is a child of
    // operation 0 and a parent of operation 1.
    text.replace(text.find("OBJECTS\r\n"), std::string::npos,
                 "OBJECTS\r\n  POINT\r\n  OpParrent=0\r\n    Layer=T3\r\n    Start x=1.0 y=2.0\r\n  ENDPOINT\r\n"
                 "  PLINE\r\n  OpChild=0\r\n  OpParrent=1\r\n    Layer=T2\r\n    Start x=0.0 y=0.0\r\n"
                 "    LineTo x=5.0 y=0.0\r\n  ENDPLINE\r\nENDOBJECTS\r\nEOF\r\n");
    dir.Write("a.ydf", text);

    // A copy is needed because t3 refers to the tool in Glob, which InitTool resets on the next
    // line. With tools, operations and set values cleared, the values checked below must come from
    // the file.
    const TRTool written = t3;
    InitTool();
    InitOps();
    SetValues = {};
    AxisPos4 min, max;
    ASSERT_TRUE(LoadYDF(dir.File("a.ydf"), min, max));

    const TRTool& r = Glob.RTool[3];
    EXPECT_EQ(r.JmNastroje, "Fréza 3");
    EXPECT_EQ(r.SpodniPrumer, written.SpodniPrumer);
    EXPECT_EQ(r.Passes[2].Otacky, 18000);
    EXPECT_EQ(r.Material.Vc, 250);
    EXPECT_EQ(r.Material.Plunges[4].Method, 3);
    EXPECT_EQ(r.Material.Plunges[4].SpiralRad, 42.5L);
    EXPECT_EQ(r.Material.CoolantType, 2);
    EXPECT_EQ(r.Material.OfukTime, 1.5L);
    EXPECT_EQ(SetValues.Rychloposuv, 33.3L);
    EXPECT_EQ(SetValues.MatPolot, "buk");
    ASSERT_EQ(TOpList.Count, 2);
    EXPECT_EQ(TOpList.Ops[0].OpName, "Kapsa");
    EXPECT_EQ(TOpList.Ops[0].OpDepth, 2.25L);
    EXPECT_EQ(TOpList.Ops[0].C3D, 1);
    EXPECT_EQ(TOpList.Ops[1].OpLa1, 3);
    EXPECT_EQ(TOpList.Ops[1].OpByte3, 7);
    ASSERT_NE(DrawingList.Head, nullptr);
    // The list keeps the order of the file: first the point, then the polyline.
    EntityRecord* point = DrawingList.Head;
    EntityRecord* pline = point->Next;
    ASSERT_NE(pline, nullptr);
    ASSERT_EQ(TOpList.Ops[0].Parents.size(), 1u);
    EXPECT_EQ(TOpList.Ops[0].Parents[0], point);
    ASSERT_EQ(TOpList.Ops[0].Children.size(), 1u);
    EXPECT_EQ(TOpList.Ops[0].Children[0], pline);
    ASSERT_EQ(TOpList.Ops[1].Parents.size(), 1u);
    EXPECT_EQ(TOpList.Ops[1].Parents[0], pline);

    ASSERT_TRUE(SaveYDF(dir.File("b.ydf"), DrawingList.Head));
    // The second save is compared with the edited text, since the first file was saved without
    // entities.
    EXPECT_EQ(FirstDifference(dir.Read("b.ydf"), text), "");
    Glob = saved;
}

}  // namespace
}  // namespace tolvex
