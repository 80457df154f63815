// Any drill file must be read line by line into points on the layers a tool
// line may choose, each inside the extents. Input: the file (lines end with
// LF, CR LF or a lone CR, as the line reader splits them).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "job/geometry/DrawingLists.h"
#include "job/readers/DrillReader.h"

#include "FuzzSupport.h"

namespace {

using namespace tolvex;

void Check(bool ok, const char* what) {
    if (!ok) fuzz::Fail(what);
}

bool KnownLayer(int layer) { return (layer >= 1 && layer <= 12) || layer == 16 || layer == 68; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DrillReadState st;
    AxisPos4 mn{9999, 9999, 0, 0}, mx{-9999, -9999, 0, 0};
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        ReadDrillLine(text.substr(start, end - start), st, mn, mx, DrawingList.Head, DrawingList.Tail);
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    for (EntityRecord* r = DrawingList.Head; r; r = r->Next) {
        Check(r->Kind == EkPoint && KnownLayer(r->Layer), "not a point on a tool layer");
        const PointXY& p = static_cast<PointEntity*>(r)->P;
        Check(p.x >= mn.X && p.x <= mx.X && p.y >= mn.Y && p.y <= mx.Y, "hit outside the extents");
    }
    FreeJobLists();
    return 0;
}
