// Any plot file must be read in bounded time and memory into polylines and
// points whose coordinates are numbers, with extents that hold every vertex
// drawn. Input: the first byte picks the scales (equal or not, tiny or huge),
// the rest is the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/Glob.h"
#include "job/geometry/DrawingLists.h"
#include "config/records/HpglImportSettings.h"
#include "job/readers/HpglReader.h"
#include "job/geometry/PlineBuilder.h"

#include "FuzzSupport.h"

namespace {

using namespace tolvex;

void Check(bool ok, const char* what) {
    if (!ok) fuzz::Fail(what);
}

// A pen move within the drawing tolerance (1e-6) of the pen draws nothing and
// does not widen the extents, yet the stroke ends on the moved pen.
bool Inside(long double x, long double y, const AxisPos4& mn, const AxisPos4& mx) {
    const long double slack = 1e-6L + 1e-12L * (std::fabs(x) + std::fabs(y));
    return x >= mn.X - slack && x <= mx.X + slack && y >= mn.Y - slack && y <= mx.Y + slack;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const long double scales[] = {40, 1, 0.001L, 1e6L, 0, 25.4L, 40, 1};
    HpglImportSettings.InHpglX = scales[data[0] & 7];
    HpglImportSettings.InHpglY = scales[(data[0] >> 3) & 7];
    Glob.InputFiltr = (data[0] & 0x40) ? 0.01L : 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // One area for every run, as one for every load of the program.
    static PlineAreaScope area;
    AxisPos4 mn, mx;
    ReadHpgl(text, mn, mx);
    for (EntityRecord* r = DrawingList.Head; r; r = r->Next) {
        Check(r->Layer >= 1 && r->Layer <= 64, "layer outside 1..64");
        if (r->Kind == EkPoint) {
            const PointXY& p = static_cast<PointEntity*>(r)->P;
            Check(Inside(p.x, p.y, mn, mx), "point outside the extents");
            continue;
        }
        Check(r->Kind == EkPline, "neither a point nor a polyline");
        const auto* pl = static_cast<PlineEntity*>(r);
        Check(pl->SegmentCount() > 0, "polyline without segments");
        for (int i = 0; i < pl->SegmentCount(); ++i) {
            const PlineSegment& s = pl->Segments()[i];
            Check(!std::isnan(s.angle) && std::fabs(s.angle) <= 3.1415927L, "arc angle beyond half a turn");
            Check(Inside(s.x, s.y, mn, mx), "vertex outside the extents");
        }
    }
    FreeJobLists();
    return 0;
}
