#pragma once
#include <array>

#include "settings/ConfigControls.h"

namespace tolvex {

// The page "G kódy": the G-code settings file's record (GcodeCfg), not the
// machine configuration, so it is shown and taken back beside the
// configuration's own pages.

// The page's controls: the four multipliers, the laser's and the air blow's
// M words, the file mask, then the first-move check.
constexpr std::array<const char*, 10> GcodePageControls = {
    "EditGCCoordMul", "EditGCFeedMul",    "EditGCRpmMul",     "EditGCDwellMul", "EditGCLaserOn",
    "EditGCLaserOff", "EditGCAirblowOn", "EditGCAirblowOff", "EditGCExt",      "ChBoxGCCheckFirstMove"};

// Every opening shows the record (GcodeCfgToEdit).
void GcodePageToEdit(TConfigControls& controls);
// OK takes the page back (EditToGcodeCfg): a multiplier only when it is a
// number not below zero, a word the file cannot hold refused with its
// message; the record's other fields keep their values.
void EditToGcodePage(const TConfigControls& controls);

}  // namespace tolvex
