// Keys of the blocks after ENDMACHINE: the YKC33 drivers, the PLC, the
// statistics, the unit identity, the two user panels, the cyclic tool check
// and the detection switches.
#include <string>

#include "config/records/HwDetectFlags.h"
#include "config/ConfigKeys.h"
#include "config/Glob.h"
#include "config/UnitIdentity.h"
#include "config/records/CycleToolCheckSettings.h"
#include "config/records/PlcRecord.h"
#include "stats/StatsRecord.h"

namespace tolvex {
namespace {

// Builds the tail of the configuration table: each builder fills one CfgSection with rows tied to
// fields of global records (Glob, RPlc, Rstatistic and others), so reading and writing a row works
// on the live settings. AddAfterEndSections appends the finished sections, and the order of those
// calls, like the order of rows inside a builder, is the order in the file. In the user panels the
// order also matters for reading, because a count has to be known before the rows that depend on
// it. Those panels get their defaults as a whole record, and the unit identity rows have none.
constexpr InitBy P = InitBy::Param;
const char* const kAxes[4] = {"X", "Y", "Z", "A"};

CfgSection Ykc33() {
    CfgSection s{"[YKC33CFG]"};
    s.indent = " ";
    auto& k = s.keys;
    // Rows are grouped by quantity and then by axis: Ykc33MicroX to Ykc33MicroA come first, then
    // the Ykc33CurRun keys. Index a serves both the key and the record, so a = 3 ties Ykc33MicroA
    // to Ykc33[3]; kAxes has to keep the order of that array.
    for (int a = 0; a < 4; ++a)
        k.push_back(Int(std::string("Ykc33Micro") + kAxes[a], Glob.Ykc33[a].MicroStep).Def(4, P));
    for (int a = 0; a < 4; ++a)
        k.push_back(Int(std::string("Ykc33CurRun") + kAxes[a], Glob.Ykc33[a].RunCurrent).Def(0, P));
    for (int a = 0; a < 4; ++a)
        k.push_back(Int(std::string("Ykc33CurPd") + kAxes[a], Glob.Ykc33[a].StandCurrent).Def(0, P));
    for (int a = 0; a < 4; ++a) k.push_back(Bool(std::string("Ykc33Dir") + kAxes[a], Glob.Ykc33[a].Dir).Def(0, P));
    return s;
}

CfgSection Plc() {
    CfgSection s{"[PLC]"};
    auto& k = s.keys;
    TRPlc& p = RPlc;
    k.push_back(Text("PLCCFG", p.PlcCfgName).Def("", P));
    k.push_back(Bool("PlcStatBar", p.PlcStatBar).Def(1, P));
    k.push_back(Bool("PlcShowError", p.PlcShowError).Def(1, P));
    k.push_back(Bool("PlcErrStopProc", p.PlcErrStopProc).Def(1, P));
    k.push_back(Bool("PlcErrStopMach", p.PlcErrStopMach).Def(1, P));
    k.push_back(Bool("PlcAutoSave", p.PlcAutoSave).Def(0, P));
    k.push_back(Bool("PlcRestoremoveint", p.PlcRestoremoveint).Def(0, P));
    k.push_back(Bool("PlcDebug", p.PlcDebug).Def(0, P));
    k.push_back(Bool("PlcIgnoreConds", p.PlcIgnoreConds).Def(0, P));
    k.push_back(Bool("PlcDebugStep", p.PlcDebugStep).Def(0, P));
    // A negative tolerance is refused and the field keeps its value. The L suffix is needed: a
    // plain 0.01 is a double, which converts equally well to Def's long double and int overloads,
    // and the call would not compile.
    k.push_back(Real("PlcMoveTolX", p.PlcMoveTolX).NonNegative().Def(0.01L, P));
    k.push_back(Real("PlcMoveTolY", p.PlcMoveTolY).NonNegative().Def(0.01L, P));
    k.push_back(Real("PlcMoveTolZ", p.PlcMoveTolZ).NonNegative().Def(0.01L, P));
    k.push_back(Real("PlcMoveTolA", p.PlcMoveTolA).NonNegative().Def(0.01L, P));
    return s;
}

CfgSection Stats() {
    CfgSection s{"[STATS]"};
    auto& k = s.keys;
    TRstatistic& r = Rstatistic;
    k.push_back(Bool("UseIndepZStat", r.UseIndepZStat).Def(0, P));
    k.push_back(Int("SpinSmpCnt", r.SpinSmpCnt).Def(999, P));
    k.push_back(Int("RefSmpCnt", r.RefSmpCnt).Def(999, P));
    k.push_back(Int("Sens1SmpCnt", r.Sens1SmpCnt).Def(999, P));
    k.push_back(Int("Sens2SmpCnt", r.Sens2SmpCnt).Def(999, P));
    k.push_back(Int("ProbeSmpCnt", r.ProbeSmpCnt).Def(60, P));
    k.push_back(Int("IndepZSmpCnt", r.IndepZSmpCnt).Def(10000, P));
    return s;
}

// The connected unit's identity replaces the stored one only once the
// start-up check accepted that unit for this configuration.
CfgSection UnitInfo() {
    CfgSection s{"[UNITINFO]"};
    auto& k = s.keys;
    // The connected unit's version goes with its identity; a unit that did not
    // tell its version leaves the stored one.
    k.push_back(Word("UnitVer", Glob.UnitVer).WriteBy([] {
        return IpolIdOk && !Glob.ControllerVer.empty() ? Glob.ControllerVer : Glob.UnitVer;
    }));
    // Reading still fills Glob.UnitID; only the written text is switched, and IpolIdOk is looked
    // at when the line is written, not when the table is built.
    k.push_back(Word("UnitID", Glob.UnitID).WriteBy([] { return IpolIdOk ? Glob.ControllerId : Glob.UnitID; }));
    return s;
}

// Lines and buttons count only up to the panel's size; a button's keys are
// taken once its line is within the line count read before it.
CfgSection UsrPanel(const char* title, const std::string& lines, const std::string& line, TRTolvUsrPanel& p) {
    CfgSection s{title};
    auto& k = s.keys;
    // This row has to stay first. The conditions below compare with p.Lines while the file is
    // being read, so a line's keys that came before the count would be judged by the old value.
    k.push_back(Int(lines, p.Lines).HoldWithin(0, UsrPanelLines));
    for (int l = 1; l <= UsrPanelLines; ++l) {
        const std::string stem = line + std::to_string(l);
        // The condition runs long after this loop has ended, so l is captured by value. p is
        // captured by reference to see the count as it is at that moment, which requires the panel
        // record to outlive the table; both callers pass a member of Glob.
        auto lineUsed = [&p, l] { return l <= p.Lines; };
        k.push_back(
            Int(stem + "BtnCount", p.BtnCount[l]).HoldWithin(0, UsrPanelButtons).ReadIf(lineUsed).WrittenIf(lineUsed));
        for (int b = 1; b <= UsrPanelButtons; ++b) {
            const std::string bs = stem + "Btn" + std::to_string(b);
            // Stricter than lineUsed and used for writing only. With Lines = 1 and BtnCount[1] =
            // 0, IdleLine1Btn1Capt is not written, yet it is still taken when a file holds it.
            auto buttonUsed = [&p, l, b] { return l <= p.Lines && b <= p.BtnCount[l]; };
            TRUsrButton& btn = p.Btn[l][b];
            k.push_back(Text(bs + "Capt", btn.Capt).ReadIf(lineUsed).WrittenIf(buttonUsed));
            k.push_back(Text(bs + "Ico", btn.Ico).ReadIf(lineUsed).WrittenIf(buttonUsed));
            k.push_back(Int(bs + "Func", btn.Func).ReadIf(lineUsed).WrittenIf(buttonUsed));
            k.push_back(Text(bs + "Value", btn.Value).ReadIf(lineUsed).WrittenIf(buttonUsed));
        }
    }
    // Resets counts and buttons together, which is why the rows carry no Def. It assigns into the
    // existing record, so the conditions that captured p go on seeing the same object.
    s.paramDefaults = [&p] { p = TRTolvUsrPanel{}; };
    return s;
}

CfgSection CycleToolCheck() {
    CfgSection s{"[CycleToolCheck]"};
    auto& k = s.keys;
    TCycleToolCheckSettings& c = CycleToolCheckSettings;
    k.push_back(Bool("CycleTCheckUse", c.CycleTCheckUse).Def(0, P));
    k.push_back(Int("CycleTCheckCount", c.CycleTCheckCount).Def(3, P));
    k.push_back(Real("CycleTCheckErr", c.CycleTCheckErr).NonNegative().Def(0.05L, P));
    // Unlike CycleTCheckErr this value has no sign rule, so a negative number is accepted.
    k.push_back(Real("CycleTCheckVal", c.CycleTCheckVal).Def(0, P));
    return s;
}

CfgSection AutodetectYkc() {
    CfgSection s{"[AutodetectYKC]"};
    // The last section of this group, so no empty line follows it.
    s.blankAfter = false;
    auto& k = s.keys;
    THwDetectFlags& f = HwDetectFlags;
    k.push_back(Bool("DetectYKC21", f.DetectYKC21).Def(1, P));
    k.push_back(Bool("DetectYKC23", f.DetectYKC23).Def(1, P));
    k.push_back(Bool("DetectYKC24", f.DetectYKC24).Def(1, P));
    k.push_back(Bool("DetectYKC27", f.DetectYKC27).Def(1, P));
    k.push_back(Bool("DetectYKC31", f.DetectYKC31).Def(1, P));
    k.push_back(Bool("DetectYKC33", f.DetectYKC33).Def(1, P));
    k.push_back(Bool("DetectYKC34", f.DetectYKC34).Def(1, P));
    k.push_back(Bool("DetectYKC34M18", f.DetectYKC34M18).Def(1, P));
    k.push_back(Bool("DetectYKC34M30", f.DetectYKC34M30).Def(1, P));
    k.push_back(Bool("DetectYKC41", f.DetectYKC41).Def(1, P));
    k.push_back(Bool("DetectYKC43", f.DetectYKC43).Def(1, P));
    k.push_back(Bool("DetectYKC171", f.DetectYKC171).Def(1, P));
    k.push_back(Bool("DetectYKC181", f.DetectYKC181).Def(1, P));
    k.push_back(Bool("DetectYKC191", f.DetectYKC191).Def(1, P));
    // The three rows from here start at 0, while the other switches of this section start at 1.
    k.push_back(Bool("DetectYSN2", f.DetectYSN2).Def(0, P));
    k.push_back(Bool("DetectYSN4", f.DetectYSN4).Def(0, P));
    k.push_back(Bool("DetectProbe", f.DetectProbe).Def(0, P));
    k.push_back(Bool("DetectStartStop", f.DetectStartStop).Def(1, P));
    return s;
}

}  // namespace

void AddAfterEndSections(std::vector<CfgSection>& s) {
    s.push_back(Ykc33());
    s.push_back(Plc());
    s.push_back(Stats());
    s.push_back(UnitInfo());
    // The two panels differ only in title, key stems and record. The stems must differ because the
    // reader finds rows by key name without the section: IdleLine1BtnCount and RunLine1BtnCount
    // stay apart, a shared stem would not.
    s.push_back(UsrPanel("[TolvUsrPanelIdle]", "UsrIdleLines", "IdleLine", Glob.UsrPanelIdle));
    s.push_back(UsrPanel("[TolvUsrPanelRun]", "UsrRunLines", "RunLine", Glob.UsrPanelRun));
    s.push_back(CycleToolCheck());
    s.push_back(AutodetectYkc());
}

}  // namespace tolvex
