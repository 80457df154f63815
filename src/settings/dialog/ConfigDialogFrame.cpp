/*
 * Keeps the frame of the configuration dialog: a fixed page table, the rules that switch the live
 * display's timer, and the steps for opening, choosing a page and closing. The page index ties
 * them together: the table, both timer rules and ConfigDialogState.ActivePage count from 0 in the
 * same order. ConfigDialogOpens has to run before ConfigDialogOpened, which only adds to what the
 * first left in TimOn. The commands at the end put the dialog up as a question and restore UiMode
 * themselves, because the closing step does not.
 */
#include "settings/dialog/ConfigDialogFrame.h"

#include "base/AppState.h"
#include "base/runstate/ConfigDialogState.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "stats/StatsSeam.h"
#include "settings/style/StyleEdit.h"

namespace tolvex {
namespace {

// One space goes before the text and two after it, so "DIO 1" becomes " DIO 1  ".
std::string Padded(const std::string& text) { return " " + text + "  "; }

}  // namespace

// A row's position is its page index, so inserting or moving one also means changing
// ConfigPageCount, the Page constants and the numbers in TimerRunsOnPage and ShowHandlerTimer. The
// timer flag repeats TimerRunsOnPage, and the lock flag repeats the pages named in
// GuardedControls; the copies must be kept in step by hand.
const std::vector<TConfigPage>& ConfigPages() {
    static const std::vector<TConfigPage> pages = {
        {"TabSheetMisc", "Různé", nullptr, {}, false, false},
        {"TabSheetView", "Zobrazení", nullptr, {}, false, false},
        {"TabSheetStyles", "Vzhled", "PageControlStyles",
         {"TabStyleSelect", "TabStyleCfg", "TabPanelMain", "TabPanelRefPt"}, false, false},
        {"TabSheetKomunikace", "Komunikace", nullptr, {}, false, true},
        {"TabSheetVstupy", "Vstupy", "PageControlVstupy", {"TabSheetInMain", "TabSheetInAux1", "TabSheetInAux2"}, true, true},
        {"TabSheetControl", "Ovládání", nullptr, {}, false, true},
        {"TabSheetMpg", "MPG", nullptr, {}, false, false},
        {"TabSheetSpindle", "Vřeteno", "pageControlSpindle",
         {"TabSheetSpinMain", "TabSheetSpinAux1", "TabSheetSpinAux2"}, true, false},
        {"TabSheetVystupy", "Výstupy", "PageControlOuts", {"TabSheetOutsMain", "TabSheetOutsAux1", "TabSheetOutsAux2"}, true, false},
        {"TabSheetMechanika", "Mechanika", "PageControlMech",
         {"TabSheetMechMain", "TabSheetMechAux1", "TabSheetMechAux2"}, false, true},
        {"TabSheetOsaA", "Osa A", nullptr, {}, false, true},
        {"TabSheetNezavZ", "Nezáv.osa Z", "PageControlIndepZ", {"TabSheetNezavZbasic", "TabSheetNezavZLogic"}, true, false},
        {"TabSheetPresnost", "Přesnost", nullptr, {}, false, false},
        {"TabSheetSensory", "Sensory", nullptr, {}, false, false},
        {"TabSheetProbe", "Sonda", "PageControlProbe", {"TabProbeSetting", "TabProbeParamSetting"}, false, false},
        {"TabSheetExtIO", "Digital I/O", "PageControlDIO", {"TabDIO1", "TabDIO2", "TabDIO3", "TabDIOCfg", "TabDIOHelp", "TabDIOTest"}, true, true},
        {"TabSheetAnalogIO", "Analog. I/O", "PageControlAIO", {"TabAIO1", "TabAIO2", "TabAIO3"}, true, false},
        {"TabSheetChange", "Výměna", nullptr, {}, false, false},
        {"TabSheetAutomatika", "Automatika", nullptr, {}, false, false},
        {"TabSheetPlc", "PLC", "PageControlPlc", {"TabPlcCfg", "TabPlcEvents", "TabPlcParam", "TabPlcHelp"}, false, false},
        {"TabSheetPravitka", "Pravitka", nullptr, {}, false, false},
        {"TabSheetGcodes", "G kódy", nullptr, {}, false, false},
        {"TabHW", "YKC", "PageControlYkcSelect", {"TabSheetYkc33"}, false, false},
        {"TabSheetDetectYKC", "Autodetekce", nullptr, {}, false, false},
        {"TabSheetOther", "Ostatní", "PageControlOther",
         {"TabSheetOtherUsr", "TabSheetOtherSys1", "TabSheetOtherSys2", "TabSheetMachineLock"}, false, false},
    };
    return pages;
}

bool TimerRunsOnPage(int index) {
    return index == 4 || index == 7 || index == 8 || index == 11 || index == 15 || index == 16;
}

// The comparison is case-sensitive, and "pageControlSpindle" starts with a small letter here just
// as in the page table. Captions stand in the order of the row's sub-pages. A name without a
// branch, such as PageControlStyles, returns an empty list.
std::vector<std::string> SubPageCaptions(const std::string& pc) {
    std::vector<std::string> texts;
    if (pc == "PageControlVstupy" || pc == "pageControlSpindle" || pc == "PageControlOuts" || pc == "PageControlMech")
        texts = {"Hlavní", "Pomocná 1", "Pomocná 2"};
    else if (pc == "PageControlIndepZ") texts = {"Základní", "Rychlosti a logika"};
    else if (pc == "PageControlProbe") texts = {"Nastavení", "Polohy"};
    else if (pc == "PageControlDIO") texts = {"DIO 1", "DIO 2", "DIO 3", "Nastavení", "Help", "Test"};
    else if (pc == "PageControlAIO") texts = {"AIO 1", "AIO 2", "AIO 3"};
    else if (pc == "PageControlPlc") texts = {"Nastavení", "Události", "Proměnné", "Help"};
    else if (pc == "PageControlOther") texts = {"Uživatelské", "Systémové 1", "Systémové 2", "Blokování stroje"};
    for (std::string& t : texts) t = Padded(t);
    return texts;
}

int ShowHandlerTimer(int index) {
    switch (index) {
        case 4: case 5: case 7: case 8: case 11: case 15: return 1;
        case 1: case 3: case 9: case 10: case 12: case 13: case 17: case 18: return 0;
        default: return -1;
    }
}

void ConfigDialogOpens() {
    Log.AddSysLog("Sys:MachineParamDg Open");
    UiMode = UiConfigDialog;
    ConfigDialogState.LastShownInputWords.fill(NoInputWordShown);
    ConfigDialogState.Open = true;
    StyleToEdit();
    // The active page shows again with the dialog, and its show handler runs.
    const int shown = ShowHandlerTimer(ConfigDialogState.ActivePage);
    // A page without a rule of its own (-1) leaves TimOn untouched. Page 16 is such a case:
    // nothing happens here, and ConfigDialogOpened then switches its timer on.
    if (shown >= 0) ConfigDialogState.TimOn = shown == 1;
}

void ConfigDialogOpened() {
    if (TimerRunsOnPage(ConfigDialogState.ActivePage)) ConfigDialogState.TimOn = true;
}

void ChoosePage(int index) {
    // An index outside 0 to 24 is ignored, so the active page and the timer stay as they were.
    if (index < 0 || index >= ConfigPageCount) return;
    ConfigDialogState.ActivePage = index;
    // The page's show handler may switch the timer; the list's own rule
    // runs after it and decides.
    ConfigDialogState.TimOn = TimerRunsOnPage(index);
}

void ConfigDialogCloses() {
    ConfigDialogState.TimOn = false;
    ConfigDialogState.Open = false;
    ForgetStyleEdit();
    // -1 stands for no selection, since 0 could be a real event index.
    RPlc.SelectedEvent = -1;
    // The service is an optional hook, so it is tested before the call.
    if (StatsServices().UpdateToolInSpindleTag) StatsServices().UpdateToolInSpindleTag();
}

int ConfigDialogCancel() {
    Log.AddSysLog("Usr:Cancel");
    return MrCancel;
}

int AskConfigDialog(int page, const std::vector<std::string>& disabled) {
    Question q;
    q.dialog = ConfigDialogName;
    // Page 0 is a valid choice and is sent as "0"; only a negative page gives the empty value,
    // which asks for no particular page.
    q.value = page >= 0 ? std::to_string(page) : std::string();
    q.items = disabled;
    q.safeResult = MrCancel;
    return Op().Ask(q).result;
}

int OpenMachineSettings() {
    // The mode is read before event 214 runs, so a change made by the event or by the opening
    // dialog is undone at the end.
    const int mode = UiMode;
    RunPlcEvent(214);
    const int result = AskConfigDialog();
    // Only MrYes counts as OK; any other result, the safe answer MrCancel included, raises 216.
    // The event runs before UiMode is put back.
    RunPlcEvent(result == MrYes ? 215 : 216);
    UiMode = mode;
    return result;
}

int OpenCommunicationSettings() {
    const int mode = UiMode;
    const int result = AskConfigDialog(PageKomunikace);
    UiMode = mode;
    return result;
}

}  // namespace tolvex
