/*
 * Returns the item at a control's index, or an empty string when the index is out of range.
 */
#include "ui/config/ConfigControls.h"

namespace tolvex {

std::string SelectedText(const TControlValue& c) {
    if (c.index < 0 || c.index >= static_cast<int>(c.items.size())) return {};
    return c.items[static_cast<size_t>(c.index)];
}

}  // namespace tolvex
