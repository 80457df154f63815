#include "base/runstate/ConfigDialogState.h"
#include "settings/dialog/ConfigApply.h"
#include "settings/style/StyleEdit.h"

#include <gtest/gtest.h>

#include "config/ConfigKeys.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <filesystem>

#include "base/MsgTable.h"
#include "base/StoredFile.h"
#include "base/StartVars.h"
#include "base/runstate/SpindleUnits.h"
#include "comm/HwLink.h"
#include "comm/link/ComStats.h"
#include "base/Numbers.h"
#include "machine/checks/ComStatView.h"
#include "config/ConfigFile.h"
#include "config/GlobDefaults.h"
#include "config/RefPoints.h"
#include "config/StyleStep.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReader.h"
#include "job/program/NcProgram.h"
#include "job/geometry/PlineBuilder.h"
#include "lang/StyleFile.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/ShippedData.h"
#include "support/TempProgDir.h"
#include "tools/JobTools.h"
#include "base/AppState.h"
#include "platform/FileOps.h"
#include "plc/PlcCfgFile.h"
#include "settings/dialog/ConfigDialogFrame.h"
#include "settings/GcodeSettingsPage.h"
#include "settings/dialog/ParamEdit.h"
#include "settings/UnitPollView.h"
#include "lang/NamedTexts.h"
#include "machine/io/UnitCapabilities.h"
#include "machine/io/SpindleOutputs.h"
#include "unitsim/Machine.h"

namespace tolvex {
namespace {

// A PLC file of two events as the writer makes it; event 1 shows the retry
// dialog on a failure.
const char* const kPlcFile =
    "Tolvex SwPlcCfg File v1.1\r\n"
    "EventList=2\r\n"
    " Start\r\n"
    " UserEvent64\r\n"
    "EndEventList\r\n"
    "Start\r\n"
    "Adr=0\r\n"
    "\r\n"
    "EndStart\r\n"
    "UserEvent64\r\n"
    "Sleep=10\r\n"
    "\r\n"
    "EndUserEvent64\r\n"
    "Params\r\n"
    " P1=5;Count\r\n"
    "EndParams\r\n"
    "EventProperties\r\n"
    " FALSE,FALSE,FALSE,FALSE,FALSE\r\n"
    " TRUE,TRUE,TRUE,FALSE,FALSE\r\n"
    "EndEventProperties\r\n";

// The dialog's OK, save and load against the main unit of the simulator,
// in a program folder of the test's own that holds the current
// configuration "Mill.cfg".
class ConfigApply : public test::HwLinkTest {
protected:
    void SetUp() override {
        HwLinkTest::SetUp();
        saved_ = StartVars;
        StartVars.CfgPath = dir.Path();
        StartVars.CfgName = "Mill.cfg";
        std::filesystem::create_directories(dir.File("Logs"));
        Glob.UnitID = "20240042";
        link.sim.Edit([](sim::UnitSim& s) { s.Main().version = "IP33B/100 v3"; });
    }
    void TearDown() override { StartVars = saved_; }

