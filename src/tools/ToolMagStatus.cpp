#include "tools/ToolMagStatus.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "base/Log.h"
#include "base/Operator.h"
#include "base/StoredFile.h"
#include "comm/link/ComResult.h"
#include "comm/units/UnitRegisters.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"
#include "tools/SpindleTool.h"
#include "tools/ToolMagFile.h"
#include "base/runstate/MagazineState.h"

namespace tolvex {
namespace {

constexpr const char* kCrLf = "\r\n";

constexpr int kMsgFilesDiffer = 449;  // "Soubory stavu zásobníku se neshodují:"
constexpr int kMsgStateTakenFrom = 450;  // "Program převzal stav zásobníku ze souboru"
constexpr int kMsgConfirmInManager = 451;  // locked until the tool manager's OK
constexpr int kMsgStateNotVerified = 566;  // "... nebyl ověřen; jeho soubory:"

// How a byte of the unit's EEPROM was read: its value; an answer that holds
// none (the unit keeps no state there); or no answer taken at all, which is
// the send's failure (told by the send), never a state of the magazine.
enum class UnitRead { Read, NoByte, NotRead };

UnitRead ReadUnitByte(const std::string& address, int& value, TToolHaltFlags flags) {
    std::optional<uint8_t> read;
    value = 0;
    if (ReadEepromByte(address, read, flags.send) != ComAccepted) return UnitRead::NotRead;
    if (!read) return UnitRead::NoByte;
    value = *read;
    return UnitRead::Read;
}

// A byte whose address is not configured is not kept in the unit.
bool WriteUnitByte(const std::string& address, int value, TToolHaltFlags flags) {
    return address.empty() || WriteEepromByte(address, static_cast<uint8_t>(value), flags.send) == ComAccepted;
}

void DwellWithMessages(int ms) {
    if (ms > 0) DelayWithMessages(ms);
}

void LogStateTaken(const RToolMagStatus& r) {
    Log.AddSysLog("Sys:Read ToolMag Status OK TAkt=" + std::to_string(r.AktTool) + " TLast=" +
                  std::to_string(r.LastTool) + " TRef=" + std::to_string(r.RefTool) +
                  " WIndex=" + std::to_string(r.WIndex));
}

// A state file gone while the others are there, or while the copy an
// earlier start kept aside lies in its place: the state awaits the operator
// and the machine is locked, so the start says why, as for a damaged file
// (the kept copy and the last good one named). None at all, with nothing
// kept, is a magazine that never kept a state (a new installation), which
// is no damage.
void ReportMissingToolMagFile(const std::string& path, const std::string& goesOn) {
    const std::string kept = KeptDamagedCopy(path);
    const auto name = [](const std::string& p) { return std::filesystem::path(p).filename().string(); };
    Log.AddSysLog("Err:" + path + " not found" + (kept.empty() ? std::string() : ", kept earlier as " + kept), 5227);
    std::string text = Msg(11) + ": " + path + kCrLf + Msg(431) + " " + SystemErrorMsg(ENOENT);
    if (!kept.empty()) text += kCrLf + Msg(432) + " " + name(kept);
    if (FileExists(path + ".bak")) text += kCrLf + Msg(434) + " " + name(path + ".bak");
    ShowMsg(text + kCrLf + goesOn, MkError, MbOk);
}

// At the start, stored files that are not one whole state: each damaged
// one is told with its cause and kept aside, whole ones that differ from
// the one taken are told. The running state becomes the first whole file's
// (written first, it is the newest of a save that stopped half-way), or
// stays the defaults when none is whole, and awaits the operator's word: a
// damaged state never resets the magazine nor is written over good files
// unasked. The whole ones keep a ".bak" first (base/StoredFile.h).
void TakeReadableToolMagFiles() {
    // The three files are one state: once a damaged one was kept, the
    // backups hold the last good state, and the files now may be what was
    // written since.
    bool held = false;
    for (const char* name : ToolMagFileNames) held = held || BackupHeld(CfgDir() + name);
    std::array<RToolMagStatus, 3> r;
    std::array<bool, 3> whole{}, exists{};
    int taken = -1;
    for (size_t i = 0; i < ToolMagFileNames.size(); ++i) {
        exists[i] = FileExists(CfgDir() + ToolMagFileNames[i]);
        whole[i] = exists[i] && ReadToolMagFile(ToolMagFileNames[i], r[i]);
        if (whole[i] && taken < 0) taken = static_cast<int>(i);
    }
    const std::string goesOn =
        (taken >= 0 ? Msg(kMsgStateTakenFrom) + " " + ToolMagFileNames[static_cast<size_t>(taken)] + "." : Msg(435)) +
        kCrLf + Msg(kMsgConfirmInManager);
    const bool anyExists = std::find(exists.begin(), exists.end(), true) != exists.end();
    for (size_t i = 0; i < ToolMagFileNames.size(); ++i) {
        const std::string path = CfgDir() + ToolMagFileNames[i];
        if (exists[i] && !whole[i])
            ReportDamagedFile({.path = path, .cause = r[i].cause, .keep = KeepBy::Copy, .goesOn = goesOn, .logCode = 5227});
        else if (!exists[i] && (anyExists || BackupHeld(path)))
            ReportMissingToolMagFile(path, goesOn);
    }
    std::string differ;
    for (size_t i = 0; i < ToolMagFileNames.size(); ++i)
        if (whole[i] && static_cast<int>(i) != taken && !CompareToolMagStatus(r[static_cast<size_t>(taken)], r[i]))
            differ += std::string(differ.empty() ? " " : ", ") + ToolMagFileNames[i];
    if (!differ.empty()) {
        const std::string first = ToolMagFileNames[static_cast<size_t>(taken)];
        Log.AddSysLog("Err:" + first + " and" + differ + " differ", 5228);
        ShowMsg(Msg(kMsgFilesDiffer) + " " + first + "," + differ + kCrLf + goesOn, MkError, MbOk);
    }
    ToolMagStateAwaitsOperator = true;
    if (taken >= 0) {
        ApplyToolMagStatus(r[static_cast<size_t>(taken)]);
        Log.AddSysLog("Sys:Read ToolMag status unverified, taken from " +
                      std::string(ToolMagFileNames[static_cast<size_t>(taken)]) +
                      " (index=" + std::to_string(r[static_cast<size_t>(taken)].WIndex) + ")");
    }
    if (held) return;
    for (size_t i = 0; i < ToolMagFileNames.size(); ++i) {
        const std::string path = CfgDir() + ToolMagFileNames[i];
        if (whole[i]) BackupBeforeSave(path, path + ".bak");
    }
}

// The three state files, each even after a failure of another; a failure
// is logged and told.
bool WriteToolMagFiles() {
    bool filesOk = true;
    for (const char* name : ToolMagFileNames)
        if (const int err = WriteToolMagFile(name); err != 0) {
            Log.AddSysLog(std::string("Err:ToolMagStatus file write FAILED (") + name + ") ErCode:" + SystemErrorText(err),
                          5161);
            ShowMsg(Msg(368) + name, MkError, MbOk);
            filesOk = false;
        }
    if (!filesOk) {
        Log.AddSysLog("Err:Write Toolmag status (file) FAILED", 5012);
        ShowMsg(Msg(190), MkError, MbOk);
    }
    return filesOk;
}

}  // namespace

bool ToolMagStateTaken = false;
bool ToolMagStateAwaitsOperator = false;
bool ToolMagUnitCopyOwed = false;

bool WriteToolMagStatus(TToolHaltFlags flags) {
    const bool halted = flags.halted, haltRequest = flags.haltRequest;
    TRVymenaNastroje& v = Glob.RVymenaNastroje;
    v.WIndex = v.WIndex == 254 ? 1 : static_cast<uint8_t>(v.WIndex + 1);
    Log.AddSysLog("Sys:WriteToolMagStatus(index=" + std::to_string(v.WIndex) + ") T-Akt=" + std::to_string(SpindleTool.AktTool) +
                  " T-Last=" + std::to_string(SpindleTool.LastTool) + " T-Ref=" + std::to_string(SpindleTool.RefTool));
    bool eepromOk = true;
    if (!WriteUnitByte(Glob.AtcTnumAdr, std::abs(SpindleTool.AktTool) & 0xFF, flags)) {
        Log.AddSysLog("Err:Write Toolmag status (eprom) FAILED", 2002);
        eepromOk = false;
    }
    if (!WriteUnitByte(Glob.AtcWIndexAdr, v.WIndex, flags)) {
        Log.AddSysLog("Err:Write Toolmag write index (eprom) FAILED", 2003);
        eepromOk = false;
    }
    const bool filesOk = WriteToolMagFiles();
    ToolMagUnitCopyOwed = !eepromOk && filesOk;
    if (eepromOk && filesOk) {
        flags.halted = halted;
        flags.haltRequest = haltRequest;
        return true;
    }
    ShowMsg(Msg(212), MkError, MbOk);
    if (!filesOk) ShowMsg(Msg(213) + kCrLf + Msg(214), MkError, MbOk);
    if (!eepromOk) ShowMsg(Msg(215) + kCrLf + Msg(216), MkError, MbOk);
    flags.haltRequest = true;
    flags.halted = true;
    Log.AddSysLog("Sys:Flag HALT");
    return false;
}

bool CheckToolMagStatus(bool apply, TToolHaltFlags flags) {
    const bool halted = flags.halted, haltRequest = flags.haltRequest;
    RToolMagStatus f1, f2, f3;
    int unitIndex = 0;
    // A unit that could not be asked says nothing of the stored state: the
    // send told its failure, and no file is called damaged for it.
    bool unitNotRead = false;
    if (!Glob.AtcWIndexAdr.empty()) {
        const UnitRead u = ReadUnitByte(Glob.AtcWIndexAdr, unitIndex, flags);
        if (u != UnitRead::Read) Log.AddSysLog("Err:Write index read (unit) FAILED", 2003);
        unitNotRead = u == UnitRead::NotRead;
    }
    bool read = false;
    const int tries = std::max(1, Glob.StatusRdTry);
    for (int i = 0; i < tries && !read; ++i) {
        DwellWithMessages(Glob.StatusRdWrDwell);
        read = ReadToolMagFiles(f1, f2, f3);
    }
    bool ok = false;
    if (read) {
        // Without a unit copy the three files only need to agree.
        const int expected = Glob.AtcWIndexAdr.empty() ? f1.WIndex : unitIndex;
        ok = !unitNotRead && f1.WIndex == expected && f2.WIndex == expected && f3.WIndex == expected;
        if (!ok && !unitNotRead)
            Log.AddSysLog("Err:Write index stored in file( F1=" + std::to_string(f1.WIndex) + " F2=" +
                              std::to_string(f2.WIndex) + " F3=" + std::to_string(f3.WIndex) + ") and unit(" +
                              Glob.AtcWIndexAdr + "=" + std::to_string(unitIndex) + ") do not match",
                          6155);
    } else {
        Log.AddSysLog("Err:Read ToolMag status files FAILED", 5229);
        if (apply) TakeReadableToolMagFiles();
    }
    if (ok) {
        if (apply) {
            ApplyToolMagStatus(f1);
            ToolMagStateTaken = true;
        } else {
            Log.AddSysLog("Sys:Check ToolMag status OK(index=" + std::to_string(f1.WIndex) + ")");
        }
    } else if (read && apply) {
        // The unit disowns files that are whole and agree: what they hold is
        // the last state the program kept, which the operator is asked to
        // check against the magazine; the defaults in its place would show
        // an empty magazine and, once confirmed, overwrite the stored one.
        ApplyToolMagStatus(f1);
        Log.AddSysLog("Sys:Read ToolMag status unverified, shown for checking (index=" + std::to_string(f1.WIndex) + ")");
    }
    // The stored state is at fault when the files are, or when a unit that
    // answered keeps another write index.
    const bool storedFault = !ok && (!read || !unitNotRead);
    if (storedFault && Glob.CorrectionUsage > 0)
        ShowMsg(ToolMagFilesText() + kCrLf + Msg(185), MkError, MbOk);
    int unitTool = std::abs(SpindleTool.AktTool);
    const bool unitToolRead =
        Glob.AtcTnumAdr.empty() || ReadUnitByte(Glob.AtcTnumAdr, unitTool, flags) != UnitRead::NotRead;
    if (!ok) {
        Log.AddSysLog("Err:Check Toolmag status FAILED", 6156);
        if (storedFault) ShowMsg(ToolMagLockText(), MkError, MbOk);
        flags.halted = true;
    } else {
        LogStateTaken(f1);
        flags.halted = halted;
        flags.haltRequest = haltRequest;
    }
    if (unitToolRead && std::abs(SpindleTool.AktTool) != unitTool) {
        Log.AddSysLog("Err:Tool in spindle stored in file(" + std::to_string(SpindleTool.AktTool) + ") and unit(" +
                          std::to_string(unitTool) + ") do not match",
                      6157);
        ShowMsg(Msg(205), MkError, MbOk);
    }
    return ok;
}

std::string ToolMagFilesText() {
    std::string names;
    for (const char* name : ToolMagFileNames) names += (names.empty() ? " " : ", ") + std::string(name);
    return Msg(kMsgStateNotVerified) + names + " (" + CfgDir() + ")";
}

std::string ToolMagLockText() { return ToolMagFilesText() + kCrLf + kCrLf + Msg(206) + kCrLf + Msg(kMsgConfirmInManager); }

bool KeepToolMagFiles() {
    ToolMagStateTaken = true;
    ToolMagStateAwaitsOperator = false;
    Log.AddSysLog("Sys:Keep ToolMag files T-Akt=" + std::to_string(SpindleTool.AktTool) +
                  " T-Last=" + std::to_string(SpindleTool.LastTool) + " T-Ref=" + std::to_string(SpindleTool.RefTool));
    return WriteToolMagFiles();
}

bool TakeToolMagFiles() {
    // A machine that never kept a state has nothing to take and nothing to
    // report; one whose files an earlier start kept aside did keep one.
    bool stored = false;
    for (const char* name : ToolMagFileNames)
        stored = stored || FileExists(CfgDir() + name) || BackupHeld(CfgDir() + name);
    if (!stored) return true;
    RToolMagStatus f1, f2, f3;
    if (!ReadToolMagFiles(f1, f2, f3)) {
        TakeReadableToolMagFiles();
        return false;
    }
    ApplyToolMagStatus(f1);
    ToolMagStateTaken = true;
    LogStateTaken(f1);
    return true;
}

void SaveToolMagStatus(TToolHaltFlags flags) {
    ToolMagStateTaken = true;
    ToolMagStateAwaitsOperator = false;
    bool ok = false;
    const int tries = std::max(1, Glob.StatusRdWrTry);
    for (int i = 0; i < tries && !ok; ++i) {
        // A write that failed can still leave an older state that verifies;
        // that state is not the running one.
        const bool written = WriteToolMagStatus(flags);
        DwellWithMessages(Glob.StatusRdWrDwell);
        ok = CheckToolMagStatus(false, flags) && written;
    }
    MagStatusOk = ok ? 1 : 0;
}

}  // namespace tolvex
