#include "ui/config/UnitPollView.h"

#include <gtest/gtest.h>

#include "base/AppState.h"
#include "comm/HwLink.h"
#include "lang/NamedTexts.h"
#include "machine/io/AioSetup.h"
#include "ui/config/ParamEdit.h"
#include "ui/config/SettingPages.h"

namespace tolvex {
namespace {

// The dialog's filling polls the units on the simulated link; only the main
// unit is fitted, every optional address is not used.
class UnitPollViewTest : public test::HwLinkTest {
protected:
    void SetUp() override {
        HwLinkTest::SetUp();
        Glob.UnitID = "20240042";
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
    EXPECT_EQ(controls["EditIpID"].text, "20240042");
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
    EXPECT_EQ(test::SysLines(), (std::vector<std::string>{"Sys:IpAdr=0    Ver=IP33B/100 v3 ID=20240042",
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

}  // namespace
}  // namespace tolvex
