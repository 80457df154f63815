/*
 * Defines the program-wide state with its start values: machine checks begin as failed until they
 * pass, job conditions begin as met, overrides at 100 %.
 */
#include "base/AppState.h"

namespace tolvex {

int UiMode = UiStartup;
bool StartupDone = false;
bool InitEndDone = false;
bool RamOk = false;
bool DiskOk = false;
bool DynCorrOk = false;
bool InputStabOk = false;
bool JobToolsAvailable = true;
bool LayerToolsOk = true;
bool JobListOk = true;
int BadToolLayer = 0;
bool JobToolsOk = true;
int ToolCheckLayer = 0;
bool ClampsOk = true;
bool MainClosing = false;
long double FeedOverride = 1;
long double SpindleOverride = 1;

}  // namespace tolvex
