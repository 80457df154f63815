#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "settings/ConfigControls.h"

namespace tolvex {

// The configuration dialog's live display: each tick of its timer Tim reads
// the units of the page in front only and says what its lamps, grids,
// labels and bars show. The independent-Z pictures and the position line go
// to their display targets (machine/indepz/IndepZPictures.h, LbIndepZPos).

// Lamp colours (0x00BBGGRR, as the swatches).
constexpr uint32_t LampRed = 0x0000FF;
constexpr uint32_t LampMaroon = 0x000080;
constexpr uint32_t LampYellow = 0x00FFFF;
constexpr uint32_t LampGreen = 0x008000;
constexpr uint32_t LampLime = 0x00FF00;
constexpr uint32_t LampSilver = 0xC0C0C0;

// The pages with a live display, by their index in the side list.
enum LivePage : int { LiveInputs = 4, LiveSpindle = 7, LiveOutputs = 8, LiveIndepZ = 11, LiveDio = 15, LiveAio = 16 };

// The position line of the independent-Z page is Display::IndepZPosition.

// One change on screen: a lamp's colour, a grid cell's text, a label's text
// or a bar's position, the control by its name.
struct TLivePaint {
    enum Kind : uint8_t { Lamp, Cell, Text, Bar };
    Kind kind = Lamp;
    std::string name;
    uint32_t colour = 0;
    int row = 0;
    int col = 0;
    std::string text;
    int value = 0;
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
// used, and the enabling and threshold colours that follow.
struct TAioRowsView {
    std::vector<std::pair<std::string, bool>> enabled;  // control, enabled
    TLivePaints shapes;                                 // the threshold shapes
};
TAioRowsView AioRowsView(const TConfigControls& controls);

// The analog page's control names (unit 1..3, input 0..7).
std::string AioName(const char* stem, int unit, int input);

}  // namespace tolvex
