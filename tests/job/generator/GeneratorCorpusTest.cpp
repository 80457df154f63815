#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string_view>
#include <string>
#include <vector>

#include "base/Operator.h"
#include "config/Glob.h"
#include "cam/CamOps.h"
#include "config/records/HpglImportSettings.h"
#include "job/CorpusGolden.h"
#include "job/generator/GeneratorFixture.h"
#include "job/geometry/PlineBuilder.h"
#include "job/program/NcProgram.h"
#include "job/readers/DrillReader.h"
#include "job/readers/HpglReader.h"
#include "support/AcceptingOperator.h"
#include "job/program/LoadedJob.h"
#include "job/ViewState.h"

namespace tolvex {
namespace {

using test::AcceptingOperator;

// ---------------------------------------------------------------------------
// The programs the generator writes for the plot and drill files of the
// corpus and for small drawings of our own, kept line for line in
// tests/job/golden/generator/<file>.txt and compared on every run;
// tests/job/golden/regenerate.sh rewrites them after an intended change.
// Each program must also load back through the G-code reader with the path
// the generator drew.

// The tool layers the corpus programs are made with: pass-first layers of
// two passes, every third layer object-first with a ramp on its contours,
// every fifth with a helix for its points, coolant and air on some.
void CorpusTools() {
    for (int n = 1; n <= ToolLayerCount; ++n) {
        TRTool& t = test::GeneratorFixture::Tool(n);
        t.Passes[2] = {2, 3, 15, 15000};
        t.Obrob = n % 3 == 0 ? 0 : 1;
        t.CisloNastroje = n % 4 == 0 ? 4 : 0;
        t.Chlaz = static_cast<uint8_t>(n % 4);
        t.UseOfuk = n % 2;
        t.OfukCount = 1;
        t.OfukTime = 0.5;
        RToolPlunge& contour = t.Material.Plunges[1];
        contour.Method = n % 3 == 0 ? 2 : 0;
        contour.RampAngle = 10;
        contour.RampLength = 5;
        RToolPlunge& point = t.Material.Plunges[0];
        point.Method = n % 5 == 0 ? 3 : 0;
        point.SpiralPitch = 0.75;
        point.SpiralRad = 1;
        point.SpiralRadPercent = 0;
        point.SpiralDownStep = 1;
    }
}

// Loads the drawing into the view list as the main window does: exploded,
// sorted by layer.
std::vector<std::string> LoadDrawing(const std::filesystem::path& file) {
    PlineAreaScope area;
    HpglImportSettings.InHpglX = HpglImportSettings.InHpglY = 40;
    Glob.InputFiltr = 0.01L;
    AcceptingOperator op;
    OperatorScope scope(op);
    AxisPos4 mn, mx;
    const std::string ext = file.extension().string();
    if (ext == ".drl" || ext == ".DRL")
        (void)LoadDRL(file.string(), mn, mx);
    else
        (void)LoadHPGL(file.string(), mn, mx);
    ExplodeEntities(DrawingList.Head, ViewList.Head, ViewList.Tail, false);
    SortListByLayer(ViewList.Head, ViewList.Tail, false);
    // A message naming the file names it without the corpus's folder, which
    // differs from machine to machine.
    for (std::string& t : op.texts)
        for (size_t at = t.find(file.string()); at != std::string::npos; at = t.find(file.string()))
            t.replace(at, file.string().size(), file.filename().string());
    return op.texts;
}

// The program of the drawing now in the view list, and the check that it
// reads back with the same path.
std::string GenerateAndReadBack(test::GeneratorFixture& fx, const std::string& name) {
    Glob.UseGL = 1;
    ViewState.GLNoPath = 0;
    LoadedJob.JobFileName = name;
    AcceptingOperator op;
    OperatorScope scope(op);
    fx.Generate();
    std::string text;
    for (const std::string& l : fx.numbered) text += l + "\n";
    const std::vector<std::string> drawn = fx.preview.moves;

    test::PreviewMoves read;
    {
        ViewPathSinkScope sink(read);
        EXPECT_TRUE(fx.gcode.Load(text).Loaded);
    }
    EXPECT_EQ(read.moves.size(), drawn.size());
    for (size_t i = 0; i < drawn.size() && i < read.moves.size(); ++i)
        if (read.moves[i] != drawn[i]) {
            ADD_FAILURE() << "move " << i << ": drawn " << drawn[i] << ", read back " << read.moves[i];
            break;
        }
    std::string summary = "# " + name + "\n";
    for (const std::string& t : op.texts) summary += "shown: " + t + "\n";
    return summary + text;
}

// A long program is kept by its head and tail, its length and a digest of
// the whole, so that the stored files stay small.
std::string Shortened(const std::string& program) {
    constexpr size_t kWhole = 4000, kHead = 2000, kTail = 200;
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < program.size();) {
        const size_t end = program.find('\n', at);
        lines.emplace_back(program.data() + at, end - at);
        at = end + 1;
    }
    if (lines.size() <= kWhole) return program;
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : program) hash = (hash ^ c) * 1099511628211ull;
    char buf[96];
    std::snprintf(buf, sizeof buf, "... %zu lines in all, FNV-1a %016llx ...\n", lines.size(),
                  static_cast<unsigned long long>(hash));
    std::string s;
    for (size_t i = 0; i < kHead; ++i) s += std::string(lines[i]) + "\n";
    s += buf;
    for (size_t i = lines.size() - kTail; i < lines.size(); ++i) s += std::string(lines[i]) + "\n";
    return s;
}