    // The dialog as its opening fills it.
    TConfigControls Opened() {
        TConfigControls c;
        ParamToEdit(c);
        FillPageItems(c);
        ParamToEdit(c);
        return c;
    }
    // What the simulated controller answers to "Q".
    std::string AnsweredId() {
        std::string id;
        link.sim.Edit([&](sim::UnitSim& s) { id = s.Main().id; });
        return id;
    }
    int Ok(const TConfigControls& c) {
        std::vector<std::string> refused;
        return ConfigDialogOk(c, refused);
    }
    // The drivers' lines are not answered for: the test waits until the unit
    // has the last axis's (bounded, for a loaded machine).
    int ReceivedWhen(const std::string& part, int count) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Received(part) < count && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return Received(part);
    }
    int Received(const std::string& prefix) {
        const auto r = link.sim.Received();
        return static_cast<int>(std::count_if(r.begin(), r.end(), [&](const std::string& l) {
            return l.find(prefix) != std::string::npos;
        }));
    }

    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope{op};

private:
    TStartVars saved_;
};

// The previous file and its backup are there: the backup takes the previous
// file, the file the dialog's values; the units take the limits and the
// drivers of the YKC33 named in the version box; the set-up log carries in
// its name the identity the controller answered, as every other log does,
// not the one the configuration still holds from a swapped controller.
TEST_F(ConfigApply, OkSavesWithTheBackupThenProgramsTheUnits) {
    Glob.AutoSaveCfgChange = 1;
    dir.Write("Mill.cfg", "previous");
    dir.Write("Mill.bak", "older");
    TConfigControls c = Opened();
    ASSERT_EQ(c[Ip1VersionBox].text, "IP33B/100 v3");
    c["EditZoomRatio"].text = "3.5";
    link.sim.ClearLog();

    EXPECT_EQ(Ok(c), MrYes);

    EXPECT_EQ(dir.Read("Mill.bak"), "previous");
    EXPECT_NE(dir.Read("Mill.cfg").find("ZoomInRatio=3.5\r\n"), std::string::npos);
    EXPECT_EQ(Received("0VL"), 1);
    EXPECT_EQ(ReceivedWhen("0MAIW", 10), 10);
    EXPECT_EQ(Received("0MXEW"), 10) << "every register of the X driver, stored set";
    EXPECT_TRUE(dir.Exists("Logs/Setup-" + AnsweredId() + ".log"));
    EXPECT_FALSE(dir.Exists("Logs/Setup-20240042.log")) << "the saved identity names no log";
    EXPECT_TRUE(test::Logged("Sys:MachineParam AutoSaveChange"));
    EXPECT_TRUE(test::Logged("Sys:MachineParamDg Close"));
}

// The G-code page goes back on OK with the configuration's pages and is
// saved beside it: a multiplier typed with a comma is taken, a word the
// file cannot hold is refused with its message and keeps its value.
TEST_F(ConfigApply, OkTakesTheGcodePageBackAndSavesIt) {
    const RGcodeCfg saved = GcodeCfg;
    GcodeCfg = RGcodeCfg{};
    Glob.AutoSaveCfgChange = 1;
    TConfigControls c = Opened();
    GcodePageToEdit(c);
    ASSERT_EQ(c["EditGCCoordMul"].text, "1");
    ASSERT_EQ(c["EditGCLaserOff"].text, "M71");
    ASSERT_TRUE(c["ChBoxGCCheckFirstMove"].checked);
    c["EditGCCoordMul"].text = "25,4";
    c["EditGCLaserOff"].text = "M5'";
    c["ChBoxGCCheckFirstMove"].checked = false;
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_EQ(Ok(c), MrYes);
    EXPECT_TRUE(op.Done());
    EXPECT_NEAR(static_cast<double>(GcodeCfg.NasobitelSouradnic), 25.4, 1e-12);
    EXPECT_EQ(GcodeCfg.LaserOff, "M71");
    EXPECT_FALSE(GcodeCfg.KontrolaPoVymene);
    const std::string file = dir.Read("Gcode.gcfg");
    EXPECT_NE(file.find("NasobitelSouradnic='25.4'"), std::string::npos);
    EXPECT_NE(file.find("LaserOff='M71'"), std::string::npos);
    EXPECT_NE(file.find("KontrolaPoVymene='FALSE'"), std::string::npos);
    GcodeCfg = saved;
}

// The reader takes its settings from their file at every load, so the page's
// change must reach the file on OK whether or not the configuration saves
// itself: with the first-move check switched off, a program that moves before
// its first tool word loads.
TEST_F(ConfigApply, TheGcodePageHoldsForTheNextLoad) {
    const RGcodeCfg saved = GcodeCfg;
    dir.Write("early.nc", "G0 Z3\nT1 M6\nG0 X1 Y2 Z3\nG1 X5 F100\n");
    for (const int autoSave : {0, 1}) {
        SCOPED_TRACE(autoSave ? "saving on every change" : "not saving on change");
        GcodeCfg = RGcodeCfg{};
        ASSERT_TRUE(SaveGcodeCfg());
        Glob.AutoSaveCfgChange = static_cast<uint8_t>(autoSave);
        TConfigControls c = Opened();
        GcodePageToEdit(c);
        ASSERT_TRUE(c["ChBoxGCCheckFirstMove"].checked);
        c["ChBoxGCCheckFirstMove"].checked = false;
        ASSERT_EQ(Ok(c), MrYes);

        NcLineList.Clear();
        PlineAreaScope area;
        EXPECT_TRUE(LoadGcode(dir.File("early.nc")).Loaded);
        EXPECT_FALSE(GcodeCfg.KontrolaPoVymene);
    }
    NcLineList.Clear();
    GcodeCfg = saved;
}

// A configuration that cannot be written keeps the dialog open with the
// error shown, and nothing reaches the units. As a privileged user ignores
// a read-only folder, the temporary file's name taken by a folder stands in
// for it as well.
TEST_F(ConfigApply, AFailedSaveKeepsTheDialogOpenAndTheUnitsUntouched) {
    Glob.AutoSaveCfgChange = 1;
    dir.Write("Mill.cfg", "previous");
    const TConfigControls c = Opened();
    for (const bool readOnlyFolder : {true, false}) {
        if (readOnlyFolder) {
            ::chmod(dir.Path().c_str(), 0555);
            if (::access(dir.Path().c_str(), W_OK) == 0) {
                ::chmod(dir.Path().c_str(), 0755);
                continue;
            }
        } else {
            std::filesystem::create_directory(dir.File("Mill.cfg.tmp"));
        }
        link.sim.ClearLog();
        op.Then(MrOk, {}, MsgDialogName);

        EXPECT_EQ(Ok(c), 0) << readOnlyFolder;

        ::chmod(dir.Path().c_str(), 0755);
        EXPECT_EQ(dir.Read("Mill.cfg"), "previous");
        ASSERT_FALSE(op.TextsOf(MsgDialogName).empty());
        EXPECT_EQ(op.TextsOf(MsgDialogName).back().rfind(Msg(348), 0), 0u) << readOnlyFolder;
        EXPECT_TRUE(link.sim.Received().empty()) << readOnlyFolder;
        EXPECT_FALSE(test::Logged("Sys:MachineParamDg Close"));
        EXPECT_TRUE(op.Done());
    }
}

// With DoNotSaveRefPt the file and the running machine get the reference
// point of the start-up back; without automatic saving the moved one stays.
TEST_F(ConfigApply, DoNotSaveRefPtReturnsTheStartupReferencePoint) {
    for (const bool autoSave : {true, false}) {
        Glob.AutoSaveCfgChange = autoSave;
        Glob.DoNotSaveRefPt = 1;
        Glob.RefBodGlob = {10, 20, -5, 0};
        TakeRefPointSnapshotAtStart();
        const TConfigControls c = Opened();
        Glob.RefBodGlob = {55, 66, -7, 0};

        ASSERT_EQ(Ok(c), MrYes);

        EXPECT_EQ(Glob.RefBodGlob.X, autoSave ? 10 : 55) << autoSave;
        if (autoSave) {
            EXPECT_NE(dir.Read("Mill.cfg").find("RefBodGlobX=10\r\n"), std::string::npos);
        }
    }
}

// A spindle unit chosen in the dialog drives the spindle from OK on: it is
// asked who it is then, and its answer decides the speed output; an OK that
// leaves the spindle units as they were asks nothing more.
TEST_F(ConfigApply, ASpindleUnitChosenTakesEffectAtOk) {
    sim::MachineSpec spindle;
    spindle.interpolators.clear();
    spindle.spindle = "3";
    ASSERT_TRUE(sim::BuildMachine(link.sim, spindle));
    SpindleDriveType.clear();
    UnitFeatures.SpindleFreqOutput = 0;
    TConfigControls c = Opened();
    ASSERT_EQ(c["EditVerFrekv"].text, StrUnknown);
    c["CBoxFrekvAdr"].text = "3";
    c["CBoxFrekvAdr"].index = 3;
    link.sim.ClearLog();

    EXPECT_EQ(Ok(c), MrYes);
    EXPECT_EQ(Glob.FrekvAdr, '3');
    EXPECT_EQ(Received("!3?"), 1);
    EXPECT_EQ(SpindleDriveType, "IP21 1.0");
    EXPECT_EQ(UnitFeatures.SpindleFreqOutput, 1);
    EXPECT_EQ(SpindleUnits[0].SpindleUnitVersion, "IP21 1.0");

    c = Opened();
    link.sim.ClearLog();
    EXPECT_EQ(Ok(c), MrYes);
    EXPECT_EQ(Received("!3?"), 0);

    c["CBoxFrekvAdr"].text = "N";
    c["CBoxFrekvAdr"].index = 8;
    EXPECT_EQ(Ok(c), MrYes);
    EXPECT_EQ(SpindleDriveType, "");
    EXPECT_EQ(UnitFeatures.SpindleFreqOutput, 0);
}

// Without the link no command goes out: no limits, no control-input check,
// no drivers. (The checksum mode is written raw whatever the link's state,
// as the connection itself uses it.)
TEST_F(ConfigApply, WithTheLinkDownNoLimitsAndNoDrivers) {
    TConfigControls c = Opened();
    LinkOpen = false;
    link.sim.ClearLog();

    EXPECT_EQ(Ok(c), MrYes);

    for (const std::string& line : link.sim.Received()) EXPECT_EQ(line.rfind("!0%", 0), 0u) << line;
    EXPECT_EQ(Received("0VL"), 0);
    EXPECT_EQ(Received("0MX"), 0);
    EXPECT_TRUE(dir.Exists("Logs/Setup-" + AnsweredId() + ".log"));
    EXPECT_FALSE(dir.Exists("Mill.cfg")) << "no automatic saving";
}

// Locked, a name holding "Default.cfg" anywhere in its path is refused;
// unlocked it is saved like any other, and an existing file is overwritten
// only on a yes.
TEST_F(ConfigApply, SaveAsRefusesDefaultCfgWhileLocked) {
    const TConfigControls c = Opened();
    std::vector<std::string> refused;
    for (const char* name : {"MyDefault.cfg", "default.CFG/Mill.cfg"}) {
        op.Then(MrOk, {}, MsgDialogName);
        EXPECT_FALSE(SaveConfigAs(dir.File(name), c, refused)) << name;
        EXPECT_EQ(op.TextsOf(MsgDialogName).back(), Msg(61));
        EXPECT_TRUE(test::Logged("Err:CfgLock"));
        EXPECT_FALSE(dir.Exists(name));
    }

    ConfigDialogState.SettingsLocked = 0;
    EXPECT_TRUE(SaveConfigAs(dir.File("MyDefault.cfg"), c, refused));
    EXPECT_TRUE(test::Logged("Sys:MachineParam Save=" + dir.File("MyDefault.cfg")));
    EXPECT_FALSE(dir.Exists("MyDefault.bak")) << "nothing to keep";

    const std::string first = dir.Read("MyDefault.cfg");
    op.Then(MrNo, {}, ConfirmDialogName);
    EXPECT_FALSE(SaveConfigAs(dir.File("MyDefault.cfg"), c, refused));
    EXPECT_EQ(op.TextsOf(ConfirmDialogName).back(), Msg(11) + ":MyDefault.cfg\r\n\r\n" + Msg(12));
    EXPECT_FALSE(dir.Exists("MyDefault.bak"));
    op.Then(MrYes, {}, ConfirmDialogName);
    EXPECT_TRUE(SaveConfigAs(dir.File("MyDefault.cfg"), c, refused));
    EXPECT_EQ(dir.Read("MyDefault.bak"), first);
    EXPECT_TRUE(op.Done());
}

// A loaded file's values are in the records and the dialog at once; the
// current file keeps its name.
TEST_F(ConfigApply, LoadFillsTheDialogFromTheFile) {
    std::filesystem::create_directories(dir.File("Img"));
    Glob.GuiStyle = "Zkouska";
    ASSERT_TRUE(WriteStyleFile(dir.File("Img/Zkouska.ysf"), Glob.ColourSet));
    Glob.ZoomInRatio = 4;
    // The monitors as every start sets them up (the link's fixture leaves
    // them empty, which no file the program writes holds).
    for (const char* key : {"VmonPort", "VmonBaud", "PmonPort", "PmonBaud"}) ApplyDefault(*FindCfgKey(key), InitBy::Param);
    ASSERT_TRUE(ParamToFile(dir.File("Other.cfg")));
    Glob.ZoomInRatio = 2;
    TConfigControls c = Opened();

    LoadConfigIntoDialog(dir.File("Other.cfg"), c);
    EXPECT_FALSE(ReadDamagedThisRun(dir.File("Other.cfg")));

    EXPECT_EQ(c["EditZoomRatio"].text, "4");
    EXPECT_EQ(CurrentCfgFile(), dir.File("Mill.cfg"));
    EXPECT_TRUE(test::Logged("Sys:MachineParam Load=" + dir.File("Other.cfg")));
}

// The link-load figure shown by the communication statistics comes from a
// loaded file that names it; a file without it leaves the figure shown.
TEST_F(ConfigApply, LoadTakesTheFilesLinkLoadFigure) {
    std::filesystem::create_directories(dir.File("Img"));
    Glob.GuiStyle = "Zkouska";
    ASSERT_TRUE(WriteStyleFile(dir.File("Img/Zkouska.ysf"), Glob.ColourSet));
    for (const char* key : {"VmonPort", "VmonBaud", "PmonPort", "PmonBaud"}) ApplyDefault(*FindCfgKey(key), InitBy::Param);
    ASSERT_TRUE(ParamToFile(dir.File("Load.cfg")));
    const std::string written = dir.Read("Load.cfg");
    const struct {
        const char* line;
        long double shown;
    } cases[] = {{"  MaxLinkLoad=800\r\n", 800}, {"", 1200}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.line);
        ComStats.MaxLinkLoad = 1200;
        std::string text = written;
        text.insert(text.find("[VMON]"), k.line);
        dir.Write("Load.cfg", text);
        TConfigControls c = Opened();
        LoadConfigIntoDialog(dir.File("Load.cfg"), c);
        EXPECT_EQ(ComStats.MaxLinkLoad, k.shown);
        EXPECT_EQ(ComStatShowTexts().maxLinkLoad, FormatFixed3(k.shown));
    }
}

