#include "settings/system/SystemPages.h"

#include <gtest/gtest.h>

#include "base/AppState.h"
#include "base/Log.h"
#include "config/Glob.h"
#include "config/records/CycleToolCheckSettings.h"
#include "config/records/OutputSettings.h"
#include "dialogs/MessageBox.h"
#include "machine/IoLink.h"
#include "unitsim/SpindleUnitCommands.h"
#include "config/records/DioUnits.h"
#include "config/records/PlcRecord.h"
#include "stats/StatsRecord.h"
#include "support/ScriptedOperator.h"
#include "settings/ConfigWindowSteps.h"
#include "settings/dialog/ParamEdit.h"

namespace tolvex {
namespace {

TConfigControls Filled() {
    TConfigControls c;
    FillPageItems(c);
    ParamToEdit(c);
    return c;
}

// The main window's menus as the pass tells them.
struct MenusSeen {
    MenusSeen() {
        InstallConfigWindowSteps({.Menus = [this](const std::string& flags) { this->flags.push_back(flags); }});
    }
    ~MenusSeen() { InstallConfigWindowSteps({}); }
    std::vector<std::string> flags;
};

// --- "Digital I/O" ------------------------------------------------------------

TEST(DioPage, GridsShowEachMaskBitAndTakeBackOnlyAnExactOne) {
    DioUnits[2].IntrEnableMask = 1u << 4;  // alarm 1 of input 4
    DioUnits[2].Names[4] = "Dvere";
    TConfigControls c = Filled();
    const TControlValue& grid = c[DioGridName(2)];
    EXPECT_EQ(CellText(grid, 0, 4), "Alm1");
    EXPECT_EQ(CellText(grid, 5, 0), "4");
    EXPECT_EQ(CellText(grid, 5, 2), "Dvere");
    std::vector<std::string> bits;
    for (int col = 3; col <= 6; ++col) bits.push_back(CellText(grid, 5, col));
    EXPECT_EQ(bits, (std::vector<std::string>{"0", "1", "0", "0"}));

    // A 1 in the test column of unit 3's row 8 sets that bit of unit 3's
    // test mask only; the other units' masks and unit 3's others stay 0.
    DioUnits[2].IntrEnableMask = 0;
    DioUnits[1].TestMask = 0;
    c = Filled();
    SetCell(c[DioGridName(3)], 8, 6, "1");
    SetCell(c[DioGridName(3)], 9, 3, " 1");  // not exactly "1"
    SetCell(c[DioGridName(3)], 2, 2, "Velmi dlouhy nazev vstupu");
    EXPECT_TRUE(EditToParam(c).empty());
    EXPECT_EQ(DioUnits[3].TestMask, 1u << 7);
    EXPECT_EQ(DioUnits[3].LevelMask | DioUnits[3].IntrEnableMask | DioUnits[3].SetupMask, 0);
    for (int unit : {1, 2}) {
        const TDioUnit& d = DioUnits[static_cast<size_t>(unit)];
        EXPECT_EQ(d.TestMask | d.LevelMask | d.IntrEnableMask | d.SetupMask, 0) << unit;
    }
    EXPECT_EQ(DioUnits[3].Names[1], "Velmi dlouhy nazev v");
}

TEST(DioPage, OutputListsStandForTheFunctionNumber) {
    DioUnits[1].Outputs[3] = 40;
    DioUnits[2].Outputs[0] = 77;  // beyond the function names
    DioUnits[3].Outputs[7] = 12;
    TConfigControls c = Filled();
    EXPECT_EQ(c[DioOutputBox(1, 3)].items.size(), 52u);
    EXPECT_EQ(c[DioOutputBox(1, 3)].index, 40);
    EXPECT_EQ(c[DioOutputBox(2, 0)].index, -1);
    c[DioOutputBox(1, 3)].index = 0;   // the first item
    c[DioOutputBox(3, 7)].index = -1;  // nothing selected
    c[DioOutputBox(1, 5)].index = 51;
    EXPECT_TRUE(EditToParam(c).empty());
    EXPECT_EQ(DioUnits[1].Outputs[3], 0);
    EXPECT_EQ(DioUnits[3].Outputs[7], 12);
    EXPECT_EQ(DioUnits[2].Outputs[0], 77);
    EXPECT_EQ(DioUnits[1].Outputs[5], 51);
}

// A slave motor's reference input: 255 is none and reads "N".
TEST(DioPage, SlaveReferenceInputs) {
    OutputSettings.AxisDisabSlaveRefInNum[5] = 255;  // Y2
    OutputSettings.AxisDisabSlaveRefInNum[0] = 254;
    TConfigControls c = Filled();
    EXPECT_EQ(c["EditIoDisabRefInNumY2"].text, "N");
    EXPECT_EQ(c["EditIoDisabRefInNumX"].text, "254");

    struct Case {
        const char* entry;
        int32_t stored;  // with 7 before
        bool refused;
    };
    const Case cases[] = {{"N", 255, false}, {"n", 255, false}, {" N", 7, true},
                          {"12", 12, false}, {"3.5", 4, false}, {"-1", 7, true}};
    for (const Case& k : cases) {
        OutputSettings.AxisDisabSlaveRefInNum[11] = 7;  // A3
        c = Filled();
        c["EditIoDisabRefInNumA3"].text = k.entry;
        const std::vector<std::string> refused = EditToParam(c);
        EXPECT_EQ(OutputSettings.AxisDisabSlaveRefInNum[11], k.stored) << k.entry;
        EXPECT_EQ(!refused.empty(), k.refused) << k.entry;
    }
}

// The clamp's idle state is shown as stored: opening and OK never turn it over.
TEST(DioPage, OpenAndOkKeepTheClampsIdleState) {
    for (uint8_t v : {0, 1}) {
        OutputSettings.ClampOnIdleOpen = v;
        TConfigControls c = Filled();
        EXPECT_EQ(c["ChBoxIoClampOnIdleOpen"].checked, v == 1);
        EXPECT_TRUE(EditToParam(c).empty());
        EXPECT_EQ(OutputSettings.ClampOnIdleOpen, v);
        EXPECT_TRUE(EditToParam(Filled()).empty());
        EXPECT_EQ(OutputSettings.ClampOnIdleOpen, v);
    }
}

// --- the pages' round trip ----------------------------------------------------

// Every page shows its records and takes an edit of each kind of its
// controls back into the field it names.
TEST(SystemPages, EditsReachTheirRecords) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    TConfigControls c = Filled();
    auto text = [&c](const char* name, const char* t) { c[name].text = t; };
    auto pick = [&c](const char* name, int i) { c[name].index = i; };
    auto check = [&c](const char* name) { c[name].checked = !c[name].checked; };
    // "Digital I/O", "Nastavení"
    text("EditIoLubInterval", "30");
    text("EditIoDelayDisabZ3", "2.5");
    check("ChBoxIoOnIdleOpenDisabA2");
    pick("CBoxDioDisabAlter", 5);
    // "YKC"
    pick("CboxYkc33MicrostepY", 8);
    pick("CboxYkc33CurRunA", 31);
    check("ChBoxYkc33DirZ");
    // "PLC"
    text("EditPlcCfgFile", "Mill.pcfg");
    check("ChBoxPlcDebugStep");
    text("EditPlcMoveTolZ", "0,02");
    // "Ostatní"
    check("ChBoxYdfNoRapids");
    check("ChBoxXYOnlyMachine");
    pick("CboxSpeedMode", 1);
    pick("CboxProbeColision", 2);
    text("EditAtcTNumAdr", "A0B1C2");
    text("EditpevnySensMeaCnt", "3");
    text("EditPevnySensNextMeaHeight", "4.5");
    check("ChBoxpevnySensWarn");
    text("EditDataDirWork", "/data/work");
    check("ChBoxHddMode");
    text("EditJobListCycleCntDef", "5");
    pick("CBoxImedPlcLogFlush", 4);
    text("EditCyclicTcheckVal", "-0.25");
    text("EditStatRecCntIndepZ", "500");
    check("ChBoxDoNotSaveSens1Pos");
    check("ChBoxRequirePlcOk");
    EXPECT_TRUE(EditToParam(c).empty());

