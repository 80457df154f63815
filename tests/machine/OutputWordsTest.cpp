#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "JobLink.h"
#include "app/MessageBox.h"
#include "config/Glob.h"
#include "machine/IndepZState.h"
#include "machine/InterruptDialog.h"
#include "machine/MachineFlags.h"
#include "machine/ProgramLine.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/Machine.h"

namespace tolvex::test {
namespace {

using Strings = std::vector<std::string>;

constexpr char kHeadUnit = '7';
constexpr int kCalBit = 3;
constexpr int64_t kSurfaceSteps = -8000;  // the sheet 20 mm below the head's top

// Whole jobs whose output words switch Ip1's outputs, with a plasma torch on
// the independent Z unit '7': material 20 mm below the top, the CAL input
// (bit 3) on the unit itself, pierce height 15 mm, cut height 5 mm, the
// height kept by the unit itself (mode 1) after the plasma calibration.
class OutputWordsTest : public JobLinkTest {
protected:
    void SetUp() override {
        JobLinkTest::SetUp();
        sim::MachineSpec head;
        head.interpolators.clear();
        head.indepZ = std::string(1, kHeadUnit);
        head.surfaces.push_back({kHeadUnit, kCalBit, kSurfaceSteps});
        sim::BuildMachine(link.sim, head);
        ResetIndepZState();
        link.sim.ClearLog();
    }
    void TearDown() override {
        ResetIndepZState();
        JobLinkTest::TearDown();
    }

    static void UseTorch() {
        TGlob& g = Glob;
        g.IndepZUse = 1;
        g.IndepZControl = 1;
        g.IndepZCalType = 1;
        g.IndepZPosAdr = kHeadUnit;
        g.IndepZKrNaMm = 400;
        g.IndepZVMax = 50;
        g.IndepZVCal = 15;
        g.IndepZAccTrans = 200;
        g.IndepZAccReg = 400;
        g.IndepZLimit = 100;
        g.IndepZInPeriod = 10;
        g.IndepZInCalAdr = 6;  // the unit's own input
        g.IndepZInCalNum = kCalBit;
        g.IndepZInCalPol = 1;
        g.IndepZCalRetract = 15;
        g.IndepZCutHeightEmul = 5;
    }

    // Where a line stands among what the units ran; the end when absent.
    size_t At(const std::string& line) {
        const Strings ran = Ran();
        return static_cast<size_t>(std::find(ran.begin(), ran.end(), line) - ran.begin());
    }
    // The system log lines that contain `text`, in order.
    Strings LogLines(const std::string& text) {
        Strings out;
        for (const std::string& line : Log.SysRing().InOrder())
            if (line.find(text) != std::string::npos) out.push_back(line);
        return out;
    }
    size_t LogAt(const std::string& text) {
        const Strings all = Log.SysRing().InOrder();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].find(text) != std::string::npos) return i;
        return all.size();
    }
    int64_t HeadSteps() { return CountsOf(kHeadUnit)[2]; }
};

// In torch mode the laser word first finds the sheet and brings the torch to
// the pierce height, then fires it, then lowers it to the cut height; the
// G4 after it is the laser's dwell. The job's end takes the torch up again.
TEST_F(OutputWordsTest, LaserWordInTorchModePiercesThenCuts) {
    UseTorch();
    Glob.Laser[0].StartDwell = 1;
    ASSERT_TRUE(Run({"G0 X1.0", "M70", "G4 X0.5", "G1 X5.0", "M71"}));

    const size_t search = At("7L-40000"), pierce = At("7L6000"), fire = At("0O0,FD"), cut = At("7L-4000"),
                 move = At("0L400"), off = At("0O0,FF");
    EXPECT_LT(search, pierce);
    EXPECT_LT(pierce, fire) << "fired only at the pierce height";
    EXPECT_LT(fire, cut);
    EXPECT_LT(cut, move) << "down to the cut height before the cut";
    EXPECT_LT(move, off);
    EXPECT_LT(off, Ran().size());
    EXPECT_EQ(RanCount("0O0,FD"), 1);
    EXPECT_EQ(LastOutputCode, 4);

    // The laser's start delay inside the switch, then the program's dwell.
    EXPECT_LT(LogAt("Sys:Dwell (1 S)"), LogAt("Sys:Output=Laser ON End"));
    EXPECT_LT(LogAt("Sys:Output=Laser ON End"), LogAt("Sys:Dwell (0.5 S)"));
    EXPECT_LT(LogAt("Sys:Dwell (0.5 S)"), LogAt("Sys:Output=Laser Off Start"));
    EXPECT_EQ(LogLines("Sys:Dwell (0.5 S)").size(), 1u);
    EXPECT_TRUE(op.TextsOf(MsgDialogName).empty());
    EXPECT_FALSE(Halted);
}

// The operator halts while the torch looks for the sheet: the start fails
// and the torch must not fire. The halt is answered as an interrupt of the
// line: Stop ends the job with the laser never on; Continue starts the
// torch afresh and fires it once, at the pierce height.
TEST_F(OutputWordsTest, TorchThatDidNotStartIsNotFired) {
    struct Case {
        const char* name;
        int choice;
        int fired;
    } cases[] = {{"stop", IntrStop, 0}, {"continue", IntrContinue, 1}};
    UseTorch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        ResetIndepZState();
        RunEnabled = true;
        sim::SetCounts(link.sim, kHeadUnit, {0, 0, 0, 0});
        link.sim.ClearLog();
        bool halted = false;
        op.onProcessMessages = [this, &halted] {
            if (!halted && IndepZTorchOn && HeadSteps() < -2000) halted = HaltRequest = true;
        };
        op.Then(MrOk, {}, MsgDialogName).Then(c.choice, "", IntrDialogName);
        Run({"G0 X1.0", "M70", "G1 X5.0", "M71"});
        op.onProcessMessages = nullptr;

        EXPECT_TRUE(op.Done());
        EXPECT_EQ(RanCount("0O0,FD"), c.fired);
        if (c.fired) {
            EXPECT_LT(At("0O0,FD"), At("7L-4000")) << "fired before the cut height";
            EXPECT_LT(At("7L6000"), At("0O0,FD")) << "fired at the pierce height";
            EXPECT_EQ(RanCount("0L400"), 1) << "the cut";
        } else {
            EXPECT_EQ(RanCount("0L400"), 0) << "no cut after a stop";
        }
        EXPECT_EQ(OutputStates.LaserOn[0], 0);
        Halted = HaltRequest = false;
    }
    EXPECT_EQ(op.TextsOf(MsgDialogName), Strings(2, "Chyba: Regulaci výšky nebylo možné zapnout."));
}

}  // namespace
}  // namespace tolvex::test
