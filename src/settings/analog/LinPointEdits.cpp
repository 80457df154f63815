/*
 * Edits the set points of the input in AnaInCfg's working copy and moves them to and from table
 * files. The list is generated from the points, and LinPointIndexOfRow finds the table index
 * behind a row by walking them in the same order, so the two must change together. Adding,
 * editing, deleting and importing write straight into the copy and then call Refresh. The stored
 * input stays as it was until AnaInCfgOk.
 */
#include "settings/analog/LinPointEdits.h"

#include <cmath>

#include "base/FileNames.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "dialogs/EntryDialogs.h"
#include "config/ValueForms.h"
#include "platform/FileOps.h"
#include "settings/analog/AnaInSetup.h"

namespace tolvex {

std::string StrAnaInVoltageCaption = "Napětí vstupu (0-10)";
std::string StrAnaInValueCaption = "Hodnota";

namespace {

constexpr int kLast = LinTableSize - 1;

bool IsSet(long double v) { return v > LinNoPoint; }

// The preview table and the graph's scale are derived from the points, so this must run after each
// change to them; otherwise the live value and the marker would still follow the old curve.
void Refresh() {
    TAioInput& in = EditedInput();
    LinPointsToTab(in);
    AnaInCfg.LinMaxValue = MaxSetPointValue(in.LinPoints);
}

// A voltage typed into the point dialog as its table index: a number of at
// least 0 and at most 10 V; others show message 279 with the field's caption.
bool VoltageIndex(const std::string& text, int& index) {
    long double v = 0;
    // The upper bound is tested before the cast, as a huge number has no defined int conversion. A
    // text of 2.349 gives 234.9 and so index 234.
    if (!Trim(text).empty() && ParseNumber(text, v, 1, false) != 0 && std::isfinite(v) && v * 100 < LinTableSize) {
        index = static_cast<int>(TruncFloat(v * 100));
        if (index >= 0 && index <= kLast) return true;
    }
    ShowMsg(Msg(279) + " " + StrAnaInVoltageCaption, MkError, MbOk);
    return false;
}

// A value at or below the mark of an unset entry would be stored as no set
// point at all (the table files skip it, the reader takes it as unset): the
// point the operator added would be gone without a word.
bool PointValue(const std::string& text, long double& value) {
    if (!Trim(text).empty() && ParseNumber(text, value, 0, false) != 0 && std::isfinite(value) && IsSet(value))
        return true;
    ShowMsg(Msg(279) + " " + StrAnaInValueCaption, MkError, MbOk);
    return false;
}

}  // namespace

long double MaxSetPointValue(const TLinPoints& points) {
    long double most = LinNoPoint;
    for (long double v : points)
        if (IsSet(v) && v > most) most = v;
    return most;
}

std::vector<std::string> LinPointRows(const TLinPoints& points) {
    std::vector<std::string> rows;
    // The end rows appear even when their entries are unset, which lets LinPointIndexOfRow count
    // on them. Voltages below 10 carry a leading space to match the width of "10.00".
    rows.push_back(" 0.00 (V)=" + TrimLeft(FormatFixed3(points[0])));
    for (int k = 1; k < kLast; ++k)
        if (IsSet(points[k]))
            rows.push_back(" " + TrimLeft(FormatFixed2(k / 100.0L)) + " (V)=" + TrimLeft(FormatFixed3(points[k])));
    rows.push_back("10.00 (V)=" + TrimLeft(FormatFixed3(points[kLast])));
    return rows;
}

// With points at 0, 250, 600 and 1000, rows 0 to 3 give those indexes in turn, and row 4 gives -1.
int LinPointIndexOfRow(const TLinPoints& points, int row) {
    if (row < 0) return -1;
    if (row == 0) return 0;
    int seen = 0;
    for (int k = 1; k < kLast; ++k)
        if (IsSet(points[k]) && ++seen == row) return k;
    // The loop has counted the set points between the ends by now, so the 10 V row is the one
    // right after them.
    return row == seen + 1 ? kLast : -1;
}

bool DeleteEnabledForRow(const TLinPoints& points, int row) {
    const int index = LinPointIndexOfRow(points, row);
    return index > 0 && index < kLast;
}

bool AskLinPoint(const std::string& unitsText, TLinPointEntry& entry) {
    Question q{AnaInLinDialogName};
    q.items = {"(" + unitsText + ")", entry.voltage, entry.value};
    q.safeResult = MrCancel;
    const Answer a = Op().Ask(q);
    if (a.result != MrOk) return false;
    // The answer has no units label, so its items sit one place lower than in the question. A
    // missing item becomes an empty text, which the checks in the callers refuse with a message.
    // On cancel the entry keeps its contents.
    entry.voltage = a.items.size() > 0 ? a.items[0] : std::string();
    entry.value = a.items.size() > 1 ? a.items[1] : std::string();
    return true;
}

int AnaInLinOk() {
    Log.AddSysLog("Usr:Ok");
    return MrOk;
}

int AnaInLinCancel() {
    Log.AddSysLog("Usr:Cancel");
    return MrCancel;
}

bool AddLinPoint(const std::string& unitsText) {
    // The dialog opens with the voltage measured now, so a point can be entered for the signal
    // currently applied.
    TLinPointEntry entry{TrimLeft(AnaInLiveTexts(unitsText).voltage), {}};
    if (!AskLinPoint(unitsText, entry)) return false;
    int index = 0;
    long double value = 0;
    // The value is checked after the voltage has passed, so two bad fields show one message, the
    // one for the voltage.
    if (!VoltageIndex(entry.voltage, index) || !PointValue(entry.value, value)) return false;
    TLinPoints& points = EditedInput().LinPoints;
    // The question comes up just for an entry that already holds a point; a free one is filled
    // directly.
    if (IsSet(points[index]) && !AskConfirm(Msg(280) + "\r\n" + Msg(12))) return false;
    points[index] = value;
    Refresh();
    return true;
}

bool EditLinPoint(int row, const std::string& unitsText) {
    TLinPoints& points = EditedInput().LinPoints;
    // The row is turned into an index before the dialog opens, and a row the list does not have
    // ends here with a message.
    const int old = LinPointIndexOfRow(points, row);
    if (old < 0) {
        ShowMsg(Msg(278), MkError, MbOk);
        return false;
    }
    TLinPointEntry entry{FormatCfgReal(old / 100.0L), FormatCfgReal(points[old])};
    if (!AskLinPoint(unitsText, entry)) return false;
    int index = 0;
    long double value = 0;
    if (!VoltageIndex(entry.voltage, index) || !PointValue(entry.value, value)) return false;
    // The point at the old voltage stays: a changed voltage adds a point.
    points[index] = value;
    Refresh();
    return true;
}

bool DeleteLinPoint(int row) {
    TLinPoints& points = EditedInput().LinPoints;
    const int index = LinPointIndexOfRow(points, row);
    if (index < 0) {
        ShowMsg(Msg(278), MkError, MbOk);
        return false;
    }
    // The list's delete button is off on the ends; a table needs them.
    if (index == 0 || index == kLast) return false;
    // Deleting marks the entry as unset and the array keeps its size. The rows after it move up by
    // one, so row numbers taken before the call no longer fit.
    points[index] = LinNoPoint;
    Refresh();
    return true;
}

std::string LinTableFilter() { return StrAnaInLinFiles + " (*.ylt)|*.ylt"; }

void LinTableSaveStart() { Log.AddSysLog("Usr:AnaIn lin tab save Start"); }

bool ExportLinTable(const std::string& chosen) {
    if (chosen.empty()) return false;
    const std::string file = SaveFileName(chosen, ".ylt");
    // An empty name back from SaveFileName means the chosen one was refused, so this branch logs
    // the extension and leaves before anything is written.
    if (file.empty()) {
        const std::string ext = LowerCaseStr(chosen.substr(chosen.find_last_of('.')));
        Log.AddSysLog("Err:Save AnaIn lin. table ext (" + ext + ")", 6015);
        ShowMsg(Msg(4), MkError, MbOk);
        return false;
    }
    Log.AddSysLog("Sys:Ana In lin. table Save=" + file);
    // The check uses the completed name, so the question is about the file that will really be
    // replaced.
    if (FileExists(file) && !AskConfirm(Msg(11) + ":" + FileNameOnly(file) + "\r\n\r\n" + Msg(12))) return false;
    // The working copy is exported, including edits that have not been confirmed with OK.
    const bool saved = SaveLinTable(file, EditedInput().LinPoints);
    Log.AddSysLog("Usr:AnaIn lin tab save End");
    return saved;
}

void LinTableLoadStart() { Log.AddSysLog("Usr:Ana in lin table load Start"); }

bool ImportLinTable(const std::string& chosen) {
    if (chosen.empty()) return false;
    Log.AddSysLog("Sys:Load AnaIn lin. table=" + chosen);
    TLinPoints& points = EditedInput().LinPoints;
    // Kept by value to see afterwards whether anything changed: a file holding the same points
    // gives false, and one that broke off after altering some gives true.
    const TLinPoints before = points;
    LoadLinTable(chosen, points);
    // Runs whatever the load returned, because a reading that broke off has already changed the
    // points.
    Refresh();
    Log.AddSysLog("Usr:Ana in lin table load End");
    return points != before;
}

}  // namespace tolvex
