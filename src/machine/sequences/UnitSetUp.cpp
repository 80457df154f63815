#include "machine/sequences/UnitSetUp.h"

#include <string>

#include "base/Log.h"
#include "base/MsgBoxSeam.h"
#include "base/MsgTable.h"
#include "base/runstate/MagazineState.h"
#include "comm/checks/IpolIdCheck.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "comm/units/LinkStart.h"
#include "config/Glob.h"
#include "machine/MachineStartSeam.h"
#include "machine/checks/MpgConfigCheck.h"
#include "machine/io/AioSetup.h"
#include "machine/io/DioSetup.h"
#include "machine/moves/UnitSetup.h"
#include "machine/moves/VelocityLimits.h"
#include "tools/ToolMagStatus.h"
#include "tools/ToolStartSeam.h"

namespace tolvex {
namespace {

constexpr const char* kNoId = "00000000";
constexpr const char* kLine = "\r\n";

// Another unit answers where the program spoke to one before the loss: its
// axes, limits and magazine may be other ones. Told as the start tells a
// unit foreign to the configuration, and the machine stays locked.
void TellAnotherUnit(const std::string& before) {
    IpolIdOk = false;
    Log.AddSysLog("Err:Another unit on the port (ID was " + before + ", is " + Glob.ControllerId + ")", 6165);
    ShowMsg(Msg(256) + kLine + kLine + Msg(143) + " " + Msg(257), MkError, MbOk);
    ShowMsg(Msg(259) + kLine + "ID:" + Glob.ControllerId + kLine + kLine + Msg(258) + kLine + "ID:" + before, MkInfo,
            MbOk);
}

}  // namespace

void SetUpHandWheel() {
    if (!Glob.UseMpg) return;
    Log.AddSysLog("Sys:Init MPG");
    for (int i = 0; i < 3; ++i) SendCommand(std::string(1, Glob.IpAdr) + "Y-");
    CheckMpgConfig();
}

void SetUpUnits() {
    InitDio();
    InitAio();
    SetSpeedModeIp1();
    if (Glob.Pmon.Use) MachineStartServices().PmonStart();
    SetVelocityLimits();
    SetVelocityLimitsIp2();
    SetVelocityLimitsIp3();
    // Without a tool-release input nothing checks the state against the
    // unit; only a stored state taken unconfirmed holds the machine.
    if (Glob.InputTClamp)
        MagStatusOk = ToolStartServices().CheckToolMagStatus(true) ? 1 : 0;
    else
        MagStatusOk = ToolMagStateAwaitsOperator ? 0 : 1;
}

bool SetUpUnitsAgain() {
    Log.AddSysLog("Sys:Unit set-up again Start");
    const std::string before = Glob.ControllerId;
    ReadControllerId();
    CheckIpolId();
    if (LinkOpen && before != kNoId && Glob.ControllerId != before) TellAnotherUnit(before);
    if (!LinkOpen || !IpolIdOk) {
        Log.AddSysLog("Err:Unit set-up again not done, machine locked");
        return false;
    }
    SetUpHandWheel();
    SetUpUnits();
    Log.AddSysLog("Sys:Unit set-up again End");
    return true;
}

}  // namespace tolvex
