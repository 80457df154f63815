// Any style file must be read without a crash. What a read sets must write
// and read back to the same values, and a file read twice into the same
// start gives the same set (later lines win, nothing depends on the start
// but the fields the file lacks).
// Input: the style file's text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "lang/StyleFile.h"

namespace {

using namespace tolvex;

TColourSet Start(int32_t fill) {
    TColourSet set;
    set.fill(fill);
    return set;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TColourSet first = Start(0);
    const bool whole = ReadStyleText(text, first);
    TColourSet again = Start(0);
    if (ReadStyleText(text, again) != whole || again != first) fuzz::Fail("reading twice gave another set");

    TColourSet back = Start(0x5A5A5A5A);
    if (!ReadStyleText(StyleFileText(first), back)) fuzz::Fail("the written file does not read");
    for (int n = 1; n <= ColourFieldCount; ++n) {
        const auto f = static_cast<CsField>(n);
        if (CsValue(back, f) != CsValue(first, f)) fuzz::Fail("a value changed through writing");
    }
    return 0;
}
