// STOP in the middle of a job and the interruption dialog's ways out.
#include <algorithm>

#include <QApplication>

#include "Journey.h"
#include "OperatorSteps.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelMill.h"
#include "gui/mainwindow/PanelSet.h"
#include "machine/sequences/MotionSequences.h"

namespace tolvex::test {
namespace {

// Down 1 mm, a rectangle 30 x 20 mm, up again at its first corner. The
// first side is cut slowly: STOP must come while it is cut, and a loaded
// machine's journey needs seconds to see the tool there and press.
constexpr const char* kRectangle =
    "G21 G90 G17\n"
    "T1 M6\n"
    "G0 X10 Y10 Z0\n"
    "G1 Z-1 F600\n"
    "G1 X40 F300\n"
    "G1 Y30 F1200\n"
    "G1 X10\n"
    "G1 Y10\n"
    "G0 Z0\n"
    "M30\n";

class StopJourney : public Journey {
protected:
    // Ready with the rectangle loaded.
    void SetUp() override {
        Journey::SetUp();
        ReadyWithTheRectangle();
    }
    void ReadyWithTheRectangle(const char* job = kRectangle) {
        ASSERT_TRUE(StartToReady()) << Describe();
        ASSERT_TRUE(LoadJob("Načíst 3D", WriteJob("Rectangle.nc", job)));
        cycles = CycleCount();
    }
    // From Start to the first side: the tool change, the rapid to the
    // start and the plunge, on a machine that may be loaded.
    static constexpr int32_t kJobWaitMs = Answers::kMachineWaitMs;
    // The operator presses STOP on the milling panel while the tool cuts the
    // rectangle's first side.
    void StopOnTheFirstSide() {
        answers->When("MainForm", [this](QWidget* window) {
            const auto at = UnitMm();
            if (at[0] < 20 || at[2] > -0.5) return false;
            feedShown = LabelText(window, "LbRunPosuv").trimmed() + " " + LabelText(window, "LbRunFeedUnit");
            for (const char* feed : {"LbRunPosuv", "LbRunFeedUnit", "LabRunFeed"})
                if (!TextReadableOnScreen(window, feed)) unreadable.push_back(feed);
            return PressDown(window, "ShpStop");
        }, kJobWaitMs);
    }

    int cycles = 0;
    // What the milling panel showed of the feed as the tool cut the first side.
    QString feedShown;
    std::vector<std::string> unreadable;
};

// Continue: the job goes on from where it stopped and ends as it would have
// without the stop: the rest of the rectangle cut, up at its first corner,
// then parked as the set-up parks every job; Ready, one cycle more.
TEST_F(StopJourney, ContinueEndsTheJobAsWithoutTheStop) {
    TMainForm& window = Window();
    StopOnTheFirstSide();
    answers->Click("YarvilIntrDialog", "BtnCont");
    const uint8_t idleOutputs = UnitOutputs();
    const PathMark start = MarkPath();
    ASSERT_TRUE(Press(window.PanelSet, "SbtnCycleStart"));
    ASSERT_TRUE(WaitUntil([&] { return Ready(); })) << Describe();

    EXPECT_TRUE(answers->AllGiven());
    EXPECT_TRUE(answers->unexpected.empty()) << answers->unexpected.front();
    // A feed of the program (F600, F300, F1200 in mm/min) in the shipped
    // set-up's mm/s: the one of the block last sent, which the unit's
    // buffer may run later than the side being cut.
    const std::vector<std::string> feeds = {"10.00 (mm/s)", "5.00 (mm/s)", "20.00 (mm/s)"};
    EXPECT_NE(std::find(feeds.begin(), feeds.end(), feedShown.toStdString()), feeds.end()) << feedShown.toStdString();
    EXPECT_TRUE(unreadable.empty()) << unreadable.front();
    const auto path = PathSince(start);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), UnitCounts());
    // The corners of the rectangle at Z -1, then up at the first corner, in
    // this order.
    const std::array<std::array<double, 3>, 5> corners{
        {{40, 10, -1}, {40, 30, -1}, {10, 30, -1}, {10, 10, -1}, {10, 10, 0}}};
    auto from = path.begin();
    for (const auto& corner : corners) {
        const auto counts = WorkPointCounts(corner);
        from = std::find(from, path.end(), counts);
        ASSERT_NE(from, path.end()) << "corner " << corner[0] << "," << corner[1] << "," << corner[2];
    }
    EXPECT_EQ(UnitCounts(), ParkCounts());
    EXPECT_EQ(CycleCount(), cycles + 1);
    EXPECT_EQ(UnitOutputs(), idleOutputs);
    EXPECT_TRUE(StateLineReadable(window));
}

