#include "mainwindow/common/MachineLock.h"

#include <gtest/gtest.h>

#include "base/Log.h"

#include <functional>
#include <string>

#include "base/AppState.h"
#include "base/MsgTable.h"
#include "base/MsgBoxSeam.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/LinkState.h"
#include "machine/sequences/UnitSetUp.h"
#include "config/Glob.h"
#include "config/records/CycleToolCheckSettings.h"
#include "dialogs/MessageBox.h"
#include "machine/MachineFlags.h"
#include "config/records/PlcRecord.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "tools/JobTools.h"
#include "tools/SpindleTool.h"
#include "tools/ToolMagStatus.h"
#include "tools/ToolStartSeam.h"
#include "mainwindow/common/MainTexts.h"
#include "job/program/LoadedJob.h"
#include "base/runstate/MagazineState.h"

namespace tolvex {
namespace {

// The magazine's lock names the files that hold the state and the way out,
// not a file the program never writes.
void ExpectMagazineLockBox(const std::string& text) {
    EXPECT_EQ(text, ToolMagLockText());
    EXPECT_EQ(text.rfind(Msg(566) + " ToolMag1.tmp, ToolMag2.tmp, ToolMag3.tmp (", 0), 0u) << text;
    EXPECT_NE(text.find(Msg(206) + "\r\n" + Msg(451)), std::string::npos) << text;
    EXPECT_EQ(text.find("toolmag-"), std::string::npos) << text;
}

// Every readiness flag good and every requirement on: the machine is not
// locked, and each case breaks one condition.
class MachineLockTest : public testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(200);
        Log.SysRing().Clear();
        InitMainTexts();
        LinkOpen = true;
        MachineHomed = true;
        PlcCfgOk = 1;
        IpolIdOk = true;
        MagStatusOk = 1;
        DynCorrOk = InputStabOk = DiskOk = RamOk = true;
        LoadedJob.MinMaxOk = 1;
        Glob.RequireRefMoveOk = Glob.RequirePlcOk = Glob.RequireInputStabOk = Glob.RequireMinMaxOk = 1;
        LoadedJob.JobFileName = "job.nc";
        InstallToolStartServices({.CheckDynCorrections = [](int& tool) {
            tool = 7;
            return false;
        }});
    }
    void TearDown() override {
        InstallToolStartServices({});
        ClearMissingTools();
    }
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

TEST_F(MachineLockTest, EachConditionGivesItsCauseAndText) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        int cause;
        const char* text;
    };
    const Case cases[] = {
        {"no link", [] { LinkOpen = false; }, 1, "Komunikace"},
        {"not homed", [] { MachineHomed = false; }, 2, "Reference"},
        {"homing not required", [] { MachineHomed = false; Glob.RequireRefMoveOk = 0; }, 0, ""},
        {"no PLC", [] { PlcCfgOk = 0; }, 3, "Není PLC"},
        {"spindle check events", [] { Glob.RequireSpindleCheck = 1; RPlc.PlcCfgName.clear(); }, 4, "Kontrola vřetene"},
        {"other unit", [] { IpolIdOk = false; }, 7, "Jiná jednotka"},
        {"magazine", [] { MagStatusOk = 0; }, 5, "Chyba disku"},
        {"correction", [] { DynCorrOk = false; }, 6, "Chyba korekce T7"},
        {"inputs", [] { InputStabOk = false; }, 8, "Stabilita vstupu"},
        {"missing tool", [] { JobToolsAvailable = false; AddMissingTool(12, "vrták"); }, 9, "Chybí nástroj T12"},
        {"missing tool, no job", [] { JobToolsAvailable = false; LoadedJob.JobFileName.clear(); }, 0, ""},
        {"layer tool", [] { LayerToolsOk = false; BadToolLayer = 3; }, 12, "Nastavení hladiny T3"},
        {"clamps", [] { ClampsOk = false; BadToolLayer = 5; }, 13, "Chyba upínek T5"},
        {"limits", [] { LoadedJob.MinMaxOk = 0; }, 10, "Dráhy mimo limity"},
        {"job list", [] { JobListOk = false; }, 11, "JobList chyba"},
        {"wear reference", [] { CycleToolCheckSettings = {1, 5, 0.1L, 0}; }, 14, "Výchozí měření"},
        {"tool worn", [] { CycleToolCheckSettings = {1, 5, 0.1L, -10000}; }, 15, "Nástroj opotřeben"},
        {"disk", [] { DiskOk = false; }, 16, "HDD (místo/zápis)"},
        {"RAM", [] { RamOk = false; }, 17, "Nedostatek RAM"},
        {"link before all", [] { RamOk = false; LinkOpen = false; }, 1, "Komunikace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const TGlob saved = Glob;
        const auto savedPlc = RPlc.PlcCfgName;
        JobToolsAvailable = LayerToolsOk = ClampsOk = JobListOk = true;
        CycleToolCheckSettings = {};
        c.breakIt();
        EXPECT_EQ(MachineLockCause(), c.cause);
        bool changes = false;
        EXPECT_EQ(LockCauseText(c.cause, changes), c.text);
        Glob = saved;
        RPlc.PlcCfgName = savedPlc;
        ClearMissingTools();
    }
}

