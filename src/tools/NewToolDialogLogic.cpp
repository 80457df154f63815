/*
 * Holds the rules of the new-tool dialog as changes to a NewToolForm and carries the form across
 * the operator seam. AskNewTool sends the places, the index and the note; NewToolFormFrom builds a
 * form from them, and NewToolFormShow must follow it to set the defaults and save the list. The
 * click and key-up functions then change the form, and NewToolAnswerItems packs it into strings.
 * AskNewTool reads those strings by position, so both functions must keep the same order.
 */
#include "tools/NewToolDialogLogic.h"

#include <cstdlib>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "tools/ToolManagerGrid.h"

namespace tolvex {

std::string StrToolAuto1 = "Zásobník";
std::string StrToolAuto2 = "(automat}";
std::string StrToolMan1 = "Jinde";
std::string StrToolMan2 = "(ručně)";
std::string StrNoMagPos = "není";

namespace {

bool NotNegative(const std::string& text) {
    long double v = 0;
    return ParseNumber(text, v, 1, false) != 0;
}

std::string Trimmed(std::string s) {
    // A text of spaces alone becomes empty: the search then gives npos, and erasing that many
    // characters removes everything.
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

// Saves the place list before putting the single entry StrNoMagPos in its stead, so that a later
// click on the magazine can restore it. It must not run while the placement is already manual, or
// that single entry could overwrite the saved list; both callers test this first.
void SelectManual(NewToolForm& f) {
    f.savedPositions = f.positions;
    f.savedIndex = f.positionIndex;
    f.positions = {StrNoMagPos};
    f.positionIndex = 0;
    f.placement = ToolPlacement::Manual;
    f.listEnabled = false;
}

// The number of strings NewToolAnswerItems packs; raise it together with any string added there.
constexpr size_t kAnswerItems = 10;

}  // namespace

void NewToolFormShow(NewToolForm& f) {
    Log.AddSysLog("Sys:NewToolDg Open");
    f.maxLive = f.warnLive = "0";
    f.feedOver = f.spinOver = "100";
    f.wear = Trimmed(FormatFixed3(Glob.PresetWear));
    f.lifeBad = f.warnBad = false;
    if (!Glob.ReadToolComment) f.note.clear();
    // A reference, so clearing AllowManTools below changes the setting itself and not a copy.
    TRVymenaNastroje& r = Glob.RVymenaNastroje;
    // A full magazine of 64 places leaves no tool number for a manual tool.
    if (Glob.MaxToolPos == MagazineSize) r.AllowManTools = 0;
    if (r.AllowManTools) {
        f.manualEnabled = true;
        // With no free place only the manual placement is left. Otherwise nothing is preselected,
        // and NewToolOkEnabled holds OK back until the operator chooses.
        if (FreeMagPositions() == 0) {
            f.magazineEnabled = false;
            f.placement = ToolPlacement::Manual;
        } else {
            f.magazineEnabled = true;
            f.placement = ToolPlacement::None;
        }
        f.listEnabled = false;
    } else {
        f.placement = ToolPlacement::Magazine;
        f.manualEnabled = false;
        f.magazineEnabled = true;
        f.listEnabled = true;
    }
    f.refTool = f.isProbe = false;
    f.probeEnabled = Glob.ProbeUse != 0;
    // The first click on the magazine copies the saved list back, so it has to be filled before
    // any click.
    f.savedPositions = f.positions;
    f.savedIndex = f.positionIndex;
}

void NewToolPlace(NewToolForm& f, ToolPlacement clicked) {
    // A click on the placement already chosen passes both tests by, so it neither logs nor touches
    // the lists.
    if (clicked == ToolPlacement::Magazine && f.magazineEnabled && f.placement != ToolPlacement::Magazine) {
        Log.AddSysLog("Usr:Tool auto");
        f.listEnabled = true;
        f.placement = ToolPlacement::Magazine;
        f.positions = f.savedPositions;
        f.positionIndex = f.savedIndex;
    } else if (clicked == ToolPlacement::Manual && f.manualEnabled && f.placement != ToolPlacement::Manual) {
        Log.AddSysLog("Usr:Tool manual");
        SelectManual(f);
    }
}

void NewToolLifeKeyUp(NewToolForm& f) { f.lifeBad = !NotNegative(f.maxLive); }
void NewToolWarnKeyUp(NewToolForm& f) { f.warnBad = !NotNegative(f.warnLive); }

void NewToolRefToolClick(NewToolForm& f) {
    f.probeEnabled = Glob.ProbeUse != 0 && f.refTool;
    // A probe mark is taken back as soon as its box is closed, so clearing the reference tool
    // clears the probe too.
    if (!f.probeEnabled) f.isProbe = false;
}

void NewToolProbeClick(NewToolForm& f) {
    if (f.isProbe && !Glob.ProbeWireless && f.placement != ToolPlacement::Manual) {
        Log.AddSysLog("Err:Wireless probe only in mag", 6022);
        ShowMsg(Msg(262) + "\r\n" + Msg(263), MkWarning, MbOk);
        SelectManual(f);
        // SelectManual leaves this flag alone; clearing it makes NewToolPlace ignore a click that
        // would move the wired probe back to the magazine.
        f.magazineEnabled = false;
    } else if (Glob.MaxToolPos > 0) {
        f.magazineEnabled = true;
    }
}

// Parses the texts again instead of using lifeBad and warnBad, which are brought up to date only
// on key-up.
bool NewToolOkEnabled(const NewToolForm& f) {
    return f.placement != ToolPlacement::None && NotNegative(f.maxLive) && NotNegative(f.warnLive);
}

bool AskNewTool(NewToolForm& f) {
    Question q;
    q.dialog = NewToolDialogName;
    q.items = f.positions;
    q.value = std::to_string(f.positionIndex);
    q.text = f.note;
    q.safeResult = MrClosed;
    const Answer a = Op().Ask(q);
    // Tested before anything is written, so a cancelled or short answer leaves the form as it was.
    if (a.result != NewToolOkResult || a.items.size() < kAnswerItems) return false;
    const std::vector<std::string>& i = a.items;
    f.placement = i[0] == "2" ? ToolPlacement::Manual : i[0] == "1" ? ToolPlacement::Magazine : ToolPlacement::None;
    // The list shrinks to the chosen place, which makes index 0 the operator's choice.
    f.positions = {i[1]};
    f.positionIndex = 0;
    f.refTool = i[2] == "1";
    f.isProbe = i[3] == "1";
    f.maxLive = i[4];
    f.warnLive = i[5];
    f.feedOver = i[6];
    f.spinOver = i[7];
    f.wear = i[8];
    f.note = i[9];
    // A placement text other than "1" or "2" ends here as false, with the other fields already
    // taken over.
    return f.placement != ToolPlacement::None;
}

int AskToolMeaChoice() {
    Question q;
    q.dialog = ToolMeaDialogName;
    q.safeResult = 0;
    const int r = Op().Ask(q).result;
    // A result outside the four choices, such as 6, counts as 0.
    return r >= 0 && r <= 3 ? r : 0;
}

NewToolForm NewToolFormFrom(const std::vector<std::string>& items, const std::string& value, const std::string& note) {
    NewToolForm f;
    f.positions = items;
    f.positionIndex = std::atoi(value.c_str());
    // An index outside the list, say 5 with three places, falls back to the first; text without a
    // number already gave 0.
    if (f.positionIndex < 0 || f.positionIndex >= static_cast<int>(items.size())) f.positionIndex = 0;
    f.note = note;
    return f;
}

std::vector<std::string> NewToolAnswerItems(const NewToolForm& f) {
    // An empty list has no valid index, not even 0, and then the place is sent as empty text.
    const std::string pos = f.positionIndex >= 0 && f.positionIndex < static_cast<int>(f.positions.size())
                                ? f.positions[static_cast<size_t>(f.positionIndex)]
                                : std::string();
    const char* placement = f.placement == ToolPlacement::Manual ? "2" : f.placement == ToolPlacement::Magazine ? "1" : "0";
    return {placement,  pos,        f.refTool ? "1" : "0", f.isProbe ? "1" : "0", f.maxLive,
            f.warnLive, f.feedOver, f.spinOver,            f.wear,                 f.note};
}

}  // namespace tolvex
