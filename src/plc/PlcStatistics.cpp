/*
 * Counts how the loaded PLC events use the language and shows the figures to the operator.
 * PlcStatistics searches each event body for the fixed patterns in kFigures and returns pairs of
 * display and count; ShowPlcStatistics passes them on as text. Nothing is cached, so each call
 * reflects RPlc as it stands.
 */
#include "plc/PlcStatistics.h"

#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "config/records/PlcRecord.h"

namespace tolvex {
namespace {

struct Figure {
    Display label;
    std::vector<const char*> patterns;
};

// The patterns are plain substrings, not keywords: "Ins" also counts inside
// longer words, and "Input=" also counts M-INPUT and IF INPUT lines.
const Figure kFigures[] = {
    {Display::PlcCmdsCount, {"\r"}},
    {Display::PlcMsgCount, {"Msg=", "MsgErr=", "MsgWarn=", "MsgInfo=", "MsgDbg="}},
    {Display::PlcMovesCount, {"MoveAbs=", "MoveRel="}},
    {Display::PlcCondsCount, {"If "}},
    {Display::PlcInputsCount, {"Input="}},
    {Display::PlcAdrsCount, {"Adr="}},
    {Display::PlcCmdModesCount, {"Cmd"}},
    {Display::PlcInsModesCount, {"Ins"}},
    {Display::PlcCasesCount, {"Case "}},
    {Display::PlcOutsCount, {"Output="}},
    {Display::PlcSleepCount, {"Sleep="}},
};

}  // namespace

int CountOccurrences(const std::string& pattern, const std::string& text) {
    if (pattern.empty()) return 0;
    const std::string p = UpperCaseStr(pattern), t = UpperCaseStr(text);
    int n = 0;
    // The search resumes behind the whole match, so "aa" is found once in "aaa".
    for (size_t at = t.find(p); at != std::string::npos; at = t.find(p, at + p.size())) ++n;
    return n;
}

std::vector<std::pair<Display, int>> PlcStatistics() {
    const TRPlc& p = RPlc;
    int events = 0, vars = 0;
    std::vector<int> sums(std::size(kFigures), 0);
    for (const std::string& body : p.EventBodies) {
        if (body.empty()) continue;
        ++events;
        // Patterns of one figure add up. "MsgErr=" does not contain "Msg=", so such a line counts
        // once.
        for (size_t f = 0; f < std::size(kFigures); ++f)
            for (const char* pattern : kFigures[f].patterns) sums[f] += CountOccurrences(pattern, body);
    }
    // Parameters are numbered from 1, so element 0 is left out; each non-empty value adds one.
    for (int i = 1; i <= kPlcParams; ++i) vars += !p.ParamValues[static_cast<size_t>(i)].empty();
    std::vector<std::pair<Display, int>> out = {{Display::PlcEventsCount, events}, {Display::PlcVarsCount, vars}};
    for (size_t f = 0; f < std::size(kFigures); ++f) out.emplace_back(kFigures[f].label, sums[f]);
    return out;
}

void ShowPlcStatistics() {
    for (const auto& [label, value] : PlcStatistics()) Op().Show(label, std::to_string(value));
}

}  // namespace tolvex