TEST_F(MachineLockTest, CorrectionCauseWithoutAToolKeepsTheText) {
    InstallToolStartServices({.CheckDynCorrections = [](int& tool) {
        tool = 0;
        return true;
    }});
    bool changes = true;
    LockCauseText(6, changes);
    EXPECT_FALSE(changes);
}

TEST_F(MachineLockTest, LockRefusesEveryCauseTheBoxShows) {
    EXPECT_TRUE(MachineLock());
    // A missing tool is not one of the five the lock has its own texts for.
    JobToolsAvailable = false;
    AddMissingTool(9, "fréza");
    op.Then(MrOk);
    EXPECT_FALSE(MachineLock());
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, Msg(143) + "\r\nChybí nástroj T9");
    EXPECT_TRUE(test::LoggedWith("Err:Machine lock (Chybí nástroj T9)"));
}

// The tool manager is where a job's missing tool is registered and a
// missing correction measured: neither, nor any other cause of the loaded
// job alone, keeps the operator out of it; what makes the machine unsafe
// to move still does.
TEST_F(MachineLockTest, ToolManagerLockLetsInWhatTheManagerSetsRight) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        bool opens;
    };
    const Case cases[] = {
        {"missing tool", [] { JobToolsAvailable = false; AddMissingTool(12, "vrták"); }, true},
        {"missing correction", [] { DynCorrOk = false; }, true},
        {"layer tool", [] { LayerToolsOk = false; BadToolLayer = 3; }, true},
        {"clamps", [] { ClampsOk = false; BadToolLayer = 5; }, true},
        {"limits", [] { LoadedJob.MinMaxOk = 0; }, true},
        {"job list", [] { JobListOk = false; }, true},
        {"missing tool and unstable inputs", [] { JobToolsAvailable = false; AddMissingTool(2, ""); InputStabOk = false; }, false},
        {"no link", [] { LinkOpen = false; }, false},
        {"not homed", [] { MachineHomed = false; }, false},
        {"magazine", [] { MagStatusOk = 0; }, false},
        {"other unit", [] { IpolIdOk = false; }, false},
        {"inputs", [] { InputStabOk = false; }, false},
        {"tool worn", [] { CycleToolCheckSettings = {1, 5, 0.1L, -10000}; }, false},
        {"disk", [] { DiskOk = false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const TGlob saved = Glob;
        JobToolsAvailable = LayerToolsOk = ClampsOk = JobListOk = true;
        CycleToolCheckSettings = {};
        c.breakIt();
        test::ScriptedOperator boxes;
        OperatorScope answering{boxes};
        if (!c.opens) boxes.Then(MrOk);
        EXPECT_EQ(MachineLockForToolManager(), c.opens);
        EXPECT_EQ(boxes.questions.size(), c.opens ? 0u : 1u);
        // The start of a job still refuses every one of them.
        test::ScriptedOperator startBoxes;
        OperatorScope starting{startBoxes};
        startBoxes.Then(MrOk);
        EXPECT_FALSE(MachineLock());
        Glob = saved;
        CycleToolCheckSettings = {};
        ClearMissingTools();
    }
}

// A magazine state the unit did not verify: the manager opens, so that the
// operator can check that state and confirm it; its actions, which move the
// tools by that state, stay closed until then, and so does the start.
TEST_F(MachineLockTest, AnUnverifiedMagazineOpensTheManagerButNotItsActions) {
    MagStatusOk = 0;
    Glob.UnitVer = "Ip41";
    EXPECT_TRUE(MachineLockToOpenToolManager());
    EXPECT_TRUE(op.questions.empty());
    op.Then(MrOk).Then(MrOk);
    EXPECT_FALSE(MachineLockForToolManager());
    EXPECT_FALSE(MachineLock());
    ASSERT_EQ(op.questions.size(), 2u);
    ExpectMagazineLockBox(op.questions[0].text);
    // What keeps the machine from moving still closes it.
    MachineHomed = false;
    op.Then(MrOk);
    EXPECT_FALSE(MachineLockToOpenToolManager());
    EXPECT_EQ(op.questions.at(2).text, Msg(143) + "\r\n" + Msg(144));
}

// A spindle a given-up change left unknown: the lock's box says so first,
// then how the magazine's state is confirmed.
TEST_F(MachineLockTest, AnUnknownSpindleIsTheMagazineLocksFirstWord) {
    MagStatusOk = 0;
    SpindleTool.Unknown = 1;
    op.Then(MrOk);
    EXPECT_FALSE(MachineLock());
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, Msg(578) + "\r\n\r\n" + ToolMagLockText());
    SpindleTool.Unknown = 0;
}

