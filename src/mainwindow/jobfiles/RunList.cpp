/*
 * Filters an NC program by the layers' run flags and writes line lists to disk. The filter and
 * HasToolWord share one reading of the T word, so they agree on which lines name a tool.
 * NcListFile takes lines one at a time, collects them in a buffer and puts the finished file in
 * place on Finish or Put; WriteNcListFile feeds it a whole list.
 */
#include "mainwindow/jobfiles/RunList.h"

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "platform/FileOps.h"

namespace tolvex {

NcLines NcRunList;

namespace {

// The tool a line's T word names, or 0 when it names none of 1..64.
int ToolOfLine(std::string_view text) {
    // Only the first capital T is looked at. If it stands after a ";" or names no valid tool, the
    // line counts as naming none, even if another T follows.
    const size_t t = text.find('T');
    if (t == std::string_view::npos) return 0;
    const size_t comment = text.find(';');
    if (comment != std::string_view::npos && comment < t) return 0;
    std::string digits;
    // Stops at two characters or at the first one that cannot belong to a number: "T5 M6" gives
    // "5" and "T05" gives "05", both tool 5.
    for (size_t i = t + 1; i < text.size() && digits.size() < 2; ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || c == '-' || c == '.')) break;
        digits += c;
    }
    long double value = 0;
    if (digits.empty() || !ParseNumber(digits, value, 0, false)) return 0;
    // Refuses fractions such as ".5", which would otherwise be cut down to a whole tool number.
    if (value != static_cast<long double>(static_cast<int>(value))) return 0;
    const int tool = static_cast<int>(value);
    return tool >= 1 && tool <= 64 ? tool : 0;
}

}  // namespace

void BuildNcRunList(const NcLines& source, NcLines& run) {
    Log.AddSysLog("Sys:Gcode Actualize Start");
    run.Clear();
    bool running = true;
    for (NcLine line = source.Head(); line; line = line.Next()) {
        // The flag changes before the line is judged, so the T line shares the fate of its own
        // tool. With tool 1 on and tool 2 off, "G21", "T1", "G1", "T2", "G1" keeps the first three
        // lines.
        if (const int tool = ToolOfLine(line.Text())) running = Glob.Layer[static_cast<size_t>(tool)].Run != 0;
        if (running) AddString(line.Text(), run);
    }
    Log.AddSysLog("Sys:Gcode Actualize End");
}

bool HasToolWord(const NcLines& source) {
    for (std::string_view text : source)
        if (ToolOfLine(text)) return true;
    return false;
}

NcListFile::NcListFile(const std::string& fileName, bool numbered)
    : fileName_(fileName), file_(fileName), numbered_(numbered) {}

void NcListFile::Add(std::string_view text) {
    if (numbered_) {
        piece_ += 'N';
        piece_ += std::to_string(index_);
        piece_ += ' ';
    }
    // Counts unnumbered lines as well, since Lines() reports this value; the first numbered line
    // starts with "N0 ".
    ++index_;
    piece_.append(text);
    piece_ += "\r\n";
    // Written a megabyte at a time: the whole text of a program of millions
    // of lines would take more memory than the program itself.
    if (piece_.size() >= (1u << 20)) {
        file_.Write(piece_);
        piece_.clear();
    }
}

int NcListFile::Put() {
    // Writes the rest that never reached a megabyte; without this the end of the file would be
    // lost.
    file_.Write(piece_);
    piece_.clear();
    return file_.Commit(true);
}

bool NcListFile::Finish() {
    const int err = Put();
    if (err) {
        Log.AddSysLog("Err:Control file write End, FAILED (" + fileName_ + ") ErCode:" + SystemErrorText(err), 5144);
        ShowMsg(Msg(351) + fileName_, MkError, MbOk);
    }
    // Logged after a failure as well, so each start line gets its end line.
    Log.AddSysLog("Sys:Control file write End");
    return err == 0;
}

bool WriteNcListFile(const std::string& fileName, const NcLines& list, bool numbered) {
    Log.AddSysLog("Sys:Control file write Start");
    NcListFile file(fileName, numbered);
    for (std::string_view text : list) file.Add(text);
    return file.Finish();
}

}  // namespace tolvex
