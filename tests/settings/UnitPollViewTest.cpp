#include "settings/UnitPollView.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/AppState.h"
#include "base/runstate/SpindleUnits.h"
#include "comm/HwLink.h"
#include "config/ConfigFile.h"
#include "dialogs/MessageBox.h"
#include "support/ScriptedOperator.h"
#include "lang/NamedTexts.h"
#include "machine/io/AioSetup.h"
#include "settings/dialog/ParamEdit.h"
#include "settings/SettingPages.h"
#include "machine/io/UnitCapabilities.h"
#include "machine/io/SpindleOutputs.h"
#include "unitsim/Machine.h"

namespace tolvex {
namespace {

// The dialog's filling polls the units on the simulated link; only the main
// unit is fitted, every optional address is not used.
class UnitPollViewTest : public test::HwLinkTest {
protected:
    void SetUp() override {
        HwLinkTest::SetUp();
        // The configuration saved another controller than the one fitted.
        Glob.UnitID = "20240042";
        link.sim.SetIdentity("10000001");
        link.sim.Edit([](sim::UnitSim& s) { s.Main().version = "IP33B/100 v3"; });
        link.sim.ClearLog();
    }
    void TearDown() override { StartupDone = false; }

    TConfigControls controls;
};

TEST_F(UnitPollViewTest, OnlyIp1AskedAndShownWithItsModelsControls) {
    Glob.MaxSpeedValue = 500000;
    ParamToEdit(controls);

    // Ip1, the counter address's EEPROM byte that tells its A axis, then its version.
    EXPECT_EQ(link.sim.Received(), (std::vector<std::string>{"!0Q", "!0?", "!0ER0C", "!0?"}));
    EXPECT_EQ(controls["EditIpID"].text, "10000001") << "what the controller answered";
    EXPECT_EQ(controls[Ip1VersionBox].text, "IP33B/100 v3");
    EXPECT_EQ(controls["EditVerCnt"].text, "IP33B/100 v3");
    EXPECT_EQ(controls["ShStateIp"].color, ShapeLime);
    EXPECT_EQ(controls["ShStatePosCnt"].color, ShapeLime);
    for (const char* box : {"EditVerIp2", "EditVerFrekv", "EditVerDIO3", "EditVerAIO1", "EditVerIndepZHgt"})
        EXPECT_EQ(controls[box].text, StrUnknown) << box;
    EXPECT_EQ(controls["ShStateIp2"].color, ShapeSilver);
    EXPECT_EQ(controls["ShSTateAIO3"].color, ShapeSilver);
    // The driver unit's sub-page shows, with its A axis for the B variant;
    // the speed edit shows the model's cap.
    EXPECT_TRUE(controls["TabSheetYkc33"].visible);
    EXPECT_TRUE(controls["GrboxYkc33AxisA"].enabled);
    EXPECT_EQ(controls["EditMaxPulsu"].text, "100000");
    EXPECT_EQ(test::SysLines(), (std::vector<std::string>{"Sys:IpAdr=0    Ver=IP33B/100 v3 ID=10000001",
                                                          "Sys:CntAdr=0   Ver=IP33B/100 v3"}));
}

// A silent main unit: unknown, its shape stays red, the start-up log says so;
// after the start-up the same poll logs nothing.
TEST_F(UnitPollViewTest, ASilentIp1IsUnknownAndRed) {
    Glob.MaxSpeedValue = 123456;
    // Each unanswered line waits its whole time-out: keep them short.
    Glob.TimeoutCmd = 20;
    Glob.ErrorMaxAtempts = 1;
    link.sim.Inject(sim::Fault::Drop, 1000);
    for (const bool afterStartup : {false, true}) {
        StartupDone = afterStartup;
        Log.SysRing().Clear();
        controls.clear();

        ParamToEdit(controls);

        EXPECT_EQ(controls["EditIpID"].text, StrUnknown);
        EXPECT_EQ(controls[Ip1VersionBox].text, StrUnknown);
        EXPECT_EQ(controls["ShStateIp"].color, ShapeRed);
        EXPECT_EQ(controls["EditMaxPulsu"].text, "123456");
        EXPECT_EQ(test::Logged("Err:IpAdr=0 not responding"), !afterStartup);
        EXPECT_EQ(test::SysLines().empty(), afterStartup);
    }
}

// The jerk as the main unit's answer decides it, through the opening (which
// Cancel leaves at that) and OK. A model that takes jerk keeps the record
// and enables the edit; a model without jerk clears it; a silent unit shows
// the jerk as not available and leaves the record, also to OK and to the
// configuration file written after it, whatever an earlier answer told.
TEST_F(UnitPollViewTest, TheJerkFollowsTheAnswerAndASilentUnitKeepsTheRecord) {
    Glob.TimeoutCmd = 20;
    Glob.ErrorMaxAtempts = 1;
    const struct {
        const char* name;
        const char* version;  // nullptr: Ip1 silent
        uint8_t keptAtOpening;
        bool editEnabled;
    } cases[] = {
        {"IP52", "IP52 v10", 1, true},
        {"IP171", "IP171/500 v3", 0, false},
        {"silent", nullptr, 1, false},  // last: the dropped answers stay queued
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        link.sim.Edit([&](sim::UnitSim& s) { s.Main().version = k.version ? k.version : "IP52 v10"; });
        if (!k.version) link.sim.Inject(sim::Fault::Drop, 1000);
        UnitFeatures.JerkAvailable = 1;  // as an earlier answer left it
        Glob.UseJerk = {1, 1, 1};
        controls.clear();
        FillPageItems(controls);

        ParamToEdit(controls);
        EXPECT_EQ(Glob.UseJerk, (std::array<uint8_t, 3>{k.keptAtOpening, 1, 1})) << "the opening, then Cancel";
        EXPECT_EQ(controls["ChBoxUseJerk"].checked, k.keptAtOpening != 0);
        EXPECT_FALSE(controls["ChBoxUseJerk"].enabled);
        EXPECT_EQ(controls["EditJerk"].enabled, k.editEnabled);

        test::ScriptedOperator op;
        OperatorScope scope(op);
        EXPECT_TRUE(EditToParam(controls).empty());
        EXPECT_TRUE(op.questions.empty());
        EXPECT_EQ(Glob.UseJerk, (std::array<uint8_t, 3>{k.keptAtOpening, 0, 0})) << "OK";
        const std::string written = FormatMachinePart();
        EXPECT_NE(written.find(k.keptAtOpening ? "UseJerk=TRUE" : "UseJerk=FALSE"), std::string::npos);
    }
}

// An analog unit's answer tells whether it has threshold outputs, which the
// unit's set-up then sends; an answer naming neither model keeps the flag.
TEST_F(UnitPollViewTest, AnAnalogUnitsAnswerTellsItsComparators) {
    const struct {
        const char* version;
        uint8_t before, after;
    } cases[] = {{"Ana27 v2", 0, 1}, {"AnaIn v1", 1, 0}, {"Ana27 AnaIn", 1, 0}, {"Other v1", 1, 1}};
    Glob.AIo2Adr = '5';
    for (const auto& c : cases) {
        link.sim.Edit([&](sim::UnitSim& s) {
            sim::Unit* u = s.FindUnit('5');
            if (!u) u = &s.AddUnit('5');
            u->version = c.version;
        });
        AioHasComparators[2] = c.before;
        controls.clear();
        ParamToEdit(controls);
        EXPECT_EQ(controls["EditVerAIO2"].text, c.version);
        EXPECT_EQ(controls["ShStateAIO2"].color, ShapeLime);
        EXPECT_EQ(AioHasComparators[2], c.after) << c.version;
    }
}

// The spindles' frequency outputs, as simulated units answering over Ip1's
// link: the first one ("IP31 ...") and the third answer, the second is
// fitted in the configuration but silent. Each answer is shown, kept in its
// spindle record and logged at start-up; the first one's drives the main
// spindle's speed. A later answer without "IP31" leaves the flag set.
TEST_F(UnitPollViewTest, TheFrequencyOutputsAreIdentified) {
    Glob.TimeoutCmd = 20;
    Glob.ErrorMaxAtempts = 1;
    sim::MachineSpec spindles;
    spindles.interpolators.clear();
    spindles.spindle = "3";
    spindles.spindleType = "IP31 v2.0";
    ASSERT_TRUE(sim::BuildMachine(link.sim, spindles));
    spindles.spindle = "5";
    spindles.spindleType = "D/A PWM 1.0";
    ASSERT_TRUE(sim::BuildMachine(link.sim, spindles));
    Glob.FrekvAdr = '3';
    Glob.Frekv2Adr = '6';
    Glob.Frekv3Adr = '5';
    for (TRVreteno& spindle : Glob.RVreteno) spindle = TRVreteno{};
    UnitFeatures.SpindleFreqOutput = 0;
    SpindleDriveType.clear();
    link.sim.ClearLog();

    ParamToEdit(controls);

    const auto received = link.sim.Received();
    for (const char* asked : {"!3?", "!6?", "!5?"})
        EXPECT_EQ(std::count(received.begin(), received.end(), asked), 1) << asked;
    EXPECT_EQ(controls["EditVerFrekv"].text, "IP31 v2.0");
    EXPECT_EQ(controls["EditVerFrekv2"].text, StrUnknown);
    EXPECT_EQ(controls["EditVerFrekv3"].text, "D/A PWM 1.0");
    EXPECT_EQ(controls["ShStateSpin1"].color, ShapeLime);
    EXPECT_NE(controls["ShStateSpin2"].color, ShapeLime);
    EXPECT_EQ(controls["ShStateSpin3"].color, ShapeLime);
    EXPECT_EQ(SpindleUnits[0].SpindleUnitVersion, "IP31 v2.0");
    EXPECT_EQ(SpindleUnits[0].SpindleIp31Flag, 1);
    EXPECT_EQ(SpindleUnits[1].SpindleUnitVersion, "");
    EXPECT_EQ(SpindleUnits[1].SpindleIp31Flag, 0);
    EXPECT_EQ(SpindleUnits[2].SpindleUnitVersion, "D/A PWM 1.0");
    EXPECT_EQ(SpindleUnits[2].SpindleIp31Flag, 0);
    EXPECT_EQ(UnitFeatures.SpindleFreqOutput, 1);
    EXPECT_EQ(SpindleDriveType, "IP31 v2.0");
    EXPECT_TRUE(test::Logged("Sys:FreqAdr=3  Ver=IP31 v2.0"));
    EXPECT_TRUE(test::Logged("Err:Freq2Adr=6 not responding"));
    EXPECT_TRUE(test::Logged("Sys:Freq3Adr=5 Ver=D/A PWM 1.0"));

    link.sim.Edit([](sim::UnitSim& s) { s.FindUnit('3')->version = "IP21 1.0"; });
    StartupDone = true;
    Log.SysRing().Clear();
    controls.clear();
    ParamToEdit(controls);
    EXPECT_EQ(SpindleUnits[0].SpindleUnitVersion, "IP21 1.0");
    EXPECT_EQ(SpindleUnits[0].SpindleIp31Flag, 1);
    EXPECT_EQ(SpindleDriveType, "IP21 1.0");
    EXPECT_TRUE(test::SysLines().empty());
}

}  // namespace
}  // namespace tolvex