TEST_F(MachineLockTest, LockTestsItsFiveCausesInItsOwnOrder) {
    // Not homed and no link: the lock names the homing first, the box the link.
    LinkOpen = false;
    MachineHomed = false;
    EXPECT_EQ(MachineLockCause(), 1);
    op.Then(MrOk);
    EXPECT_FALSE(MachineLock());
    EXPECT_EQ(op.questions.at(0).text, Msg(143) + "\r\n" + Msg(144));
    EXPECT_TRUE(test::Logged("Err:machine lock (Ref not OK)"));

    MachineHomed = true;
    op.Then(MrOk);
    EXPECT_FALSE(MachineLock());
    EXPECT_EQ(op.questions.at(1).text, Msg(287));

    LinkOpen = true;
    MagStatusOk = 0;
    Glob.UnitVer = "Ip41";
    op.Then(MrOk);
    EXPECT_FALSE(MachineLock());
    ExpectMagazineLockBox(op.questions.at(2).text);
}

// A unit whose set-up failed (the hand wheel's end told its own box): the
// lock's refusal as the Start button is enabled on the way out of the
// dialog holds back while a box has told the failure since the dialog
// opened, is shown at the hold's end when none did, and at once outside.
TEST_F(MachineLockTest, AnUnsetUnitsRefusalWaitsForTheBoxThatToldItsCause) {
    UnitSetUpOk = false;
    const std::string refusal = Msg(143) + " " + Msg(kMsgUntilUnitSetUp);
    const uint32_t opened = MsgBoxesShown();
    op.Then(MrOk).Then(MrOk).Then(MrOk);
    ShowMsg("the failure's own box", MkError, MbOk);
    {
        const HeldCommErrorBoxes held(opened);
        EXPECT_FALSE(MachineLock());
    }
    EXPECT_EQ(op.questions.size(), 1u);
    {
        const HeldCommErrorBoxes held(MsgBoxesShown());
        EXPECT_FALSE(MachineLock());
        EXPECT_EQ(op.questions.size(), 1u);
    }
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[1].text, refusal);
    EXPECT_FALSE(MachineLock());
    ASSERT_EQ(op.questions.size(), 3u);
    EXPECT_EQ(op.questions[2].text, refusal);
    UnitSetUpOk = true;
}

TEST_F(MachineLockTest, StartUpWithoutAJobMeetsTheJobConditions) {
    JobToolsAvailable = LayerToolsOk = ClampsOk = false;
    BadToolLayer = 4;
    AddMissingTool(3, "");
    LockNoJob();
    EXPECT_EQ(MachineLockCause(), 0);
    EXPECT_EQ(MissingToolCount, 0);
    EXPECT_EQ(BadToolLayer, 0);
}

TEST_F(MachineLockTest, ServiceKeyWithoutASwitchAllows) {
    Glob.InputKey = 0;
    EXPECT_TRUE(PovoleniKlicem());
    EXPECT_TRUE(op.shown.empty());
}

}  // namespace
}  // namespace tolvex
