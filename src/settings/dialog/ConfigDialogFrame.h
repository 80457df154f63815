#pragma once
#include <string>
#include <vector>

#include "settings/ConfigControls.h"

namespace tolvex {

// The configuration dialog's frame: its pages, the live display's timer
// rule, and what the opening, a choice of page and the closing do.

constexpr const char* ConfigDialogName = "TYarvilConfigDialog";

struct TConfigPage {
    const char* name;       // the page's object name
    const char* caption;
    const char* pageControl;   // its inner page control, or nullptr
    std::vector<const char*> subPages;
    bool timer;             // the live display runs while the page is active
    bool lock;              // the settings lock disables the page as a whole
};

// The 25 pages in page order (the order of the side list).
const std::vector<TConfigPage>& ConfigPages();
constexpr int ConfigPageCount = 25;
constexpr int PageKomunikace = 3;
constexpr int PageAnalogIo = 16;
constexpr int PagePlc = 19;

// The live display runs on the pages 4, 7, 8, 11, 15 and 16.
bool TimerRunsOnPage(int index);

// The captions the opening gives the sub-pages of an inner page control
// (empty for one that keeps the form's captions).
std::vector<std::string> SubPageCaptions(const std::string& pageControl);

// What a page's show handler does to the timer: 1 on, 0 off, -1 nothing.
int ShowHandlerTimer(int index);

// The opening's own state: logged, UiMode 7, every input grid repainted at
// the next tick. The page the dialog was closed on stays the active one.
void ConfigDialogOpens();
// The timer after the opening: on for a live page, else as it was (off).
void ConfigDialogOpened();

// A page chosen in the side list: it becomes active, its show handler
// runs, and the timer then follows the page.
void ChoosePage(int index);

// Every close (OK or Cancel): the timer off, no PLC event selected, the
// spindle's tool tag refreshed.
void ConfigDialogCloses();

// Cancel: logged; the dialog closes with MrCancel, nothing taken back.
int ConfigDialogCancel();

// OK: the timer off; entries the pass would refuse keep the dialog open
// (their messages shown); else every page is taken back and applied
// (ApplyConfiguration, ConfigApply.h), "Sys:MachineParamDg Close" is logged
// and the result is MrYes. `refused` gets the refused controls; a
// configuration file that could not be saved keeps the dialog open too (0).
int ConfigDialogOk(const TConfigControls& controls, std::vector<std::string>& refused);

// The main window's machine-settings command: UiMode kept, PLC event 214,
// the dialog, then 215 after OK or 216 otherwise, UiMode put back. Returns
// the dialog's result.
int OpenMachineSettings();
// The operator screen's configuration entry: the communication page, no PLC events.
int OpenCommunicationSettings();

// The dialog through the seam (safe answer: Cancel, nothing changes).
// `page` >= 0 makes that page active first; `disabled` names pages and
// controls that stay disabled while it is open (the question's items).
int AskConfigDialog(int page = -1, const std::vector<std::string>& disabled = {});

}  // namespace tolvex
