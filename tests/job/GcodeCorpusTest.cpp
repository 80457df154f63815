#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GcodeTestSupport.h"
#include "app/IgnoredLines.h"
#include "app/Operator.h"
#include "job/DrawingLists.h"
#include "job/GcodeCfg.h"
#include "job/GcodeReader.h"
#include "job/NcProgram.h"
#include "job/PlineBuilder.h"
#include "job/ProgramExtents.h"
#include "platform/FileOps.h"
#include "ui/main/ViewPaths.h"

namespace tolvex {
namespace {

// Answers every question with OK and keeps what was asked.
class AcceptingOperator final : public Operator {
public:
    Answer Ask(const Question& q) override {
        asked.push_back(q);
        return {1, {}};
    }
    void ProcessMessages() override {}
    void Show(const std::string&, const std::string&) override {}
    std::vector<Question> asked;
};

std::vector<std::filesystem::path> CorpusFiles() {
    std::vector<std::filesystem::path> files;
    const char* root = std::getenv("TOLVEX_CORPUS");
    if (!root) return files;
    const std::filesystem::path dir = std::filesystem::path(root) / "gcode";
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().filename() != "SOURCES.md") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Every program from other tools either loads or stops with the reader's
// message, with and without the first-move check.
TEST(GcodeCorpus, EveryProgramLoadsOrFailsWithTheMessage) {
    const auto files = CorpusFiles();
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
                if (q.dialog == "TTolvMsgDialog" && q.text == "Chyba při načítání G-kódu") stopped = true;
            // The result tells a stopped load from a complete one, and a
            // stopped one leaves no program.
            EXPECT_EQ(result.Loaded, !stopped);
            if (stopped) EXPECT_TRUE(NcLineList.Empty());
            if (!stopped) {
                ++loaded[check ? 1 : 0];
                // A complete load shows the ignored lines when there are any, and nothing else.
                for (const auto& q : op.asked) EXPECT_EQ(q.dialog, "TFormIgnore") << q.text;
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
// rapid, feed and arc paths. The settings are the shipped ones except for a
// continuous-path start (so that the corner smoothing works on every file),
// a filter length of 0.01 mm and 80 steps per degree of A.
//
// Checked by hand once, against the files' text and geometry worked out on
// paper and with a few lines of independent arithmetic (not with this code):
// - ugs_g17-g18-g19.gcode (inch, half circles by R in XY, XZ, YZ): each pair
//   of G02 R1.5 arcs from to X1.5 and back is a full circle of radius
//   38.1 mm about the origin; in XY the two halves run through Y+38.1 and
//   Y−38.1, in XZ through Z and in YZ through Y and Z, so the extents are
//   X, Y and Z −38.1..38.1; 6 arc segments on layer 1, each of half a turn.
//   The rapid "G00 Y0." to the start is at Z0 (no Z was given).
// - cncjs_arc-xz-plane.gcode (XZ, I/K): G1 to X0 Z20, then G2 X20 Z0 about
//   (0, 0) with K−20: G2 in XZ turns counter-clockwise in (X, Z), so from the
//   top (angle 90°) the long way round through X−20 and Z−20 to the right
//   (angle 0°): a 270° arc, extents X −20..20, Z −20..20.
// - linuxcnc_g17-g98-g81.ngc (canned cycles): every g81 expands into a G0
//   positioning line, a G1 plunge and a G0 return; the extents' Z range is
//   the lowest plunge to the highest return level of the file, counted line
//   by line.
// - cncjs_helical-thread-milling.gcode (G91, inch, R arcs with Z): the
//   incremental G03 ends were summed by hand into absolute ends; each arc of
//   R equal to its half chord is a half circle, Z climbs 0.0179 in a turn;
//   ten arcs, the first R0.0939 (X0.0939 Y0.0939: chord 0.1328, under 2R).
// - ugs_rotation_4axis.ngc (A axis): the A range of the extents is the
//   smallest and largest A word of the file, and after smoothing the count
//   of NC lines with an A word is not smaller than the count of raw lines
//   with one that were written (none is lost to a chamfer).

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
        if (r->Kind != EkPline3D) continue;
        const auto* p = static_cast<const Pline3DEntity*>(r);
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

std::filesystem::path GoldenDir() { return std::filesystem::path(__FILE__).parent_path() / "golden"; }

TEST(GcodeCorpus, SummariesMatchTheGoldenFiles) {
    const auto files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "TOLVEX_CORPUS is not set or holds no G-code folder";
    const bool update = std::getenv("TOLVEX_GOLDEN_UPDATE") != nullptr;
    std::vector<std::string> names;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string summary = Summary(file);
        const std::string golden = (GoldenDir() / (file.filename().string() + ".txt")).string();
        names.push_back(file.filename().string() + ".txt");
        if (update) {
            EXPECT_EQ(ReplaceFileContent(golden, summary, false), 0);
            continue;
        }
        std::string stored;
        ASSERT_EQ(ReadFileContent(golden, stored), 0) << "no golden summary; run tests/job/golden/regenerate.sh";
        EXPECT_EQ(summary, stored);
    }
    // A summary without its corpus file is left over from a removed file.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(GoldenDir(), ec)) {
        if (e.path().extension() != ".txt") continue;
        EXPECT_NE(std::find(names.begin(), names.end(), e.path().filename().string()), names.end())
            << e.path().filename() << " has no corpus file";
    }
}

}  // namespace
}  // namespace tolvex
