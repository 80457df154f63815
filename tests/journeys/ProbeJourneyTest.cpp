// The touch probe's corner cycle from the reference-point dialog, on a
// machine with a probe: the set-up as the operator sets a probe in the
// configuration dialog, the units with the probe in Ip1's spindle and a
// block on the table (tolvex-unitsim --probe, --workpiece).
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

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
    // first) and nothing moves. The log outlives a journey: an end logged
    // before this journey's "Na polohu" (ToThePoint) is no end of its move.
    bool Still() const {
        const std::string move = NewestSysLineWith("Usr:MoveToPos");
        return !MoveRunning && move != movesBefore_ && move.find("End") != std::string::npos;
    }
    // "Na polohu", the move's log line before it noted.
    Answers::Step ToThePoint() {
        return [this](QWidget* d) {
            movesBefore_ = NewestSysLineWith("Usr:MoveToPos");
            return Click("SbtnNaPolohu")(d);
        };
    }
    // A click on the dialog's button once the dialog is in front.
    static Answers::Step Click(const char* button) {
        return [button](QWidget* d) { return QApplication::activeModalWidget() == d && ClickSoon(d, button); };
    }
    // In the reference-point dialog: the measuring column's point, the move
    // to it, then beside the block's left edge, below its top, inside its
    // front edge (10 mm jogs: one in +X, three in +Y, one in -Z, clear of
    // the travel's ends for the cycle's approaches), and the probe dialog
    // ("Měření").
    void AnswerToTheProbeDialog() {
        answers->When("RefBodDialog", Click("SbtnmereniAktive"));
        answers->When("RefBodDialog", ToThePoint());
        answers->When("RefBodDialog", [this](QWidget* d) { return Still() && AxesStand() && Click("SBtn10mm")(d); },
                      kMove);
        for (const char* jog : {"SbtnXplus", "SbtnYplus", "SbtnYplus", "SbtnYplus", "SbtnZMinus"}) {
            answers->When("RefBodDialog", [this, jog](QWidget* d) {
                at_ = UnitCounts();
                return Still() && AxesStand() && Click(jog)(d);
            }, kMove);
            answers->When("RefBodDialog", [this](QWidget*) { return Still() && AxesStand() && UnitCounts() != at_; },
                          kMove);
        }
        answers->When("RefBodDialog", [this](QWidget* d) { return Still() && AxesStand() && Click("SbtnMereni")(d); },
                      kMove);
    }
    // The probe dialog from the measuring column's point, moved to ("Na
    // polohu") without a jog.
    void AnswerToTheProbeDialogAtThePoint() {
        answers->When("RefBodDialog", Click("SbtnmereniAktive"));
        answers->When("RefBodDialog", ToThePoint());
        answers->When("RefBodDialog", [this](QWidget* d) { return Still() && AxesStand() && Click("SbtnMereni")(d); },
                      kMove);
    }
    // The corner dialog's edits typed over, as a select-all and the keys do.
    static bool Typed(QWidget* d, std::initializer_list<std::pair<const char*, const char*>> entries) {
        for (const auto& [field, keys] : entries) {
            auto* edit = d->findChild<QLineEdit*>(field);
            if (!edit || !edit->isVisible()) return false;
            QTest::mouseClick(edit, Qt::LeftButton);
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            if (!TypeInto(d, field, QString::fromUtf8(keys))) return false;
        }
        return true;
    }
    // Each step after a move waits for its end: the machine's own time.
    static constexpr int32_t kMove = Answers::kMachineWaitMs;

private:
    std::array<int64_t, 4> at_{};
    std::string movesBefore_;
};

