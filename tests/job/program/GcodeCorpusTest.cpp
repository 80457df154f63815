#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "job/CorpusGolden.h"
#include "job/GcodeTestSupport.h"
#include "dialogs/IgnoredLines.h"
#include "base/Operator.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReader.h"
#include "job/program/NcProgram.h"
#include "job/geometry/PlineBuilder.h"
#include "job/program/ProgramExtents.h"
#include "platform/FileOps.h"
#include "job/view/ViewPaths.h"
#include "support/AcceptingOperator.h"

namespace tolvex {
namespace {

using test::AcceptingOperator;

// Every program from other tools either loads or stops with the reader's
// message, with and without the first-move check.
TEST(GcodeCorpus, EveryProgramLoadsOrFailsWithTheMessage) {
    const auto files = test::CorpusFiles("gcode");
    if (files.empty()) GTEST_SKIP() << "TOLVEX_CORPUS is not set or holds no G-code folder";
    int loaded[2] = {0, 0};
    for (bool check : {true, false}) {
        for (const auto& file : files) {
            SCOPED_TRACE(file.filename().string() + (check ? " (check on)" : " (check off)"));
            test::GcodeFixture f;
            GcodeCfg.KontrolaPoVymene = check;
            f.WriteCfg();
            AcceptingOperator op;
            OperatorScope scope(op);
            PlineAreaScope area;
            const GcodeLoadResult result = LoadGcode(file.string());
            bool stopped = false;
            for (const auto& q : op.asked)
                if (q.dialog == "TTolvMsgDialog" && q.text.rfind("Chyba při načítání G-kódu, řádek ", 0) == 0) stopped = true;
            // The result tells a stopped load from a complete one, and a
            // stopped one leaves no program.
            EXPECT_EQ(result.Loaded, !stopped);
            if (stopped) {
                EXPECT_TRUE(NcLineList.Empty());
            }
            if (!stopped) {
                ++loaded[check ? 1 : 0];
                // A complete load shows the ignored lines when there are any,
                // that it holds no move when it holds none, and nothing else.
                for (const auto& q : op.asked)
                    EXPECT_TRUE(q.dialog == "TFormIgnore" || q.text.starts_with("Program neobsahuje žádný pohyb: "))
                        << q.dialog << ": " << q.text;
                AxisPos4 mn, mx;
                ComputeProgramExtents(false, mn, mx);
            }
            for (std::string_view line : NcLineList) {
                EXPECT_LE(line.size(), 255u);
                EXPECT_EQ(line.find('\r'), std::string_view::npos);
            }
        }
    }
    // Without the check, programs without tool words load as well.
    EXPECT_GT(loaded[0], loaded[1]);
}

// ---------------------------------------------------------------------------
// Golden summaries: for every corpus file, what a load leaves, stored in
// tests/job/golden/<file>.txt and compared on every run. After an intended
// change, regenerate them all with tests/job/golden/regenerate.sh and review
// each changed summary in the commit message.
//
// A summary holds the result of a load with and without the first-move
// check and, for the load without it (so that programs without tool words
// are read too): the NC line count, an FNV-1a hash of the NC text, the
// ignored-line count, the work-coordinate extents, and per tool layer the
// preview's polylines with their straight and arc segments and the view's
// rapid, feed and arc paths. The settings are the shipped ones except for
// continuous-path mode with every corner smoothed (so that the smoothing
// works on every file), a filter length of 0.01 mm and 80 steps per degree
// of A. Inch programs (G20) are read in millimetres.
//
// Checked by hand once, from the files' text with the geometry worked out on
// paper and, for the large file, a short independent script over the raw and
// the NC text (not with this code):
// - ugs_g17-g18-g19.gcode (inches; half circles by R in XY, XZ and YZ):
//   each pair of G02 R1.5 arcs between X−1.5 and X1.5 (Y in YZ) is a full
//   circle about the origin, the R equal to the half chord putting the
//   centre on the chord's middle; in XZ, G2 turns counter-clockwise in
//   (X, Z), through Z−1.5 and back through Z1.5. Extents ±1.5 in = ±38.1 mm
//   on X, Y and Z; 14 lines (F, G17, G90, a G0 and two G2 per plane, G18,
//   G19); six half-turn arc segments in three polylines, one per G0.
// - linuxcnc_g17-g98-g81.ngc (inches; canned cycles, absolute and
//   incremental): each g81 is a G0 positioning line, a G1 plunge and a G0
//   back to the start level Z2 in; the g91 cycles add X and Y to the
//   position before and Z to the start level (Z0, −0.5, 1 in); R and L are
//   dropped. 32 lines (the g20 line and its comment are skipped), extents
//   X 0..31 in, Y 0..3 in, Z −1..4 in (×25.4 in mm), 16 rapids, 6 plunges,
//   each its own polyline; g98 ignored.
// - cncjs_helical-thread-milling.gcode (inches; G91, R arcs with Z): the
//   ends summed by hand into absolute ends; each R equals the legs of its
//   chord, so each G03 is a counter-clockwise quarter turn about a centre
//   near the origin (the first at X0.0235 Y0), Z climbing 0.0179 a quarter
//   to −0.4743 in; ten arc segments. The X minimum −0.1212 in (−3.0785 mm)
//   is the eighth arc passing 180° at radius 0.1207 about X−0.0005. The Z
//   minimum is −16.594 mm, not −0.6533 × 25.4 = −16.5938: the two corners
//   before the first arc are chamfered, and chamfer lines carry three
//   decimals of a millimetre.
// - ugs_rotation_4axis.ngc (A axis): the A range −360..0 is the smallest and
//   largest A word of the file; walking the NC lines, every one of the 1570
//   A changes of the raw file is reached or passed through in order (184 of
//   the chamfer lines carry A, none is lost to a corner).
// - pcb2gcode_D1MiniGSR_drill.ngc (drill cycles, two tools): "G00 S10000"
//   writes only the spindle speed, no move; G91.1 and G80 are ignored; every
//   modal X/Y line after a g81 is a positioning, plunge to Z−2.5 and return
//   to Z5 on the layer of its tool (4 holes with T1, 16 with T2).

struct LayerCounts {
    int polylines = 0, straight = 0, arcs = 0;
    int rapids = 0, feeds = 0, viewArcs = 0;
};

// The view's path arrays, counted per tool layer.
class CountingPaths final : public ViewPathSink {
public:
    void ClearPaths() override {}
    void ResetView(int) override {}
    void BeginLayer(int layer) override { layer_ = layer; }
    void AddRapid(const AxisPos4&) override { ++layers[layer_].rapids; }
    void AddFeed(const AxisPos4&) override { ++layers[layer_].feeds; }
    void AddArc(const AxisPos4&, const AxisPos4&, const AxisPos4&, bool) override { ++layers[layer_].viewArcs; }
    void SetPrevPoint(const AxisPos4&) override {}
    void SetCurPoint(const AxisPos4&) override {}
    std::map<int, LayerCounts> layers;

private:
    int layer_ = 1;
};

uint64_t Fnv1a(std::string_view text, uint64_t h) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

std::string ResultText(const GcodeLoadResult& r) {
    return r.Loaded ? "complete" : "stopped, tool " + std::to_string(r.Tool);
}

// Loads the file once and describes what the load left.
std::string LoadSummary(const std::filesystem::path& file, bool check, bool full) {
    test::GcodeFixture f;
    GcodeCfg.KontrolaPoVymene = check;
    f.WriteCfg();
    Glob.PathMode = 1;
    Glob.MaxPathError = 0.01L;
    Glob.ChamferPass = 1;
    Glob.ChamferAll = 1;
    Glob.MezniUhel[0] = 44;
    Glob.InputFiltr = 0.01L;
    Glob.StepsPerMmIp1[3] = 80;
    Glob.UseGL = 1;
    AcceptingOperator op;
    OperatorScope scope(op);
    CountingPaths paths;
    ViewPathSinkScope sinkScope(paths);
    PlineAreaScope area;
    const GcodeLoadResult result = LoadGcode(file.string());
    if (!full) return ResultText(result);

    std::string s = "load: " + ResultText(result) + "\n";
    uint64_t hash = 14695981039346656037ULL;
    for (std::string_view line : NcLineList) hash = Fnv1a("\n", Fnv1a(line, hash));
    char buf[256];
    std::snprintf(buf, sizeof buf, "nc lines: %zu\nnc text fnv1a: %016llx\nignored lines: %zu\n", NcLineList.Count(),
                  static_cast<unsigned long long>(hash), IgnoredLines().size());
    s += buf;
    AxisPos4 mn, mx;
    if (ComputeProgramExtents(false, mn, mx)) {
        std::snprintf(buf, sizeof buf, "extents: X %.4Lf..%.4Lf Y %.4Lf..%.4Lf Z %.4Lf..%.4Lf A %.4Lf..%.4Lf\n", mn.X,
                      mx.X, mn.Y, mx.Y, mn.Z, mx.Z, mn.A, mx.A);
        s += buf;
    } else {
        s += "extents: none\n";
    }
    std::map<int, LayerCounts> layers = paths.layers;
    for (EntityRecord* r = ViewList.Head; r; r = r->Next) {
        if (r->Kind != EkPath3D) continue;
        const auto* p = static_cast<const Path3DEntity*>(r);
        LayerCounts& c = layers[p->Layer];
        ++c.polylines;
        for (int i = 0; i < p->SegmentCount(); ++i) ++(p->Segments()[i].angle == 0 ? c.straight : c.arcs);
    }
    for (const auto& [layer, c] : layers) {
        std::snprintf(buf, sizeof buf,
                      "layer %d: polylines %d, straight %d, arcs %d; view rapids %d, feeds %d, arcs %d\n", layer,
                      c.polylines, c.straight, c.arcs, c.rapids, c.feeds, c.viewArcs);
        s += buf;
    }
    return s;
}

std::string Summary(const std::filesystem::path& file) {
    std::string s = "# " + file.filename().string() + "\n";
    s += "check on: " + LoadSummary(file, true, false) + "\n";
    s += LoadSummary(file, false, true);
    return s;
}

TEST(GcodeCorpus, SummariesMatchTheGoldenFiles) {
    const auto files = test::CorpusFiles("gcode");
    if (files.empty()) GTEST_SKIP() << "TOLVEX_CORPUS is not set or holds no G-code folder";
    test::CompareWithGolden(files, test::GoldenDir(), [](const auto& file) { return Summary(file); });
}

}  // namespace
}  // namespace tolvex
