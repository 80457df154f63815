/*
 * Holds the logic behind several small dialogs apart from their windows: handlers that write the
 * log and return a result code, texts for grids and cells, and the text form in which a message
 * window's setup is sent. Windows are reached only through Op(), with Show for displays and Ask
 * for modal questions. An operation and the message window share MessageDialogOpen, which is
 * raised on opening and lowered by either side. The reference point dialog works on text cells,
 * and its OK writes the point back only when all four parse.
 */
#include "dialogs/SmallDialogs.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "base/AppState.h"
#include "dialogs/EntryDialogs.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "base/MsgTable.h"

namespace tolvex {

std::string StrWarning = "Varování";
std::string StrMsgCount = "Zpráv:";
std::string StrToolLayer = "Nástroj/Hladina";
std::string StrTime = "Čas [minut]";
std::string StrTotal = "Součet";

uint8_t MessageDialogOpen = 0;

namespace {

std::string PointText(const TGlob& g) {
    return "(X" + FloatToTrimStr(g.RefBodLoc.X) + " Y" + FloatToTrimStr(g.RefBodLoc.Y) + " Z" +
           FloatToTrimStr(g.RefBodLoc.Z) + " A" + FloatToTrimStr(g.RefBodLoc.A) + ")";
}

// from_chars leaves v alone when it finds no number or one out of range, so such a value becomes
// 0, which a setup reads as "keep the form's own size". Trailing text is ignored: "12px" gives 12.
int ToInt(const std::string& s) {
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

}  // namespace

// An owner at 100 with size 800 and a window of 213 give 100 + 587 / 2 = 393. A window larger than
// its owner gets a negative offset and starts before it.
int CentreOn(int ownerPos, int ownerSize, int ownSize) { return ownerPos + (ownerSize - ownSize) / 2; }

// ---- TFormIgnore -------------------------------------------------------

int IgnoreOk() {
    Log.AddSysLog("Usr:Ok");
    return MrYes;
}

// ---- TMessageDialog ----------------------------------------------------

std::string EncodeMessageWindow(const MessageWindowSetup& s) {
    std::string out = "caption=" + s.caption + "\n";
    out += std::string("progress=") + (s.progressVisible ? "1" : "0") + "\n";
    out += std::string("memoVisible=") + (s.memoVisible ? "1" : "0") + "\n";
    out += std::string("ok=") + (s.okVisible ? "1" : "0") + "\n";
    out += "height=" + std::to_string(s.height) + "\n";
    out += "width=" + std::to_string(s.width) + "\n";
    out += "okTop=" + std::to_string(s.okTop) + "\n";
    out += "memoHeight=" + std::to_string(s.memoHeight) + "\n";
    out += "fontHeight=" + std::to_string(s.fontHeight) + "\n";
    out += std::string("bold=") + (s.bold ? "1" : "0") + "\n";
    out += "background=" + s.background + "\n";
    // A memo line holding line breaks becomes several lines, as in the memo itself.
    for (const auto& line : s.memo) {
        // "a\r\nb" becomes memo=a and memo=b: getline splits at the LF and the CR left behind is
        // removed. A line break at the very end adds no further line.
        std::istringstream parts(line);
        std::string part;
        bool any = false;
        while (std::getline(parts, part)) {
            if (!part.empty() && part.back() == '\r') part.pop_back();
            out += "memo=" + part + "\n";
            any = true;
        }
        // getline yields nothing for an empty line, so it is written here, or blank lines in the
        // memo would vanish.
        if (!any) out += "memo=\n";
    }
    return out;
}

MessageWindowSetup DecodeMessageWindow(const std::string& text) {
    // Starts from the struct's defaults, so a key that is absent keeps its default and an empty
    // text gives a default setup. Unknown keys are skipped, and memo lines are appended in the
    // order they come.
    MessageWindowSetup s;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Only the first '=' separates, so "memo=a=b" keeps "a=b" as its value.
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "caption") s.caption = value;
        else if (key == "progress") s.progressVisible = value == "1";
        else if (key == "memoVisible") s.memoVisible = value == "1";
        else if (key == "ok") s.okVisible = value == "1";
        else if (key == "height") s.height = ToInt(value);
        else if (key == "width") s.width = ToInt(value);
        else if (key == "okTop") s.okTop = ToInt(value);
        else if (key == "memoHeight") s.memoHeight = ToInt(value);
        else if (key == "fontHeight") s.fontHeight = ToInt(value);
        else if (key == "bold") s.bold = value == "1";
        else if (key == "background") s.background = value;
        else if (key == "memo") s.memo.push_back(value);
    }
    return s;
}

void OpenMessageWindow(const MessageWindowSetup& setup) {
    // Raised before the display is sent, so that an Ok handled while Show runs is not overwritten
    // afterwards.
    MessageDialogOpen = 1;
    Op().Show(Display::MessageWindow, EncodeMessageWindow(setup));
}

void MessageWindowProgress(int position) { Op().Show(Display::LoadProgress, std::to_string(position)); }

void CloseMessageWindow() {
    MessageDialogOpen = 0;
    // An empty text cannot be mistaken for a setup, since EncodeMessageWindow puts at least its
    // keys into every text.
    Op().Show(Display::MessageWindow, "");
}

// Only logs and lowers the flag; unlike CloseMessageWindow it sends no display.
void MessageDialogOk() {
    Log.AddSysLog("Usr:Cancel");
    MessageDialogOpen = 0;
}

// ---- TLocalDialog ------------------------------------------------------

