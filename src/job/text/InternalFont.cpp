#include "job/text/InternalFont.h"

#include <string>
#include <string_view>

#include "job/text/FontSlots.h"
#include "job/text/InternalFontData.h"
#include "job/text/ShpFont.h"

namespace tolvex {

void InstallInternalFont() {
    const int index = FirstFreeFontSlot();
    if (index < 0) return;
    FontSlot& slot = FontSlots[index];
    slot.Clear();
    slot.Name = InternalFontName;
    // The lines become the text of a font file and go through the one reader:
    // "number,count," as the header, the bytes as its definition line. The
    // bytes are plain decimals without leading zeros, so none reads as hex.
    std::string text;
    for (const char* line : kInternalFontLines) {
        std::string_view rest = line;
        const size_t first = rest.find(',');
        const size_t second = first == std::string_view::npos ? first : rest.find(',', first + 1);
        if (second == std::string_view::npos) continue;
        text += '*';
        text += rest.substr(0, second + 1);
        text += '\n';
        text += rest.substr(second + 1);
        text += '\n';
    }
    ReadShpText(text, slot);
}

}  // namespace tolvex
