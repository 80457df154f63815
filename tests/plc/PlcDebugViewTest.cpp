#include "plc/PlcDebugView.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "config/Glob.h"
#include "config/records/DioUnits.h"
#include "machine/OutputStates.h"
#include "plc/PlcLink.h"
#include "support/LogLines.h"
#include "unitsim/IoCommands.h"

namespace tolvex::test {
namespace {

class PlcDebugViewTest : public PlcLinkTest {
protected:
    void SetUp() override {
        PlcLinkTest::SetUp();
        savedDio_ = DioUnits;
        savedOutputs_ = OutputStates;
        Glob.DIo1Adr = Glob.DIo2Adr = Glob.DIo3Adr = 'N';
        Glob.AIo1Adr = Glob.AIo2Adr = Glob.AIo3Adr = 'N';
        view.RegisterDisplay({});  // the test stands for the window
        InstallPlcDebugger(&view);
    }
    void TearDown() override {
        InstallPlcDebugger(nullptr);
        DioUnits = savedDio_;
        OutputStates = savedOutputs_;
        PlcLinkTest::TearDown();
    }
    static std::vector<std::string> Labels(const std::array<DbgIoRow, 16>& rows) {
        std::vector<std::string> out;
        for (const DbgIoRow& r : rows) out.push_back(r.label);
        return out;
    }

    TPlcDebugView view;

private:
    TDioUnits savedDio_;
    TOutputStates savedOutputs_;
};

TEST_F(PlcDebugViewTest, NoUnitAddressedShowsDashesAndNavigatesToIp1) {
    RPlc.Adr = 'N';
    EXPECT_EQ(TPlcDebugView::GetInUnitNum(), -1);
    view.SetInUnitNum(TPlcDebugView::GetInUnitNum());
    EXPECT_EQ(view.unitName, "---");
    EXPECT_FALSE(view.prevEnabled);
    EXPECT_TRUE(view.nextEnabled);
    for (const DbgIoRow& r : view.inputs) {
        EXPECT_EQ(r.label, "---");
        EXPECT_EQ(r.name, "---");
        EXPECT_EQ(r.value, "-");
    }
    view.NextUnitClick();
    EXPECT_EQ(view.unit, 0);
    EXPECT_EQ(view.inputs[3].label, "In.3");
    EXPECT_EQ(view.outputs[2].label, "Chlazení");
    EXPECT_FALSE(view.prevEnabled);
}

TEST_F(PlcDebugViewTest, NavigationEndsAtAio3AndAtIp1) {
    view.SetInUnitNum(8);
    EXPECT_EQ(view.unitName, "AIO3");
    EXPECT_FALSE(view.nextEnabled);
    EXPECT_TRUE(view.prevEnabled);
    view.NextUnitClick();
    EXPECT_EQ(view.unit, 8);
    std::vector<int> visited;
    for (int i = 0; i < 10; ++i) {
        view.PrevUnitClick();
        visited.push_back(view.unit);
    }
    EXPECT_EQ(visited, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0, 0, 0}));
    EXPECT_FALSE(view.prevEnabled);
}

TEST_F(PlcDebugViewTest, TheAddressedUnitIsFound) {
    Glob.Ip3Adr = '2';
    Glob.DIo2Adr = '5';
    const struct {
        char adr;
        int unit;
    } cases[] = {{'0', 0}, {'1', 1}, {'2', 2}, {'5', 4}, {'7', -1}, {'N', -1}};
    for (const auto& c : cases) {
        RPlc.Adr = c.adr;
        EXPECT_EQ(TPlcDebugView::GetInUnitNum(), c.unit) << c.adr;
    }
}

TEST_F(PlcDebugViewTest, AnUnusedUnitShowsDashNamesAndNoValues) {
    Glob.Ip2Adr = 'N';
    const size_t before = link.sim.Received().size();
    view.SetInUnitNum(1);
    view.Refresh();
    EXPECT_EQ(link.sim.Received().size(), before);
    for (const DbgIoRow& r : view.inputs) {
        EXPECT_EQ(r.name, "---");
        EXPECT_EQ(r.value, "-");
        EXPECT_EQ(r.colour, DbgColour::Grey);
    }
    for (const DbgIoRow& r : view.outputs) EXPECT_EQ(r.value, "-");
}

TEST_F(PlcDebugViewTest, InputAndOutputColoursFollowLevelsInterruptsAndStates) {
    Glob.InputLevelMaskIp1 = 0x0007;
    Glob.IntrEnableMaskIp1 = 0x0002;
    sim::SetInputs(link.sim, '0', 0x0003);
    OutputStates.CoolantOn[0] = 1;
    OutputStates.LaserOn[0] = 2;  // only 1 counts as on
    view.SetInUnitNum(0);
    view.Refresh();
    EXPECT_EQ(view.inputs[0].value, "1");
    EXPECT_EQ(view.inputs[0].colour, DbgColour::Yellow);  // active
    EXPECT_EQ(view.inputs[1].colour, DbgColour::Red);     // active, interrupt enabled
    EXPECT_EQ(view.inputs[2].value, "0");
    EXPECT_EQ(view.inputs[2].colour, DbgColour::Green);   // not at its active level
    EXPECT_EQ(view.outputs[2].value, "1");
    EXPECT_EQ(view.outputs[2].colour, DbgColour::Red);
    EXPECT_EQ(view.outputs[3].value, "0");
    EXPECT_EQ(view.outputs[3].colour, DbgColour::Maroon);
    EXPECT_FALSE(Halted);
}

