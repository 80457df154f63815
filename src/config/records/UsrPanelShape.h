#pragma once
#include <array>
#include <cstdint>

#include "config/records/UsrPanelSize.h"

namespace tolvex {

// Beside the user panels of Glob: each line's button height and spacing,
// which the configuration file does not carry (a line read from it takes
// those of a new line, 25 and 3, so that its buttons can be seen), and the
// settings panel's switch that shows the idle panel ("MainPanelTolvUsrPanel"
// of "[Panel Main CFG]", off by default).
struct TUsrLineSizes {
    std::array<int32_t, UsrPanelLines + 1> Height{};
    std::array<int32_t, UsrPanelLines + 1> Spacing{};
    TUsrLineSizes() {
        Height.fill(25);
        Spacing.fill(3);
    }
};

struct TUsrPanelShape {
    uint8_t MainPanelTolvUsrPanel = 0;
    std::array<TUsrLineSizes, 2> Sizes{};  // the idle panel, the run panel
};

extern TUsrPanelShape UsrPanelShape;

}  // namespace tolvex