// The first line where two texts differ, with its number; empty when none.
std::string FirstDifference(const std::string& written, const std::string& expected) {
    std::vector<std::string> a, b;
    SplitLines(written, a);
    SplitLines(expected, b);
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
        if (x != y) return "line " + std::to_string(i + 1) + ": " + x + " instead of " + y;
    }
    return written == expected ? "" : "line ends";
}

// The shipped configuration opened and accepted with OK comes back byte for
// byte: the empty data folders stay empty (the program folder stands for
// them), so the file names no installation's path.
TEST_F(ConfigApply, OpenAndOkOfTheShippedFileWriteItUnchanged) {
    // The simulated units as the run command starts them: a unit of its own
    // version brings no speed cap of its own into the settings.
    link.sim.Edit([](sim::UnitSim& s) { s.Main().version = sim::UnitSim().Main().version; });
    // The start's defaults under the file, as the program reads it.
    InitGlobalCfg();
    InitParam();
    Glob.ProgDir = dir.Path();
    // OK writes the file only with "save settings on change", which the
    // shipped set-up has.
    const std::string shipped = test::ShippedFile("Default.cfg");
    ASSERT_NE(shipped.find("AutoSaveCfgChange=TRUE"), std::string::npos);
    dir.Write("Mill.cfg", shipped);
    dir.Write("Img/dezazaverazir.ysf", test::ShippedFile("Img/dezazaverazir.ysf"));
    TConfigControls c = Opened();
    LoadConfigIntoDialog(dir.File("Mill.cfg"), c);

    EXPECT_EQ(Ok(c), MrYes);

    EXPECT_EQ(FirstDifference(dir.Read("Mill.cfg"), shipped), "");
    EXPECT_EQ(Glob.DataDir2D, "");
    EXPECT_EQ(Glob.DataDir3D, "");
}

