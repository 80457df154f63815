#include "tools/SpindleTool.h"
#include "tools/ToolMagStatus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProgramServices.h"
#include "base/StartVars.h"
#include "comm/checks/IpolIdCheck.h"
#include "dialogs/MessageBox.h"
#include "base/MsgTable.h"
#include "machine/IoLink.h"
#include "machine/toolchange/ToolChange.h"
#include "machine/toolmanager/ToolManagerActions.h"
#include "support/AcceptingOperator.h"
#include "support/LogLines.h"
#include "support/TempProgDir.h"
#include "tools/JobTools.h"
#include "tools/ToolCorrections.h"
#include "tools/ToolMagFile.h"
#include "tools/ToolQueries.h"
#include "tools/ToolStartSeam.h"
#include "unitsim/HwCommands.h"
#include "base/runstate/MagazineState.h"

namespace tolvex {
namespace {

using test::Logged;

// The magazine state saved to and checked against the simulated main unit
// (its EEPROM keeps the tool in the spindle at A0 and the write index at A1)
// and three files in a fresh configuration folder.
class ToolMagStatusTest : public test::IoLinkTest {
protected:
    void SetUp() override {
        IoLinkTest::SetUp();
        saved_ = Glob;
        savedCfgPath_ = StartVars.CfgPath;
        StartVars.CfgPath = dir_.Path();
        link.sim.Edit([this](sim::UnitSim& s) { memory_ = sim::AddMemoryCommands(s.Main()); });
        Glob.AtcTnumAdr = "A0";
        Glob.AtcWIndexAdr = "A1";
        Glob.StatusRdTry = Glob.StatusRdWrTry = 1;
        Glob.StatusRdWrDwell = 0;
        Glob.MaxToolPos = 8;
        Glob.RVymenaNastroje.ToolsInMag[2] = 5;
        SpindleTool.AktTool = 5;
        Glob.RVymenaNastroje.ToolsNotes[5] = "vrták";
        Halted = HaltRequest = false;
    }
    void TearDown() override {
        Glob = saved_;
        StartVars.CfgPath = savedCfgPath_;
        Halted = HaltRequest = false;
        IoLinkTest::TearDown();
    }
    TToolHaltFlags Flags() { return {Halted, HaltRequest}; }
    int Eeprom(int address) {
        int v = 0;
        link.sim.Edit([&](sim::UnitSim&) { v = memory_->eeprom[static_cast<size_t>(address)]; });
        return v;
    }

    test::TempProgDir dir_;
    std::shared_ptr<sim::HwMemory> memory_;

private:
    TGlob saved_;
    std::string savedCfgPath_;
};

// The write index runs 1..254; the unit keeps the tool and the index, the
// three files the same state; a save verifies it.
TEST_F(ToolMagStatusTest, SaveWritesUnitAndFilesAndVerifies) {
    for (const auto& [before, after] : {std::pair{0, 1}, std::pair{254, 1}, std::pair{7, 8}}) {
        Glob.RVymenaNastroje.WIndex = static_cast<uint8_t>(before);
        MagStatusOk = 0;
        SaveToolMagStatus(Flags());
        EXPECT_EQ(Glob.RVymenaNastroje.WIndex, after);
        EXPECT_EQ(Eeprom(0xA1), after);
        EXPECT_EQ(Eeprom(0xA0), 5);
        EXPECT_TRUE(MagStatusOk);
        EXPECT_TRUE(Logged("Sys:Check ToolMag status OK(index=" + std::to_string(after) + ")"));
    }
    EXPECT_EQ(dir_.Read("ToolMag1.tmp"), dir_.Read("ToolMag3.tmp"));
    EXPECT_FALSE(Halted);
}

// One damaged file: the check fails, says which file and why, and halts;
// the state the whole files hold is taken for the operator to check (not
// the defaults: an empty magazine without corrections), unconfirmed.
TEST_F(ToolMagStatusTest, DamagedFileFailsTheCheck) {
    ASSERT_TRUE(WriteToolMagStatus(Flags()));
    std::string text = dir_.Read("ToolMag2.tmp");
    const size_t man = text.find("ToolsMan=");
    text.erase(man + 9, 2);  // one manual entry fewer
    dir_.Write("ToolMag2.tmp", text);
    // The start: the records from their defaults.
    SpindleTool.AktTool = 0;
    Glob.RVymenaNastroje.ToolsInMag = {};
    Glob.RVymenaNastroje.ToolsNotes = {};
    const std::string whole = dir_.Read("ToolMag1.tmp");
    // The damaged file with its cause and what the program took, and the
    // check's message.
    op.Then(MrOk).Then(MrOk);

    EXPECT_FALSE(CheckToolMagStatus(true, Flags()));

    EXPECT_TRUE(Logged("Err:ToolMag2.tmp corrupted (Tools in man). Readed=63/64"));
    EXPECT_TRUE(Logged("Err:Manual tools missing"));
    EXPECT_TRUE(Logged("Err:ToolMag2.tmp is corrupted"));
    EXPECT_TRUE(Logged("Err:Check Toolmag status FAILED"));
    EXPECT_TRUE(Logged("Sys:Read ToolMag status unverified, taken from ToolMag1.tmp (index=1)"));
    EXPECT_TRUE(Halted);
    EXPECT_TRUE(ToolMagStateAwaitsOperator);
    EXPECT_FALSE(ToolMagStateTaken);
    EXPECT_EQ(SpindleTool.AktTool, 5);
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag[2], 5);
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsNotes[5], "vrták");
    const auto texts = op.TextsOf("TTolvMsgDialog");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find(dir_.File("ToolMag2.tmp")), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find(Msg(431) + " chybí: Tools in man (63/64)"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find(Msg(450) + " ToolMag1.tmp.\r\n" + Msg(451)), std::string::npos) << texts[0];
    // The box names the files that hold the state, and the way out.
    EXPECT_EQ(texts[1], Msg(566) + " ToolMag1.tmp, ToolMag2.tmp, ToolMag3.tmp (" + dir_.Path() + ")\r\n\r\n" +
                            Msg(206) + "\r\n" + Msg(451));
    // The damaged file kept, the whole ones backed up before the next save
    // writes the running state over all three.
    EXPECT_EQ(dir_.Read("ToolMag2.tmp.damaged"), text);
    EXPECT_EQ(dir_.Read("ToolMag1.tmp.bak"), whole);
}

