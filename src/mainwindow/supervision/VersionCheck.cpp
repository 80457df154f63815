/*
 * Keeps the version byte in the main unit's EEPROM equal to this program's code.
 * CheckProgramVersionInController reads the byte, writes its own when the two differ, and then has
 * AppendVersionTable add a dated line to a text file. A refused read or write is logged and ends
 * the check, so the steps after it are skipped.
 */
#include "mainwindow/supervision/VersionCheck.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/BitHelpers.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "comm/link/ComResult.h"
#include "comm/units/UnitRegisters.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "platform/FileOps.h"
#include "platform/WallClock.h"

namespace tolvex {
namespace {

std::string Where() { return "(VerAdr=" + Glob.VerAdr + " VerHex=" + ProgramVersionCode + ")"; }

std::string DateTimeText(const LocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour, t.minute,
                  t.second);
    return text;
}

void AppendVersionTable() {
    const std::string line =
        "[" + DateTimeText(LocalNow()) + "] " + ProgramVersionCode + "=" + ProgramVersionName + "\r\n";
    if (const int error = AppendFileContent(Glob.ProgDir + "VerTable.txt", line); error != 0) {
        Log.AddSysLog("Err:VerTable file write FAILED ErCode:" + SystemErrorText(error), 5146);
        ShowMsg(Msg(353), MkError, MbOk);
    }
}

}  // namespace

void CheckProgramVersionInController() {
    if (Glob.VerAdr.empty()) return;
    std::optional<uint8_t> read;
    if (ReadEepromByte(Glob.VerAdr, read) != ComAccepted) {
        Log.AddSysLog("Err:Read Tolvex ver. from YKC FAILED " + Where(), 2006);
        return;
    }
    // The code text is read as hexadecimal, so "10" becomes 16; it has to stay within two hex
    // digits to fit the byte.
    const uint8_t own = static_cast<uint8_t>(std::strtoul(ProgramVersionCode, nullptr, 16));
    // An accepted reading can still bring no byte: stored is then empty, and the empty optional
    // counts as different from own, so the code is written.
    const std::string stored = read ? ByteToHex(*read) : std::string();
    if (read != own) {
        // The code another program left there is overwritten: the log keeps it.
        Log.AddSysLog("Sys:Ykc-Tolvex ver. at VerAdr=" + Glob.VerAdr + " was " + stored + ", writing " +
                      ProgramVersionCode);
        if (WriteEepromByte(Glob.VerAdr, own) != ComAccepted) {
            Log.AddSysLog("Err:Write Tolvex ver. to YKC FAILED " + Where(), 2005);
            return;
        }
        Log.AddSysLog("Sys:Check Ykc-Tolvex ver. Write OK" + Where());
    } else {
        Log.AddSysLog("Sys:Check Ykc-Tolvex ver. OK");
    }
    // Compares the byte as it was before the write; after a failed write this point is not
    // reached.
    if (read != own && read != 0xFF) AppendVersionTable();
}

}  // namespace tolvex
