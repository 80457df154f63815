// Any statistics file must be read without a crash into a record whose
// arrays keep the lengths their capacities gave, with its sample index inside
// the ring; what was read must write, read and write again to the same text.
// Input: the file (lines split at LF, a CR before it dropped).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "stats/StatsFile.h"
#include "stats/StatsInit.h"
#include "stats/StatsRecord.h"

namespace {

using namespace tolvex;

// Small capacities keep an input cheap; every array still has entries.
void Fresh(TRstatistic& r) {
    r = TRstatistic{};
    r.UseIndepZStat = 1;
    r.SpinSmpCnt = 5;
    r.RefSmpCnt = 4;
    r.ProbeSmpCnt = 3;
    r.IndepZSmpCnt = 4;
    InitStatistic(r, 45000.5);
}

void CheckShape(const TRstatistic& r) {
    if (r.SpinHist.size() != 5 || r.ProbeChars.size() != 3 || r.IndepZSamples.size() != 4)
        fuzz::Fail("an array changed its length");
    for (const TRMeaStat& m : r.RefStats)
        if (m.DistHistory.size() != 4 || m.SumHistory.size() != 4) fuzz::Fail("a homing history changed its length");
    if (r.IndepZIndex < 0 || r.IndepZIndex >= 4) fuzz::Fail("the sample index left the ring");
    for (const TRProbeChar& p : r.ProbeChars)
        if (p.PtCount < 0 || p.Pts.size() > 100000) fuzz::Fail("a probe characteristic holds a count it cannot have");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        fuzz::ResetConfig();
        return true;
    }();
    (void)once;
    TRstatistic r;
    Fresh(r);
    ReadStatisticLines(r, fuzz::Lines(std::string(reinterpret_cast<const char*>(data), size)));
    CheckShape(r);
    // One pass through the writer settles what the reader leaves to it
    // (upper-cased names, numbers in the writer's form); after that the text
    // is a fixed point.
    const std::string first = StatisticText(r);
    TRstatistic again;
    Fresh(again);
    ReadStatisticLines(again, fuzz::Lines(first));
    CheckShape(again);
    const std::string second = StatisticText(again);
    TRstatistic third;
    Fresh(third);
    ReadStatisticLines(third, fuzz::Lines(second));
    const std::string last = StatisticText(third);
    if (second != last) fuzz::FailDiff("a written statistics file read back differently", second, last);
    return 0;
}