// The files and the unit agree on the magazine but the unit's record of the
// tool in the spindle is another: the start takes the files' state and tells
// the operator that the tool does not match. A manual tool (negative in the
// files) matches the unit's record of its number.
TEST_F(ToolMagStatusTest, ToolInTheSpindleOtherThanTheUnitsIsTold) {
    struct Case {
        int inFiles;
        int atUnit;
        bool told;
    };
    for (const Case c : {Case{5, 3, true}, Case{5, 5, false}, Case{-5, 5, false}, Case{-5, 6, true}}) {
        SCOPED_TRACE("files T" + std::to_string(c.inFiles) + ", unit T" + std::to_string(c.atUnit));
        SpindleTool.AktTool = c.inFiles;
        ASSERT_TRUE(WriteToolMagStatus(Flags()));
        link.sim.Edit([this, &c](sim::UnitSim&) { memory_->eeprom[0xA0] = static_cast<uint8_t>(c.atUnit); });
        // The restart: the records from their defaults.
        SpindleTool.AktTool = 0;
        Log.SysRing().Clear();
        test::AcceptingOperator accepting;
        OperatorScope scope(accepting);

        EXPECT_TRUE(CheckToolMagStatus(true, Flags()));

        EXPECT_EQ(SpindleTool.AktTool, c.inFiles);
        const std::string line = "Err:Tool in spindle stored in file(" + std::to_string(c.inFiles) + ") and unit(" +
                                 std::to_string(c.atUnit) + ") do not match";
        EXPECT_EQ(Logged(line), c.told);
        EXPECT_EQ(test::LoggedWith("do not match"), c.told);
        const std::vector<std::string> expected = c.told ? std::vector<std::string>{Msg(205)} : std::vector<std::string>{};
        std::vector<std::string> shown;
        for (const Question& q : accepting.asked) shown.push_back(q.text);
        EXPECT_EQ(shown, expected);
    }
}

// The unit does not answer the reads of its copies: the check fails on the
// link, which the send tells, and no file is called damaged nor the tool in
// the spindle called another than the unit's.
TEST_F(ToolMagStatusTest, AUnitThatCannotBeReadIsNoDamagedFile) {
    Glob.CorrectionUsage = 1;
    ASSERT_TRUE(WriteToolMagStatus(Flags()));
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("ER", [](sim::Unit&, const std::string&) { return sim::Reply::None(); });
    });
    ComErrReport = 1;
    test::AcceptingOperator accepting;
    OperatorScope scope(accepting);

    EXPECT_FALSE(CheckToolMagStatus(false, Flags()));

    ComErrReport = 0;
    EXPECT_TRUE(Logged("Err:Write index read (unit) FAILED"));
    EXPECT_TRUE(Logged("Err:Check Toolmag status FAILED"));
    EXPECT_FALSE(test::LoggedWith("do not match"));
    EXPECT_TRUE(Halted);
    ASSERT_FALSE(accepting.texts.empty());
    for (const std::string& text : accepting.texts) {
        EXPECT_NE(text.find(Msg(31)), std::string::npos) << "the link's report: " << text;
        EXPECT_EQ(text.find(Msg(566)), std::string::npos) << text;
        EXPECT_EQ(text.find(Msg(205)), std::string::npos) << text;
    }
}

