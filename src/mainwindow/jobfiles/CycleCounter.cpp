/*
 * Keeps a run count per job file in a small text file of the controller. Reading looks up one
 * job's line; storing reads the whole file, changes or appends the loaded job's line and writes
 * everything back. Failures are logged and shown to the operator but not returned, so callers get
 * 0 or simply carry on.
 */
#include "mainwindow/jobfiles/CycleCounter.h"

#include <utility>
#include <vector>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "platform/FileOps.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

// A line "path=count": the count follows the last "=", so a path holding
// "=" keeps its line.
bool SplitCountLine(const std::string& line, std::string& name, int32_t& count) {
    // "a=b.nc=12" gives the name "a=b.nc" and the count 12.
    const size_t eq = line.rfind('=');
    if (eq == std::string::npos) return false;
    name = line.substr(0, eq);
    long double value = 0;
    // A count that is no number reads as 0, and the line still belongs to its job.
    count = ParseNumber(line.substr(eq + 1), value, 1, false) ? static_cast<int32_t>(TruncFloat(value)) : 0;
    return true;
}

}  // namespace

std::string CycleCounterFile() {
    return Glob.ProgDir + "Int/CycleCounter-" + FileNamePart(Glob.ControllerId);
}

int32_t GetCycleCounter(const std::string& name) {
    const std::string file = CycleCounterFile();
    if (!FileExists(file)) return 0;
    std::vector<std::string> lines;
    if (const int err = ReadFileLines(file, lines)) {
        Log.AddSysLog("Err:Get Cycle counter FAILED (read) ErCode:" + SystemErrorText(err), 5123);
        ShowMsg(Msg(329) + name, MkError, MbOk);
        return 0;
    }
    for (const std::string& line : lines) {
        std::string key;
        int32_t count = 0;
        if (SplitCountLine(line, key, count) && key == name) return count;
    }
    return 0;
}

std::string CycleCounterText(int32_t n) {
    std::string digits = std::to_string(n < 0 ? 0 : n);
    // The size test is needed because the subtraction is unsigned: with five digits 4 - 5 would
    // wrap to a huge number.
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    std::string text;
    for (char c : digits) {
        if (!text.empty()) text += ' ';
        text += c;
    }
    return text;
}

void SetCycleCounter(int32_t n) {
    const std::string& job = LoadedJob.JobFileName;
    if (job.empty()) return;
    const std::string file = CycleCounterFile();
    std::vector<std::pair<std::string, int32_t>> entries;
    if (FileExists(file)) {
        std::vector<std::string> lines;
        if (const int err = ReadFileLines(file, lines)) {
            Log.AddSysLog("Err:Set Cycle counter FAILED (read) ErCode:" + SystemErrorText(err), 5120);
            ShowMsg(Msg(326), MkError, MbOk);
            // Going on here would rewrite the file with this job alone and lose the counts of the
            // others.
            return;
        }
        for (const std::string& line : lines) {
            std::string name;
            int32_t count = 0;
            // Lines without "=" or without a name are not carried over into the new file.
            if (SplitCountLine(line, name, count) && !name.empty()) entries.emplace_back(name, count);
        }
    }
    bool found = false;
    // The loop does not stop at the first match, so repeated lines of one job all get the same
    // count.
    for (auto& [name, count] : entries)
        if (name == job) {
            count = n;
            found = true;
        }
    if (!found) entries.emplace_back(job, n);
    // Shown before the write, so the display has the new count even when storing it fails.
    Op().Show(Display::CycleCounter, CycleCounterText(n));
    std::string content;
    for (const auto& [name, count] : entries) content += name + "=" + std::to_string(count) + "\r\n";
    if (const int err = ReplaceFileContent(file, content, true)) {
        Log.AddSysLog("Err:Set Cycle counter FAILED (write) ErCode:" + SystemErrorText(err), 5121);
        ShowMsg(Msg(327), MkError, MbOk);
    }
}

}  // namespace tolvex