// End ("Ukončit, nehýbat"): the job ends where it stopped, every output it
// switched on off again, the axes standing there, Ready.
TEST_F(StopJourney, EndLeavesTheAxesWhereTheyStoppedWithEveryOutputOff) {
    TMainForm& window = Window();
    StopOnTheFirstSide();
    std::array<int64_t, 4> stoppedAt{};
    answers->When("YarvilIntrDialog", [&](QWidget* dialog) {
        if (!AxesStand()) return false;
        stoppedAt = UnitCounts();
        return ClickSoon(dialog, "BtnExit");
    });
    const uint8_t idleOutputs = UnitOutputs();
    ASSERT_TRUE(Press(window.PanelSet, "SbtnCycleStart"));
    ASSERT_TRUE(WaitUntil([&] { return Ready(); })) << Describe();

    EXPECT_TRUE(answers->AllGiven());
    EXPECT_TRUE(answers->unexpected.empty()) << answers->unexpected.front();
    EXPECT_EQ(UnitCounts(), stoppedAt);
    // Stopped inside the job, not at its end: the press comes on the first
    // side, but on a loaded machine the program may take it a side or two
    // later, so only the end (the park) is ruled out.
    EXPECT_NE(UnitCounts(), ParkCounts());
    EXPECT_GE(UnitCounts()[0], 10 * 80 - 1);
    EXPECT_EQ(UnitOutputs(), idleOutputs);
    EXPECT_TRUE(StateLineReadable(window));
}

// "Ukončit, nehýbat" in the tool change's dialog: the job ends there, as the
// operator chose, and is not told as a job that ended early (an error box
// would be a window with no answer armed); Ready, nothing cut, every output
// off.
TEST_F(StopJourney, EndAtTheToolChangeEndsTheJobWithoutAnError) {
    TMainForm& window = Window();
    // Only this answer for the change, not the journey's standing one.
    answers = std::make_unique<Answers>();
    answers->When("YarvilIntrDialog", [](QWidget* dialog) {
        if (!dialog->windowTitle().startsWith(QString::fromUtf8("Výměna nástroje"))) return false;
        return ClickSoon(dialog, "BtnExit");
    }, kJobWaitMs);
    const uint8_t idleOutputs = UnitOutputs();
    const PathMark start = MarkPath();
    ASSERT_TRUE(Press(window.PanelSet, "SbtnCycleStart"));
    ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && Ready(); })) << Describe();

    EXPECT_TRUE(answers->unexpected.empty()) << answers->unexpected.front();
    EXPECT_TRUE(answers->messages.empty()) << answers->messages.front().toStdString();
    const auto path = PathSince(start);
    EXPECT_EQ(std::find(path.begin(), path.end(), WorkPointCounts({10, 10, -1})), path.end()) << "down to the cut";
    EXPECT_EQ(CycleCount(), cycles);
    EXPECT_EQ(UnitOutputs(), idleOutputs);
    EXPECT_TRUE(StateLineReadable(window));
}

// The rectangle with its second side in 1 mm steps: while the first side
// is cut the program still sends lines, so the interruption dialog offers
// "Nová glob. poloha Z" (not while the program ends).
const std::string kSteppedRectangle = [] {
    std::string job = "G21 G90 G17\nT1 M6\nG0 X10 Y10 Z0\nG1 Z-1 F600\nG1 X40 F300\n";
    for (int y = 11; y <= 30; ++y) job += "G1 Y" + std::to_string(y) + " F1200\n";
    return job + "G1 X10\nG1 Y10\nG0 Z0\nM30\n";
}();

