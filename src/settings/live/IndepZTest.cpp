// The independent-Z page's test of the height control unit.
#include <string>

#include "base/AppState.h"
#include "base/runstate/ConfigDialogState.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/indepz/IndepZControl.h"
#include "machine/indepz/IndepZCutHeight.h"
#include "machine/indepz/IndepZStart.h"
#include "machine/moves/PositionReadback.h"
#include "settings/live/LiveDisplay.h"
#include "settings/live/TestSwitches.h"

namespace tolvex {

// The button starts the test while none runs and stops the one that runs,
// so the operator can always end what the first click started.
bool IndepZTestClick(int controlMode) {
    if (!Glob.IndepZUse) return true;
    if (ConfigDialogState.IndepZTestActive) {
        IndepZStop(true);
        ConfigDialogState.IndepZTestActive = 0;
        PollPositionIp1();
        if (UiMode == UiConfigDialog) Op().Show(Display::IndepZPosition, FormatFixed3(CurPosMm.Z) + " mm");
        return true;
    }
    HaltRequest = false;
    bool ok = IndepZInit() && IndepZStart();
    if (ok && (controlMode == 0 || controlMode == 1)) {
        ShowMsg(Msg(293) + "\r\n" + Msg(294) + "\r\n\r\n" + Msg(295), MkInfo, MbOk);
        ok = IndepZLowerToCutHeight();
    }
    if (ok) ConfigDialogState.IndepZTestActive = 1;
    if (ok) ShowMsg(Msg(296), MkInfo, MbOk);
    else ShowMsg(Msg(297), MkError, MbOk);
    return ok;
}

uint32_t IndepZTestLamp() { return ConfigDialogState.IndepZTestActive ? LampRed : LampGreen; }

}  // namespace tolvex
