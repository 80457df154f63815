#include "app/CoreLinks.h"

#include <string>

#include "base/Log.h"
#include "base/LogSettings.h"
#include "base/MsgBoxSeam.h"
#include "base/Operator.h"
#include "comm/link/LinkConnect.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkLoss.h"
#include "comm/link/SilentUnitCheck.h"
#include "config/GlobLogSettings.h"
#include "dialogs/MessageBox.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/ForgetHoming.h"
#include "machine/states/LinkLossState.h"

namespace tolvex {
namespace {

// The state line tells the lost link at once: a box about it may open
// before the idle supervision comes round, and must not stand beside a
// line that still reads ready.
void AtLinkLoss() {
    ForgetHomingAtLinkLoss();
    ShowLinkLostState();
}

}  // namespace

void InstallCoreLinks() {
    InstallLogSettings(&GlobLogSettings);
    InstallMsgBox(&ShowMsgBox);
    InstallUnansweredLog([](const std::string& line) { Log.AddSysLog(line); });
    InstallConnectReset(&ForgetAtConnect);
    InstallLinkLossReset(&AtLinkLoss);
    InstallFailureCheck(&CheckLinkAfterFailure);
    InstallSilenceCheck(&CheckSilentMainUnit);
}

}  // namespace tolvex
