#pragma once
#include <string>

namespace tolvex {

// What the G-code page of the configuration dialog shows, by control name.
// The page fills its widgets from this and gives it back on OK.
struct GcodeCfgPage {
    std::string EditGCCoordMul;
    std::string EditGCFeedMul;
    std::string EditGCRpmMul;
    std::string EditGCDwellMul;
    std::string EditGCLaserOn;
    std::string EditGCLaserOff;
    std::string EditGCAirblowOn;
    std::string EditGCAirblowOff;
    std::string EditGCExt;
    bool ChBoxGCCheckFirstMove = false;
};

// Shows GcodeCfg on the page.
void GcodeCfgToEdit(GcodeCfgPage& page);
// Takes the page back into GcodeCfg: a multiplier only when its text is a
// number above zero (a 0 is refused with a message, other text silently),
// the words as typed, cut to
// 255 characters; a word with an apostrophe or a line break, which the file
// cannot hold, is refused with a message and keeps its value.
void EditToGcodeCfg(const GcodeCfgPage& page);

}  // namespace tolvex
