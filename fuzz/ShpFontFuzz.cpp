// Any font file text must be read or refused without reading or writing
// outside a shape, and any font so read must lay out texts, as a box and as
// strokes, in bounded time. Input: the font file's text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/Glob.h"
#include "job/geometry/DrawingLists.h"
#include "job/text/FontSlots.h"
#include "job/geometry/PlineBuilder.h"
#include "job/text/ShpFont.h"
#include "job/text/TextLayout.h"
#include "job/ViewState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tolvex;
    const std::string text(reinterpret_cast<const char*>(data), size);
    FreeFonts();
    FontSlot& slot = FontSlots[0];
    slot.Name = "F.SHP";
    ReadShpText(text, slot);
    for (const auto& bytes : slot.Bytes) {
        if (bytes.size() > 65535) __builtin_trap();
    }

    // Every defined shape once, at most 24 of them, in two renderings.
    std::string shapes;
    for (int c = 1; c < 256 && shapes.size() < 24; ++c) {
        if (slot.Defined(c)) shapes += static_cast<char>(c);
    }
    Glob.OSout = 0.01L;
    Glob.InputFiltr = 0;
    ViewState.View2DScale = 10;
    PlineAreaScope area;
    for (long double width : {1.0L, 2.0L}) {
        TextPar = TextParams{};
        TextPar.FontName = "F.SHP";
        TextPar.Text = shapes;
        TextPar.Height = 10;
        TextPar.WidthFactor = width;
        TextPar.Mirror = width > 1;
        LayoutText(LayoutBounds, 0, ViewList.Head, ViewList.Tail);
        if (ViewList.Head) __builtin_trap();  // the box alone appends nothing
        LayoutText(LayoutStrokes, 1, ViewList.Head, ViewList.Tail);
        FreeJobLists();
    }
    FreeFonts();
    return 0;
}
