/*
 * Turns the log rings into the coloured, indented lines of the log viewer and keeps the viewer's
 * state. A refill goes from LogViewSource, which picks the newest lines of one ring, through
 * FormatLogView, which splits, colours and indents them, into the stored lines, and then tells the
 * form if the viewer is visible. Opening and both toggles go through the same refill, so the
 * stored lines match the current settings.
 */
#include "app/LogViewerText.h"

#include <algorithm>
#include <cctype>

#include "base/Log.h"
#include "base/Operator.h"
#include "config/Glob.h"

namespace tolvex {
namespace {

constexpr int32_t kLime = 0x00FF00;
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kFuchsia = 0xFF00FF;
constexpr int32_t kOrange = 0x00BBFF;  // RGB(255, 187, 0)
constexpr int32_t kYellow = 0x00FFFF;
constexpr int32_t kAqua = 0xFFFF00;
constexpr int32_t kWhite = 0xFFFFFF;

std::string Upper(std::string s) {
    // std::toupper is undefined for negative values, which bytes of UTF-8 letters can be as plain
    // char, hence the cast.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// A word that stands after the sixth character, as a word closing or opening
// a pair ("Init COM End") does and a category never does.
bool HasAfterSix(const std::string& s, const char* part) {
    const size_t at = s.find(part);
    return at != std::string::npos && at >= 6;
}

// Expects upper-case text. The tests run in order and the last match wins, so an "ERR:" line that
// also holds "RESULT" ends up yellow, not red.
int32_t ColourOf(const std::string& upper) {
    int32_t c = kLime;
    if (Has(upper, "ERR:")) c = kRed;
    if (Has(upper, "DBG:")) c = kFuchsia;
    if (Has(upper, "TEST FAILED")) c = kRed;
    if (Has(upper, "USR:")) c = kOrange;
    if (Has(upper, "RESULT")) c = kYellow;
    if (Has(upper, "ENDEVENT") || Has(upper, "TESTEVENT") || Has(upper, "ENDPLCEVENT") || Has(upper, "STARTPLCEVENT"))
        c = kAqua;
    if (HasAfterSix(upper, " END") || HasAfterSix(upper, " START")) c = kWhite;
    return c;
}

}  // namespace

std::vector<std::string> LogViewSource(int log, int count) {
    const LogRing& ring = log == LogViewPlc ? Log.PlcRing() : log == LogViewCom ? Log.ComRing() : Log.SysRing();
    const std::vector<std::string> all = ring.InOrder();
    const size_t n = static_cast<size_t>(std::max(0, count));
    // Cuts to the newest lines before the error filter runs: of 300 lines with count 100, only the
    // last 100 are searched, so the error log can show fewer than count. A negative count gives no
    // lines.
    std::vector<std::string> out(all.size() > n ? all.end() - static_cast<std::ptrdiff_t>(n) : all.begin(), all.end());
    if (log == LogViewErr)
        out.erase(std::remove_if(out.begin(), out.end(), [](const std::string& l) { return !Has(l, "Err:"); }), out.end());
    return out;
}

std::vector<LogViewLine> FormatLogView(const std::vector<std::string>& lines, bool timeShown, bool indentShown) {
    std::vector<LogViewLine> out;
    std::string indent;
    for (const std::string& line : lines) {
        if (Has(line, "-----[")) indent.clear();
        const int32_t colour = ColourOf(Upper(line));
        const size_t stampEnd = line.find(']');
        // The blank after the stamp goes with it, so a line without its time
        // starts at the category.
        size_t catStart = stampEnd == std::string::npos ? 0 : stampEnd + 1;
        while (catStart > 0 && catStart < line.size() && line[catStart] == ' ') ++catStart;
        // Searching from catStart skips the colons of the time. In "[12:30:15.250] Sys:Init COM
        // Start" the stamp ends at 13, the category starts at 15, its colon is at 18 and the
        // message starts at 19. Without a colon the category is empty and the whole rest is the
        // message.
        const size_t catEnd = line.find(':', catStart);
        const size_t msgStart = catEnd == std::string::npos ? catStart : catEnd + 1;
        const std::string stamp = line.substr(0, catStart);
        const std::string category = line.substr(catStart, msgStart - catStart);
        const std::string message = line.substr(msgStart);
        const std::string m = Upper(message);
        // An end takes its blank away before its own line is added, and a start adds one only
        // after its line, so both lines of a pair stand at the same depth. The empty test covers
        // an end whose start lies before the first line taken.
        if ((HasAfterSix(m, " END") || Has(m, " ENDEVENT")) && !indent.empty()) indent.erase(0, 1);
        out.push_back({(timeShown ? stamp : std::string()) + category + (indentShown ? indent : std::string()) + message,
                       colour});
        if (HasAfterSix(m, " START") || Has(m, " TESTEVENT") || Has(m, " STARTEVENT") || Has(m, " STARTPLCEVENT"))
            indent.insert(0, " ");
    }
    return out;
}

std::string LogViewerCaption(int count) {
    return "SysLog (Zobrazeno posledních " + std::to_string(count) + " záznamů)";
}

void ProgramLogViewer::FillLogView(int ring) {
    // An unknown number leaves the pressed log and its lines unchanged.
    if (ring < LogViewSys || ring > LogViewPlc) return;
    log_ = ring;
    lines_ = FormatLogView(LogViewSource(ring, Glob.MaxShowLogCount), timeShown_, indentShown_);
    if (visible_) Op().Show(Display::LogViewerLines, std::to_string(ring));
}

void ProgramLogViewer::Open() {
    Log.AddSysLog("Sys:Syslog Open");
    // Must be set before the refill, which tells the form only while the viewer is visible.
    visible_ = true;
    FillLogView(LogViewSys);
}

void ProgramLogViewer::Close() {
    if (!visible_) return;
    Log.AddSysLog("Sys:Syslog Close");
    visible_ = false;
}

void ProgramLogViewer::SetTimeShown(bool on) {
    timeShown_ = on;
    FillLogView(log_);
}

void ProgramLogViewer::SetIndentShown(bool on) {
    indentShown_ = on;
    FillLogView(log_);
}

// Assigning a fresh object brings back the defaults: hidden, system log, both toggles on, no
// lines.
void ProgramLogViewer::Reset() { *this = ProgramLogViewer{}; }

ProgramLogViewer& TheLogViewer() {
    static ProgramLogViewer viewer;
    return viewer;
}

}  // namespace tolvex
