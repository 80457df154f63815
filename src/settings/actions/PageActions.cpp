#include "settings/actions/PageActions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/TextHelpers.h"
#include "comm/checks/BaudDivisor.h"
#include "comm/link/LinkConnect.h"
#include "comm/link/LinkLoss.h"
#include "comm/link/LinkState.h"
#include "machine/states/ActivityStates.h"
#include "machine/sequences/ForgetHoming.h"
#include "machine/states/LinkLossState.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "machine/homing/Homing.h"
#include "machine/interrupt/ParkPosition.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/UnitSetUp.h"
#include "platform/FileNoCase.h"
#include "platform/FileOps.h"
#include "config/records/PlcRecord.h"
#include "settings/SettingPagesTools.h"

namespace tolvex {
namespace {

constexpr int ParkRow = 1;
constexpr int AxisZ = 2;

// A park cell into its setting as the take-back stores it: the sign rule of
// the axis, then held to Ip1's travel. False when the cell was refused.
bool TakeParkCell(const TControlValue& grid, int axis) {
    long double v = 0;
    const int sign = axis == AxisZ ? -1 : 1;
    if (ParseNumber(CellText(grid, ParkRow, axis + 1), v, sign, true) != 1) return false;
    const long double limit = Glob.Limit[0][static_cast<size_t>(axis)];
    AxisOf(Glob.RVymenaNastroje.Park, axis) = axis == AxisZ ? std::max(v, limit) : std::min(v, limit);
    return true;
}

// The unit restarted: its counters begin at 0 wherever the axes stand, so
// the homing counts for nothing, and it holds none of the start's set-up,
// which runs again (SetUpUnitsAgain). When it no longer answers at the rate the
// program speaks, the link is lost. The operator is told either way.
void TellUnitRestarted() {
    const uint8_t report = ComErrReport;
    ComErrReport = 0;
    const bool answers = PingController();
    ComErrReport = report;
    if (!answers) {
        DeclareLinkLost("unit restarted at another rate");
        SetStateReady();
        ShowMsg(LinkLostText(), MkError, MbOk);
        return;
    }
    ForgetHomingAtLinkLoss();
    SetStateReady();
    Log.AddSysLog("Sys:Unit restarted, machine not homed");
    ShowMsg(Msg(kMsgUnitRestarted), MkWarning, MbOk);
    // The restart dropped the start's set-up: it runs again before any move.
    SetUpUnitsAgain();
    SetStateReady();
}

}  // namespace

bool BtnSetBaudClick(const std::string& baudText) {
    const std::string rate = Trim(baudText);
    Log.AddSysLog("Usr:Set baud=" + rate);
    int32_t baud = 0;
    const auto [end, error] = std::from_chars(rate.data(), rate.data() + rate.size(), baud);
    if (rate.empty() || error != std::errc() || end != rate.data() + rate.size() || baud <= 0) {
        Log.AddSysLog("Err:Set baud rate=" + rate);
        return false;
    }
    if (!AskConfirm(Msg(414) + "\r\n\r\nBaud: " + rate)) {
        Log.AddSysLog("Usr:Set baud=No");
        return false;
    }
    if (!SetUnitBaudDivisor(baud)) {
        Log.AddSysLog("Err:Set baud refused");
        ShowMsg(Msg(415), MkError, MbOk);
        return false;
    }
    Log.AddSysLog("Sys:Set baud End");
    TellUnitRestarted();
    return true;
}

bool BtnNewParkClick(const TControlValue& changeGrid) {
    bool allTaken = true;
    for (int axis = 0; axis < 4; ++axis) allTaken = TakeParkCell(changeGrid, axis) && allTaken;
    // A refused cell leaves a park position the operator did not mean: no move.
    if (!allTaken) return false;
    if (IsAtParkPosition()) return false;
    // The park is a point in machine coordinates: on a machine not homed it
    // lies wherever the counters began.
    if (!HomedWhereRequired()) return false;
    if (!AskConfirm(Msg(500))) return false;
    // The axes that do not park stay where the machine stands now, not where
    // it last stood on the screen.
    PollPositionIp1();
    if (IsAtParkPosition()) return false;
    SendMU();
    MoveToParkPosition();
    SendMD();
    return true;
}

void BtnAllParkClick(TControlValue& changeGrid) {
    for (int p = 1; p <= MagazineSize; ++p)
        for (int col = 1; col < ChangeGridCols; ++col) SetCell(changeGrid, p + 1, col, CellText(changeGrid, ParkRow, col));
}

int CboxMaxToolPosChange(TConfigControls& controls) {
    const int n = std::clamp(controls["CboxMaxToolPos"].index, 0, MagazineSize);
    TControlValue& grid = controls[ToolNumGrid];
    for (int p = 1; p <= n; ++p) {
        SetCell(grid, 0, p, std::to_string(p));
        if (Glob.RVymenaNastroje.ToolsInMag[static_cast<size_t>(p)] == 0) SetCell(grid, 1, p, "n");
    }
    return n;
}

std::string ChordDeviation(const std::string& radius, const std::string& segments) {
    long double r = 0;
    long double n = 0;
    if (ParseNumber(radius, r, 1, false) != 1 || ParseNumber(segments, n, 1, false) != 1) return "???";
    // No chord at all has no deviation to show.
    if (n == 0) return "???";
    return FloatToTrimStr(r * (1 - std::cos(static_cast<long double>(M_PI) / n)));
}

void StoreDataDir(bool threeD, const std::string& folder) {
    (threeD ? Glob.DataDir3D : Glob.DataDir2D) = folder;
}

void ChBoxPlcDebugClick(const TConfigControls& controls) {
    const auto box = controls.find("ChBoxPlcDebug");
    if (box != controls.end()) RPlc.PlcDebug = box->second.checked ? 1 : 0;
}

const std::vector<THelpMemo>& HelpMemos() {
    static const std::vector<THelpMemo> memos = {
        {"HelpView.txt", "MemoHelpView"},           {"HelpStyles.txt", "MemoHelpStyle"},
        {"HelpMainPanel.txt", "MemoHelpMainPanel"}, {"HelpRefPtPanel.txt", "MemoHelpRefPtpanel"},
        {"HelpKomunikace.txt", "MemoHelpKomunikace"}, {"HelpVstupy.txt", "MemoHelpVstupy"},
        {"HelpOvladani.txt", "MemoHelpControl"},     {"HelpMpg.txt", "MemoHelpMpg"},
        {"HelpVystupy.txt", "MemoHelpVystupy"},      {"HelpSpindle.txt", "MemoHelpSpindle"},
        {"HelpMechanika.txt", "MemoHelpMechanika"},  {"HelpOsaA.txt", "MemoHelpOsaA"},
        {"HelpZobrazeni.txt", "MemoHelpZobrazeni"},  {"HelpPresnost.txt", "MemoHelpPresnost"},
        {"HelpSensory.txt", "MemoHelpSensory"},      {"HelpSonda.txt", "MemoHelpSonda"},
        {"HelpVymena.txt", "MemoHelpVymena"},        {"HelpATC.txt", "MemoHelpAutomatika"},
        {"HelpExtIO.txt", "MemoHelpExtDIO"},         {"HelpPLC.txt", "MemoHelpPlc"},
        {"HelpNezavOsaZ.txt", "MemoHelpNezavOsaZ"},  {"HelpScale.txt", "MemoHelpScale"},
        {"HelpGcodes.txt", "MemoHelpGcodes"},        {"HelpYkcDetect.txt", "MemoHelpYkcDetect"},
    };
    return memos;
}

std::vector<std::pair<std::string, std::vector<std::string>>> ReadHelpMemos() {
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    for (const THelpMemo& h : HelpMemos()) {
        const std::string path = FindPathNoCase(Glob.ProgDir + "HelpFile/" + h.file);
        if (path.empty()) continue;
        std::vector<std::string> lines;
        if (ReadTextLines(path, lines) != 0) {
            Log.AddSysLog(std::string("Err:Help file not readable ") + h.file);
            break;
        }
        out.emplace_back(h.memo, std::move(lines));
    }
    return out;
}

}  // namespace tolvex
