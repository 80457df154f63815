#include "settings/live/LiveDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/AppState.h"
#include "base/runstate/ConfigDialogState.h"
#include "comm/link/LinkGuard.h"
#include "machine/IoLink.h"
#include "machine/io/AioSetup.h"
#include "config/records/AioUnits.h"
#include "machine/moves/SystemOutputs.h"
#include "settings/SettingPagesTools.h"
#include "settings/live/TestSwitches.h"
#include "settings/system/SystemPages.h"

namespace tolvex::test {
namespace {

// An input lamp by its input's state and alarm.
TEST(LiveDisplayLamps, RedYellowGreen) {
    const struct {
        bool active, alarm;
        uint32_t colour;
    } cases[] = {{true, true, LampRed}, {true, false, LampYellow}, {false, true, LampGreen}, {false, false, LampGreen}};
    for (const auto& c : cases) EXPECT_EQ(InputLampColour(c.active, c.alarm), c.colour) << c.active << c.alarm;
    EXPECT_EQ(OutputLampColour(true), LampRed);
    EXPECT_EQ(OutputLampColour(false), LampMaroon);
}

// Ip1 '0', Ip2 '1', DIO '4' and '5', AIO '6' (IoLink); the dialog open.
class LiveDisplayTest : public IoLinkTest {
protected:
    void SetUp() override {
        IoLinkTest::SetUp();
        UiMode = UiConfigDialog;
        ConfigDialogState.LastShownInputWords.fill(NoInputWordShown);
        savedAio_ = AioUnits;
    }
    void TearDown() override {
        AioUnits = savedAio_;
        IoLinkTest::TearDown();
    }
    // A grid whose rows 1..16 have level "1" in column 3 and the given
    // column of row `row` set to "1".
    static TControlValue Grid(int row, int col) {
        TControlValue g;
        for (int r = 1; r <= 16; ++r) SetCell(g, r, 3, "1");
        SetCell(g, row, col, "1");
        return g;
    }
    static const TLivePaint* Find(const TLivePaints& p, LiveSpot spot, int unit, int input) {
        for (const TLivePaint& x : p)
            if (x.spot == spot && x.unit == unit && x.input == input) return &x;
        return nullptr;
    }
    static uint32_t LampOf(const TLivePaints& p, LiveSpot spot, int unit, int input) {
        const TLivePaint* x = Find(p, spot, unit, input);
        return x ? x->colour : 0xFFFFFFFF;
    }
    // A test switch's lamp, the switch by its check box.
    static uint32_t SwitchLampOf(const TLivePaints& p, const std::string& box) {
        const TTestSwitch* s = FindTestSwitch(box);
        EXPECT_NE(s, nullptr) << box;
        return s ? LampOf(p, LiveSpot::TestLamp, s->unit, static_cast<int>(s - TestSwitches().data())) : 0xFFFFFFFF;
    }

private:
    TAioUnits savedAio_;
};

// Ip2's sheet with Ip2 not fitted: no command, nothing painted.
TEST_F(LiveDisplayTest, AbsentUnitSendsNothing) {
    Glob.Ip2Adr = 'N';
    EXPECT_TRUE(LiveDisplayTick(LiveInputs, "TabSheetInAux1", {}).empty());
    Glob.DIo2Adr = 'N';
    EXPECT_TRUE(LiveDisplayTick(LiveDio, "TabDIO2", {}).empty());
    EXPECT_TRUE(link.sim.Received().empty());
}

// A tick while another routine's exchange holds the link sends nothing and
// changes nothing on screen.
TEST_F(LiveDisplayTest, TickDuringAnExchangeSendsNothing) {
    {
        LinkSendGuard exchange("0I1");
        EXPECT_TRUE(LiveDisplayTick(LiveInputs, "TabSheetInMain", {}).empty());
        EXPECT_TRUE(LiveDisplayTick(LiveAio, "TabAIO1", {}).empty());
    }
    EXPECT_TRUE(link.sim.Received().empty());
    EXPECT_EQ(ConfigDialogState.LastShownInputWords[0], NoInputWordShown);
}

// Ip1's inputs 0 and 2 at level 1: input 0 with its interrupt red, input 2
// yellow, the others green; the same word again paints nothing.
TEST_F(LiveDisplayTest, InputGridRepaintsOnAChangedWord) {
    sim::SetInputs(link.sim, '0', 0x0005);
    TConfigControls c{{"StrGridVstupy", Grid(1, 4)}};
    const TLivePaints p = LiveDisplayTick(LiveInputs, "TabSheetInMain", c);
    EXPECT_EQ(LampOf(p, LiveSpot::InputLamp, 0, 0), LampRed);
    EXPECT_EQ(LampOf(p, LiveSpot::InputLamp, 0, 2), LampYellow);
    EXPECT_EQ(LampOf(p, LiveSpot::InputLamp, 0, 1), LampGreen);
    const auto cell = std::find_if(p.begin(), p.end(), [](const TLivePaint& x) { return x.spot == LiveSpot::InputGrid; });
    ASSERT_NE(cell, p.end());
    EXPECT_EQ(cell->unit, 0);
    EXPECT_EQ(cell->row, 1);
    EXPECT_EQ(cell->col, 1);
    EXPECT_EQ(cell->text, "1");
    EXPECT_EQ(ConfigDialogState.LastShownInputWords[0], 0x0005);
    EXPECT_TRUE(LiveDisplayTick(LiveInputs, "TabSheetInMain", c).empty());
}

// A digital input in the second alarm group lights red when active; the
// output sheet's lamps show the outputs every tick, silver for a general
// output no unit carries.
TEST_F(LiveDisplayTest, DioInputsAndOutputs) {
    sim::SetInputs(link.sim, '4', 0x0002);
    TConfigControls c{{DioGridName(1), Grid(2, 5)}};
    const TLivePaints p = LiveDisplayTick(LiveDio, "TabDIO1", c);
    EXPECT_EQ(LampOf(p, LiveSpot::DioInputLamp, 1, 1), LampRed);
    EXPECT_EQ(LampOf(p, LiveSpot::DioInputLamp, 1, 0), LampGreen);
    DioUnits[1].Outputs[2] = 20;
    DioUnits[1].Outputs[3] = 19;
    DioOutputs.OutState[20] = 1;
    const TLivePaints outs = LiveDisplayTick(LiveDio, "TabDIOTest", {});
    EXPECT_EQ(SwitchLampOf(outs, "ChBoxIoDIOOutTest5"), LampRed);
    EXPECT_EQ(SwitchLampOf(outs, "ChBoxIoDIOOutTest4"), LampMaroon);
    EXPECT_EQ(SwitchLampOf(outs, "ChBoxIoDIOOutTest6"), LampSilver);
    EXPECT_EQ(SwitchLampOf(outs, "ChBoxIoDisabA3"), LampMaroon);
}

// A reading beyond 10 V stands at the bar's and the table's end; inputs
// above the unit's highest are not read and show 0.
TEST_F(LiveDisplayTest, AnalogReadingsAreHeldToTheTable) {
    AioTopInput[1] = 1;
    AioUnits[1][0].LinTab[1000] = 42.5L;
    AioUnits[1][1].LinTab[250] = 7;
    sim::SetAnalog(link.sim, '6', 0, 1234);
    sim::SetAnalog(link.sim, '6', 1, 250);
    sim::SetAnalog(link.sim, '6', 2, 500);
    const TLivePaints p = LiveDisplayTick(LiveAio, "TabAIO1", {});
    ASSERT_NE(Find(p, LiveSpot::AioBar, 1, 0), nullptr);
    EXPECT_EQ(Find(p, LiveSpot::AioBar, 1, 0)->value, 1000);
    EXPECT_EQ(Find(p, LiveSpot::AioVolts, 1, 0)->text, " 12.34");
    EXPECT_EQ(Find(p, LiveSpot::AioValue, 1, 0)->text, "  42.500");
    EXPECT_EQ(Find(p, LiveSpot::AioValue, 1, 1)->text, "   7.000");
    EXPECT_EQ(Find(p, LiveSpot::AioVolts, 1, 2)->text, "  0.00");
    EXPECT_EQ(Sent("6I2"), 0);
}

// Independent-Z rows in emulation without the unit: the calibration input
// read from Ip1, an input number above 15 not evaluated; the pictures
// follow the up row.
TEST_F(LiveDisplayTest, IndepZRows) {
    Glob.IndepZPosAdr = 'N';
    sim::SetInputs(link.sim, '0', 0x0008);
    TControlValue grid;
    SetCell(grid, 1, 2, "3");
    SetCell(grid, 1, 3, "1");
    SetCell(grid, 2, 2, "16");
    SetCell(grid, 2, 3, "1");
    TControlValue cal, ok, mode;
    cal.index = 0;
    ok.index = 0;
    mode.index = 0;
    TConfigControls c{{IndepZGrid, grid}, {"CboxIndepZCalAdr", cal}, {"CboxIndepZOkAdr", ok}, {"CboxIndepZControl", mode}};
    const long double savedScatter = IndepZScatterMm;
    IndepZScatterMm = 1.5L;
    const TLivePaints p = LiveDisplayTick(LiveIndepZ, "", c);
    IndepZScatterMm = savedScatter;
    const TLivePaint* scatter = Find(p, LiveSpot::IndepZScatter, 0, 0);
    ASSERT_NE(scatter, nullptr);
    EXPECT_EQ(scatter->text, "   1.500 mm");
    EXPECT_EQ(LampOf(p, LiveSpot::IndepZLamp, 0, 0), LampRed);
    EXPECT_EQ(Find(p, LiveSpot::IndepZLamp, 0, 1), nullptr);
    EXPECT_EQ(ShownOn(Display::IndepZPosition), std::vector<std::string>{"   0.000 mm"});
    // A control mode with a unit, but none addressed: nothing more.
    mode.index = 2;
    c["CboxIndepZControl"] = mode;
    link.sim.ClearLog();
    EXPECT_TRUE(LiveDisplayTick(LiveIndepZ, "", c).empty());
    EXPECT_TRUE(link.sim.Received().empty());
}

}  // namespace
}  // namespace tolvex::test