    EXPECT_EQ(OutputSettings.LubricationInterval, 30);
    EXPECT_EQ(OutputSettings.AxisDisabDelay[10], 2);
    EXPECT_EQ(OutputSettings.AxisDisabOnIdleOpen[7], 1);
    EXPECT_EQ(OutputSettings.AxisDisableAlter, 5);
    EXPECT_EQ(Glob.Ykc33[1].MicroStep, 8);
    EXPECT_EQ(Glob.Ykc33[3].RunCurrent, 31);
    EXPECT_EQ(Glob.Ykc33[2].Dir, 1);
    EXPECT_EQ(RPlc.PlcCfgName, "Mill.pcfg");
    EXPECT_EQ(RPlc.PlcDebugStep, 1);
    EXPECT_EQ(RPlc.PlcMoveTolZ, 0.02L);
    EXPECT_EQ(Glob.YdfNoRapids, 1);
    EXPECT_EQ(Glob.XYOnlyMachine, 1);
    EXPECT_EQ(Glob.SpeedMode, 1);
    EXPECT_EQ(Glob.ProbeIntrCollision, 2);
    EXPECT_EQ(Glob.AtcTnumAdr, "A0B1");
    EXPECT_EQ(Glob.RSens[SensFixed].MeaCnt, 3);
    EXPECT_EQ(Glob.RSens[SensFixed].NextMeaHeight, 4.5L);
    EXPECT_NE(Glob.RSens[SensFixed].Warn, 0);
    EXPECT_EQ(Glob.DataDirWork, "/data/work");
    EXPECT_EQ(Glob.HDDMode, 1);
    EXPECT_EQ(Glob.JobListCyclesCntDef, 5);
    EXPECT_EQ(Glob.ImedPlcLogFlush, 4);
    EXPECT_EQ(CycleToolCheckSettings.CycleTCheckVal, -0.25L);
    EXPECT_EQ(Rstatistic.IndepZSmpCnt, 500);
    EXPECT_EQ(Glob.DoNotSaveSens1Pos, 1);
    EXPECT_EQ(Glob.RequirePlcOk, 1);