// A configuration read damaged is written only when the operator says so,
// and never over its backup, the copy to mend it from: no keeps the file as
// it is, yes writes the values in force and leaves the backup alone.
TEST_F(ConfigApply, OkWritesAConfigurationReadDamagedOnlyByTheOperatorsChoice) {
    Glob.AutoSaveCfgChange = 1;
    dir.Write("Img/dezazaverazir.ysf", test::ShippedFile("Img/dezazaverazir.ysf"));
    Glob.GuiStyle = "dezazaverazir";
    ParamToFile(dir.File("Mill.bak"));
    const std::string good = dir.Read("Mill.bak");
    const std::string cut = good.substr(0, good.size() / 2);
    dir.Write("Mill.cfg", cut);
    op.Then(MrOk, {}, MsgDialogName);
    FileToParam(dir.File("Mill.cfg"));
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_NE(op.questions[0].text.find(dir.File("Mill.cfg")), std::string::npos);
    EXPECT_EQ(dir.Read("Mill.cfg.damaged"), cut);
    Glob.AutoSaveCfgChange = 1;

    op.Then(MrNo, {}, ConfirmDialogName);
    EXPECT_EQ(Ok(Opened()), MrYes);
    EXPECT_EQ(op.questions.back().text, Msg(439) + "\r\n" + dir.File("Mill.cfg"));
    EXPECT_EQ(dir.Read("Mill.cfg"), cut);
    EXPECT_EQ(dir.Read("Mill.bak"), good);

    op.Then(MrYes, {}, ConfirmDialogName);
    EXPECT_EQ(Ok(Opened()), MrYes);
    EXPECT_NE(dir.Read("Mill.cfg"), cut);
    EXPECT_NE(dir.Read("Mill.cfg").find("ENDSETUP"), std::string::npos);
    EXPECT_EQ(dir.Read("Mill.bak"), good) << "held while the damaged copy lies beside";
    EXPECT_EQ(dir.Read("Mill.cfg.damaged"), cut);
    EXPECT_TRUE(op.Done());
}

