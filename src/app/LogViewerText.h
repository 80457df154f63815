#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/LogViewerHook.h"

namespace tolvex {

// The log viewer (TErrLogDialog): which lines of the log rings it shows, and
// how. The logs it can show: 0 the system log, 1 its error lines, 2 the
// communication log, 3 the PLC log.
constexpr int LogViewSys = 0;
constexpr int LogViewErr = 1;
constexpr int LogViewCom = 2;
constexpr int LogViewPlc = 3;

// Display targets: the program shows the viewer on a log (text: the log's
// number, empty for the system log; the end of start-up hides it through
// "TErrLogDialog.Hide"), and the core tells the shown form that its lines
// changed (Display::LogViewer, Display::LogViewerLines).

// The newest `count` lines of the log, oldest first, as the log's filter
// takes them: the error log keeps the system lines holding "Err:".
std::vector<std::string> LogViewSource(int log, int count);

// One shown line and its colour (Windows order: red in the low byte).
struct LogViewLine {
    std::string text;
    int32_t colour = 0;
};
// The lines with their colours, the time stamp only while `timeShown`, and
// the nesting of Start/End pairs and PLC events as leading blanks only while
// `indentShown` (it is counted either way). A date separator ("-----[")
// resets the nesting.
std::vector<LogViewLine> FormatLogView(const std::vector<std::string>& lines, bool timeShown, bool indentShown);

// "SysLog (Zobrazeno posledních N záznamů)".
std::string LogViewerCaption(int count);

// The viewer's state, which the log reads and the form shows: shown, the
// pressed log button, the two toggles, and the lines of the last refill.
class ProgramLogViewer final : public LogViewer {
public:
    bool Visible() const override { return visible_; }
    bool ViewButtonDown(int ring) const override { return visible_ && ring == log_; }
    // Refills from `ring`, which becomes the pressed log.
    void FillLogView(int ring) override;

    // Showing ("Sys:Syslog Open") on the system log; closing ("Sys:Syslog Close").
    void Open();
    void Close();
    // The toggles refill the pressed log with the new setting.
    void SetTimeShown(bool on);
    void SetIndentShown(bool on);

    int PressedLog() const { return log_; }
    bool TimeShown() const { return timeShown_; }
    bool IndentShown() const { return indentShown_; }
    const std::vector<LogViewLine>& Lines() const { return lines_; }
    void Reset();

private:
    bool visible_ = false;
    int log_ = LogViewSys;
    bool timeShown_ = true;
    bool indentShown_ = true;
    std::vector<LogViewLine> lines_;
};

// The program's one viewer, installed into the log's seam by the wiring.
ProgramLogViewer& TheLogViewer();

}  // namespace tolvex