TEST_F(PlcDebugViewTest, ADioUnitShowsItsSlotFunctions) {
    Glob.DIo1Adr = '4';
    link.sim.Edit([](sim::UnitSim& s) { s.AddUnit('4'); });
    DioUnits[1].Names[0] = "Dvere";
    DioUnits[1].Outputs[1] = 41;
    view.SetInUnitNum(3);
    EXPECT_EQ(view.unitName, "DIO1");
    EXPECT_EQ(view.inputs[0].name, "Dvere");
    EXPECT_EQ(view.outputs[1].label, "Out.1-Disable Y");
    EXPECT_EQ(view.outputs[0].label, "Out.0-Nepoužito");
}

TEST_F(PlcDebugViewTest, SteppingShowsEachLineAndItsResult) {
    LoadEvents({{7, "SLEEP=0\r\n;note\r\nSLEEP=0\r\n"}});
    RPlc.PlcDebug = RPlc.PlcDebugStep = 1;
    int waits = 0;
    std::vector<std::string> statesSeen;
    std::vector<DbgRow> lastLines;  // the grid at the last wait: the event's end
    op.onProcessMessages = [&] {
        if (!view.Visible()) return;
        lastLines = view.lines;
        if (!RPlc.DebugStepDone) {
            ++waits;
            statesSeen.push_back(view.state);
            view.StepClick();
        }
    };
    ASSERT_TRUE(RunPlcEvent(7));
    ASSERT_EQ(lastLines.size(), 5u);  // header, three lines, end row
    EXPECT_EQ(lastLines[1][2], "Ok");
    EXPECT_EQ(lastLines[2][2], "Přeskočeno");
    EXPECT_EQ(lastLines[3][2], "Ok");
    EXPECT_EQ(lastLines[4][1], "    [ Konec události ]");
    // The caller's rows (none: only the header) come back after the event.
    EXPECT_EQ(view.lines.size(), 1u);
    // The event's row ends "Ok"; the row after it is for the caller (none at depth 0).
    ASSERT_EQ(view.prevEvents.size(), 2u);
    EXPECT_EQ(view.prevEvents[0][1], "7) Event7");
    EXPECT_EQ(view.prevEvents[0][2], "Ok");
    EXPECT_EQ(view.prevEvents[1][1], "");
    EXPECT_GE(waits, 2);
    // Waiting for the step the label reads "Zastaveno".
    EXPECT_NE(std::find(statesSeen.begin(), statesSeen.end(), "Zastaveno"), statesSeen.end());
    // The outermost event's end closes the window.
    EXPECT_FALSE(view.Visible());
    EXPECT_EQ(Sleeps(), 2);
}

TEST_F(PlcDebugViewTest, AStepPressedWhileNoLineWaitsRunsTheNextLineAtOnce) {
    view.Show();
    view.StepClick();
    const int before = op.processCount;
    view.WaitForStep();
    EXPECT_EQ(op.processCount, before);
    // Closing the window releases a waiting line: nobody could step it.
    RPlc.DebugStepDone = 0;
    op.onProcessMessages = [&] { view.WindowClosed(); };
    view.WaitForStep();
    EXPECT_FALSE(view.Visible());
}

// The core installed with no window: a stepped event runs through without
// waiting for a step nobody could give, the core still keeps what the
// runtime told it, and nothing is read from the units for a display.
TEST_F(PlcDebugViewTest, WithoutAWindowSteppingRunsThroughAndReadsNothing) {
    TPlcDebugView core;
    InstallPlcDebugger(&core);
    LoadEvents({{7, "ADR=0\r\nSLEEP=0\r\nSLEEP=0\r\n"}});
    RPlc.PlcDebug = RPlc.PlcDebugStep = 1;
    link.sim.ClearLog();
    int passes = 0;  // a wait for the step would pass here over and over
    op.onProcessMessages = [&] {
        if (++passes > 100) RPlc.DebugStepDone = 1;
    };
    ASSERT_TRUE(RunPlcEvent(7));
    EXPECT_LT(passes, 100);
    EXPECT_FALSE(core.Visible());
    ASSERT_FALSE(core.prevEvents.empty());
    EXPECT_EQ(core.prevEvents[0][1], "7) Event7");
    EXPECT_EQ(core.unit, 0);  // the unit the event addressed, shown without its inputs
    for (const std::string& line : link.sim.Received()) EXPECT_EQ(line.find("I1"), std::string::npos) << line;
    EXPECT_EQ(Sleeps(), 2);

    // A window that registers later is opened by the next step; one that goes
    // away releases the line it held and leaves the core installed.
    int shown = 0;
    core.RegisterDisplay({.show = [&] { ++shown; }});
    op.onProcessMessages = [&] {
        if (core.Visible()) core.UnregisterDisplay();
    };
    ASSERT_TRUE(RunPlcEvent(7));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(core.HasDisplay());
    EXPECT_FALSE(core.Visible());
    EXPECT_EQ(&PlcDebug(), &core);
    EXPECT_EQ(Sleeps(), 4);
}

}  // namespace
}  // namespace tolvex::test