// A main unit whose interruption dialog offers "Nová glob. poloha Z".
class StopNewZJourney : public StopJourney {
protected:
    void SetUp() override {
        Journey::SetUp();
        sim.SetVersion("IP31 v4.0");
        ReadyWithTheRectangle(kSteppedRectangle.c_str());
    }
    // In the interruption dialog once the axes stand: where they stand into
    // `at`, then `button`.
    void AnswerTheInterruption(const char* button, std::array<int64_t, 4>& at) {
        answers->When("YarvilIntrDialog", [this, button, &at](QWidget* dialog) {
            if (!dialog->windowTitle().startsWith(QString::fromUtf8("Přerušení")) || !AxesStand()) return false;
            at = UnitCounts();
            return ClickSoon(dialog, button);
        }, kJobWaitMs);
    }
};

// "Nová glob. poloha Z" in the interruption dialog, then in the
// reference-point dialog the reference point gone to and X jogged 10 mm,
// OK (which parks), Continue: the machine comes back to where the job
// stopped before anything is cut, so the rest of the rectangle runs through
// its own corners at Z -1 and the job ends parked, Ready.
TEST_F(StopNewZJourney, NewGlobalZWithAJogThenContinueCutsTheRestOnThePath) {
    TMainForm& window = Window();
    StopOnTheFirstSide();
    std::array<int64_t, 4> stoppedAt{};
    AnswerTheInterruption("BtnNewGlobZ", stoppedAt);
    answers->When("RefBodDialog", [](QWidget* dialog) { return ClickSoon(dialog, "SBtnRefBodAktive"); });
    answers->When("RefBodDialog", [](QWidget* dialog) { return ClickSoon(dialog, "SbtnNaPolohu"); });
    answers->When("RefBodDialog", [this](QWidget* dialog) {
        return AxesStand() && !MoveRunning && Control(dialog, "SbtnXplus") && Control(dialog, "SbtnXplus")->isEnabled() &&
               ClickSoon(dialog, "SBtn10mm");
    });
    int64_t jogFrom = 0;
    answers->When("RefBodDialog", [&](QWidget* dialog) {
        jogFrom = UnitCounts()[0];
        return ClickSoon(dialog, "SbtnXplus");
    });
    answers->When("RefBodDialog", [&](QWidget* dialog) {
        return AxesStand() && !MoveRunning && UnitCounts()[0] - jogFrom == 10 * 80 && ClickSoon(dialog, "SbtnOk");
    }, kJobWaitMs);
    std::array<int64_t, 4> beforeContinue{};
    AnswerTheInterruption("BtnCont", beforeContinue);
    const PathMark start = MarkPath();
    ASSERT_TRUE(Press(window.PanelSet, "SbtnCycleStart"));
    ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && Ready(); })) << Describe();

    EXPECT_TRUE(answers->unexpected.empty()) << answers->unexpected.front();
    EXPECT_GT(stoppedAt[0], 20 * 80);
    // The dialog's OK parked the machine, away from where it stopped.
    EXPECT_EQ(beforeContinue, ParkCounts());
    EXPECT_NE(beforeContinue, stoppedAt);
    const auto path = PathSince(start);
    ASSERT_FALSE(path.empty());
    // The rest of the rectangle through its own corners at Z -1, then up at
    // its first corner, in this order.
    const std::array<std::array<double, 3>, 5> corners{
        {{40, 10, -1}, {40, 30, -1}, {10, 30, -1}, {10, 10, -1}, {10, 10, 0}}};
    auto from = path.begin();
    for (const auto& corner : corners) {
        const auto counts = WorkPointCounts(corner);
        from = std::find(from, path.end(), counts);
        ASSERT_NE(from, path.end()) << "corner " << corner[0] << "," << corner[1] << "," << corner[2] << "\n" << Describe();
    }
    EXPECT_EQ(UnitCounts(), ParkCounts());
    EXPECT_EQ(CycleCount(), cycles + 1);
    EXPECT_TRUE(StateLineReadable(window));
}

