#pragma once
#include <string>
#include <vector>

namespace tolvex {

// The new-tool dialog "TNewToolDialog" and the measurement choice
// "TToolMeaDialog" of the tool manager: their rules and the typed wrappers
// through which the tool manager's actions ask them.

constexpr const char* NewToolDialogName = "TNewToolDialog";
constexpr const char* ToolMeaDialogName = "TToolMeaDialog";
// The new-tool dialog's OK (mrYes).
constexpr int NewToolOkResult = 6;

extern std::string StrToolAuto1, StrToolAuto2, StrToolMan1, StrToolMan2, StrNoMagPos;

enum class ToolPlacement { None, Magazine, Manual };

// What the dialog shows and what it gives back.
struct NewToolForm {
    std::vector<std::string> positions;  // the free magazine places (or "není")
    int positionIndex = 0;
    std::string note;

    ToolPlacement placement = ToolPlacement::None;
    bool magazineEnabled = true, manualEnabled = true, listEnabled = false;
    bool refTool = false, isProbe = false, probeEnabled = false;
    std::string maxLive = "0", warnLive = "0", feedOver = "100", spinOver = "100", wear;
    bool lifeBad = false, warnBad = false;  // unit labels painted red

    std::vector<std::string> savedPositions;
    int savedIndex = 0;
};

// Opening: defaults, the placement the settings allow (AllowManTools is
// cleared for a magazine of 64 places), the position list saved.
void NewToolFormShow(NewToolForm& f);
// A click on the magazine or the manual placement (only a raised one acts).
void NewToolPlace(NewToolForm& f, ToolPlacement clicked);
// Key-up in the life (and override) edits and in the warning edit.
void NewToolLifeKeyUp(NewToolForm& f);
void NewToolWarnKeyUp(NewToolForm& f);
void NewToolRefToolClick(NewToolForm& f);
// The probe box checked: a wired probe goes among the manual tools only.
void NewToolProbeClick(NewToolForm& f);
bool NewToolOkEnabled(const NewToolForm& f);

// The dialog asked with the list and note filled: true on its OK, with `f`
// holding what the operator chose.
bool AskNewTool(NewToolForm& f);
// 0 nothing, 1 all tools, 2 magazine tools only, 3 manual tools only.
int AskToolMeaChoice();

// The form's side of the seam: the question's fields to the form and back.
NewToolForm NewToolFormFrom(const std::vector<std::string>& items, const std::string& value, const std::string& note);
std::vector<std::string> NewToolAnswerItems(const NewToolForm& f);

}  // namespace tolvex