// A refused EEPROM write fails the save: both flags set, the operator told,
// and the state is not claimed as saved.
TEST_F(ToolMagStatusTest, RefusedUnitWriteFailsTheSave) {
    Glob.RVymenaNastroje.WIndex = 3;
    ASSERT_TRUE(WriteToolMagStatus(Flags()));
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("EW", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
    });
    op.Then(MrOk).Then(MrOk).Then(MrOk).Then(MrOk);

    SaveToolMagStatus(Flags());

    EXPECT_TRUE(Logged("Err:Write Toolmag status (eprom) FAILED"));
    EXPECT_TRUE(Logged("Err:Write Toolmag write index (eprom) FAILED"));
    EXPECT_TRUE(Logged("Sys:Flag HALT"));
    EXPECT_TRUE(Halted);
    EXPECT_TRUE(HaltRequest);
    EXPECT_FALSE(MagStatusOk);
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog")[0], Msg(212));
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog")[1], Msg(215) + "\r\n" + Msg(216));
}

// As the program is wired: after a restart with valid state files the stored
// state comes back and a machine with a magazine is no longer locked; a
// replaced unit answered "Yes, replaced" gets the stored tool and write index.
TEST_F(ToolMagStatusTest, WiredProgramTakesTheStoredState) {
    Operator* strict = &Op();
    InstallProgramServices(op);
    Glob.RVymenaNastroje.AutomatickaVymena = 1;
    Glob.RVymenaNastroje.WIndex = 40;
    ToolStartServices().SaveToolMagStatus();
    ASSERT_TRUE(MagStatusOk);

    // The restart: the records start from their defaults.
    SpindleTool.AktTool = 0;
    Glob.RVymenaNastroje.ToolsInMag = {};
    Glob.RVymenaNastroje.ToolsNotes = {};
    Glob.RVymenaNastroje.WIndex = 0;
    MagStatusOk = 0;
    MagStatusOk = ToolStartServices().CheckToolMagStatus(true) ? 1 : 0;
    EXPECT_TRUE(MagStatusOk);
    EXPECT_EQ(SpindleTool.AktTool, 5);
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag[2], 5);
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsNotes[5], "vrták");
    EXPECT_EQ(Glob.RVymenaNastroje.WIndex, 41);
    EXPECT_TRUE(Tools().IsToolInMagazine(5));
    EXPECT_FALSE(Tools().IsToolInMagazine(6));

    // Another unit, its EEPROM blank.
    link.sim.Edit([this](sim::UnitSim&) { memory_->eeprom.fill(0xFF); });
    Glob.ControllerId = "20240042";
    Glob.UnitID = "20240043";
    op.Then(MrYes).Then(MrOk);
    CheckIpolId();
    EXPECT_TRUE(IpolIdOk);
    EXPECT_EQ(Eeprom(0xA0), 5);
    EXPECT_EQ(Eeprom(0xA1), 41);

    ResetProgramServices();
    InstallOperator(strict);
}

