#pragma once
#include <array>
#include <string>

namespace tolvex {

// The general machining parameters (TGenParamDialog, "Společné parametry
// obrábění"): the job's set values (SetValues) and the configuration's
// default feed, speed and spindle delay (Glob), opened from the layer
// dialog and from the machining-parameters dialog.

constexpr const char* GenParamDialogName = "TGenParamDialog";

// What the dialog shows, by what it is; the form gives each its edit.
enum GenParamShown {
    GpRapidFeed, GpHeightOverMaterial, GpHeightOverClamps, GpDefaultFeed, GpDefaultSpeed, GpSpindleDelay,
    GpApproachDistance,                                  // numbers, 0 or more
    GpOriginNote, GpStockSize, GpStockMaterial, GpNote,  // texts
    GenParamCount
};
constexpr int GenParamNumberCount = GpOriginNote;
using GenParamTexts = std::array<std::string, GenParamCount>;

// The typed wrapper: the dialog modally; true on OK.
bool AskGenParamDialog();

// "Sys:GenParDg Open"; the numbers in the general form (up to 15
// significant digits) and the texts.
GenParamTexts GenParamShow();
// "Usr:OK"; each number that reads as 0 or more is stored, any other leaves
// its value; the texts are cut to 255 characters; then the rapid feed is
// held to the planar speed of the main unit's X and Y, sqrt(VmaxX² + VmaxY²).
void GenParamOk(const GenParamTexts& texts);
void GenParamCancel();  // "Usr:Cancel"
void GenParamClose();   // "Sys:GenparDg Close"

}  // namespace tolvex
