/*
 * Writes an input's set points as text lines and reads them back. SaveLinTable takes its content
 * from LinTableText; LoadLinTable fetches the lines, unsets the points and leaves the parsing to
 * ReadLinTableLines, which fills the caller's array in place. Failures are logged and returned as
 * false, and those of the file access also show a message.
 */
#include "settings/analog/LinTableFile.h"

#include <cmath>

#include "base/KeyValueSplit.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/ValueForms.h"
#include "dialogs/MessageBox.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

constexpr size_t kKeyPrefix = 5;  // "LINPT" before the index

// The index of a key: a number of at least 0, truncated toward zero. The
// tables have 1001 entries, so an index beyond them is refused like any
// other that names no entry.
bool IndexOfKey(const std::string& key, int& index) {
    const std::string upper = UpperCaseStr(key);
    // A key with nothing after the prefix has no index, so it is refused before the cut.
    if (upper.size() <= kKeyPrefix) return false;
    long double v = 0;
    if (ParseNumber(upper.substr(kKeyPrefix), v, 1, false) == 0) return false;
    // NaN and large numbers must be refused before the cast to int. An index of 250.9 is accepted
    // as 250, and 1001 is the first whole number refused.
    if (!std::isfinite(v) || v >= LinTableSize) return false;
    index = static_cast<int>(TruncFloat(v));
    return index >= 0 && index < LinTableSize;
}

bool ValueOf(const std::string& text, long double& value) {
    return ParseNumber(text, value, 0, false) != 0 && std::isfinite(value);
}

}  // namespace

std::string LinTableText(const TLinPoints& points) {
    std::string text = std::string(LinTableHeader) + "\r\n";
    // Unset entries are left out of the text; LoadLinTable restores them by unsetting the whole
    // array before it reads.
    for (int k = 0; k < LinTableSize; ++k)
        if (points[k] > LinNoPoint) text += "  LinPt" + std::to_string(k) + "=" + FormatCfgReal(points[k]) + "\r\n";
    return text;
}

bool ReadLinTableLines(const std::vector<std::string>& lines, TLinPoints& points, const std::string& file) {
    for (const std::string& line : lines) {
        // The search is case-sensitive. The header line does not contain the mark, so it is passed
        // over here like a comment.
        if (line.find("LinPt") == std::string::npos) continue;
        std::string key, value;
        // A line without an operator has no value to read.
        const bool hasValue = SplitKeyValue(line, key, value);
        int index = 0;
        // The index is judged before the value, so a line with both wrong is logged as 5203.
        if (!IndexOfKey(key, index)) {
            Log.AddSysLog("Err:Reading LinPoint num. from YLT (" + file + ")", 5203);
            return false;
        }
        long double v = 0;
        if (!hasValue || !ValueOf(value, v)) {
            Log.AddSysLog("Err:Reading LinPoint val. from YLT (" + file + ")", 5204);
            return false;
        }
        // Stored at once and not rolled back if a later line fails.
        points[index] = v;
    }
    return true;
}

bool LoadLinTable(const std::string& file, TLinPoints& points) {
    std::vector<std::string> lines;
    const int err = ReadTextLines(file, lines);
    if (err != 0) {
        Log.AddSysLog("Err:YLT read FAILED (" + file + ") ErCode:" + SystemErrorText(err), 5205);
        ShowMsg(Msg(347) + file, MkError, MbOk);
        return false;
    }
    // Comes after the read has succeeded, so an unreadable file costs no points. From here on the
    // old points are gone: if line parsing breaks off, entries not yet read stay unset.
    points.fill(LinNoPoint);
    return ReadLinTableLines(lines, points, file);
}

bool SaveLinTable(const std::string& file, const TLinPoints& points) {
    // The complete text is built in memory before the file is touched.
    const int err = ReplaceFileContent(file, LinTableText(points), true);
    if (err == 0) return true;
    Log.AddSysLog("Err:YLT write FAILED (" + file + ") ErCode:" + SystemErrorText(err), 5165);
    ShowMsg(Msg(372) + file, MkError, MbOk);
    return false;
}

}  // namespace tolvex