LocalCells LocalDialogShow(const TGlob& g) {
    UiMode = UiLocalDialog;
    Log.AddSysLog("Sys:RefBodLocDg Open " + PointText(g));
    return {FormatFixed3(g.RefBodLoc.X), FormatFixed3(g.RefBodLoc.Y), FormatFixed3(g.RefBodLoc.Z),
            FormatFixed3(g.RefBodLoc.A)};
}

// The parse serves both as the check and as the source of the new text, so the cell gets the
// number in uniform format, not as typed. RefBodLoc is untouched until LocalDialogOk.
void LocalDialogEditCell(std::string& cell, const std::string& rowName, const std::string& topCell) {
    Answer a = AskNumber(rowName + " " + topCell + " (" + cell + ")", cell);
    long double v = 0;
    if (a.result == MrOk && ParseNumber(a.text, v, 0, false)) cell = FormatFixed4(v);
}

int LocalDialogOk(const LocalCells& cells, TGlob& g) {
    static const char axes[4] = {'X', 'Y', 'Z', 'A'};
    Log.AddSysLog("Usr:Ok");
    // The values are collected here first and copied to the point only after the loop, so one bad
    // cell cannot leave the point half changed. The loop does not stop at the first error, so each
    // bad cell gets its own log line.
    std::array<long double, 4> v{};
    bool allValid = true;
    for (int i = 0; i < 4; ++i) {
        std::string t = Trim(cells[i]);
        if (!ParseNumber(t, v[i], 0, false)) {
            Log.AddSysLog(std::string("Err:bad number ") + axes[i] + "(" + t + ")");
            allValid = false;
        }
    }
    if (allValid) {
        g.RefBodLoc.X = v[0];
        g.RefBodLoc.Y = v[1];
        g.RefBodLoc.Z = v[2];
        g.RefBodLoc.A = v[3];
    } else {
        Log.AddSysLog("Err:Wrong coord input", 6056);
        ShowMsg(Msg(90), MkError, MbOk);
    }
    // Both views are refreshed after a refused input too, and the result is the same, so a caller
    // cannot tell from it whether the point changed.
    Op().Show(Display::RefPointView, "");
    Op().Show(Display::ExtentsView, "1");
    return MrYes;
}

void LocalDialogNull(LocalCells& cells, TGlob& g) {
    Log.AddSysLog("Usr:Null");
    g.RefBodLoc.X = g.RefBodLoc.Y = g.RefBodLoc.Z = g.RefBodLoc.A = 0;
    cells.fill(FormatFixed3(0));
}

int LocalDialogCancel() {
    Log.AddSysLog("Usr:Cancel");
    return MrCancel;
}

int AskLocalDialog() {
    Question q{LocalDialogName};
    q.safeResult = MrCancel;
    return Op().Ask(q).result;
}

void LocalDialogClose(const TGlob& g) { Log.AddSysLog("Sys:RefBodLocDg Close " + PointText(g)); }

// ---- TTimeDialog -------------------------------------------------------

std::vector<TimeRow> TimeRows(const TGlob& g, const ToolTimes& seconds) {
    // The header takes index 0, so the row at index t belongs to tool t. A tool with 90 seconds
    // shows 1.5 minutes.
    std::vector<TimeRow> rows{{StrToolLayer, StrTime}};
    for (int t = 1; t <= 64; ++t) {
        const std::string& layer = g.RTool[t].JmNastroje;
        std::string name = "T" + std::to_string(t);
        // "???" marks a layer no job or set has named; an empty name adds nothing either.
        if (!layer.empty() && layer != "???") name += " " + layer;
        rows.push_back({name, FormatFixed3(seconds[static_cast<size_t>(t)] / 60)});
    }
    return rows;
}

// Adds up the seconds and converts once at the end, so the rounding of the single rows does not
// build up in the total. Entry 0 is left out.
TimeRow TimeSumRow(const ToolTimes& seconds) {
    long double sum = 0;
    for (size_t t = 1; t <= ToolLayerCount; ++t) sum += seconds[t];
    return {StrTotal, FormatFixed3(sum / 60)};
}

void TimeDialogShow() {
    Log.AddSysLog("Sys:TimeRealDg Open");
    UiMode = UiTimeDialog;
}

void TimeDialogOk() { Log.AddSysLog("Usr:OK"); }

void TimeDialogClose() { Log.AddSysLog("Sys:TimeRealDg Close"); }

// The values are in the order okTop, gridHeight, sumTop; a client height of 400 gives 364, 325 and
// 332.
TimeLayout TimeDialogLayout(int clientHeight) { return {clientHeight - 36, clientHeight - 75, clientHeight - 68}; }

// A main window 600 high gives 550; one of 430 would give 380 and is raised to 400.
int TimeDialogHeight(int mainHeight) { return std::max(400, mainHeight - 50); }

// ---- TEndDialog --------------------------------------------------------

int EndDialogYes() {
    Log.AddSysLog("Usr:Yes");
    return EndSave;
}

int EndDialogNo() {
    Log.AddSysLog("Usr:No");
    return EndDiscard;
}

int EndDialogBack() { return EndBack; }

// Keys go through the same handlers as the buttons and so leave the same log lines. Return and
// Escape have no case of their own and mean back.
int EndDialogKey(int key) {
    switch (key) {
        case 'A':
        case 'a': return EndDialogYes();
        case 'N':
        case 'n': return EndDialogNo();
        default: return EndDialogBack();
    }
}

int AskSaveOnExit() {
    Question q{EndDialogName};
    q.safeResult = EndBack;
    return Op().Ask(q).result;
}

}  // namespace tolvex