std::string CorpusProgram(const std::filesystem::path& file) {
    test::GeneratorFixture fx;
    CorpusTools();
    std::string summary;
    for (const std::string& t : LoadDrawing(file)) summary += "load shown: " + t + "\n";
    const THpglImportSettings saved = HpglImportSettings;
    summary += GenerateAndReadBack(fx, file.filename().string());
    HpglImportSettings = saved;
    return Shortened(summary);
}

TEST(GeneratorCorpus, PlotProgramsMatchTheGoldenFilesAndReadBack) {
    const auto files = test::CorpusFiles("hpgl");
    if (files.empty()) GTEST_SKIP() << "TOLVEX_CORPUS is not set";
    test::CompareWithGolden(files, test::GoldenDir("generator/hpgl"), CorpusProgram);
}

TEST(GeneratorCorpus, DrillProgramsMatchTheGoldenFilesAndReadBack) {
    const auto files = test::CorpusFiles("drill");
    if (files.empty()) GTEST_SKIP() << "TOLVEX_CORPUS is not set";
    test::CompareWithGolden(files, test::GoldenDir("generator/drill"), CorpusProgram);
}

// Small drawings of our own, each with what the corpus has none of: arcs,
// ramps, spirals and pockets; laser, coolant and air words, helices and 3D
// polylines around a clamp; the automatic tool change's overrides.
void ContoursDrawing() {
    using F = test::GeneratorFixture;
    constexpr long double pi = std::numbers::pi_v<long double>;
    TRTool& t1 = F::Tool(1);
    t1.Passes[2] = {2.5L, 3, 12, 15000};
    t1.Material.Plunges[1].Method = 2;
    t1.Material.Plunges[2].RampAngle = 20;
    t1.Material.Plunges[2].RampLength = 6;
    F::Pline({0, 0}, {{0, 30, 0}}, 1);
    F::Square(40, 0, 10, 1);
    TRTool& t2 = F::Tool(2);
    t2.Obrob = 0;
    t2.UzavreneBezVyjezdu = 1;
    t2.Passes[2] = {2, 3, 12, 15000};
    t2.Material.Plunges[1].Method = 3;
    t2.Material.Plunges[2].SpiralAngle = 3;
    F::Pline({60, 30}, {{pi, 80, 30}, {pi, 60, 30}}, 2);
    TRTool& t3 = F::Tool(3);
    t3.Material.Plunges[0].SpiralRad = 3;
    t3.Material.Plunges[0].SpiralRadPercent = 0;
    t3.Material.Plunges[0].SpiralDownStep = 1;
    t3.Material.Plunges[3].Method = 3;
    t3.Material.Plunges[3].SpiralPitch = 0.4L;
    t3.Material.Plunges[1].Method = 2;
    t3.Material.Plunges[1].RampAngle = 15;
    t3.Material.Plunges[1].RampLength = 8;
    PlineEntity* pocket = F::Square(0, 50, 12, 3);
    F::Pline({30, 60}, {{-pi / 2, 50, 60}}, 3);
    InitOps();
    TOpList.Count = 1;
    TOpList.Ops[0].OpType = 3;
    AddOpChild(pocket, 0);
}

