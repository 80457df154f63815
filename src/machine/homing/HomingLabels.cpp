/*
 * Writes an axis's homing state and distance to the main window, and keeps the last state text so
 * that it can be read back later.
 */
#include "machine/homing/HomingLabels.h"

#include <array>

#include "base/Operator.h"

namespace tolvex {
namespace {

std::array<std::string, 4>& Shown() {
    static std::array<std::string, 4> shown;
    return shown;
}

}  // namespace

void ShowRefState(int axis, const std::string& text) {
    // The mask keeps the index within 0 to 3.
    Shown()[static_cast<size_t>(axis & 3)] = text;
    Op().Show(ForAxis(Display::HomeStateX, axis), text);
}

const std::string& RefStateShown(int axis) { return Shown()[static_cast<size_t>(axis & 3)]; }

void ShowRefState(int axis, const std::string& text, LabelColour colour) {
    MainWindow().SetLabelColour(ForAxis(Display::HomeStateX, axis), colour);
    ShowRefState(axis, text);
}

void ShowRefDistance(int axis, const std::string& text, bool visible) {
    // The text is set even when the label is being hidden.
    Op().Show(ForAxis(Display::HomeDistanceX, axis), text);
    MainWindow().SetLabelVisible(ForAxis(Display::HomeDistanceX, axis), visible);
}

}  // namespace tolvex
