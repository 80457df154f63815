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

// What a rule switches, named for what it is; which controls show it is the
// form's business. `unit` is the spindle or interpolator (0..2), a DIO
// unit's number (1..3), 0 for the MPG and the independent Z.
enum class Ruled : uint8_t {
    SpindleSpeedRange,     // a spindle's lowest and highest speed and their captions
    SpindleInvert,         // its inverted speed
    SpindleRamp,           // its speed ramp
    SpindleIgnoreNcDwell,  // the program's dwells ignored
    SpindleDwells,         // its start and stop dwells (group, values, kinds, adaption)
    SpindleBox,            // its settings' group
    SpindleTestGroup,      // its test group
    SpindleTestSwitch,     // its test switch
    SpindleRpmCaption,     // the test speed's unit
    Coolant,               // an interpolator's coolant output and its dwell
    AirBlow,               // its air blow and its dwell
    Laser,                 // its laser and its dwell
    OutputTests,           // its outputs' test group and switches
    InterruptReturn,       // the spindle lift and the approach of the interrupt return
    Acceleration,          // an interpolator's accelerations
    Dynamics,              // its path dynamics
    AxisOrigins,           // its axes' origins
    JerkCaption,           // the caption of its jerk
    InputGrid,             // an interpolator's input grid
    MechanicsGrid,         // its mechanics grid
    DioInputGrid,          // a DIO unit's input grid
    MpgSettings,           // the hand wheel's settings
    IndepZSettings,        // the independent Z's settings, test and display
    IndepZInputGrid,       // its input grid
};

struct TRuledPart {
    Ruled what;
    int unit = 0;
    bool operator==(const TRuledPart&) const = default;
};

// What a handler sets: the Enabled state of parts, a grid's text colour.
struct TSubPageView {
    std::vector<std::pair<TRuledPart, bool>> enabled;
    std::vector<std::pair<TRuledPart, uint32_t>> gridColours;  // 0x00BBGGRR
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