// The unit disowns three files that are whole and agree (its write index
// is not theirs): the start shows their state for the operator to check,
// without taking it in or unlocking; the operator's OK in the tool manager
// saves it as the magazine's, which the unit then verifies.
TEST_F(ToolMagStatusTest, AStateTheUnitDisownsIsShownThenConfirmed) {
    Operator* strict = &Op();
    InstallProgramServices(op);
    Glob.InputTClamp = 1;
    Glob.RVymenaNastroje.AutomatickaVymena = 1;
    Glob.RVymenaNastroje.WIndex = 40;
    ToolStartServices().SaveToolMagStatus();
    ASSERT_TRUE(MagStatusOk);
    const std::string stored = dir_.Read("ToolMag1.tmp");
    link.sim.Edit([this](sim::UnitSim&) { memory_->eeprom[0xA1] = 0xFF; });

    // The restart: the records start from their defaults.
    SpindleTool.AktTool = 0;
    Glob.RVymenaNastroje.ToolsInMag = {};
    Glob.RVymenaNastroje.ToolsNotes = {};
    Glob.RVymenaNastroje.WIndex = 0;
    ToolMagStateTaken = false;
    op.Then(MrOk);
    MagStatusOk = ToolStartServices().CheckToolMagStatus(true) ? 1 : 0;
    EXPECT_FALSE(MagStatusOk);
    EXPECT_FALSE(ToolMagStateTaken);
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag[2], 5);
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsNotes[5], "vrták");
    EXPECT_EQ(SpindleTool.AktTool, 5);
    EXPECT_EQ(dir_.Read("ToolMag1.tmp"), stored);

    Halted = false;
    ToolManagerConfirmState();
    EXPECT_TRUE(Logged("Usr:ToolMag state confirmed"));
    EXPECT_TRUE(MagStatusOk);
    EXPECT_TRUE(ToolMagStateTaken);
    EXPECT_EQ(Eeprom(0xA1), 42);
    EXPECT_EQ(Eeprom(0xA0), 5);
    RToolMagStatus f1, f2, f3;
    ASSERT_TRUE(ReadToolMagFiles(f1, f2, f3));
    EXPECT_EQ(f1.ToolsUsed[2], 5);
    EXPECT_EQ(f1.Notes[5], "vrták");
    EXPECT_EQ(f1.WIndex, 42);
    EXPECT_TRUE(op.Done());

    ResetProgramServices();
    InstallOperator(strict);
}

// A magazine on a machine without a tool-release input: a change of the
// places is kept in the three files (nothing sent to the unit, nothing
// verified or halted) and the next start takes it back; without files the
// start keeps the defaults and says nothing. Whole files that do not agree
// are told; the first one's state is taken for the operator to confirm.
TEST_F(ToolMagStatusTest, WithoutTheReleaseInputThePlacesOutliveARestart) {
    Operator* strict = &Op();
    InstallProgramServices(op);
    Glob.InputTClamp = 0;
    Glob.RVymenaNastroje.AutomatickaVymena = 1;
    const int toolAtUnit = Eeprom(0xA0), indexAtUnit = Eeprom(0xA1);
    auto restart = [] {
        SpindleTool.AktTool = 0;
        Glob.RVymenaNastroje.ToolsInMag = {};
        Glob.RVymenaNastroje.ToolsNotes = {};
    };

    EXPECT_TRUE(ToolStartServices().TakeToolMagFiles());
    EXPECT_FALSE(test::LoggedWith("Err:Read"));
    EXPECT_TRUE(SaveToolChangeState());
    EXPECT_TRUE(MagStatusOk);
    EXPECT_EQ(Eeprom(0xA0), toolAtUnit);
    EXPECT_EQ(Eeprom(0xA1), indexAtUnit);
    restart();
    EXPECT_TRUE(ToolStartServices().TakeToolMagFiles());
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag[2], 5);
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsNotes[5], "vrták");
    EXPECT_EQ(SpindleTool.AktTool, 5);

    // Files that disagree: the first file's state awaits the operator.
    const std::string first = dir_.Read("ToolMag1.tmp");
    std::string third = dir_.Read("ToolMag3.tmp");
    ASSERT_NE(third.find("\r\nAktTool=5\r\n"), std::string::npos);
    third.replace(third.find("\r\nAktTool=5\r\n"), 13, "\r\nAktTool=7\r\n");
    dir_.Write("ToolMag3.tmp", third);
    restart();
    op.Then(MrOk);
    EXPECT_FALSE(ToolStartServices().TakeToolMagFiles());
    ASSERT_FALSE(op.TextsOf("TTolvMsgDialog").empty());
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog").back(), Msg(449) + " ToolMag1.tmp, ToolMag3.tmp\r\n" + Msg(450) +
                                                       " ToolMag1.tmp.\r\n" + Msg(451));
    EXPECT_TRUE(ToolMagStateAwaitsOperator);
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag[2], 5);
    EXPECT_EQ(SpindleTool.AktTool, 5);
    EXPECT_EQ(dir_.Read("ToolMag1.tmp"), first);
    EXPECT_EQ(dir_.Read("ToolMag3.tmp.bak"), third);
    EXPECT_FALSE(Halted);
    EXPECT_FALSE(HaltRequest);

    ResetProgramServices();
    InstallOperator(strict);
}

