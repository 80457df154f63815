// The drilling panel, opened from the reference-point dialog, when the link
// gives up on the move that ends a hole.
#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Journey.h"
#include "OperatorSteps.h"
#include "config/Glob.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelSet.h"
#include "machine/sequences/MotionSequences.h"
#include "support/LogLines.h"

namespace tolvex::test {
namespace {

class DrillingJourney : public Journey {
protected:
    // START pressed: the cycle it runs ends with a newer "Usr:Drill End".
    bool PressStart(QWidget* panel) {
        drillEndBefore = NewestSysLineWith("Usr:Drill End");
        return ClickSoon(panel, "SbtnDrillStart");
    }
    bool DrillEnded() const { return NewestSysLineWith("Usr:Drill End") != drillEndBefore; }
    // The panel's START is there to press, the machine standing.
    bool StartShown(QWidget* panel) {
        QWidget* start = Control(panel, "SbtnDrillStart");
        return start && start->isEnabled() && AxesStand() && !MoveRunning &&
               QApplication::activeModalWidget() == panel;
    }
    // What the panel shows for Z, and the unit's Z beside it.
    struct ZRead {
        double shown = 0;
        double unitMm = 0;
        int64_t unitCounts = 0;
    };
    void ReadZ(QWidget* panel, ZRead& z) {
        z.shown = LabelText(panel, "DrillPosZ").trimmed().toDouble();
        z.unitMm = UnitMm()[2];
        z.unitCounts = UnitCounts()[2];
    }
    // The boxes' texts: a member, as the standing answer that fills it
    // lives until the program has closed.
    std::vector<std::string> said;
    std::string drillEndBefore;
};

// The operator drills a hole in pecks, ending at the retract height. Then
// the same hole again, and the link loses the answer to the end move's
// first command and to every repeat query: the hole was made, the move to
// the end height was not. The operator is told so, once by the link's box
// and once by the panel's, never that the hole is unfinished; the spindle
// is off, the axes stand where the unit stopped them and the panel shows
// that place, read back from the unit. The failure does not stay on the
// panel: the next START drills the hole clean to its end height.
TEST_F(DrillingJourney, AnEndMoveTheLinkGaveUpOnIsToldAndThePanelGoesOn) {
    ASSERT_TRUE(StartToReady()) << Describe();
    AnswerRefPointToPanel("SbtnCoordDrill");
    // The peck cycle, its values typed as the operator types them.
    answers->When("DrillDialog", [](QWidget* panel) {
        return QApplication::activeModalWidget() == panel && ClickSoon(panel, "SBtnDrill3");
    });
    answers->When("DrillParamDialog", [](QWidget* d) {
        const std::pair<const char*, const char*> values[] = {
            {"EditDrillTraverseZ", "5"}, {"EditDrillSafeZ", "2"},      {"EditDrillFirstDepth", "2"},
            {"EditDrillIncrement", "2"}, {"EditDrillDepth", "6"},      {"EditDrillSpindleSpeed", "10000"},
            {"EditDrillFeed", "5"},      {"EditDrillDwell", "0"},
        };
        for (const auto& [edit, value] : values)
            if (!TypedOver(d, edit, value)) return false;
        return Press(d, "SbtnEndRetract") && ClickSoon(d, "SbtnOk");
    });
    // Every box is answered when it shows: the cycle's work between the
    // link's box and its own is the panel's, which stays in front.
    answers->Always("TolvMsgDialog", OkToEveryMessage(said));
    size_t cleanFrom = 0;
    uint8_t idleOutputs = 0;
    answers->When("DrillDialog", [&](QWidget* panel) {
        if (!StartShown(panel)) return false;
        cleanFrom = sim.Executed().size();
        idleOutputs = UnitOutputs();
        return PressStart(panel);
    });
    // The clean hole ended at the retract height; the fault goes on the
    // same command of the next hole's end move.
    ZRead clean;
    std::string endMoveFirst;
    int64_t endMoveZ = 0;
    answers->When("DrillDialog", [&](QWidget* panel) {
        if (!DrillEnded() || !StartShown(panel)) return false;
        ReadZ(panel, clean);
        const std::vector<std::string> ran = sim.Executed();
        const auto from = ran.begin() + static_cast<long>(cleanFrom);
        const auto isOutput = [](const std::string& l) { return l.rfind("0O0,", 0) == 0; };
        const auto stop = std::find_if(std::make_reverse_iterator(ran.end()), std::make_reverse_iterator(from), isOutput);
        const auto masks = std::find_if(stop.base(), ran.end(), [](const std::string& l) { return l.rfind("0SW", 0) == 0; });
        const auto block = std::find_if(masks, ran.end(), [](const std::string& l) {
            return l.rfind("0L", 0) == 0 && std::count(l.begin(), l.end(), ',') == 2;
        });
        if (stop == std::make_reverse_iterator(from) || block == ran.end()) {
            ADD_FAILURE() << "the clean hole's end move was not found";
            return true;
        }
        endMoveFirst = *masks;
        endMoveZ = std::stoll(block->substr(block->rfind(',') + 1));
        for (long i = std::count(from, masks, endMoveFirst); i > 0; --i)
            sim.Inject(sim::Fault{sim::Fault::Pass, 0, {}, endMoveFirst});
        sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, endMoveFirst});
        for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i) sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0>"});
        return PressStart(panel);
    }, Answers::kMachineWaitMs);
    ZRead failed;
    uint8_t failedOutputs = 0;
    answers->When("DrillDialog", [&](QWidget* panel) {
        if (!DrillEnded() || !StartShown(panel)) return false;
        ReadZ(panel, failed);
        failedOutputs = UnitOutputs();
        return PressStart(panel);
    }, Answers::kMachineWaitMs);
    ZRead again;
    answers->When("DrillDialog", [&](QWidget* panel) {
        if (!DrillEnded() || !StartShown(panel)) return false;
        ReadZ(panel, again);
        KeySoon(panel, Qt::Key_Escape);
        return true;
    }, Answers::kMachineWaitMs);
    answers->When("RefBodDialog", [](QWidget* d) {
        return !MoveRunning && QApplication::activeModalWidget() == d && ClickSoon(d, "SbtnCancel");
    });
    ASSERT_TRUE(Press(Window().PanelSet, "SbtnChangeGlob"));
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("RefBodDialog"); },
                          3 * Answers::kMachineWaitMs))
        << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    ASSERT_FALSE(endMoveFirst.empty());

    ASSERT_EQ(said.size(), 2u) << ::testing::PrintToString(said);
    EXPECT_TRUE(Says({said[0]}, "Chyba komunikace")) << said[0];
    const std::string notMade = Said("[Messages]", "Msg534", "Pohyb se neprovedl.").toStdString();
    EXPECT_NE(said[1].find(notMade), std::string::npos) << said[1];
    EXPECT_NE(said[1].find(endMoveFirst), std::string::npos) << "the command is named: " << said[1];
    const std::string unfinished =
        Said("[Messages]", "Msg533", "Otvor není dokončen, vrtání zastavila chyba spojení s jednotkou.").toStdString();
    EXPECT_EQ(said[1].find(unfinished), std::string::npos) << "the hole was made: " << said[1];
    EXPECT_TRUE(LoggedWith("Err:Drill cycle FAILED (move to end height); command " + endMoveFirst));

    // The end move was not made: the tool stands where the clean hole's
    // end move began, the outputs as they were before the first START, and
    // the panel shows where the unit stands.
    EXPECT_EQ(failed.unitCounts, clean.unitCounts - endMoveZ) << Describe();
    EXPECT_NEAR(failed.shown - failed.unitMm, clean.shown - clean.unitMm, 0.001) << "the panel's Z is not the unit's";
    EXPECT_EQ(failedOutputs, idleOutputs) << "an output stayed on";
    // The next START drilled the hole to its end height, told nothing.
    EXPECT_EQ(again.unitCounts, clean.unitCounts) << Describe();
    EXPECT_NEAR(again.shown, clean.shown, 0.001) << Describe();
    EXPECT_EQ(UnitOutputs(), idleOutputs);
    EXPECT_TRUE(WaitUntil([this] { return Ready(); }, 5000)) << Describe();
}

}  // namespace
}  // namespace tolvex::test
