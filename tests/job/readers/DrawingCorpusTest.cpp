#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "job/CorpusGolden.h"
#include "job/DrawingReadFixture.h"
#include "job/readers/DrillReader.h"
#include "job/readers/HpglReader.h"
#include "platform/FileOps.h"
#include "support/AcceptingOperator.h"

namespace tolvex {
namespace {

using test::AcceptingOperator;

// ---------------------------------------------------------------------------
// Golden summaries of the plot and drill files of the corpus: what a load
// leaves, stored in tests/job/golden/<folder>/<file>.txt and compared on every
// run; tests/job/golden/regenerate.sh rewrites them after an intended change.
// A summary holds the load's result with the messages shown, the X/Y extents
// and per layer the polylines with their straight and arc segments and the
// points. Plots are read at 40 steps per mm on both axes with a filter of
// 0.01 mm; drill files as they come.

struct LayerCounts {
    int polylines = 0, straight = 0, arcs = 0, points = 0;
};

std::string Summary(const std::filesystem::path& file, bool plot) {
    test::DrawingReadFixture fx;
    HpglImportSettings.InHpglX = HpglImportSettings.InHpglY = 40;
    Glob.InputFiltr = 0.01L;
    AcceptingOperator op;
    OperatorScope scope(op);
    AxisPos4 mn, mx;
    const bool ok = plot ? LoadHPGL(file.string(), mn, mx) : LoadDRL(file.string(), mn, mx);

    std::string s = "# " + file.filename().string() + "\nload: " + (ok ? "complete" : "stopped") + "\n";
    // A message naming the file names it without the corpus's folder, which
    // differs from machine to machine.
    for (std::string t : op.texts) {
        for (size_t at = t.find(file.string()); at != std::string::npos; at = t.find(file.string()))
            t.replace(at, file.string().size(), file.filename().string());
        s += "shown: " + t + "\n";
    }
    char buf[256];
    if (mn.X <= mx.X) {
        std::snprintf(buf, sizeof buf, "extents: X %.4Lf..%.4Lf Y %.4Lf..%.4Lf\n", mn.X, mx.X, mn.Y, mx.Y);
        s += buf;
    } else {
        s += "extents: none\n";
    }
    std::map<int, LayerCounts> layers;
    for (EntityRecord* r : fx.Drawing()) {
        LayerCounts& c = layers[r->Layer];
        if (r->Kind == EkPoint) ++c.points;
        if (r->Kind != EkPline) continue;
        const auto* p = static_cast<const PlineEntity*>(r);
        ++c.polylines;
        for (int i = 0; i < p->SegmentCount(); ++i) ++(p->Segments()[i].angle == 0 ? c.straight : c.arcs);
    }
    for (const auto& [layer, c] : layers) {
        std::snprintf(buf, sizeof buf, "layer %d: polylines %d, straight %d, arcs %d; points %d\n", layer,
                      c.polylines, c.straight, c.arcs, c.points);
        s += buf;
    }
    return s;
}

void CompareWithGolden(const char* folder, bool plot) {
    const auto files = test::CorpusFiles(folder);
    if (files.empty()) GTEST_SKIP() << "TOLVEX_CORPUS is not set or holds no " << folder << " folder";
    test::CompareWithGolden(files, test::GoldenDir(folder), [plot](const auto& file) { return Summary(file, plot); });
}

TEST(DrawingCorpus, PlotSummariesMatchTheGoldenFiles) { CompareWithGolden("hpgl", true); }
TEST(DrawingCorpus, DrillSummariesMatchTheGoldenFiles) { CompareWithGolden("drill", false); }

}  // namespace
}  // namespace tolvex