// Job tools, missing tools and the layer check.
TEST_F(ToolMagStatusTest, JobToolsAndMissingTools) {
    TRVymenaNastroje& v = Glob.RVymenaNastroje;
    v.AutomatickaVymena = 0;
    EXPECT_FALSE(IsToolInMagazine(0));
    EXPECT_FALSE(IsManualTool(0));
    EXPECT_TRUE(IsToolInMagazine(63));
    EXPECT_TRUE(IsManualTool(63));
    v.AutomatickaVymena = 1;
    v.ToolsMan[1] = -9;
    EXPECT_TRUE(IsManualTool(9));
    EXPECT_FALSE(IsToolInMagazine(9));
    EXPECT_FALSE(IsManualTool(63));

    ClearJobTools();
    for (int i = 1; i <= 65; ++i) AddJobTool(i % 2 ? 5 : 9, "L" + std::to_string(i));
    EXPECT_EQ(JobToolCount, 64);
    EXPECT_EQ(JobTools[64].Name, "L64");
    BuildManualToolList();
    EXPECT_TRUE(JobToolsAvailable);
    AddJobTool(7, "seven");  // the list is full: not kept
    ClearJobTools();
    AddJobTool(7, "a");
    AddJobTool(8, "b");
    AddJobTool(7, "c");
    BuildManualToolList();
    EXPECT_FALSE(JobToolsAvailable);
    EXPECT_EQ(MissingToolCount, 2);
    EXPECT_EQ(MissingTools[1].Name, "a");

    op.Then(MrOk).Then(MrOk);
    LayerToolsOk = true;
    EXPECT_FALSE(CheckLayerTool(3, 0));
    EXPECT_FALSE(LayerToolsOk);
    EXPECT_EQ(BadToolLayer, 3);
    EXPECT_TRUE(CheckLayerTool(4, 11));  // not in the magazine: told, but the layer passes
    EXPECT_TRUE(Logged("Err:T4 not in tool mag"));
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog")[1], Msg(24) + "11 " + Msg(112));
    EXPECT_EQ(ShownOn("TMainForm.CycleStartDisab").size(), 2u);
    LayerToolsOk = true;
    BadToolLayer = 0;
}

// The corrections: the difference check, the static lengths from the dynamic ones.
TEST_F(ToolMagStatusTest, Corrections) {
    Glob.MaxCorrErrNegative = Glob.MaxCorrErrPozitive = 0;
    EXPECT_TRUE(CheckCorrectionDiff(0));
    EXPECT_TRUE(Logged("Sys:Correction dif.=0"));
    op.Then(MrOk).Then(MrOk);
    EXPECT_FALSE(CheckCorrectionDiff(0.001L));
    EXPECT_TRUE(Logged("Err:Max negative error exceeded"));
    EXPECT_FALSE(CheckCorrectionDiff(-0.001L));
    EXPECT_TRUE(Logged("Err:Max positive error exceeded"));
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog")[1],
              Msg(24) + "5 " + Msg(150) + "\r\n\r\n" + Msg(151) + "0 (mm)\r\n" + Msg(152) + "0.001 (mm)");

    Glob.RVymenaNastroje.AutomatickaVymena = 1;
    Glob.CorrectionUsage = 1;
    Glob.RVymenaNastroje.ToolsMan[3] = 7;
    DynamicCorrections[5].Length = -100;
    DynamicCorrections[7].Length = -98.5L;
    DynamicCorrections[9].Length = -90;  // neither in the magazine nor manual
    StaticCorrections[9].Length = 4;
    StaticCorrections[7].Second = 0.2L;
    int tool = -1;
    EXPECT_TRUE(CheckDynCorrections(tool));
    EXPECT_EQ(tool, 0);
    SpindleTool.RefTool = 0;
    Glob.ReferenceToolNum = 0;
    Log.SysRing().Clear();
    RecalcToolCorrections();
    EXPECT_TRUE(test::SysLines().empty());
    EXPECT_EQ(StaticCorrections[9].Length, 4);
    Glob.ReferenceToolNum = 5;
    RecalcToolCorrections();
    EXPECT_EQ(StaticCorrections[7].Length, 1.5L);
    EXPECT_EQ(StaticCorrections[7].Second, 0.2L);
    EXPECT_EQ(StaticCorrections[9].Length, 0);
    EXPECT_TRUE(Logged("Sys:RefPtTnum=5 RefTnum=5"));
    SpindleTool.AktTool = -7;
    SetToolLengthCorr();
    EXPECT_EQ(SpindleTool.ToolLengthCorr, 1.7L);
    DynamicCorrections[7].Length = 0;
    EXPECT_FALSE(CheckDynCorrections(tool));
    EXPECT_EQ(tool, 7);
    ClearToolCorrections();
    EXPECT_EQ(StaticCorrections[7].Second, 0);
    EXPECT_EQ(DynamicCorrections[5].Length, 0);
}

}  // namespace
}  // namespace tolvex
