#include "machine/homing/HomingLabels.h"

#include "base/Operator.h"

namespace tolvex {
namespace {

std::string Name(const char* prefix, int axis) { return prefix + std::string(1, "XYZA"[axis & 3]); }

}  // namespace

void ShowRefState(int axis, const std::string& text) { Op().Show(ForAxis(Display::HomeStateX, axis), text); }

void ShowRefState(int axis, const std::string& text, LabelColour colour) {
    MainWindow().SetLabelColour(Name("RefStat", axis), colour);
    ShowRefState(axis, text);
}

void ShowRefDistance(int axis, const std::string& text, bool visible) {
    Op().Show(ForAxis(Display::HomeDistanceX, axis), text);
    MainWindow().SetLabelVisible(Name("RefDist", axis), visible);
}

}  // namespace tolvex
