#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "settings/ConfigControls.h"

namespace tolvex {

// The sub-pages of the configuration dialog that belong to one control unit
// (a spindle's, an interpolator's outputs, inputs and mechanics, a DIO
// unit's) grey out what the unit cannot do when it is not there, and the MPG
// and independent-Z pages follow their enabling check box. Each runs when
// its sub-page is shown; nothing goes into the records.

// What a handler sets: the Enabled state of controls, a grid's text colour.
struct TSubPageView {
    std::vector<std::pair<std::string, bool>> enabled;
    std::vector<std::pair<std::string, uint32_t>> gridColours;  // 0x00BBGGRR
};

constexpr uint32_t AbsentGridColour = 0xC0C0C0;  // silver

// A unit is there unless its address box holds the not-used entry (index 8
// or more) or its version box shows StrUnknown (exactly, as it stands now).
bool UnitPresent(const TConfigControls& controls, const std::string& addressBox, const std::string& versionBox);

// The handler of a sheet ("TabSheetSpinMain", "TabDIO2", "TabSheetMpg",
// "TabSheetNezavZbasic", ...); false for a sheet without one.
bool SubPageShow(const std::string& sheet, const TConfigControls& controls, TSubPageView& view);

// The sheets that have a handler, and the six the opening runs once the
// controls are filled (spindles and outputs).
const std::vector<std::string>& SubPageSheets();
const std::vector<std::string>& SubPagesRunAtOpening();

// The grid colour of a present unit: the style's TabTextCol.
uint32_t PresentGridColour();

}  // namespace tolvex