    // The same pages filled again show what was taken back.
    TConfigControls again = Filled();
    EXPECT_EQ(again["EditAtcTNumAdr"].text, "A0B1");
    EXPECT_EQ(again["CboxYkc33CurRunA"].items[31], "4.400 A");
    EXPECT_EQ(again["CboxYkc33CurRunA"].index, 31);
    EXPECT_EQ(again["EditPlcMoveTolZ"].text, "0.02");
    EXPECT_TRUE(again["ChBoxRequirePlcOk"].checked);
}

// Refused entries keep their values, those with a message report it, and a
// byte that cannot hold the count is refused.
TEST(SystemPages, RefusedEntriesKeepTheirSettings) {
    OutputSettings.RotAxisLockDelay = 40;
    Glob.RSens[SensFixed].TryCnt = 3;
    RPlc.PlcMoveTolX = 0.5L;
    TConfigControls c = Filled();
    c["EditIoRotAxisLockDelay"].text = "x";   // with message
    c["EditpevnySensTryCnt"].text = "300";    // beyond a byte, with message
    c["EditPlcMoveTolX"].text = "-1";         // silent, not negative
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);
    EXPECT_EQ(EditToParam(c),
              (std::vector<std::string>{"EditpevnySensTryCnt", "EditIoRotAxisLockDelay", "EditPlcMoveTolX"}));
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(OutputSettings.RotAxisLockDelay, 40);
    EXPECT_EQ(Glob.RSens[SensFixed].TryCnt, 3);
    EXPECT_EQ(RPlc.PlcMoveTolX, 0.5L);
}

// A lubrication pulse as long as its period would never end before the next
// one is due: refused, with the message, by the dry pass as by OK. Without an
// interval (no periodic lubrication) any duration goes in.
TEST(SystemPages, ALubricationNotShorterThanItsIntervalIsRefused) {
    const struct {
        const char* interval;
        const char* duration;
        bool refused;
    } cases[] = {{"10", "10", true}, {"10", "25", true}, {"10", "9", false}, {"0", "25", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.interval) + "/" + k.duration);
        OutputSettings.LubricationInterval = 600;
        OutputSettings.LubricationDuration = 5;
        TConfigControls c = Filled();
        c["EditIoLubInterval"].text = k.interval;
        c["EditIoLubDuration"].text = k.duration;
        test::ScriptedOperator op;
        OperatorScope scope(op);
        if (k.refused) op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);
        const std::vector<std::string> expected =
            k.refused ? std::vector<std::string>{"EditIoLubDuration"} : std::vector<std::string>{};
        EXPECT_EQ(RefusedEntries(c), expected);
        EXPECT_EQ(OutputSettings.LubricationDuration, 5);
        EXPECT_EQ(EditToParam(c), expected);
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(OutputSettings.LubricationDuration, k.refused ? 5 : std::stoi(k.duration));
    }
}

