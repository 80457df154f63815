// Any positions file must be read without breaking the sign rules of a
// position, and what was read must write and read back to the same values.
// Input: the file (lines split at LF, a CR before it dropped).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "job/readers/PositionsFile.h"

#include "FuzzSupport.h"

namespace {

using namespace tolvex;

void Check(bool ok, const char* what) {
    if (!ok) fuzz::Fail(what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TPositionsBlock block;
    ReadPositionsLines(fuzz::Lines(std::string(reinterpret_cast<const char*>(data), size)), block);
    for (int i = 0; i < TPositionsBlock::Count; ++i) {
        const AxisPos4& p = block.Pos[i];
        Check(p.X >= 0 && p.Y >= 0 && p.Z <= 0, "X, Y or Z breaks its sign rule");
        if (i == TPositionsBlock::RefBodGlob || i >= TPositionsBlock::FirstTool) Check(p.A >= 0, "A breaks its sign rule");
    }
    TPositionsBlock again;
    ReadPositionsLines(fuzz::Lines(PositionsText(block)), again);
    const std::string first = PositionsText(block), second = PositionsText(again);
    if (first != second) fuzz::FailDiff("written positions read back differently", first, second);
    return 0;
}
