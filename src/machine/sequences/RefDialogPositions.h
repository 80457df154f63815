#pragma once
#include <array>
#include <string>

namespace tolvex {

// What the motion sequences need of the reference-point dialog: its
// continuous-display button, its mode and the texts of its two sets of
// position labels (reference point "LbRefX".."LbRefA", measuring point
// "LbMerX".."LbMerA"). The dialog keeps this record in step with its
// controls; the sequences write the labels through it and the seam.
constexpr std::array<const char*, 4> RefLabelNames = {"LbRefX", "LbRefY", "LbRefZ", "LbRefA"};
constexpr std::array<const char*, 4> MerLabelNames = {"LbMerX", "LbMerY", "LbMerZ", "LbMerA"};

struct TRefDialogView {
    bool continuous = false;  // SBtnKont pressed
    bool refMode = true;      // picking the reference point, not the measuring point
    std::array<std::string, 4> refLabels;
    std::array<std::string, 4> merLabels;
};
extern TRefDialogView RefDialogView;

// The dialog itself, shown modally; the caller's UiMode comes back
// afterwards. Its modal result, closed when no form shows it.
constexpr const char* RefBodDialogName = "TRefBodDialog";
int AskRefBodDialog();
// The shown dialog brought forward over the main window.
constexpr const char* RefBodDialogRaiseTarget = "TRefBodDialog.Show";

// The dialog's jog keys; "0" disables them.
constexpr const char* RefDialogJogKeysTarget = "TRefBodDialog.JogKeysEnab";

}  // namespace tolvex