// Standing beside the block's left edge, below its top, inside its front
// edge (AnswerToTheProbeDialog), the corner
// cycle with a 10 mm edge distance and 5 mm depth: the result shown is the
// block's corner within a motor step (and the box's three decimals). Then,
// from the same place, the edge in X alone with a 15 mm edge distance runs
// and finds the left edge.
TEST_F(ProbeJourney, TheCornerCycleFindsTheCornerOfTheBlock) {
    ASSERT_TRUE(StartToReady()) << Describe();
    MountProbeAndBlock();
    const auto click = Click;
    AnswerToTheProbeDialog();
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

// The corner cycle as above, the link giving up on the way back along the
// path: the answer to its first point move's speed mode ("0VN") and every
// repeat query after it are lost. The command may have run or not: the
// cycle ends failed, told by the link's box alone; no new reference
// (message 180) is shown nor written into the dialog's reference labels,
// and the position the status bar shows is where the unit's counters stand.
TEST_F(ProbeJourney, ACycleTheLinkGaveUpOnEndsWhereTheUnitStands) {
    ASSERT_TRUE(StartToReady()) << Describe();
    MountProbeAndBlock();
    std::array<QString, 3> refBefore, refAfter;
    constexpr const char* kRefs[3] = {"LbRefX", "LbRefY", "LbRefZ"};
    answers->When("RefBodDialog", [&](QWidget* d) {
        for (size_t a = 0; a < 3; ++a) refBefore[a] = LabelText(d, kRefs[a]);
        return true;
    });
    AnswerToTheProbeDialog();
    answers->When("ProbeDialog", Click("SbtnProbe1"));
    answers->When("Probe1ParamDialog", [](QWidget* d) {
        return QApplication::activeModalWidget() == d && Typed(d, {{"EditEdgeDist", "10"}, {"EditDepth", "5"}}) &&
               ClickSoon(d, "SbtnOk");
    });
    answers->When("ProbeDialog", [this](QWidget* d) {
        if (QApplication::activeModalWidget() != d) return false;
        sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0VN"});
        for (int i = 0; i < 4; ++i) sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, ""});
        return ClickSoon(d, "SbtnProbeStart");
    });
    std::vector<std::string> said;
    answers->When("TolvMsgDialog", OkToEveryMessage(said), kMove);
    answers->When("ProbeDialog", [](QWidget* d) {
        if (QApplication::activeModalWidget() != d || MoveRunning) return false;
        KeySoon(d, Qt::Key_Escape);
        return true;
    }, kMove);
    answers->When("RefBodDialog", [&](QWidget* d) {
        if (QApplication::activeModalWidget() != d || MoveRunning) return false;
        for (size_t a = 0; a < 3; ++a) refAfter[a] = LabelText(d, kRefs[a]);
        return ClickSoon(d, "SbtnCancel");
    }, kMove);
    ASSERT_TRUE(Press(Window().PanelSet, "SbtnChangeGlob"));
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("RefBodDialog"); }, kMove)) << Describe();
    EXPECT_GE(sim.Injected().size(), 5u) << "the faults met no line";
    sim.ClearFaults();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    ASSERT_EQ(said.size(), 1u) << Describe();
    EXPECT_NE(said[0].find("Jednotka:"), std::string::npos) << said[0];
    EXPECT_EQ(said[0].find("Nové souřadnice ref. bodu:"), std::string::npos) << said[0];
    EXPECT_EQ(said[0].find("kontaktu sondy"), std::string::npos) << said[0];
    EXPECT_EQ(refAfter, refBefore);
    ASSERT_TRUE(WaitUntil([this] { return AxesStand() && !MoveRunning; })) << Describe();
    const char* const mcs[3] = {"StatbarMCSPosX", "StatbarMCSPosY", "StatbarMCSPosZ"};
    const auto unit = UnitMm();
    for (size_t a = 0; a < 3; ++a)
        EXPECT_NEAR(StatusField(Window(), mcs[a]).trimmed().toDouble(), unit[a], 0.001) << mcs[a];
}

// The corner dialog's edge distance typed as -5 and OK: refused with a box
// naming the field as the dialog shows it (the dialog has no section of the
// language file: its captions stay the built-in ones in every language),
// the dialog open on it; Cancel.
// After a new start the dialog shows the distance the file held before;
// 12 typed and OK is what it shows after the next start.
TEST_F(ProbeJourney, ANegativeEdgeDistanceIsRefusedNamingItsFieldAndNotStored) {
    ASSERT_TRUE(StartToReady()) << Describe();
    const auto openParams = [this](const std::function<bool(QWidget*)>& inDialog, const char* button) {
        AnswerToTheProbeDialogAtThePoint();
        answers->When("ProbeDialog", Click("SbtnProbe1"));
        answers->When("Probe1ParamDialog", [inDialog, button](QWidget* d) {
            return QApplication::activeModalWidget() == d && inDialog(d) && ClickSoon(d, button);
        });
    };
    const auto closeBoth = [this] {
        answers->When("ProbeDialog", [](QWidget* d) {
            if (QApplication::activeModalWidget() != d || MoveRunning) return false;
            KeySoon(d, Qt::Key_Escape);
            return true;
        }, kMove);
        answers->When("RefBodDialog", Click("SbtnCancel"), kMove);
        ASSERT_TRUE(Press(Window().PanelSet, "SbtnChangeGlob"));
        ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("RefBodDialog"); }, kMove))
            << Describe();
    };
    QString shown;
    const auto readDistance = [&shown](QWidget* d) {
        shown = d->findChild<QLineEdit*>("EditEdgeDist")->text();
        return true;
    };

    std::vector<std::string> said;
    QString caption;
    openParams([&caption](QWidget* d) {
        caption = LabelText(d, "LabEdge");
        return Typed(d, {{"EditEdgeDist", "-5"}, {"EditDepth", "5"}});
    }, "SbtnOk");
    answers->When("TolvMsgDialog", OkToEveryMessage(said));
    answers->When("Probe1ParamDialog", [&](QWidget* d) {
        return QApplication::activeModalWidget() == d && readDistance(d) && ClickSoon(d, "SbtnCancel");
    });
    closeBoth();
    ASSERT_EQ(said.size(), 1u) << Describe();
    // The message as the language file has it (the built-in Czech without
    // one), the field named as its label reads on the screen.
    const QString refusal = Said("[Messages]", "Msg74", "Špatné číslo:").trimmed() + " " + caption + ": -5";
    EXPECT_TRUE(QString::fromStdString(said[0]).simplified().startsWith(refusal)) << said[0] << " / " << refusal.toStdString();
    EXPECT_EQ(caption, JourneyLanguage().empty() ? QString::fromUtf8("K hraně (mm)") : caption);
    EXPECT_EQ(shown, "-5") << "the dialog stays open on the refused entry";

    ASSERT_TRUE(StartAgainToReady()) << Describe();
    openParams([&](QWidget* d) { return readDistance(d) && Typed(d, {{"EditEdgeDist", "12"}}); }, "SbtnOk");
    closeBoth();
    // The shipped file's distance: none set (0).
    EXPECT_EQ(shown.toDouble(), 0.0) << shown.toStdString();

    ASSERT_TRUE(StartAgainToReady()) << Describe();
    openParams(readDistance, "SbtnCancel");
    closeBoth();
    EXPECT_EQ(shown.toDouble(), 12.0) << shown.toStdString();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
}

}  // namespace
}  // namespace tolvex::test