void PointsAnd3DDrawing() {
    using F = test::GeneratorFixture;
    TRTool& t4 = F::Tool(4);
    t4.Obrob = 2;
    t4.Passes[2] = {2, 3, 12, 15000};
    t4.Passes[3] = {3, 3, 12, 15000};
    t4.UseLaser = 1;
    t4.LaserTime = 0.3L;
    t4.Chlaz = 1;
    t4.ChlazTime = 1;
    t4.UseOfuk = 1;
    t4.OfukCount = 2;
    t4.OfukTime = 0.2L;
    t4.VyjezdZapichem = 1;
    F::Point(0, 0, 4);
    F::Point(30, 0, 4);  // the way there crosses the clamp
    F::Square(12, -3, 6, 66, DrawingList);
    TRTool& t5 = F::Tool(5);
    t5.Obrob = 0;
    t5.VretTime = 1.5L;
    t5.Material.Plunges[0] = RToolPlunge{};
    t5.Material.Plunges[0].Method = 3;
    t5.Material.Plunges[0].SpiralPitch = 0.6L;
    t5.Material.Plunges[0].SpiralRad = 2;
    F::Point(50, 50, 5);
    TRTool& t6 = F::Tool(6);
    t6.Angle = 30;
    t6.ChlazPrejezd = 1;
    t6.Chlaz = 3;
    F::Pline3D({0, 80, 0, 0}, {{0, 10, 80, -2}, {std::numbers::pi_v<long double> / 2, 20, 90, -2}, {0, 20, 100, 0}}, 6);
}

void ToolChangeDrawing() {
    using F = test::GeneratorFixture;
    TRVymenaNastroje& v = Glob.RVymenaNastroje;
    v.AutomatickaVymena = 1;
    v.ToolsInMag[1] = 4;
    v.ToolsInMag[2] = 7;
    v.ToolsFeedOvr[4] = 50;
    v.ToolsSpinOvr[7] = 120;
    F::Tool(7).CisloNastroje = F::Tool(8).CisloNastroje = 4;
    F::Tool(9).CisloNastroje = 7;
    F::Square(0, 0, 5, 7);
    F::Square(10, 0, 5, 8);
    F::Square(20, 0, 5, 9);
}

std::string OwnProgram(const std::filesystem::path& name) {
    test::GeneratorFixture fx;
    const std::string stem = name.stem().string();
    if (stem == "contours") ContoursDrawing();
    if (stem == "points-and-3d") PointsAnd3DDrawing();
    if (stem == "tool-change") ToolChangeDrawing();
    std::string program = GenerateAndReadBack(fx, name.filename().string());
    InitOps();
    return program;
}

TEST(GeneratorCorpus, OwnDrawingsMatchTheGoldenFilesAndReadBack) {
    test::CompareWithGolden({"contours.ydf", "points-and-3d.ydf", "tool-change.ydf"}, test::GoldenDir("generator/own"),
                            OwnProgram);
}

}  // namespace
}  // namespace tolvex
