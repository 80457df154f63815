/*
 * Records failed exchanges and packets in the controller's log file and reports final link
 * failures to the operator. The two log writers share one entry head and one append routine, and a
 * failed append goes to the system log and a box instead of back to the caller. Final failure
 * reports take another path: they are logged at once, while their box passes through a shared hold
 * that nested scopes open and close.
 */
#include "comm/link/CommErrorLog.h"

#include <cerrno>
#include <cstdio>
#include <iterator>

#include "base/BitHelpers.h"
#include "base/Log.h"
#include "base/MsgBoxSeam.h"
#include "dialogs/MessageBox.h"
#include "base/TextHelpers.h"
#include "comm/link/ComResult.h"
#include "comm/link/FoundUnits.h"
#include "comm/link/UnitCaptions.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"
#include "platform/WallClock.h"
#include "comm/link/LinkState.h"

namespace tolvex {
namespace {

// The boxes held back (HeldCommErrorBoxes): how deep the holds nest and the
// first report held.
struct {
    int depth = 0;
    std::string first;
} held;

std::string EntryStamp() {
    const LocalDateTime now = LocalNow();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d  %02d:%02d:%02d", now.day, now.month, now.year, now.hour, now.minute,
                  now.second);
    return buf;
}

int AppendEntry(const std::vector<std::string>& lines) {
    const std::string path = ErrorLogPath();
    // Without a controller identity there is no file to write; the callers report this like any
    // other failed write.
    if (path.empty()) return EINVAL;
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return AppendFileContent(path, text);
}

std::vector<std::string> EntryHead(const std::string& command, const std::string& answer, uint8_t result,
                                   uint8_t sum) {
    return {EntryStamp(), "Povel=" + command, "Odpoved=" + answer, "TypChyby=$" + ByteToHex(result),
            "Sum=$" + ByteToHex(sum)};
}

}  // namespace

std::string ErrorLogPath() {
    if (Glob.ControllerId.empty()) return {};
    std::string dir = Glob.ProgDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + "Logs/Error-" + FileNamePart(Glob.ControllerId) + ".log";
}

void WriteExchangeErrorLog(int ip, const std::string& command, const std::string& answer, uint8_t result,
                           uint8_t sum) {
    std::vector<std::string> lines = EntryHead(command, answer, result, sum);
    lines.emplace_back();
    int err = AppendEntry(lines);
    if (err == 0) return;
    const std::string n = std::to_string(ip);
    // Channels 1 to 3 give the codes 5149 to 5151 and the messages 356 to 358; the packet log
    // continues with 5152 and 359.
    Log.AddSysLog("Err:Error log Ip" + n + " write FAILED ErCode:" + SystemErrorText(err), 5148 + ip);
    ShowMsg(Msg(355 + ip), MkError, MbOk);
}

void WritePacketErrorLog(const std::vector<std::string>& packetLines, const std::string& answer, uint8_t result,
                         uint8_t sum) {
    std::vector<std::string> lines = EntryHead(" Paket err", answer, result, sum);
    lines.insert(lines.end(), packetLines.begin(), packetLines.end());
    lines.emplace_back();
    int err = AppendEntry(lines);
    if (err == 0) return;
    Log.AddSysLog("Err:Error log Ip1 (packet) write FAILED ErCode:" + SystemErrorText(err), 5152);
    ShowMsg(Msg(359), MkError, MbOk);
}

std::string CommErrorText(uint8_t code) {
    if (code >= 2 && code <= 7) return Msg(30 + code);
    // The link's own codes follow the unit's in the table: 7 gives entry 37, 16 gives 38 and 18
    // gives 40.
    if (code >= ComUnreadable && code <= ComBadChecksum) return Msg(22 + code);
    return Msg(281);
}

void ShowCommError(uint8_t code, char unit, const std::string& port, int32_t baud) {
    if (!ComErrReport) return;
    // A unit address that is not a digit names no entry of the list; its
    // report falls back to the first one.
    int hw = unit >= '0' && unit <= '9' ? unit - '0' : 0;
    const std::string lines[] = {
        Msg(31) + CommErrorText(code),
        "",
        Msg(261) + " " + UnitCaption(unit),
        "HW: " + HwList[hw].identity,
        Msg(260) + " " + std::string(1, unit),
        Msg(378) + " " + port,
        Msg(379) + " " + std::to_string(baud),
    };
    std::string text = lines[0];
    for (size_t i = 1; i < std::size(lines); ++i) text += "\r\n" + lines[i];
    Log.AddSysLog("Err:" + text, 0);
    ShowOrHoldLinkBox(text);
}

void ShowOrHoldLinkBox(const std::string& text) {
    if (held.depth > 0) {
        // Only the first report is kept; later ones are already in the system log when they come
        // from ShowCommError.
        if (held.first.empty()) held.first = text;
        return;
    }
    ShowMsg(text, MkError, MbOk);
}

HeldCommErrorBoxes::HeldCommErrorBoxes() : HeldCommErrorBoxes(MsgBoxesShown()) {}

HeldCommErrorBoxes::HeldCommErrorBoxes(uint32_t boxesBefore) : boxesBefore_(boxesBefore) {
    // Only the outermost hold clears the slot, so a nested one keeps a report already waiting.
    if (held.depth++ == 0) held.first.clear();
}

HeldCommErrorBoxes::~HeldCommErrorBoxes() {
    // An inner scope ends without showing anything, so only the box count of the scope that brings
    // the depth to 0 is compared.
    if (--held.depth > 0) return;
    std::string first;
    // The slot is emptied before the box appears, so the report cannot be shown again by a later
    // hold.
    first.swap(held.first);
    if (!first.empty() && MsgBoxesShown() == boxesBefore_) ShowMsg(first, MkError, MbOk);
}

}  // namespace tolvex
