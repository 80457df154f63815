#include "machine/executor/WorkTime.h"

#include <cstdio>
#include <string>

#include "base/Cp1250Text.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "machine/executor/JobWindow.h"
#include "machine/ProgramState.h"
#include "platform/FileOps.h"
#include "platform/TextDecode.h"
#include "platform/WallClock.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

constexpr long double kLeastMinutes = 0.001L;
constexpr long double kLeastToolSeconds = 1e-6L;
constexpr const char* kEol = "\r\n";

std::string Printed(const char* format, long double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, static_cast<double>(value));
    return buf;
}

// The Czech regional forms of the short date and the long time.
std::string DateText(const LocalDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", t.day, t.month, t.year);
    return buf;
}

std::string TimeText(const LocalDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

long double TotalMinutes() {
    long double total = 0;
    for (size_t t = 1; t <= 64; ++t) total += ToolWorkTime[t];
    return total / 60;
}

// A report goes on in the encoding its file was begun in: one begun in the
// Windows-1250 code page (by an older installation, or by another program
// of the shop that appends to it) stays in it, so that no file ends half in
// one encoding and half in the other; a new file, or one in UTF-8, is
// written in UTF-8 like every text file of the program.
std::string InFilesEncoding(const std::string& path, const std::string& text) {
    std::string begun;
    if (ReadFileContent(path, begun) != 0 || IsValidUtf8(begun)) return text;
    return Utf8ToCp1250(text);
}

void Append(const std::string& name, const std::string& text, const char* failure, int code, int message) {
    const std::string path = Glob.ProgDir + name;
    const int err = AppendFileContent(path, InFilesEncoding(path, text));
    if (err == 0) return;
    Log.AddSysLog(std::string(failure) + SystemErrorText(err), code);
    ShowMsg(Msg(message), MkError, MbOk);
}

}  // namespace

void BookToolTime(bool show) {
    if (ProgTool < 1 || ProgTool > 64) return;
    const long double now = NowSeconds();
    // Added, not set: a tool that comes back keeps the time of its earlier use.
    ToolWorkTime[static_cast<size_t>(ProgTool)] += now - ToolStartTime;
    ToolStartTime = now;
    if (show && OnYlpScreen())
        MainJobWindow().SetYlpCell(2, ProgTool - 1,
                                   "Čas:" + FormatFixed3(ToolWorkTime[static_cast<size_t>(ProgTool)] / 60) + "Minut");
}

void WriteWorkTimeByTool() {
    const long double total = TotalMinutes();
    if (total < kLeastMinutes) return;
    const LocalDateTime now = LocalNow();
    std::string text = kEol;
    text += "File:   " + LoadedJob.JobFileName + " Date: " + DateText(now) + " Time: " + TimeText(now) + kEol;
    for (size_t t = 1; t <= 64; ++t) {
        if (ToolWorkTime[t] <= kLeastToolSeconds) continue;
        // One blank less after two digits keeps the minutes in one column.
        text += "T" + std::to_string(t) + (t < 10 ? "  " : " ") + FormatFixed3(ToolWorkTime[t] / 60) + "[min] " + kEol;
    }
    text += "Sum " + FormatFixed3(total) + "[min] " + kEol;
    Append("WorkTime.txt", text, "Err:Worktime2 FAILED ErCode:", 5156, 363);
}

void WriteWorkTimeByLayer() {
    const long double total = TotalMinutes();
    if (total < kLeastMinutes) return;
    JobWindow& window = MainJobWindow();
    const LocalDateTime now = LocalNow();
    std::string text = LoadedJob.JobFileName + " " + window.MillingSetName() + " " + TimeText(now) + " " + DateText(now) + kEol;
    text += std::string("Nastr. Hloubka Posuv  DoRezu Rozdel. Otacky  Cas") + kEol;
    for (int i = 1; i <= 64; ++i) {
        const YlpLayerRow row = window.YlpLayer(i);
        if (!row.run) continue;
        text += "T" + std::to_string(i) + "    " + Printed("%6.2f", row.depth) + "  " + Printed("%6.2f", row.feed) + " " +
                Printed("%6.2f", row.plungeFeed) + "    " + Printed("%2.0f", row.passes) + "    " +
                std::to_string(TruncFloat(row.spindleSpeed)) + "  " +
                FormatFixed3(ToolWorkTime[static_cast<size_t>(i)] / 60) + " minut" + kEol;
    }
    text += "Celkovy cisty cas obrabeni byl:                  " + Printed("%10.2f", total) + " minut" + kEol;
    text += kEol;
    Append("WORKTIME.TXT", text, "Err:Worktime1 FAILED ErCode:", 5157, 364);
}

}  // namespace tolvex
