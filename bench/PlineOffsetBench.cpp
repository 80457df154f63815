// The offset of a closed wavy outline inwards and outwards at 10^4, 10^5 and
// 10^6 segments; the fitted complexity shows how the time grows with the
// segment count. A run whose offset is not one closed polyline fails the
// program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "WavyOutline.h"
#include "job/geometry/PlineOffset.h"

namespace {

using namespace tolvex;

PlineEntity& Outline(int segments) {
    static std::map<int, std::unique_ptr<PlineEntity, WavyOutlineDeleter>> outlines;
    auto& p = outlines[segments];
    if (!p) p = WavyOutline(segments);
    return *p;
}

void Offset(benchmark::State& state, bool inward) {
    const int segments = static_cast<int>(state.range(0));
    PlineEntity& outline = Outline(segments);
    int offsetSegments = 0;
    for (auto _ : state) {
        EntityList result = TEnPline::OffsetClosedPline(outline, inward, WavyOffsetDistance);
        state.PauseTiming();
        const auto* p = static_cast<const PlineEntity*>(result.Head);
        if (!p || p != result.Tail || p->Kind != EkPline || !(p->Flags & PlineClosed)) {
            std::fprintf(stderr, "offset of %d segments (%s) is not one closed polyline\n", segments,
                         inward ? "inward" : "outward");
            std::exit(1);
        }
        offsetSegments = p->SegmentCount();
        DeleteObjectList(result.Head, result.Tail, 0);
        state.ResumeTiming();
    }
    state.counters["offsetSegments"] = offsetSegments;
    state.SetComplexityN(segments);
    state.SetItemsProcessed(state.iterations() * segments);
}

void BM_OffsetInward(benchmark::State& state) { Offset(state, true); }
void BM_OffsetOutward(benchmark::State& state) { Offset(state, false); }

BENCHMARK(BM_OffsetInward)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
BENCHMARK(BM_OffsetOutward)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);

}  // namespace
