/*
 * Turns the statistics record into the texts of the dialog's pages, and brackets a showing with
 * log lines and the activity mode. StatsPageLabels fills a map from label name to text; for the
 * outputs it walks the rows of StatsOutputRows, derives the record key from each row's label and
 * looks the numbers up. ToolUseRows and ErrorListRows sort copies or pointers, so the record keeps
 * its order. The record comes in as const throughout, and running times, which grow negative in
 * it, are shown by their magnitude.
 */
#include "stats/StatsPages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/AppState.h"
#include "base/DelphiDate.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"

namespace tolvex {

TStatsDialogView StatsDialogView;

const std::array<const char*, kStatsPageCount> StatsPageCaptions = {
    "Systém", "Výstupy", "Osy", "Reference", "Vřeteno", "Nastroje", "Nezav. osa Z", "Sonda", "Chyby"};

namespace {

std::string Two(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// Builds the rows in page order: 7 outputs for each of 3 units, 13 single ones, 24 digital outputs
// and 12 disable inputs, 70 in all. The label names double as map keys in StatsPageLabels and as
// the source of the record key in OutputKeyOf, so their spelling, odd capitals included, matters.
std::vector<StatsOutputRow> MakeOutputRows() {
    std::vector<StatsOutputRow> rows;
    struct Named {
        const char* caption;
        const char* label;  // the label's stem
        const char* timeStem;
    };
    const Named perIp[] = {{"Vřeteno", "Spindle", "Spindle"}, {"Chlazení", "Chlaz", "Chlaz"},
                           {"Ofuk", "Ofuk", "Ofuk"},          {"Laser", "Laser", "laser"},
                           {"Uvolnění nástroje", "TClamp", "TClamp"}, {"Kryt stroje", "MCover", "MCover"},
                           {"Kryt nástrojů", "TCover", "TCover"}};
    for (const char* unit : {"", "2", "3"})
        for (const Named& n : perIp) {
            const std::string suffix = unit;
            // The first unit has no suffix; for unit 2 the laser row becomes "Laser Ip2",
            // "LbLaser2Start" and "Lblaser2Time".
            rows.push_back({std::string(n.caption) + (suffix.empty() ? "" : " Ip" + suffix),
                            std::string("Lb") + n.label + suffix + "Start", std::string("Lb") + n.timeStem + suffix + "Time"});
        }
    for (const char* name : {"Ready", "Wait", "Bussy", "Lub", "SpinCCW", "BrakeA", "ClampAuto", "M10", "M90", "M92",
                             "M94", "M96", "M98"})
        rows.push_back({name, std::string("Lb") + name + "Start", std::string("Lb") + name + "Time"});
    // Only the start label of output 1 is spelt "LbDIo1Start"; its time label is "LbDio1Time".
    // OutputKeyOf accepts both spellings for this reason.
    for (int n = 1; n <= 24; ++n)
        rows.push_back({"Dio" + std::to_string(n), (n == 1 ? "LbDIo" : "LbDio") + std::to_string(n) + "Start",
                        "LbDio" + std::to_string(n) + "Time"});
    for (int n = 1; n <= 12; ++n)
        rows.push_back({"Disable " + std::to_string(n), "LbDisab" + std::to_string(n) + "Start",
                        "LbDisab" + std::to_string(n) + "Time"});
    return rows;
}

// The record's key of an output row ("Chlaz2", "DioOut16" ...), from its label.
std::string OutputKeyOf(const StatsOutputRow& row) {
    // Cuts the leading "Lb" (2) and the trailing "Start" (5), so each start label must have both.
    // "LbChlaz2Start" gives "Chlaz2", "LbDio24Start" gives 15 + 24 = "DioOut39" and
    // "LbSpindle2Start" gives "Spin2". "SpinCCW" does not begin with "Spindle" and passes
    // unchanged.
    std::string stem = row.startLabel.substr(2, row.startLabel.size() - 2 - 5);
    if (stem.rfind("DIo", 0) == 0 || stem.rfind("Dio", 0) == 0) return "DioOut" + std::to_string(15 + std::stoi(stem.substr(3)));
    if (stem.rfind("Spindle", 0) == 0) return "Spin" + stem.substr(7);
    return stem;
}

bool ContainsErrTag(const std::string& upper, size_t at) { return upper.compare(at, 4, "ERR:") == 0; }

}  // namespace

void ShowStatsDialog() {
    // StatsDialogShown overwrites UiMode, so the value from before is kept here and put back once
    // Ask returns.
    const int before = UiMode;
    Question q{StatsDialogName};
    q.safeResult = 1;
    Op().Ask(q);
    UiMode = before;
}

void StatsDialogShown() {
    Log.AddSysLog("Sys:MachineStatsDg Open", 0);
    UiMode = UiStatsDialog;
    // Only the probe zoom starts afresh; the other fields of StatsDialogView keep their values
    // from the previous showing.
    StatsDialogView.ProbeZoomOffset = 0;
}

void StatsDialogClosed() { Log.AddSysLog("Sys:StatsDg Close", 0); }

// The sign is dropped because running times are booked as start minus end: -0.25 gives 06:00:00,
// and -1.25 gives the same, as the whole day is cut off.
std::string StatsTimeText(double days) {
    long double mag = std::fabs(static_cast<long double>(days));
    mag -= std::floor(mag);
    // A clock shows the whole seconds gone: rounded to the millisecond (so
    // a third of a day is not 07:59:59), then the part second left out.
    int64_t ms = std::llround(mag * kMsPerDay);
    // A fraction just below a whole day can round up to the full day, which would read 24:00:00;
    // it is held at 23:59:59.
    if (ms >= kMsPerDay) ms = kMsPerDay - 1;
    const int64_t secs = ms / 1000;
    return Two(static_cast<int>(secs / 3600)) + ":" + Two(static_cast<int>(secs / 60 % 60)) + ":" +
           Two(static_cast<int>(secs % 60));
}

std::string StatsDateText(double stamp) {
    DateTimeParts p;
    if (!DecodeStamp(stamp, p)) return "";
    return Two(p.day) + "." + Two(p.month) + "." + std::to_string(p.year);
}

std::string StatsClockText(double stamp) {
    DateTimeParts p;
    if (!DecodeStamp(stamp, p)) return "";
    return Two(p.hour) + ":" + Two(p.minute) + ":" + Two(p.second);
}

// A stamp that cannot be decoded leaves both halves empty, so the result is then a single space
// and not an empty string.
std::string StatsDateTimeText(double stamp) { return StatsDateText(stamp) + " " + StatsClockText(stamp); }

const std::vector<StatsOutputRow>& StatsOutputRows() {
    static const std::vector<StatsOutputRow> rows = MakeOutputRows();
    return rows;
}

StatsLabels StatsPageLabels(const TRstatistic& r, double now) {
    StatsLabels l;
    auto n = [](int64_t v) { return std::to_string(v); };
    // Systém
    l["LbStatsStart"] = StatsDateText(r.StatsDate);
    l["LbTolvStart"] = n(r.StartCnt);
    // RunTime is a sum of start minus end, so the current run is added in the same sense,
    // StartTime - now. With -0.25 booked and 0.125 days since the start, the sum is -0.375 and the
    // label reads 09:00:00.
    l["LbTolvTime"] = StatsTimeText(r.RunTime + r.StartTime - now);
    l["LbTolvTimeAkt"] = StatsTimeText(r.StartTime - now);
    l["LbMtcCnt"] = n(r.MtcCnt);
    l["LbAtcCnt"] = n(r.AtcCnt);
    l["LbRefCnt"] = n(r.RefCnt);
    l["LbCyclesStart"] = n(r.CyclesStart);
    l["LbSens1Start"] = n(r.Sens1Start);
    l["LbSens2Start"] = n(r.Sens2Start);
    l["LbProbeStart"] = n(r.ProbeStart);
    l["LbPlcStart"] = n(r.PlcStart);
    // Výstupy
    for (const StatsOutputRow& row : StatsOutputRows()) {
        // A key that is not in Outputs leaves both values at 0, shown as "0" and "00:00:00". The
        // lookups use find because the record is const and a missing key must not be created.
        const std::string key = OutputKeyOf(row);
        int64_t start = 0;
        double time = 0;
        // The spindle of the first unit has its count and time in fields of their own; the
        // counter-clockwise row takes its count from a field but its time from Outputs.
        if (key == "Spin") {
            start = r.SpinStart;
            time = r.SpinTime;
        } else if (key == "SpinCCW") {
            start = r.SpinCCWStart;
            if (auto it = r.Outputs.find(key); it != r.Outputs.end()) time = it->second.Time;
        } else if (auto it = r.Outputs.find(key); it != r.Outputs.end()) {
            start = it->second.Start;
            time = it->second.Time;
        }
        l[row.startLabel] = n(start);
        l[row.timeLabel] = StatsTimeText(time);
    }
    // Osy
    const int64_t dist[12] = {r.DistX,  r.DistY,  r.DistZ,  r.DistA,  r.DistX2, r.DistY2,
                              r.DistZ2, r.DistA2, r.DistX3, r.DistY3, r.DistZ3, r.DistA3};
    const char* axes = "XYZA";
    // i / 4 is the interpolator and i % 4 the axis, and the first interpolator gets no number. For
    // i = 5 the name is "Y2", which reads dist[5], RefStats[1].DistSum[1] and RefErrs[1][1].
    for (int i = 0; i < 12; ++i) {
        const std::string name = std::string(1, axes[i % 4]) + (i < 4 ? "" : std::to_string(i / 4 + 1));
        l["LbDist" + name] = n(dist[i]);
        // The totals are in millimetres, so 1234567 gives 1234.567 for the "m" label and 1.234567
        // for the "km" label.
        l["LbDist" + name + "m"] = FloatToTrimStr(static_cast<long double>(dist[i]) / 1000);
        l["LbDist" + name + "km"] = FloatToTrimStr(static_cast<long double>(dist[i]) / 1000000);
        // Reference
        const auto ip = static_cast<size_t>(i / 4), axis = static_cast<size_t>(i % 4);
        l["LbRefDist" + name] = FormatFixed4(r.RefStats[ip].DistSum[axis]);
        l["LbRefErr" + name] = n(r.RefErrs[ip][axis]);
    }
    l["LabRefgrafFrom"] = StatsDateText(r.StatsDate);
    l["LabRefGrafTo"] = StatsDateText(now);
    // Vřeteno
    l["LbSpindleTime2"] = StatsTimeText(r.SpinTime);
    // One count is widened to 64 bits before the addition, so the sum of two large 32-bit counts
    // cannot overflow.
    l["LbTCcnt"] = n(static_cast<int64_t>(r.MtcCnt) + r.AtcCnt);
    l["LbMtcCnt2"] = n(r.MtcCnt);
    l["LbAtcCnt2"] = n(r.AtcCnt);
    l["LbSPindleStart2"] = n(r.SpinStart);
    return l;
}

std::vector<std::array<std::string, 4>> ToolUseRows(const TRstatistic& r, ToolOrder order) {
    // Starts at index 1, so tool 0 gets no row. The copy is sorted instead of the record, where a
    // tool's place is its number.
    std::vector<TToolStat> tools(r.Tools.begin() + 1, r.Tools.end());
    auto key = [order](const TToolStat& t) {
        switch (order) {
            case ToolOrder::Changes: return t.UnloadCnt;
            case ToolOrder::Position: return t.NewToolCnt;
            case ToolOrder::Measurement: return t.MeasureCnt;
            case ToolOrder::Number: break;
        }
        return 0;
    };
    // The copy is already in tool order, so ordering by number needs no sort, and the stable sort
    // keeps that order among equal counts.
    if (order != ToolOrder::Number)
        std::stable_sort(tools.begin(), tools.end(),
                         [&](const TToolStat& a, const TToolStat& b) { return key(a) > key(b); });
    std::vector<std::array<std::string, 4>> rows;
    for (const TToolStat& t : tools)
        rows.push_back({"T" + std::to_string(t.Tool), std::to_string(t.UnloadCnt), std::to_string(t.NewToolCnt),
                        std::to_string(t.MeasureCnt)});
    return rows;
}

std::vector<std::array<std::string, 3>> ErrorListRows(const TRstatistic& r) {
    std::vector<const TRerrStat*> entries;
    for (const TRerrStat& e : r.Errors)
        if (e.Code > 0) entries.push_back(&e);
    // The pointers refer into r.Errors and are used only inside this function. Being stable, the
    // sort leaves entries with the same time in ring order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TRerrStat* a, const TRerrStat* b) { return a->Time < b->Time; });
    std::vector<std::array<std::string, 3>> rows;
    for (const TRerrStat* e : entries) {
        const std::string upper = UpperCaseStr(e->Text);
        std::string text;
        // Drops each "Err:" in whatever case. The same index runs over Text and its upper-case
        // copy, so the two must have equal length. Only the four characters go: "Err: Limit"
        // becomes " Limit", with its space.
        for (size_t i = 0; i < e->Text.size();) {
            if (ContainsErrTag(upper, i)) {
                i += 4;
                continue;
            }
            text += e->Text[i++];
        }
        rows.push_back({StatsDateTimeText(e->Time), std::to_string(e->Code), text});
    }
    return rows;
}

}  // namespace tolvex
