// The touch probe's corner cycle from the reference-point dialog, on a
// machine with a probe: the set-up as the operator sets a probe in the
// configuration dialog, the units with the probe in Ip1's spindle and a
// block on the table (tolvex-unitsim --probe, --workpiece).
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>

#include "Journey.h"
#include "OperatorSteps.h"
#include "machine/sequences/MotionSequences.h"
#include "support/LogLines.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelSet.h"
#include "unitsim/MoveCommands.h"
#include "unitsim/TouchProbe.h"

namespace tolvex::test {
namespace {

// The block's left and front edges and its top, in mm of the machine (80
// steps per mm; the units count Z downwards).
constexpr double kEdgeX = 15, kEdgeY = 25, kTop = -5;

class ProbeJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        // The "Sonda" page: a wired probe (its contact on input 15, the
        // receiver's report on 14, both active high), the corner block's
        // axes and corner; the distances the operator types in the cycle's
        // own dialog.
        SetCfg("ProbeUse", "1");
        SetCfg("Intr14", "0,1,Intr14");
        SetCfg("Intr15", "0,1,Intr15");
        for (const char* axis : {"Probing1MeaX", "Probing1MeaY", "Probing1MeaZ"}) SetCfg(axis, "TRUE");
        SetCfg("Probing1Origin", "1");
        SetCfg("Probing1FirstAxis", "1");
    }
    // The probe in Ip1's spindle and the block on the table, once homing has
    // set the counters: the block stands where the machine's coordinates
    // put it, and the units place it where the axes physically are.
    void MountProbeAndBlock() {
        std::array<int64_t, 3> shift{};
        sim.Edit([&shift](sim::UnitSim& s) {
            for (size_t a = 0; a < 3; ++a) shift[a] = s.Main().ip.counterShift[a];
        });
        sim::TouchProbe probe;
        probe.ballDiaMm = 3;  // "ProbeBallDia" as shipped
        probe.stepsPerMm = {80, 80, 80};
        sim::Workpiece block;
        block.kind = sim::Workpiece::Box;
        block.x0 = static_cast<int64_t>(kEdgeX * 80) - shift[0], block.x1 = 60 * 80 - shift[0];
        block.y0 = static_cast<int64_t>(kEdgeY * 80) - shift[1], block.y1 = 60 * 80 - shift[1];
        block.top = static_cast<int64_t>(-kTop * 80) - shift[2], block.bottom = 40 * 80 - shift[2];
        probe.pieces.push_back(block);
        sim::MountTouchProbe(sim, '0', probe);
        // The axes stop as fast as the shipped acceleration (200 mm/s²)
        // allows at the measuring speed (1 mm/s), not over the run
        // command's 200 ms, which would carry them 0.1 mm past the release.
        sim::SetStopRamp(sim, '0', 5);
    }
    // The dialog has seen its move to the point end ("Na polohu" comes
    // first) and nothing moves.
    static bool Still() {
        const std::vector<std::string> moves = SysLinesWith("Usr:MoveToPos");
        return !MoveRunning && !moves.empty() && moves.back().find("End") != std::string::npos;
    }
};

