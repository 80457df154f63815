#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/runstate/LocalOffset.h"
#include "config/Glob.h"
#include "job/CorpusGolden.h"
#include "job/GcodeTestSupport.h"
#include "job/geometry/Geometry4.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/PlineBuilder.h"
#include "job/program/GcodeReader.h"
#include "job/program/NcProgram.h"
#include "job/program/ProgramExtents.h"
#include "job/program/NcPreview.h"
#include "job/view/ViewPaths.h"
#include "support/AcceptingOperator.h"

// The load works out the preview and the extents from the lines as it
// writes them. Whatever it keeps must be, to the last bit, what reading the
// finished program gives: every case here loads once, takes what the load
// left, then throws the load's work away and reads the program again.
namespace tolvex {
namespace {

// Equal to the last bit: a long double's 80 bits, a double's 64.
std::string Bits(long double v) { return std::string(reinterpret_cast<const char*>(&v), 10); }
std::string Bits(const AxisPos4& p) { return Bits(p.X) + Bits(p.Y) + Bits(p.Z) + Bits(p.A); }

// What the preview and the extents leave behind.
struct Outcome {
    std::vector<std::string> polylines;  // layer, start and segments as bytes
    std::string layers;                  // Use and Run of the tool layers
    std::vector<std::string> toolNames;
    std::string curPos, plane;
    bool mcs = false, wcs = false;
    std::string mcsBox, wcsBox;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << o.polylines.size() << " polylines, extents " << o.mcs << "/" << o.wcs << ", plane " << o.plane.size();
}

std::string RecordBytes(const Path3DEntity* p) {
    std::string s(1, static_cast<char>(p->Layer));
    s.append(reinterpret_cast<const char*>(&p->StartX), sizeof(double) * 3);
    s.append(reinterpret_cast<const char*>(p->Segments()), sizeof(PathSegment3D) * static_cast<size_t>(p->SegmentCount()));
    return s;
}

Outcome Take() {
    Outcome o;
    for (EntityRecord* r = ViewList.Head; r; r = r->Next)
        if (r->Kind == EkPath3D) o.polylines.push_back(RecordBytes(static_cast<const Path3DEntity*>(r)));
    for (int i = 1; i <= ToolLayerCount; ++i) {
        o.layers += static_cast<char>('0' + Glob.Layer[static_cast<size_t>(i)].Use);
        o.layers += static_cast<char>('0' + Glob.Layer[static_cast<size_t>(i)].Run);
        o.toolNames.push_back(Glob.RTool[static_cast<size_t>(i)].JmNastroje);
    }
    o.curPos = Bits(NcCurPos);
    AxisPos4 mn, mx;
    o.mcs = ComputeProgramExtents(true, mn, mx);
    if (o.mcs) o.mcsBox = Bits(mn) + Bits(mx);
    o.wcs = ComputeProgramExtents(false, mn, mx);
    if (o.wcs) o.wcsBox = Bits(mn) + Bits(mx);
    o.plane = std::to_string(ActivePlane) + Bits(G52Offset);
    return o;
}

// What the views and the settings held before a load.
void ResetViewState() {
    FreeJobLists();
    NcCurPos = {-7, -7, -7, -7};
    for (int i = 1; i <= ToolLayerCount; ++i) Glob.RTool[static_cast<size_t>(i)].JmNastroje = "before";
    ActivePlane = 2;
}

// The program read again as it stands: a list of its own is a program the
// load knows nothing of.
Outcome ReadAgain() {
    NcLines copy;
    for (std::string_view t : NcLineList) copy.Append(t);
    NcLineList = std::move(copy);
    ResetViewState();
    PlineAreaScope area;
    BuildNcPreview();
    return Take();
}

// The settings the extents are asked with: length corrections on some
// tools (none on others) and a hidden tool layer.
void MeasuringSettings(test::GcodeFixture& f) {
    Glob.UseGL = 0;
    Glob.PathMode = 0;
    Glob.ChamferPass = 1;
    Glob.MinMaxVisible = 1;
    for (int i = 1; i <= ToolLayerCount; ++i) Glob.Layer[static_cast<size_t>(i)].Show = 1;
    Glob.Layer[4].Show = 0;
    f.tools.corrections[1] = {2.5L, 0.125L};
    f.tools.corrections[2] = {-1.1L, 0};
    f.tools.corrections[3] = {0.3L, 0.1L};
}

struct LoadCase {
    const char* name;
    const char* program;
    // A tool change of the machine's own, which lets a tool beyond T64 load.
    bool automaticChange = false;
};

// Each asks for something the boxes kept per tool must get right or leave
// to the reading of the program.
const LoadCase kLoadCases[] = {
    {"ToolsWithAndWithoutCorrection",
     "T1 (end mill)\nG0 X0 Y0 Z5\nG1 Z-1 F300\nG1 X10 Y3\nT2\nG0 X-4 Y1 Z2\nG1 Z-3\nT4 (hidden)\nG0 X90 Y90 Z9\n"
     "T5\nG0 X1 Y-2 Z0.5\nM30\n"},
    {"ArcsInEveryPlane",
     "T1\nG0 X0 Y0 Z0\nG2 X10 Y0 I5 J0\nG18\nG3 X20 Z0 I15 K0\nG19\nG2 Y10 Z0 J5 K0\nG17\nG3 X0 Y10 I10 J10\n"
     "T3\nG0 X0 Y0 Z0\nG18\nG2 X10 Z0 R6\nM30\n"},
    {"LocalOffsetsWithArcs",
     "T1\nG0 X0 Y0 Z0\nG52 X100 Y-3 Z2.5\nG1 X1 Y1 Z-1\nG2 X11 Y1 I6 J1\nG52 X0 Y0 Z0\nT3\nG0 X0 Y0 Z1\n"
     "G52 Z-4\nG3 X4 Y0 I2 J0\nM30\n"},
    // Under a local Z offset an arc's Z takes the offset and the correction
    // as one shift, which rounds otherwise than adding them one by one.
    {"HelixUnderALocalZOffset", "T1\nG0 X0 Y0 Z0\nG52 X0 Y0 Z0.1\nG2 X10 Y0 Z-1 I5 J0\nM30\n"},
    {"FullCirclesAndHelices", "T2\nG0 X0 Y0 Z0\nG2 X0 Y0 I5 J0\nG18\nG3 X0 Z0 I0 K3 Y4\nG17\nG2 X0 Y0 Z-2 I0 J2\nM30\n"},
    {"NegativeZerosAndIncrementalMoves",
     "T1\nG0 X-0 Y-0.000 Z-0\nG91\nG1 X5 Y-5\nG1 X-5 Y5 Z-0\nG90\nG1 X-0.0 Y0\nM30\n"},
    // Of two zeros the program's first decides the sign, whichever tool it is on.
    {"NegativeZeroOnALaterToolNumber", "T2\nG0 X1 Y1 Z1\nG52 X-0 Y0 Z0\nG0 X-0 Y1 Z1\nT1\nG0 X0 Y2 Z2\nM30\n"},
    {"ToolBeyondTheLayers", "T1\nG0 X0 Y0 Z0\nG1 X3\nT300\nG0 X5 Y5 Z5\nM30\n", true},
    {"FirstMotionIsAnArc", "T1\nG2 X10 Y0 I5 J0\nG0 X0 Y0 Z0\nM30\n"},
    {"FirstMoveLacksZ", "T1\nG0 X1 Y1\nG1 Z-1\nM30\n"},
    {"NoMotion", "T1\nM3\nG17\nM30\n"},
    {"InchProgram", "G20\nT1\nG0 X1 Y1 Z0.2\nG1 X2.5 Z-0.05\nG2 X3.5 Y1 I3 J1\nM30\n"},
    {"DrillingCycles", "T3\nG0 X0 Y0 Z5\nG81 X10 Y10 Z-3 R2 F100\nX20\nG83 X30 Y10 Z-6 R2 Q2\nG80\nM30\n"},
    // Moves that leave axes where they were, before and after a local
    // offset moves them all, and on a second tool.
    {"MovesOfSomeAxesAroundOffsets",
     "T1\nG0 X1 Y2 Z3\nG1 X5\nG52 X10 Y-20 Z30\nG1 X6\nG1 Y7\nG52 X0 Y0 Z0\nG1 Z-1\nT2\nG0 X1 Y1 Z1\nG1 Y-9\n"
     "M30\n"},
    // Words whose numbers are written as they were read, the whole line at
    // once, also beside one that is converted (10.50) and a line number.
    {"WordsWrittenAsTheyWereRead",
     "T1\nG0 X0.5 Y1.25 Z2.0\nG1 X10.125 Y-3.5 F200\nG1 Y7.75 Z-0.5\nX-12.0625\nN7 G0 X10.50 Y0.3 Z3.5\n"
     "G1 X999999.999999999999 Y-0.000001\nM30\n"},
};

class GcodeLoadOnePass : public testing::TestWithParam<LoadCase> {};

TEST_P(GcodeLoadOnePass, LeavesWhatReadingTheProgramGives) {
    test::GcodeFixture f;
    GcodeCfg.KontrolaPoVymene = false;
    f.WriteCfg();
    MeasuringSettings(f);
    Glob.RVymenaNastroje.AutomatickaVymena = GetParam().automaticChange;
    test::AcceptingOperator op;
    OperatorScope scope(op);
    ResetViewState();
    {
        PlineAreaScope area;
        ASSERT_TRUE(f.Load(GetParam().program).Loaded);
    }
    const Outcome loaded = Take();
    ASSERT_FALSE(NcLineList.Empty());
    EXPECT_EQ(loaded, ReadAgain());
}

INSTANTIATE_TEST_SUITE_P(Programs, GcodeLoadOnePass, testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same over every program from other tools. (With the smoothing on or
// the view's path arrays fed, the load reads the program again itself: the
// golden summaries load that way.)
TEST(GcodeLoadOnePassCorpus, LeavesWhatReadingTheProgramGives) {
    const auto files = test::CorpusFiles("gcode");
    if (files.empty()) GTEST_SKIP() << "TOLVEX_CORPUS is not set or holds no G-code folder";
    int compared = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        test::GcodeFixture f;
        GcodeCfg.KontrolaPoVymene = false;
        f.WriteCfg();
        MeasuringSettings(f);
        test::AcceptingOperator op;
        OperatorScope scope(op);
        ResetViewState();
        GcodeLoadResult result;
        {
            PlineAreaScope area;
            result = LoadGcode(file.string());
        }
        if (!result.Loaded) continue;
        const Outcome loaded = Take();
        EXPECT_EQ(loaded, ReadAgain());
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

// The extents kept from the lines answer only for the program they were
// taken from: once it changes, they are read from it again.
TEST(GcodeLoadOnePassExtents, ChangedProgramIsReadAgain) {
    test::GcodeFixture f;
    GcodeCfg.KontrolaPoVymene = false;
    f.WriteCfg();
    MeasuringSettings(f);
    test::AcceptingOperator op;
    OperatorScope scope(op);
    {
        PlineAreaScope area;
        ASSERT_TRUE(f.Load("T1\nG0 X0 Y0 Z0\nG1 X5\nM30\n").Loaded);
    }
    AxisPos4 mn, mx;
    ASSERT_TRUE(ComputeProgramExtents(false, mn, mx));
    EXPECT_EQ(mx.X, 5);
    NcLineList.Append("G1 X40.0");
    ASSERT_TRUE(ComputeProgramExtents(false, mn, mx));
    EXPECT_EQ(mx.X, 40);
    // A list moved in holds another program, even at the same length.
    NcLines other;
    for (const char* l : {"T1", "G0 X0.0 Y0.0 Z0.0", "G1 X7.0", "G1 X8.0"}) other.Append(l);
    NcLineList = std::move(other);
    ASSERT_TRUE(ComputeProgramExtents(false, mn, mx));
    EXPECT_EQ(mx.X, 8);
}

// A load that stops leaves no preview of what it had read.
TEST(GcodeLoadOnePassPreview, StoppedLoadLeavesNoPreview) {
    test::GcodeFixture f;
    MeasuringSettings(f);
    GcodeCfg.KontrolaPoVymene = true;
    f.WriteCfg();
    test::AcceptingOperator op;
    OperatorScope scope(op);
    PlineAreaScope area;
    EXPECT_FALSE(f.Load("T1\nG0 X0 Y0 Z0\nG1 X5 Y5\nG1 X9\nT2\nG1 X4\nM30\n").Loaded);
    EXPECT_EQ(ViewList.Head, nullptr);
    EXPECT_TRUE(NcLineList.Empty());
}

}  // namespace
}  // namespace tolvex
