/*
 * Keeps the stroke fonts in a fixed table of slots, where an empty name marks a free one.
 * InitStrokeFonts empties the table, installs the built-in font and then loads the font files; the
 * two searches return an index into the table or -1.
 */
#include "job/text/FontSlots.h"

#include "base/Log.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "job/geometry/Entities.h"
#include "job/text/InternalFont.h"
#include "job/text/ShpFont.h"
#include "job/text/TextEntities.h"
#include "platform/FileNoCase.h"
#include "platform/FolderList.h"

namespace tolvex {

std::array<FontSlot, FontSlotCount> FontSlots;

void FontSlot::Clear() {
    Name.clear();
    Count.fill(0);
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    for (auto& b : Bytes) std::vector<int8_t>().swap(b);
}

int FindFontSlot(const std::string& name) {
    // Without this test an empty name would match the first free slot.
    if (name.empty()) return -1;
    for (int i = 0; i < FontSlotCount; ++i) {
        if (FontSlots[i].Name == name) return i;
    }
    return -1;
}

int FirstFreeFontSlot() {
    for (int i = 0; i < FontSlotCount; ++i) {
        if (FontSlots[i].Name.empty()) return i;
    }
    return -1;
}

void FreeFonts() {
    for (FontSlot& slot : FontSlots) slot.Clear();
}

void InitStrokeFonts() {
    FreeFonts();
    ExplodeTextHandler = &TEnText::ExplodeText;
    Log.AddSysLog("Sys:Init Internal font");
    InstallInternalFont();
    std::string first;
    const std::string folder = FindPathNoCase(Glob.ProgDir + "FONT/");
    if (!folder.empty()) {
        for (const std::string& name : ListFolderFiles(folder)) {
            const std::string upper = UpperCaseStr(name);
            // The length test must come first: for a shorter name size() - 4 would wrap around and
            // compare would throw.
            if (upper.size() < 4 || upper.compare(upper.size() - 4, 4, ".SHP") != 0) continue;
            if (first.empty()) first = name;
            LoadFont(name);
        }
    }
    if (first.empty()) {
        Log.AddSysLog("Err:No ext.fonts", 5004);
    } else {
        Log.AddSysLog("Sys:Load ext. fonts=" + first);
    }
}

}  // namespace tolvex
