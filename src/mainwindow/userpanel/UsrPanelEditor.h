#pragma once
#include <string>
#include <vector>

#include "config/Glob.h"
#include "mainwindow/userpanel/UsrPanel.h"

namespace tolvex {

// The user panels' editors: the panel dialog (TTolvUsrPanelDialog, a
// working copy of one panel, lines added at the end and deleted from the
// end), the line dialog (TTolvUsrPanelLineDialog) and the button dialog
// (TTolvUsrPanelBtnCfgDialog). The configuration dialog opens the panel
// dialog; the main window's buttons open the button dialog while the
// configuration dialog runs.

constexpr const char* UsrPanelDialogName = "TTolvUsrPanelDialog";
constexpr const char* UsrPanelLineDialogName = "TTolvUsrPanelLineDialog";
constexpr const char* UsrPanelBtnCfgDialogName = "TTolvUsrPanelBtnCfgDialog";

// The panel dialog's working copy and its built buttons' index.
struct TUsrPanelEdit {
    int panel = UsrPanelIdleNo;
    TRTolvUsrPanel copy{};
    TUsrLineSizes sizes{};
    TUsrPanelRuntime runtime{};
};
extern TUsrPanelEdit UsrPanelEdit;

// The typed wrappers. The panel dialog edits panel 0 (idle) or 1 (run);
// true when OK took the working copy back into Glob.
bool AskUsrPanelDialog(int panel);
// The line dialog: its three texts (height, button count, spacing), shown
// with "25", "1", "3"; false on Cancel.
bool AskUsrPanelLine(std::string& height, std::string& count, std::string& spacing);
// The button dialog on a button of `settings`; true on OK (stored).
bool AskUsrPanelBtnCfg(TRTolvUsrPanel& settings, int line, int button);

// The configuration dialog's user-panel buttons: the panel dialog on panel
// 0 or 1; after its OK the main window shows the stored panels at once.
bool EditUsrPanel(int panel);

// The panel dialog's side.
void UsrPanelDialogShow(int panel);
// "Přidat": the line dialog, then each text must be a number of 0 or more
// (message 74 with the field's label), at most 6 buttons and at most 10
// lines; the line is appended with six empty buttons. True when added.
bool UsrPanelAddLine();
// The three texts of the line dialog checked and appended (no dialog).
bool UsrPanelAppendLine(TRTolvUsrPanel& p, TUsrLineSizes& sizes, const std::string& height,
                        const std::string& count, const std::string& spacing);
// "Smazat": the last line emptied and dropped; nothing without lines.
bool UsrPanelDeleteLine(TRTolvUsrPanel& p, TUsrLineSizes& sizes);
// A built button of the dialog clicked: its button dialog.
void UsrPanelDialogButtonClick(int tag);
void UsrPanelDialogOk();

// The button dialog's side: what it shows and what OK stores.
struct TUsrBtnCfg {
    std::string caption, icon, value;
    int function = 0;  // list position, -1 none
    std::vector<std::string> functions;
};
TUsrBtnCfg UsrBtnCfgShow(const TRTolvUsrPanel& settings, int line, int button);
void UsrBtnCfgOk(TRTolvUsrPanel& settings, int line, int button, const TUsrBtnCfg& edited);
// The button the open button dialog edits (set by AskUsrPanelBtnCfg).
struct TUsrBtnCfgTarget {
    TRTolvUsrPanel* settings = nullptr;
    int line = 0;
    int button = 0;
};
extern TUsrBtnCfgTarget UsrBtnCfgTarget;

// The line dialog's log lines: "Sys:UsrLineCfgDg Open", then "Usr:Ok" or
// "Usr:Cancel" and "Sys:UsrLineCfgDg Close".
void UsrLineDialogShow();
void UsrLineDialogClose(bool ok);

// The main window's buttons (TMainForm.TolvUsrPanSbtnClick, ..MouseDown,
// ..MouseUp) by the button's tag. While the configuration dialog runs a
// click opens the button's dialog instead, and the panel is built again.
// Pressed while a send waits (a job runs), the function waits for the
// move loop (QueueOperatorAction); outside a job it is not run.
void TolvUsrPanSbtnClick(int tag);
void TolvUsrPanSbtnMouseDown(int tag);
void TolvUsrPanSbtnMouseUp(int tag);
// The button's function number (1-based), 0 for no button.
int UsrButtonFunction(int tag);

}  // namespace tolvex