// Standing beside the block's left edge, below its top, inside its front
// edge (10 mm jogs: one in +X, three in +Y, one in -Z from the measuring
// point, clear of the travel's ends for the cycle's approaches), the corner
// cycle with a 10 mm edge distance and 5 mm depth: the result shown is the
// block's corner within a motor step (and the box's three decimals). Then,
// from the same place, the edge in X alone with a 15 mm edge distance runs
// and finds the left edge.
TEST_F(ProbeJourney, TheCornerCycleFindsTheCornerOfTheBlock) {
    ASSERT_TRUE(StartToReady()) << Describe();
    MountProbeAndBlock();
    const auto click = [](const char* button) {
        return [button](QWidget* d) { return QApplication::activeModalWidget() == d && ClickSoon(d, button); };
    };
    std::array<int64_t, 4> at{};
    answers->When("RefBodDialog", click("SbtnmereniAktive"));
    answers->When("RefBodDialog", click("SbtnNaPolohu"));
    // Each step after a move waits for its end: the machine's own time.
    constexpr int32_t kMove = Answers::kMachineWaitMs;
    answers->When("RefBodDialog", [this, click](QWidget* d) { return Still() && AxesStand() && click("SBtn10mm")(d); }, kMove);
    for (const char* jog : {"SbtnXplus", "SbtnYplus", "SbtnYplus", "SbtnYplus", "SbtnZMinus"}) {
        answers->When("RefBodDialog", [this, &at, click, jog](QWidget* d) {
            at = UnitCounts();
            return Still() && AxesStand() && click(jog)(d);
        }, kMove);
        answers->When("RefBodDialog", [this, &at](QWidget*) { return Still() && AxesStand() && UnitCounts() != at; }, kMove);
    }
    answers->When("RefBodDialog", [this, click](QWidget* d) { return Still() && AxesStand() && click("SbtnMereni")(d); }, kMove);
    answers->When("ProbeDialog", click("SbtnProbe1"));
    answers->When("Probe1ParamDialog", [](QWidget* d) {
        if (QApplication::activeModalWidget() != d) return false;
        for (const auto& [field, typed] : {std::pair{"EditEdgeDist", "10"}, std::pair{"EditDepth", "5"}}) {
            auto* edit = d->findChild<QLineEdit*>(field);
            if (!edit) return false;
            edit->selectAll();
            if (!TypeInto(d, field, typed)) return false;
        }
        return ClickSoon(d, "SbtnOk");
    });
    answers->When("ProbeDialog", click("SbtnProbeStart"));
    answers->Click("TolvMsgDialog", "SbtnOk");
    // Back at the start, the edge alone: X only, 15 mm to the edge. The
    // corner's Z point would then lie above Z 0, where this cycle never goes.
    answers->When("ProbeDialog", [click](QWidget* d) { return !MoveRunning && click("SbtnProbe1")(d); }, kMove);
    answers->When("Probe1ParamDialog", click("SbtnMeaY"));
    answers->When("Probe1ParamDialog", click("SbtnMeaZ"));
    answers->When("Probe1ParamDialog", [](QWidget* d) {
        if (QApplication::activeModalWidget() != d) return false;
        auto* edit = d->findChild<QLineEdit*>("EditEdgeDist");
        if (!edit) return false;
        edit->selectAll();
        return TypeInto(d, "EditEdgeDist", "15") && ClickSoon(d, "SbtnOk");
    });
    answers->When("ProbeDialog", click("SbtnProbeStart"));
    answers->Click("TolvMsgDialog", "SbtnOk");
    answers->When("ProbeDialog", [](QWidget* d) {
        if (QApplication::activeModalWidget() != d || MoveRunning) return false;
        KeySoon(d, Qt::Key_Escape);
        return true;
    }, kMove);
    answers->When("RefBodDialog", click("SbtnCancel"));
    ASSERT_TRUE(Press(Window().PanelSet, "SbtnChangeGlob"));
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("RefBodDialog"); }, 120000)) << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    EXPECT_TRUE(SysLinesWith("No form shows").empty()) << SysLinesWith("No form shows").front();
    ASSERT_EQ(answers->messages.size(), 2u) << Describe();
    constexpr double kStep = 1.0 / 80 + 0.0005 + 1e-9;
    const auto value = [](const QString& result, const char* axis) {
        const QRegularExpressionMatch m = QRegularExpression(QString("%1 +(-?[0-9.]+)").arg(axis)).match(result);
        return m.hasMatch() ? m.captured(1).toDouble() : 1e9;
    };
    const QString corner = answers->messages.front();
    EXPECT_NEAR(value(corner, "X"), kEdgeX, kStep) << corner.toStdString();
    EXPECT_NEAR(value(corner, "Y"), kEdgeY, kStep) << corner.toStdString();
    EXPECT_NEAR(value(corner, "Z"), kTop, kStep) << corner.toStdString();
    // The edge gives X alone: Y and Z, not touched, keep the reference point.
    const QString edge = answers->messages.back();
    EXPECT_NEAR(value(edge, "X"), kEdgeX, kStep) << edge.toStdString();
    EXPECT_EQ(value(edge, "Y"), 1e9) << edge.toStdString();
    EXPECT_EQ(value(edge, "Z"), 1e9) << edge.toStdString();
    EXPECT_TRUE(WaitUntil([this] { return Ready(); }, 5000)) << Describe();
}

}  // namespace
}  // namespace tolvex::test