// A style refused at the start (here its file, found in another letter
// case, lacks its colours) gave the built-in colours: OK writes nothing over
// it while none changed, and asks before it writes the operator's edit into
// the file the start read, no answer keeping the file as it is.
TEST_F(ConfigApply, OkAsksBeforeItWritesColoursIntoAStyleRefusedAtTheStart) {
    const StyleHandlers wired = StyleHooks();
    StyleHooks().readStyleFile = [](const std::string& file, TColourSet& set) { return ReadStyleFile(file, set); };
    StyleHooks().applyToAllForms = nullptr;
    Glob.AutoSaveCfgChange = 1;
    const std::string damaged = "[Yarvil Tolvex ColorSet file]\r\n FormCol=2\r\n";
    dir.Write("Img/Modra.YSF", damaged);
    const std::string file = dir.File("Img/Modra.YSF");
    Glob.GuiStyle = "Modra";
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(LoadStyleStep());
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_TRUE(ReadDamagedThisRun(file));

    // No colour changed: nothing to write, nothing asked.
    TConfigControls c = Opened();
    StyleToEdit();
    EXPECT_EQ(Ok(c), MrYes);
    EXPECT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(dir.Read("Img/Modra.YSF"), damaged);

    for (const int answer : {MrNo, MrYes}) {
        SCOPED_TRACE(answer);
        c = Opened();
        StyleToEdit();
        SetCsValue(ConfigStyleEdit.set, CsField::FormCol, 0x123456);
        op.Then(answer, {}, ConfirmDialogName);
        EXPECT_EQ(Ok(c), MrYes);
        EXPECT_EQ(op.questions.back().dialog, ConfirmDialogName);
        EXPECT_EQ(op.questions.back().text,
                  "Soubor stylu byl načten poškozený. Přesto do něj uložit platné barvy?\r\n" + file);
        TColourSet written{};
        if (answer == MrNo) {
            EXPECT_EQ(dir.Read("Img/Modra.YSF"), damaged);
            EXPECT_TRUE(test::LoggedWith("Err:Visual style not written (" + file + "), the file was refused"));
        } else {
            EXPECT_EQ(ReadStyleFile(file, written), "");
            EXPECT_EQ(CsValue(written, CsField::FormCol), 0x123456);
        }
        EXPECT_FALSE(dir.Exists("Img/Modra.ysf")) << "the file the start read, not a second one";
        EXPECT_EQ(dir.Read("Img/Modra.YSF.damaged"), damaged);
    }
    EXPECT_FALSE(ReadDamagedThisRun(file));
    EXPECT_TRUE(op.Done());
    StyleHooks() = wired;
}