// A machine whose interruption does not lift Z (OnIntrUp off) and whose
// reference-point dialog parks nothing on OK, with the main unit that
// offers "Nová glob. poloha Z".
class StopNewZNoLiftJourney : public StopNewZJourney {
protected:
    void SetUp() override {
        Journey::SetUp();
        sim.SetVersion("IP31 v4.0");
        SetCfg("OnIntrUp", "FALSE");
        for (const char* key : {"UseParkX", "UseParkY", "UseParkZ", "UseParkA"}) SetCfg(key, "FALSE");
        ReadyWithTheRectangle(kSteppedRectangle.c_str());
    }
    // The key that types `c` on the keyboard.
    static Qt::Key KeyOf(QChar c) {
        if (c == '-') return Qt::Key_Minus;
        if (c == '.') return Qt::Key_Period;
        return static_cast<Qt::Key>(Qt::Key_0 + c.digitValue());
    }
};

// "Nová glob. poloha Z" without the lift: in the reference-point dialog the
// reference Z typed 2 mm lower, the machine not moved, OK; Continue takes Z
// alone the 2 mm down where the job stopped before anything else moves, and
// no move of the rest of the job takes Z along with X or Y; the job ends
// up at its first corner over the new work origin, Ready.
TEST_F(StopNewZNoLiftJourney, NewGlobalZTakesZAloneToTheNewDepthBeforeTheRestIsCut) {
    TMainForm& window = Window();
    StopOnTheFirstSide();
    std::array<int64_t, 4> stoppedAt{};
    AnswerTheInterruption("BtnNewGlobZ", stoppedAt);
    double typedZ = 0;
    answers->When("RefBodDialog", [&](QWidget* dialog) {
        if (QApplication::activeModalWidget() != dialog) return false;
        typedZ = LabelText(dialog, "LbRefZ").trimmed().toDouble() - 2;
        if (!PressDown(dialog, "LbRefZ")) return false;
        for (QChar c : QString::number(typedZ, 'f', 3)) PressKey(dialog, KeyOf(c));
        PressKey(dialog, Qt::Key_Return);
        return ClickSoon(dialog, "SbtnOk");
    });
    // Continue, once the axes stand; what the unit took from then on.
    std::array<int64_t, 4> beforeContinue{};
    PathMark continued;
    answers->When("YarvilIntrDialog", [&](QWidget* dialog) {
        if (!dialog->windowTitle().startsWith(QString::fromUtf8("Přerušení")) || !AxesStand()) return false;
        beforeContinue = UnitCounts();
        continued = MarkPath();
        return ClickSoon(dialog, "BtnCont");
    }, kJobWaitMs);
    ASSERT_TRUE(Press(window.PanelSet, "SbtnCycleStart"));
    ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && Ready(); })) << Describe();

    EXPECT_TRUE(answers->unexpected.empty()) << answers->unexpected.front();
    EXPECT_TRUE(answers->messages.empty()) << answers->messages.front().toStdString();
    EXPECT_GT(stoppedAt[0], 20 * 80);
    EXPECT_EQ(beforeContinue, stoppedAt) << "the dialog moved the machine";
    EXPECT_NEAR(LabelText(window.PanelSet, "LbRefBodGlobZ").trimmed().toDouble(), typedZ, 0.001);
    const auto path = PathSince(continued);
    ASSERT_FALSE(path.empty());
    // Z alone first, 2 mm down (Z counts downwards, 80 steps a mm), at the
    // stop point; then no move takes Z along with X or Y.
    auto leaves = std::find_if(path.begin(), path.end(), [&](const auto& p) {
        return p[0] != stoppedAt[0] || p[1] != stoppedAt[1];
    });
    ASSERT_NE(leaves, path.begin()) << "X or Y moved first";
    EXPECT_EQ((*(leaves - 1))[2], stoppedAt[2] + 2 * 80);
    std::array<int64_t, 4> from = stoppedAt;
    for (const auto& p : path) {
        EXPECT_TRUE(p[2] == from[2] || (p[0] == from[0] && p[1] == from[1]))
            << from[0] << "," << from[1] << "," << from[2] << " to " << p[0] << "," << p[1] << "," << p[2];
        from = p;
    }
    // Up at the first corner of the rectangle, over the new work origin.
    EXPECT_EQ(UnitCounts(), WorkPointCounts({10, 10, 0}));
    EXPECT_EQ(CycleCount(), cycles + 1);
    EXPECT_TRUE(StateLineReadable(window));
}

}  // namespace
}  // namespace tolvex::test
