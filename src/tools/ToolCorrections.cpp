/*
 * Turns the sensor heights of the tools into lengths relative to a reference tool and checks the
 * measurements. RecalcToolCorrections writes differences of the dynamic table into the static one,
 * and SetToolLengthCorr sums length and wear for the tool in the spindle. That sum is a copy which
 * a recalculation does not refresh, so SetToolLengthCorr has to be called afterwards for new
 * lengths to take effect.
 */
#include "tools/ToolCorrections.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Log.h"
#include "config/Glob.h"
#include "config/records/StaticCorrections.h"
#include "dialogs/MessageBox.h"
#include "base/MsgTable.h"
#include "tools/JobTools.h"
#include "tools/SpindleTool.h"

namespace tolvex {
namespace {

bool InTable(int tool) { return tool >= 1 && tool <= MagazineSize; }

// Up to 12 decimals, trailing zeros cut.
std::string DiffText(long double v) {
    // The fixed decimals guarantee a point that stops the cutting of zeros: 12.500000000000
    // becomes 12.5 and 30.000000000000 becomes 30. A tiny negative value would end as -0 and is
    // returned as 0.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.12Lf", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string GeneralText(long double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15Lg", v);
    return buf;
}

void ShowDiff(int lengthMsg, long double allowed, long double measured) {
    ShowMsg(Msg(24) + std::to_string(SpindleTool.AktTool) + " " + Msg(lengthMsg) + "\r\n\r\n" + Msg(151) + GeneralText(allowed) +
                " (mm)" + "\r\n" + Msg(152) + GeneralText(measured) + " (mm)",
            MkError, MbOk);
}

}  // namespace

void SetToolLengthCorr() {
    const int tool = std::abs(SpindleTool.AktTool);
    // Entry 0 only gives the reference something to bind to when the number is out of range; its
    // values are not used. AktTool -5 reads entry 5.
    const TStaticCorrection& e = StaticCorrections[static_cast<size_t>(InTable(tool) ? tool : 0)];
    SpindleTool.ToolLengthCorr = InTable(tool) ? e.Length + e.Second : 0;
}

void ClearToolCorrections() {
    // Wear is cleared along with length, whereas RecalcToolCorrections leaves it alone.
    for (size_t t = 1; t <= MagazineSize; ++t) StaticCorrections[t] = DynamicCorrections[t] = TStaticCorrection{};
}

void RecalcToolCorrections() {
    // A configured reference replaces the remembered one; with 0 configured, the remembered
    // RefTool stays in use.
    if (Glob.ReferenceToolNum > 0) SpindleTool.RefTool = Glob.ReferenceToolNum;
    // Another reference than 1..64 has no entry to measure against.
    if (!InTable(SpindleTool.RefTool)) return;
    const size_t ref = static_cast<size_t>(SpindleTool.RefTool);
    for (int t = 1; t <= MagazineSize; ++t) {
        if (static_cast<size_t>(t) == ref) continue;
        TStaticCorrection& e = StaticCorrections[static_cast<size_t>(t)];
        // With the reference at 50 and tool 5 at 62.5, tool 5 gets 12.5. A tool in neither list
        // gets 0.
        e.Length = IsToolInMagazine(t) || IsManualTool(t)
                       ? DynamicCorrections[static_cast<size_t>(t)].Length - DynamicCorrections[ref].Length
                       : 0;
    }
    // Set after the loop, which skips the reference because its height is the zero point for the
    // others.
    StaticCorrections[ref].Length = 0;
    Log.AddSysLog("Sys:RefPtTnum=" + std::to_string(SpindleTool.RefTool) + " RefTnum=" + std::to_string(Glob.ReferenceToolNum));
}

bool CheckDynCorrections(int& tool) {
    tool = 0;
    if (!Glob.RVymenaNastroje.AutomatickaVymena || Glob.CorrectionUsage == 0) return true;
    // Stops at the lowest tool number found. A height of 0 means not measured, so it cannot stand
    // for a real reading.
    for (int t = 1; t <= MagazineSize; ++t)
        if ((IsManualTool(t) || IsToolInMagazine(t)) && DynamicCorrections[static_cast<size_t>(t)].Length == 0) {
            tool = t;
            return false;
        }
    return true;
}

// A positive difference means the new measurement is smaller: stored 50 and measured 49.8 give
// 0.2, which fails against a MaxCorrErrNegative of 0.1. A difference equal to its limit passes.
bool CheckCorrectionDiff(long double diff) {
    Log.AddSysLog("Sys:Correction dif.=" + DiffText(diff));
    if (diff > 0 && diff > Glob.MaxCorrErrNegative) {
        Log.AddSysLog("Err:Max negative error exceeded", 6127);
        ShowDiff(149, Glob.MaxCorrErrNegative, diff);
        return false;
    }
    if (diff <= 0 && diff < -Glob.MaxCorrErrPozitive) {
        Log.AddSysLog("Err:Max positive error exceeded", 6128);
        // The sign is turned so that the message compares two positive amounts when the limit is
        // positive.
        ShowDiff(150, Glob.MaxCorrErrPozitive, -diff);
        return false;
    }
    return true;
}

}  // namespace tolvex