// The PLC file and the configuration lie in one folder, and a PLC file is
// named like the machine it drives: OK with both saved leaves each its own
// backup, the configuration's the copy to mend it from.
TEST_F(ConfigApply, OkKeepsTheConfigurationsBackupApartFromThePlcFiles) {
    Glob.AutoSaveCfgChange = 1;
    dir.Write("Mill.cfg", "previous");
    dir.Write("Mill.pcfg", kPlcFile);
    RPlc.PlcCfgName = "Mill.pcfg";
    LoadPlcCfg(RPlc.PlcCfgName);
    ASSERT_EQ(PlcCfgOk, 1);
    RPlc.PlcAutoSave = 1;

    EXPECT_EQ(Ok(Opened()), MrYes);

    EXPECT_EQ(dir.Read("Mill.bak"), "previous");
    EXPECT_EQ(dir.Read("Mill.pcfg.bak"), kPlcFile);
    EXPECT_TRUE(test::Logged("Sys:Plc AutoSave"));
    EXPECT_TRUE(op.Done());
}

// A PLC file read damaged is kept beside it, and what was read of it (event
// 1 without its retry dialog) reaches the file only by the operator's yes;
// its backup, the last good copy, stays over the next start's saves too.
TEST_F(ConfigApply, OkWritesAPlcFileReadDamagedOnlyByTheOperatorsChoice) {
    std::string damaged = kPlcFile;
    const std::string whole = " TRUE,TRUE,TRUE,FALSE,FALSE\r\n";
    damaged.replace(damaged.find(whole), whole.size(), " TRUE,TRUE\r\n");
    dir.Write("Mill.pcfg", damaged);
    dir.Write("Mill.pcfg.bak", kPlcFile);
    RPlc.PlcCfgName = "Mill.pcfg";
    RPlc.PlcAutoSave = 1;

    op.Then(MrOk, {}, MsgDialogName);
    LoadPlcCfg(RPlc.PlcCfgName);
    ASSERT_EQ(op.questions.size(), 1u);
    const std::string told = op.questions[0].text;
    for (const char* part : {"Mill.pcfg", "Nastavení vlastností událostí PLC poškozeno.", "Mill.pcfg.damaged", "Mill.pcfg.bak"})
        EXPECT_NE(told.find(part), std::string::npos) << part << " in " << told;
    EXPECT_EQ(dir.Read("Mill.pcfg.damaged"), damaged);
    ASSERT_EQ(RPlc.EventProps.size(), 2u);
    EXPECT_EQ(RPlc.EventProps[1].Retry, 0);

    op.Then(MrNo, {}, ConfirmDialogName);
    EXPECT_EQ(Ok(Opened()), MrYes);
    EXPECT_EQ(op.questions.back().text, Msg(507) + "\r\n" + dir.File("Mill.pcfg"));
    EXPECT_EQ(dir.Read("Mill.pcfg"), damaged);
    EXPECT_EQ(dir.Read("Mill.pcfg.bak"), kPlcFile);

    op.Then(MrYes, {}, ConfirmDialogName);
    EXPECT_EQ(Ok(Opened()), MrYes);
    EXPECT_NE(dir.Read("Mill.pcfg"), damaged);
    EXPECT_EQ(dir.Read("Mill.pcfg.bak"), kPlcFile) << "held while the damaged copy lies beside";
    EXPECT_TRUE(op.Done());

    // The next start reads the written file whole, and its OK asks nothing:
    // the good copy is still the backup.
    ResetStoredFiles();
    const size_t asked = op.questions.size();
    LoadPlcCfg(RPlc.PlcCfgName);
    EXPECT_EQ(PlcCfgOk, 1);
    EXPECT_EQ(Ok(Opened()), MrYes);
    EXPECT_EQ(op.questions.size(), asked);
    EXPECT_EQ(dir.Read("Mill.pcfg.bak"), kPlcFile);
    EXPECT_EQ(dir.Read("Mill.pcfg.damaged"), damaged);
}