// The pair is judged when the operator changes it, never as the file gave it:
// an older or hand-written file may hold a pulse as long as its period (the
// lubrication copes: a pulse under way keeps its end), and refusing the
// stored pair would refuse every OK, also with the settings locked, where
// the digital I/O page cannot be reached to mend it. Lowering the period
// under a pulse the operator left as it was is a change of the pair.
TEST(SystemPages, AStoredLubricationPairIsJudgedOnlyOnceTheOperatorChangesIt) {
    const struct {
        int storedInterval, storedDuration;
        const char* interval;   // nullptr: as the dialog showed it
        const char* duration;
        bool refused;
    } cases[] = {
        {5, 10, nullptr, nullptr, false},  // shown and taken back as they are
        {10, 10, nullptr, nullptr, false},
        {5, 10, nullptr, "12", true},      // the pulse made longer still
        {5, 10, nullptr, "4", false},      // the pulse mended
        {5, 10, "20", nullptr, false},     // the period mended
        {600, 5, "4", nullptr, true},      // the period lowered under the pulse
        {600, 5, "5", nullptr, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.storedInterval) + "/" + std::to_string(k.storedDuration) + " <- " +
                     (k.interval ? k.interval : "=") + "/" + (k.duration ? k.duration : "="));
        OutputSettings.LubricationInterval = k.storedInterval;
        OutputSettings.LubricationDuration = k.storedDuration;
        TConfigControls c = Filled();
        c["EditZoomRatio"].text = "3";  // what the operator came to change
        if (k.interval) c["EditIoLubInterval"].text = k.interval;
        if (k.duration) c["EditIoLubDuration"].text = k.duration;
        test::ScriptedOperator op;
        OperatorScope scope(op);
        if (k.refused) op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);
        const std::vector<std::string> expected =
            k.refused ? std::vector<std::string>{"EditIoLubDuration"} : std::vector<std::string>{};
        EXPECT_EQ(RefusedEntries(c), expected);
        EXPECT_EQ(EditToParam(c), expected);
        EXPECT_TRUE(op.Done());
        if (!k.refused) {
            EXPECT_EQ(Glob.ZoomInRatio, 3);
            EXPECT_EQ(OutputSettings.LubricationInterval, k.interval ? std::stoi(k.interval) : k.storedInterval);
            EXPECT_EQ(OutputSettings.LubricationDuration, k.duration ? std::stoi(k.duration) : k.storedDuration);
        }
    }
}

// --- the main window's menus ----------------------------------------------------

TEST(SystemPages, TheMenusFollowTheChangerAndTheWorkOffsetsAtOnce) {
    MenusSeen menus;
    Glob.RefoffsetsUse = 0;
    Glob.RVymenaNastroje.AutomatickaVymena = 1;
    Glob.InputTClamp = 1;
    TConfigControls c = Filled();
    c["CboxrefOffsetsUse"].index = 1;
    c["ChBoxAutomatChange"].checked = false;
    EXPECT_TRUE(EditToParam(c).empty());
    EXPECT_EQ(menus.flags, (std::vector<std::string>{"0;1;1"}));
    EXPECT_EQ(Glob.RefoffsetsUse, 1);
    // The dry pass that judges OK's entries tells nothing.
    menus.flags.clear();
    EXPECT_TRUE(RefusedEntries(Filled()).empty());
    EXPECT_TRUE(menus.flags.empty());
}

TEST(SystemPages, TheRestartSwitchesTurnedByTheFillingShowTheNotice) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    StartupDone = true;
    Glob.MainOnTop = 1;
    TConfigControls c;
    FillPageItems(c);
    op.Then(MrOk, {}, MsgDialogName);
    ParamToEdit(c);
    EXPECT_TRUE(op.Done());
    ParamToEdit(c);  // nothing turns over now
    EXPECT_TRUE(op.Done());
    StartupDone = false;
}

// --- the units set up again, on the simulated machine ---------------------------

class SystemPagesOnUnits : public test::IoLinkTest {};

// The pass sends each DIO unit the set-up just taken back, then the AIO
// units theirs; the dry pass sends nothing, and the filling only once the
// start-up is done.
TEST_F(SystemPagesOnUnits, ThePassSetsTheIoUnitsUpFromWhatCameBack) {
    TConfigControls c = Filled();
    link.sim.ClearLog();
    SetCell(c[DioGridName(1)], 3, 3, "1");  // level of input 2
    SetCell(c[DioGridName(2)], 10, 5, "1");  // alarm 2 of input 9
    std::vector<std::string> refused;
    TakeDioDriverPlcPages(c, refused, true);
    EXPECT_TRUE(Ran().empty());
    Log.SysRing().Clear();
    TakeDioDriverPlcPages(c, refused, false);
    EXPECT_TRUE(refused.empty());
    const std::vector<std::string> ran = Ran();
    ASSERT_EQ(ran.size(), 16u);
    EXPECT_EQ(ran[0], "4SW0,04");
    EXPECT_EQ(ran[8 + 6], "5SW6,02");
    EXPECT_EQ(sim::SetupOf(link.sim, '4').dioSw[0], 0x04);
    std::vector<std::string> inits;
    for (const std::string& line : Log.SysRing().InOrder())
        for (const char* what : {"Sys:Init DIO1", "Sys:Init DIO2", "Sys:Init AIO1"})
            if (line.find(what) != std::string::npos) inits.push_back(what);
    EXPECT_EQ(inits, (std::vector<std::string>{"Sys:Init DIO1", "Sys:Init DIO2", "Sys:Init AIO1"}));

    link.sim.ClearLog();
    FillDioPages(c);
    EXPECT_TRUE(Ran().empty()) << "the start-up's test of the dialog sets nothing up";
    StartupDone = true;
    FillDioPages(c);
    StartupDone = false;
    EXPECT_EQ(Ran().size(), 16u);
}

}  // namespace
}  // namespace tolvex
