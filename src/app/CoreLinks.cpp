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

namespace tolvex {

void InstallCoreLinks() {
    InstallLogSettings(&GlobLogSettings);
    InstallMsgBox(&ShowMsgBox);
    InstallUnansweredLog([](const std::string& line) { Log.AddSysLog(line); });
    InstallConnectReset(&ForgetAtConnect);
    InstallLinkLossReset(&ForgetHomingAtLinkLoss);
    InstallFailureCheck(&CheckLinkAfterFailure);
    InstallSilenceCheck(&CheckSilentMainUnit);
}

}  // namespace tolvex
