#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/ConfigControls.h"

namespace tolvex {

// The configuration dialog's live display: each tick of its timer Tim reads
// the units of the page in front only and says what its lamps, grids,
// labels and bars show. The independent-Z pictures and the position line go
// to their display targets (machine/indepz/IndepZPictures.h,
// Display::IndepZPosition).

// Lamp colours (0x00BBGGRR, as the swatches).
constexpr uint32_t LampRed = 0x0000FF;
constexpr uint32_t LampMaroon = 0x000080;
constexpr uint32_t LampYellow = 0x00FFFF;
constexpr uint32_t LampGreen = 0x008000;
constexpr uint32_t LampLime = 0x00FF00;
constexpr uint32_t LampSilver = 0xC0C0C0;

// The pages with a live display, by their index in the side list.
enum LivePage : int { LiveInputs = 4, LiveSpindle = 7, LiveOutputs = 8, LiveIndepZ = 11, LiveDio = 15, LiveAio = 16 };

// What a paint lands on, named for what it shows; which control shows it is
// the form's business.
enum class LiveSpot : uint8_t {
    InputLamp,        // an interpolator's input lamp: unit 0..2 (Ip1..Ip3), input 0..15
    DioInputLamp,     // a DIO unit's input lamp: unit 1..3, input 0..15
    IndepZLamp,       // an independent-Z input row's lamp: input 0..4 (calibration,
                      // ok, reference, up, down)
    TestLamp,         // a test switch's lamp: input is its place in TestSwitches()
    InputGrid,        // an interpolator's input grid (unit 0..2): a cell
    DioInputGrid,     // a DIO unit's input grid (unit 1..3): a cell
    IndepZInputGrid,  // the independent-Z input grid: a cell
    AioBar,           // an analog input's bar (unit 1..3, input 0..7): value
    AioVolts,         // its voltage: text
    AioValue,         // its table value: text
    IndepZScatter,    // the independent Z unit's scatter: text
};

// One change on screen: a lamp's colour, a grid cell's text, a label's text
// or a bar's position.
struct TLivePaint {
    LiveSpot spot = LiveSpot::InputLamp;
    int unit = 0;
    int input = 0;
    uint32_t colour = 0;  // a lamp
    int row = 0;          // a grid's cell
    int col = 0;
    std::string text;  // a cell or a label
    int value = 0;     // a bar
};
using TLivePaints = std::vector<TLivePaint>;

// An input lamp: red when active and its alarm (interrupt) is enabled,
// yellow when only active, green when not active.
uint32_t InputLampColour(bool active, bool alarm);
// An output lamp: red when on, maroon when off.
uint32_t OutputLampColour(bool on);

// The controls a tick on the page reads (test groups, grids, lists): the
// form reads only these for the tick.
std::vector<std::string> LiveDisplayReads(int page, const std::string& subPage);

// One tick of Tim on the page in front (`subPage` the object name of its
// sub-page in front, empty without one). Nothing while a send is in
// progress (LinkBusy) or another tick still runs. An input grid is
// repainted only when its word changed since it was last shown
// (ConfigDialogState.LastShownInputWords).
TLivePaints LiveDisplayTick(int page, const std::string& subPage, const TConfigControls& controls);

// The analog page's rows (its show handler): which rows of each unit can be
// used, and the enabling and threshold colours that follow. Units 1..3 stand
// at 0..2, inputs 0..7.
struct TAioRowsView {
    std::array<bool, 3> headings{};                       // the unit's column headings enabled
    std::array<std::array<bool, 8>, 3> rows{};            // an input's row enabled
    std::array<std::array<uint32_t, 8>, 3> thresholds{};  // its threshold shape's colour
};
TAioRowsView AioRowsView(const TConfigControls& controls);

}  // namespace tolvex