// The loaded job's tools were judged at its load by the tool change then
// set: OK judges them again by the one set now, either way. Automatic tool
// change switched off frees a job whose tools the empty magazine lacks;
// switched on, it locks a job that names a tool nothing holds.
TEST_F(ConfigApply, OkJudgesTheLoadedJobsToolsByTheToolChangeSetNow) {
    struct Case {
        const char* name;
        bool atcAtLoad, atcAtOk;
        bool available;
    };
    const Case cases[] = {
        {"switched off", true, false, true},
        {"switched on", false, true, false},
        {"left on", true, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Glob.RVymenaNastroje.AutomatickaVymena = k.atcAtLoad;
        ClearJobTools();
        AddJobTool(1, "");
        BuildManualToolList();
        ASSERT_EQ(JobToolsAvailable, !k.atcAtLoad);
        TConfigControls c = Opened();
        c["ChBoxAutomatChange"].checked = k.atcAtOk;
        ASSERT_EQ(Ok(c), MrYes);
        EXPECT_EQ(JobToolsAvailable, k.available);
        EXPECT_EQ(MissingToolCount, k.available ? 0 : 1);
    }
    ClearJobTools();
    ClearMissingTools();
    JobToolsAvailable = true;
}

}  // namespace
}  // namespace tolvex
