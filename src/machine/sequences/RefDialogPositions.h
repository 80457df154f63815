#pragma once
#include <array>
#include <string>

namespace tolvex {

// What the motion sequences need of the reference-point dialog: its
// continuous-display button, its mode and the texts of its two sets of
// position labels (reference point, displays RefLabelX..A; measuring point,
// MeasureLabelX..A). The dialog keeps this record in step with its
// controls; the sequences write the labels through it and the seam.

struct TRefDialogView {
    bool continuous = false;  // SBtnKont pressed
    bool refMode = true;      // picking the reference point, not the measuring point
    std::array<std::string, 4> refLabels;
    std::array<std::string, 4> merLabels;
};
extern TRefDialogView RefDialogView;

// One label of a column (axis 0 X .. 3 A): the record and its display.
void SetRefLabel(int axis, const std::string& text);
void SetMeasureLabel(int axis, const std::string& text);

// The dialog itself, shown modally; the caller's UiMode comes back
// afterwards. Its modal result, closed when no form shows it.
constexpr const char* RefBodDialogName = "TRefBodDialog";
int AskRefBodDialog();

}  // namespace tolvex
