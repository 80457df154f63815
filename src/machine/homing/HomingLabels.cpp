#include "machine/homing/HomingLabels.h"

#include <array>

#include "base/Operator.h"

namespace tolvex {
namespace {

std::string Name(const char* prefix, int axis) { return prefix + std::string(1, "XYZA"[axis & 3]); }

std::array<std::string, 4>& Shown() {
    static std::array<std::string, 4> shown;
    return shown;
}

}  // namespace

void ShowRefState(int axis, const std::string& text) {
    Shown()[static_cast<size_t>(axis & 3)] = text;
    Op().Show(ForAxis(Display::HomeStateX, axis), text);
}

const std::string& RefStateShown(int axis) { return Shown()[static_cast<size_t>(axis & 3)]; }

void ShowRefState(int axis, const std::string& text, LabelColour colour) {
    MainWindow().SetLabelColour(Name("RefStat", axis), colour);
    ShowRefState(axis, text);
}

void ShowRefDistance(int axis, const std::string& text, bool visible) {
    Op().Show(ForAxis(Display::HomeDistanceX, axis), text);
    MainWindow().SetLabelVisible(Name("RefDist", axis), visible);
}

}  // namespace tolvex
