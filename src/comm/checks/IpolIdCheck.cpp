/*
 * Compares the connected unit's ControllerId with the saved UnitID and leaves the verdict in
 * IpolIdOk. If they differ, the user is asked; on yes, the magazine state is fetched through the
 * installed reader and written to the unit. InstallToolMagStateReader therefore has to run before
 * CheckIpolId can complete that path.
 */
#include "comm/checks/IpolIdCheck.h"

#include <string>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "base/runstate/MagazineState.h"

namespace tolvex {

namespace {

// As a function static the reader is constructed on first use, so installing it does not depend on
// the order in which globals are initialised.
ToolMagStateReader& Reader() {
    static ToolMagStateReader reader;
    return reader;
}

constexpr const char* NoId = "00000000";
constexpr const char* Line = "\r\n";

// Only the low byte is kept: 5 gives "05" and 300 (0x12C) gives "2C".
std::string Hex2(int value) {
    static const char kHex[] = "0123456789ABCDEF";
    return {kHex[(value >> 4) & 15], kHex[value & 15]};
}

// A replacement unit takes the magazine state; false when a write was refused.
bool WriteMagState(const ToolMagState& state) {
    const std::string ip(1, Glob.IpAdr);
    // An empty address means there is nothing to write. The tool number goes first, so it may
    // already be stored when the write index is refused.
    if (!Glob.AtcTnumAdr.empty() && SendCommand(ip + "EW" + Glob.AtcTnumAdr + "," + Hex2(state.toolInSpindle)) != 0)
        return false;
    if (!Glob.AtcWIndexAdr.empty() && SendCommand(ip + "EW" + Glob.AtcWIndexAdr + "," + Hex2(state.writeIndex)) != 0)
        return false;
    return true;
}

}  // namespace

void InstallToolMagStateReader(ToolMagStateReader reader) { Reader() = std::move(reader); }

void CheckIpolId() {
    IpolIdOk = true;
    const bool applies = (Glob.RVymenaNastroje.AutomatickaVymena || Glob.AutoDetectIdLock) && Glob.ControllerId != NoId &&
                         Glob.UnitID != NoId && LinkOpen && (!Glob.AtcTnumAdr.empty() || !Glob.AtcWIndexAdr.empty());
    if (!applies) return;
    // From here on the check counts as failed until a branch proves otherwise; the early returns
    // below rely on this.
    IpolIdOk = false;
    if (Glob.ControllerId == Glob.UnitID) {
        Log.AddSysLog("Sys:Check Ipol ID OK");
        IpolIdOk = true;
        return;
    }
    Log.AddSysLog("Err:Check Ipol ID FAILED", 6164);
    ShowMsg(Msg(253) + Line + Line + Msg(254), MkWarning, MbYes | MbNo);
    if (MsgResult != MrYes) {
        Log.AddSysLog("Err:Ipol ID differs from ID saved in Cfg", 6165);
        ShowMsg(Msg(256) + Line + Line + Msg(143) + " " + Msg(257), MkError, MbOk);
        ShowMsg(Msg(259) + Line + "ID:" + Glob.ControllerId + Line + "Ver:" + Glob.ControllerVer + Line + Line + Msg(258) +
                    Line + "ID:" + Glob.UnitID + Line + "Ver:" + Glob.UnitVer,
                MkInfo, MbOk);
        return;
    }
    ToolMagState state;
    // With no reader installed, or one that fails, nothing has been written to the unit yet.
    if (!Reader() || !Reader()(state)) {
        Log.AddSysLog("Err:Check Ipol Id:Read MagStatus FAILED", 5230);
        MagStatusOk = 0;
        return;
    }
    Log.AddSysLog("Sys:Check Ipol ID YKC replaced, Cfg saved to YKC");
    if (!WriteMagState(state)) {
        Log.AddSysLog("Err:Check Ipol ID:data write FAILED", 2004);
        // A refused write also marks the link closed, beyond leaving IpolIdOk false.
        LinkOpen = false;
        return;
    }
    ShowMsg(Msg(255), MkInfo, MbOk);
    IpolIdOk = true;
}

}  // namespace tolvex
