/*
 * Shows on two displays whether the job runs with one tool, with colours from Glob's colour set
 * and the caption from MainTexts; InstallOneToolIndicator hooks this in as ByOneTool or clears the
 * hook with a null pointer.
 */
#include "mainwindow/window/OneToolIndicator.h"

#include <string>

#include "base/Operator.h"
#include "config/Glob.h"
#include "job/readers/DrawingFileState.h"
#include "lang/ColourSet.h"
#include "mainwindow/common/MainTexts.h"

namespace tolvex {
namespace {

// "Spojit hladiny: ANO " and "Spojit hladiny: NE" follow the folder label.
constexpr size_t kOneToolOnText = YlpStrDirText + 1;
constexpr size_t kOneToolOffText = YlpStrDirText + 2;

}  // namespace

void ShowOneToolIndicator(bool on) {
    const TColourSet& set = Glob.ColourSet;
    // On takes the warning colours, off the inactive text on the status bar's own background.
    const CsField text = on ? CsField::LabInfoWarnTextCol : CsField::TextInactiveCol;
    const CsField back = on ? CsField::LabInfoWarnBckCol : CsField::StatbarCol;
    Op().Show(Display::OneToolColours,
              std::to_string(CsValue(set, text)) + ";" + std::to_string(CsValue(set, back)));
    Op().Show(Display::OneTool, MainTexts[on ? kOneToolOnText : kOneToolOffText]);
}

void InstallOneToolIndicator(bool installed) { InstallByOneTool(installed ? ShowOneToolIndicator : nullptr); }

}  // namespace tolvex
