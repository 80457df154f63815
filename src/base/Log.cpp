/*
 * Keeps the system, PLC and communication lines in memory rings and writes a ring out as a whole
 * file. A system or PLC line is stamped, put in its ring, offered to the viewer and then judged by
 * DecideLogSave, which may start a save through WriteRing. Communication lines reach their file
 * only through SaveComLog. LoadSysLog and LoadPlcLog must run before the policies write a known
 * controller's files, because they put the stored lines in front. Failures become a system line
 * and a message box, and flags stop such a report from starting the same work again.
 */
#include "base/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <exception>

#include "base/AppState.h"
#include "base/LogViewerHook.h"
#include "base/MsgBoxSeam.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "base/SplashRows.h"
#include "base/TextHelpers.h"
#include "base/LogSettings.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"
#include "platform/WallClock.h"
#include "base/ErrorSink.h"

namespace tolvex {

TLog Log;

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Raises a flag for the length of a scope, also when the scope is left early.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    // Lowers the flag instead of restoring its earlier value, so a second scope on the same flag
    // would lower it too early. Callers therefore test the flag before they open a scope.
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

bool KnownController() {
    const std::string& id = LogSettings().controllerId;
    return !id.empty() && id != "00000000";
}

// An empty folder stays empty, which makes the log paths relative to the working directory.
std::string ProgFolder() {
    std::string dir = LogSettings().progDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// With the folder "/opt/t" and the id "12345678", the prefix "Logs/Plc-" gives
// "/opt/t/Logs/Plc-12345678.log".
std::string ControllerFile(const std::string& prefix) {
    return ProgFolder() + prefix + FileNamePart(LogSettings().controllerId) + ".log";
}

std::string ErrorText(const std::exception& e) { return e.what(); }

// "[stamp]" then the text; the system, PLC and diagnostics lines put a blank
// between. Written over `line`, whose room a ring's slot keeps from its
// previous line.
void StampInto(std::string& line, const std::string& stamp, const std::string& text, bool blank) {
    line.clear();
    line.reserve(stamp.size() + text.size() + 3);
    line += '[';
    line += stamp;
    line += ']';
    if (blank) line += ' ';
    line += text;
}

std::string Stamped(const std::string& stamp, const std::string& text, bool blank) {
    std::string line;
    StampInto(line, stamp, text, blank);
    return line;
}

}  // namespace

namespace {

const TLogSettings& DefaultLogSettings() {
    static const TLogSettings defaults;
    return defaults;
}

// Until the wiring installs the configuration's source (app/CoreLinks.h).
LogSettingsSource logSettingsSource = nullptr;

}  // namespace

void InstallLogSettings(LogSettingsSource source) { logSettingsSource = source; }

const TLogSettings& LogSettings() { return logSettingsSource ? logSettingsSource() : DefaultLogSettings(); }

void LogRing::Add(const std::string& line) {
    if (std::string* slot = Take()) *slot = line;
}

// The index moves on before the caller has written. With 3 slots and the index at 2 the caller
// gets slot 2 and the index becomes 0. The pointer holds only until the ring is resized or
// replaced.
std::string* LogRing::Take() {
    if (lines.empty()) return nullptr;
    std::string* slot = &lines[static_cast<size_t>(writeIndex)];
    writeIndex = (writeIndex + 1) % Size();
    return slot;
}

std::vector<std::string> LogRing::InOrder() const {
    std::vector<std::string> out;
    out.reserve(lines.size());
    // In a wrapped ring the oldest lines start at the index; in one not yet full these slots are
    // empty and drop out. Lines a to e in 4 slots lie as e, b, c, d with the index at 1, and come
    // out as b, c, d, e.
    for (int i = writeIndex; i < Size(); ++i)
        if (!lines[i].empty()) out.push_back(lines[i]);
    for (int i = 0; i < writeIndex; ++i)
        if (!lines[i].empty()) out.push_back(lines[i]);
    return out;
}

void LogRing::Resize(int n) {
    if (n < 0) n = 0;
    // The slot at the index is filled only once the ring has gone round, since lines are taken
    // from slot 0 upwards.
    const bool wrapped = !lines.empty() && !lines[writeIndex].empty();
    // The index must also fit the new size. Five lines in 10 slots can shrink to 8 in place, but
    // at 5 slots the index 5 would lie outside, so the lines are laid out again.
    if (!wrapped && writeIndex < n) {
        lines.resize(n);
        return;
    }
    std::vector<std::string> kept = InOrder();
    if (static_cast<int>(kept.size()) > n) kept.erase(kept.begin(), kept.end() - n);
    lines.assign(n, std::string());
    for (size_t i = 0; i < kept.size(); ++i) lines[i] = std::move(kept[i]);
    // When the kept lines fill the ring the index returns to 0, the oldest line: 6 lines cut to 4
    // slots lose their first two, and 4 % 4 is 0.
    writeIndex = n > 0 ? static_cast<int>(kept.size()) % n : 0;
}

void LogRing::Clear() {
    for (auto& l : lines) l.clear();
    writeIndex = 0;
}

// Save 1 writes at cycle lines, 2 at end lines and 3 at every line, while flush picks which of
// those writes are flushed. Save 2 with flush 1 writes an end line's file unflushed. Under save 3
// a flush outside 1..3 means no write at all.
LogSaveDecision DecideLogSave(int save, int flush, bool cycleLine, bool endLine) {
    switch (save) {
        case 1:
            return {cycleLine, cycleLine && flush >= 1};
        case 2:
            if (flush >= 4) return {};
            return {endLine, endLine && flush >= 2};
        case 3:
            switch (flush) {
                case 1: return {true, cycleLine};
                case 2: return {true, endLine};
                case 3: return {true, true};
                default: return {};
            }
        default:
            return {};
    }
}

std::string LogStamp() {
    const LocalDateTime now = LocalNow();
    // Written digit by digit: every exchange on the link logs two stamped lines.
    char buf[12];
    const auto two = [&buf](int at, int v) {
        buf[at] = static_cast<char>('0' + v / 10 % 10);
        buf[at + 1] = static_cast<char>('0' + v % 10);
    };
    two(0, now.hour);
    buf[2] = ':';
    two(3, now.minute);
    buf[5] = ':';
    two(6, now.second);
    buf[8] = '.';
    buf[9] = static_cast<char>('0' + now.ms / 100 % 10);
    // The hundreds digit is already in place, so these are the last two: 47 ms gives "0" and then
    // "47".
    two(10, now.ms % 100);
    // The buffer has no terminating zero, hence the explicit length.
    return std::string(buf, sizeof buf);
}

std::string SysLogPath() { return ControllerFile("Logs/Tolvex-"); }
std::string PlcLogPath() { return ControllerFile("Logs/Plc-"); }
std::string ComLogPath() { return ControllerFile("Logs/List-"); }
std::string DiagLogPath() { return ControllerFile("Test-"); }

// A new run: its files are joined with the previous runs' again before the
// policies rewrite them.
void TLog::CreateLog() {
    // Only the communication ring starts afresh; the system and PLC rings keep their lines and
    // size.
    com_ = LogRing{std::vector<std::string>(6000), 0};
    sysJoined_ = plcJoined_ = false;
}

void TLog::Report(const std::string& line, int code, int message) {
    try {
        // The line is logged before the box is shown, so the log has it even if showing the box
        // throws.
        AddSysLog(line, code);
        ShowMsg(Msg(message), MkError, MbOk);
    } catch (...) {
        // Nowhere left to report to; the ring keeps what it had.
    }
}

// A file that cannot be written under a policy that saves after every line
// would otherwise open a box per line. The next save that works re-arms it.
// The line (`lead` and the failure) is made only when it is reported: the
// link's log calls this at every exchange.
void TLog::ReportOnce(bool& reported, const std::string& failure, const char* lead, int code, int message) {
    if (failure.empty()) {
        reported = false;
        return;
    }
    if (reported) return;
    // Set before reporting, so a call that comes back here during the report finds it already
    // made.
    reported = true;
    Report(lead + failure, code, message);
}

void TLog::RefreshViewer() {
    // Filling a view may log a line, which would lead back here.
    if (refreshing_) return;
    LogViewer& viewer = LogView();
    if (!viewer.Visible()) return;
    FlagScope busy(refreshing_);
    for (int ring = 0; ring < 4; ++ring)
        if (viewer.ViewButtonDown(ring)) viewer.FillLogView(ring);
}

// Adds the line before looking at the policy, so a save started here already contains it.
void TLog::AddSysLog(const std::string& text, int code) {
    try {
        if (code > 0) StatsErrors().AddErrorToStats(code, text);
        const std::string line = Stamped(LogStamp(), text, true);
        sys_.Add(line);
        if (UiMode == UiStartup) Op().Show(Display::SplashLine, line);
        // The copy goes straight into the PLC ring and does not consult the PLC save policy.
        if (Contains(text, "PlcEvent") || Contains(text, "Plc invalid")) plc_.Add(line);
        if (KnownController()) RefreshViewer();
        // A line about saving must not start a save. The failure texts are worded "SysLog save"
        // and pass this test; the saving flags stop those.
        if (Contains(text, "Save SysLog") || Contains(text, "Save PlcLog")) return;
        const bool cycle = Contains(text, "Joblist EndCycle") || Contains(text, "CycleStart End");
        const bool end = cycle || Contains(text, "ToolChange End");
        LogSaveDecision d = DecideLogSave(LogSettings().sysSave, LogSettings().sysFlush, cycle, end);
        // A known controller's file waits for the join, because a rewrite now would replace stored
        // lines not yet read. Without a controller the policy may write, unless the start-up is
        // still waiting for one to answer.
        if (d.write && (sysJoined_ || (!KnownController() && !awaitingController_))) SaveSysLog(d.flush);
    } catch (const std::exception& e) {
        // Report adds a system line itself, so a second failure during the report is dropped
        // instead of recursing.
        if (reportingSysAdd_) return;
        FlagScope reporting(reportingSysAdd_);
        Report("Err:SysLog add event FAILED:" + text + " ErCode:" + ErrorText(e), 3028, 318);
    }
}

void TLog::AddPlcLog(const std::string& text) {
    try {
        // A separator without a stamp marks where a new PLC run begins in the ring.
        if (Contains(text, "PLC Start")) plc_.Add("======");
        const std::string line = Stamped(LogStamp(), text, true);
        plc_.Add(line);
        // Goes straight into the system ring, so it neither counts in the statistics nor starts a
        // system save.
        if (Contains(text, "Error")) sys_.Add(line);
        RefreshViewer();
        if (Contains(text, "Save SysLog") || Contains(text, "Save PlcLog")) return;
        const bool cycle = Contains(text, "EndEvent") || Contains(text, "EndPlcEvent");
        const bool end = cycle || Contains(text, "Error");
        LogSaveDecision d = DecideLogSave(LogSettings().plcSave, LogSettings().plcFlush, cycle, end);
        if (d.write && (plcJoined_ || (!KnownController() && !awaitingController_))) SavePlcLog(d.flush);
    } catch (const std::exception& e) {
        if (reportingPlcAdd_) return;
        FlagScope reporting(reportingPlcAdd_);
        Report("Err:PlcLog add event FAILED:" + text + " ErCode:" + ErrorText(e), 3029, 319);
    }
}

void TLog::AddComLog(const std::string& text) {
    std::string failure;
    try {
        const std::string stamp = LogStamp();
        // Two lines for every exchange on the link: each is written into its
        // slot in place.
        if (std::string* slot = com_.Take()) StampInto(*slot, stamp, text, false);
        if (LogSettings().debugMode) {
            // The same stamp serves both places, but the file's line has a blank after the bracket
            // and the ring's has none.
            int err = AppendFileContent(DiagLogPath(), Stamped(stamp, text, true) + "\r\n");
            if (err != 0) failure = SystemErrorText(err);
        }
    } catch (const std::exception& e) {
        failure = ErrorText(e);
    }
    // A nested call still stores its line but leaves the reporting, and the re-arming, to the
    // outer one.
    if (reportingComAdd_) return;
    FlagScope reporting(reportingComAdd_);
    ReportOnce(diagFailed_, failure, "Err:ComLog add event FAILED: ErCode:", 3027, 316);
}

int TLog::SetSysLogSize(int n) {
    sys_.Resize(n);
    return n;
}
int TLog::SetPlcLogSize(int n) {
    plc_.Resize(n);
    return n;
}
int TLog::SetComLogSize(int n) {
    com_.Resize(n);
    return n;
}

void TLog::ClearComLog() { com_.Clear(); }

bool TLog::WriteRing(const LogRing& ring, const std::string& path, bool flush, int& error) {
    // Under the shipped policies every line rewrites the whole ring: the
    // lines go out oldest first through a buffer small enough to stay in the
    // cache, never laid out whole (a ring of megabytes, fresh pages each time).
    constexpr size_t kPiece = 64 * 1024;
    FileReplacement file(path);
    std::string piece;
    piece.reserve(kPiece);
    const auto add = [&file, &piece](const std::string& line) {
        if (line.empty()) return;
        // The 2 is the line end. With 65,530 bytes held, a 10-byte line would make 65,542, above
        // 65,536, so the piece goes out first. A line longer than a piece still goes out whole.
        if (piece.size() + line.size() + 2 > kPiece) {
            file.Write(piece);
            piece.clear();
        }
        piece += line;
        piece += "\r\n";
    };
    // The same order as InOrder, without copying the lines.
    for (int i = ring.writeIndex; i < ring.Size(); ++i) add(ring.lines[static_cast<size_t>(i)]);
    for (int i = 0; i < ring.writeIndex; ++i) add(ring.lines[static_cast<size_t>(i)]);
    file.Write(piece);
    error = file.Commit(flush);
    if (error != 0) return false;
    // Told only after a successful commit. An exception from the observer reaches the saving
    // method's catch and is reported as a failed save.
    if (saveObserver_) saveObserver_(path, flush);
    return true;
}

void TLog::SaveSysLog(bool flush) {
    if (savingSys_) return;
    // Stays raised through ReportOnce, whose system line may ask for this very save. That line
    // waits in the ring for the next one.
    FlagScope saving(savingSys_);
    std::string failure;
    try {
        int err = 0;
        if (!WriteRing(sys_, SysLogPath(), flush, err)) failure = SystemErrorText(err);
    } catch (const std::exception& e) {
        failure = ErrorText(e);
    }
    ReportOnce(sysSaveFailed_, failure, "Err:SysLog save FAILED ErCode:", 5113, 312);
}

void TLog::SavePlcLog(bool flush) {
    if (savingPlc_) return;
    FlagScope saving(savingPlc_);
    std::string failure;
    try {
        int err = 0;
        if (!WriteRing(plc_, PlcLogPath(), flush, err)) failure = SystemErrorText(err);
    } catch (const std::exception& e) {
        failure = ErrorText(e);
    }
    ReportOnce(plcSaveFailed_, failure, "Err:PlcLog save FAILED", 5114, 313);
}

void TLog::SaveComLog(const std::string& fileName) {
    if (savingCom_) return;
    FlagScope saving(savingCom_);
    std::string failure;
    try {
        const std::string path = fileName.empty() ? ComLogPath() : fileName;
        int err = 0;
        // Only the default file is backed up; a file named by the caller is written without a
        // backup.
        if (fileName.empty() && FileExists(path)) {
            // Cuts the four characters of ".log", so "List-1.log" becomes "List-1.bak".
            const std::string bak = path.substr(0, path.size() - 4) + ".bak";
            err = RemoveFileIfPresent(bak);
            if (err == 0) err = RenameFile(path, bak);
        }
        // Written only once the old file has been moved aside; if that fails, the old file stays
        // as it is.
        if (err == 0) WriteRing(com_, path, true, err);
        if (err != 0) failure = SystemErrorText(err);
    } catch (const std::exception& e) {
        failure = ErrorText(e);
    }
    // No policy starts this save, so each failure is reported instead of only the first.
    if (!failure.empty()) Report("Err:Log save FAILED ErCode:" + failure, 5117, 317);
}

// `which` is "SysLog" or "PlcLog". Returns whether the file was joined.
bool TLog::LoadRing(LogRing& ring, const std::string& path, const char* which, int readMsg) {
    const std::string name = which;
    if (!KnownController()) {
        AddSysLog("Err:Load " + name + " FAILED, no YKC connected", 1016);
        return false;
    }
    AddSysLog("Sys:Load " + name + "=" + path);
    std::string failure;
    try {
        if (!FileExists(path)) {
            AddSysLog("Err:Load " + name + " FAILED, file not found (" + path + ")", 5010);
            return false;
        } else {
            std::vector<std::string> stored;
            int err = ReadFileLines(path, stored);
            if (err != 0) {
                failure = SystemErrorText(err);
            } else {
                // The lines of this run so far go after the stored ones.
                // Built aside, so a failure half-way leaves the ring as it was.
                LogRing joined{std::vector<std::string>(ring.lines.size()), 0};
                // Both passes go through Add, so when space runs short the oldest stored lines
                // give way. Four stored lines and three of this run in 5 slots leave the last two
                // stored and all three new.
                for (const std::string& line : stored)
                    if (!line.empty()) joined.Add(line);
                for (const std::string& line : ring.InOrder()) joined.Add(line);
                ring = std::move(joined);
                return true;
            }
        }
    } catch (const std::exception& e) {
        failure = ErrorText(e);
    }
    Report("Err:" + name + " load FAILED ErCode:" + failure, 5115, readMsg);
    return false;
}

void TLog::LoadSysLog() {
    LoadRing(sys_, SysLogPath(), "SysLog", 314);
    // Raised after LoadRing, so on a first load the lines it logs cannot start a save over the
    // file being read. Raised whatever the result, so that with no stored file the next policy
    // save creates one.
    sysJoined_ = true;
    awaitingController_ = false;
}

void TLog::LoadPlcLog() {
    LoadRing(plc_, PlcLogPath(), "PlcLog", 315);
    plcJoined_ = true;
    // Either load ends the waiting for both logs, but a known controller's other file still waits
    // for its own joined flag.
    awaitingController_ = false;
}

}  // namespace tolvex
