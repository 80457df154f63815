#include "plc/PlcCfgFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/Log.h"
#include "base/StartVars.h"
#include "config/Glob.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "support/LogLines.h"

namespace tolvex::test {
namespace {

// A file of three events, the last one "UserEvent64", as the writer makes it.
const char* const kGood =
    "Tolvex SwPlcCfg File v1.1\r\n"
    "EventList=3\r\n"
    " Start\r\n"
    " Vřeteno zap\r\n"
    " UserEvent64\r\n"
    "EndEventList\r\n"
    "Start\r\n"
    "Adr=0\r\n"
    "\r\n"
    "Sleep=100 ; wait\r\n"
    "\r\n"
    "EndStart\r\n"
    "Vřeteno zap\r\n"
    "\r\n"
    "EndVřeteno zap\r\n"
    "UserEvent64\r\n"
    "Msg=Hotovo\r\n"
    "\r\n"
    "EndUserEvent64\r\n"
    "Params\r\n"
    " P1=12.5;Délka\r\n"
    " P2=abc\r\n"
    "EndParams\r\n"
    "EventProperties\r\n"
    " TRUE,FALSE,TRUE,FALSE,TRUE\r\n"
    " FALSE,TRUE,FALSE,TRUE\r\n"
    " TRUE,TRUE,TRUE,TRUE,maybe\r\n"
    "EndEventProperties\r\n";

class PlcCfgFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPlc_ = RPlc;
        savedCfgPath_ = StartVars.CfgPath;
        StartVars.CfgPath.clear();
        Log.SetSysLogSize(200);
        Log.SysRing().Clear();
        Log.SetPlcLogSize(200);
        Log.PlcRing().Clear();
    }
    void TearDown() override {
        RPlc = savedPlc_;
        StartVars.CfgPath = savedCfgPath_;
        PlcCfgOk = 0;
    }

    // Loads a file's text; the operator answers every error box.
    void Load(const std::string& text, int boxes = 0) {
        dir.Write("Test.pcfg", text);
        for (int i = 0; i < boxes; ++i) op.Then(1, {}, "TTolvMsgDialog");
        LoadPlcCfg("Test.pcfg");
        EXPECT_TRUE(op.Done());
    }

    TempProgDir dir;
    ScriptedOperator op;
    OperatorScope scope{op};

private:
    TRPlc savedPlc_;
    std::string savedCfgPath_;
};

TEST_F(PlcCfgFileTest, ReadsNamesTextsParametersAndFlags) {
    Load(kGood);
    ASSERT_EQ(PlcCfgOk, 1);
    EXPECT_EQ(RPlc.EventCount, 3);
    EXPECT_EQ(RPlc.EventNames, (std::vector<std::string>{"Start", "Vřeteno zap", "UserEvent64"}));
    EXPECT_EQ(RPlc.EventBodies[0], "Adr=0\r\nSleep=100 ; wait\r\n");
    EXPECT_EQ(RPlc.EventBodies[1], "");
    EXPECT_EQ(RPlc.EventBodies[2], "Msg=Hotovo\r\n");
    EXPECT_EQ(RPlc.ParamValues[1], "12.5");
    EXPECT_EQ(RPlc.ParamNotes[1], "Délka");
    EXPECT_EQ(RPlc.ParamValues[2], "");
    EXPECT_EQ(RPlc.ParamNotes[2], "abc");
    const TPlcEventProps& a = RPlc.EventProps[0];
    EXPECT_EQ(std::vector<int>({a.Retry, a.Ignore, a.Quit, a.CtrlRepeat, a.AlwaysRun}),
              std::vector<int>({1, 0, 1, 0, 1}));
    EXPECT_EQ(RPlc.EventProps[1].AlwaysRun, 0);  // four flags only
    EXPECT_EQ(RPlc.EventProps[2].AlwaysRun, 0);  // a fifth word that is no flag
    EXPECT_TRUE(test::LoggedWith("Sys:PlcCfg Load=Test.pcfg"));
    // Which file drives the machine is on record, with its size and checksum.
    const auto plc = Log.PlcRing().InOrder();
    ASSERT_FALSE(plc.empty());
    EXPECT_NE(plc.back().find("Plc:Tolvex SwPlcCfg File v1.1 (" + dir.File("Test.pcfg") + ") Size=" +
                              std::to_string(std::string(kGood).size()) + " CRC32="),
              std::string::npos);
}

struct FaultCase {
    const char* name;
    std::string from, to;  // replaced everywhere in the good file
    const char* logLine;
    bool switchedOff;  // the PLC file name is cleared
};

std::vector<FaultCase> FaultCases() {
    return {
        {"header in another case", "Tolvex SwPlcCfg File v1.1", "TOLVEX SwPlcCfg File v1.1",
         "Err:PlcCfg not compatible (Test.pcfg)", true},
        {"count of 0", "EventList=3", "EventList=0", "Err:PlcCfg EventList not found (Test.pcfg)", false},
        {"no count", "EventList=3", "Events=3", "Err:PlcCfg EventList not found (Test.pcfg)", false},
        {"count beyond the file", "EventList=3", "EventList=2000000000",
         "Err:PlcCfg EventList corrupted (Test.pcfg)", false},
        {"name list not ended", "EndEventList\r\n", "", "Err:PlcCfg EventList corrupted (Test.pcfg)", false},
        {"last event named otherwise", "UserEvent64", "UserEvent63",
         "Err:PlcCfg Events (3. ) corrupted (Test.pcfg)", false},
        {"a block missing", "Vřeteno zap\r\n\r\nEndVřeteno zap\r\n", "",
         "Err:PlcCfg Events (1. Vřeteno zap) corrupted (Test.pcfg)", false},
        {"parameters not ended", "EndParams\r\n", "", "Err:PlcCfg Variables corrupted (Test.pcfg)", false},
        {"three flags", " FALSE,TRUE,FALSE,TRUE\r\n", " FALSE,TRUE,FALSE\r\n",
         "Err:PlcCfg RetryCfg corrupted (Test.pcfg)", false},
        {"a word among the first four", " FALSE,TRUE,FALSE,TRUE\r\n", " FALSE,YES,FALSE,TRUE\r\n",
         "Err:PlcCfg RetryCfg corrupted (Test.pcfg)", false},
        {"properties not ended", "EndEventProperties\r\n", "", "Err:PlcCfg RetryCfg corrupted (Test.pcfg)", false},
    };
}

TEST_F(PlcCfgFileTest, EveryFaultIsReportedAndLeavesTheLoadIncomplete) {
    for (const FaultCase& c : FaultCases()) {
        SCOPED_TRACE(c.name);
        std::string text = kGood;
        ASSERT_NE(text.find(c.from), std::string::npos);
        for (size_t at = text.find(c.from); at != std::string::npos; at = text.find(c.from, at + c.to.size()))
            text.replace(at, c.from.size(), c.to);
        RPlc.PlcCfgName = "Test.pcfg";
        Log.SysRing().Clear();
        op.questions.clear();
        Load(text, 1);
        EXPECT_EQ(PlcCfgOk, 0);
        EXPECT_TRUE(test::LoggedWith(c.logLine)) << c.logLine;
        EXPECT_EQ(RPlc.PlcCfgName.empty(), c.switchedOff);
        ASSERT_EQ(op.questions.size(), 1u);
        EXPECT_EQ(op.questions[0].kind, 1);  // an error box
    }
}

// A file that is no PLC file any more (emptied, overwritten by bytes that
// are no text, by another file) is a damaged file: told with its cause, kept
// beside itself, its backup held; the configuration keeps naming it, so that
// the PLC is off for this run only, and the next start tells it again.
TEST_F(PlcCfgFileTest, AFileWithoutItsHeaderIsDamagedAndKeepsItsName) {
    const struct {
        const char* name;
        std::string text;
        const char* cause;
    } cases[] = {
        {"empty", "", "prázdný soubor"},
        {"bytes of no text", std::string("\0\x01\xff\x8b", 4) + std::string(300, '\0'), "soubor není textový (řádek 1)"},
        {"another file", "G0 X10 Y10\r\nM30\r\n", "první řádek není Tolvex SwPlcCfg File v1.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir.File("Test.pcfg.damaged"));
        dir.Write("Test.pcfg.bak", kGood);
        RPlc.PlcCfgName = "Test.pcfg";
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            Log.SysRing().Clear();
            op.questions.clear();
            Load(c.text, 1);
            EXPECT_EQ(PlcCfgOk, 0);
            EXPECT_EQ(RPlc.EventCount, 0);
            EXPECT_EQ(RPlc.PlcCfgName, "Test.pcfg") << "the configuration keeps naming it";
            ASSERT_EQ(op.questions.size(), 1u);
            const std::string& told = op.questions[0].text;
            EXPECT_EQ(told.rfind("Soubor: Test.pcfg poškozen.\r\nPříčina: " + std::string(c.cause) + "\r\n", 0), 0u)
                << told;
            EXPECT_NE(told.find("PLC vypnuto"), std::string::npos) << told;
            EXPECT_EQ(dir.Read("Test.pcfg.damaged"), c.text);
            EXPECT_FALSE(dir.Exists("Test.pcfg.damaged2"));
            EXPECT_TRUE(test::LoggedWith("Err:PlcCfg Test.pcfg damaged (" + std::string(c.cause) + "), kept as "));
            // Nothing read is nothing to save: the file and its backup stay.
            op.Then(1, {}, "TTolvMsgDialog");
            SavePlcCfg("Test.pcfg");
            EXPECT_EQ(dir.Read("Test.pcfg"), c.text);
            EXPECT_EQ(dir.Read("Test.pcfg.bak"), kGood);
        }
    }
}

// A whole file with a value written as a number that no number holds (no
// writer writes one) is damaged: told with the line, the key and the cause,
// kept and its backup held. The PLC runs with the file: a parameter without
// that value, an event with such a line as written, failing where it runs.
// Numbers that read, and values that are no numbers (variables, texts of a
// message), are the file's own.
TEST_F(PlcCfgFileTest, AValueThatDoesNotReadIsToldWithItsLineAndKept) {
    static const std::string kLongParam = " P1=" + std::string(5000, '7') + ";Délka";
    static const std::string kLongText = " P1=" + std::string(300, 'A') + ";Délka";
    const struct {
        const char* name;
        const char* from;
        const char* to;
        std::string cause;
        std::string goesOn;
    } cases[] = {
        {"a command's value", "Sleep=100 ; wait", "Sleep=nan ; wait", "řádek 10: Sleep=nan ; wait (není číslo)",
         "Program pokračuje se souborem, událost s poškozenou hodnotou skončí chybou: 0) Start"},
        {"a command's value beyond every number", "Adr=0", "Adr=-1e99999", "řádek 8: Adr=-1e99999 (číslo mimo rozsah)",
         "Program pokračuje se souborem, událost s poškozenou hodnotou skončí chybou: 0) Start"},
        {"a parameter beyond every number", " P1=12.5;Délka", " P1=9e999;Délka",
         "řádek 21: P1=9e999;Délka (číslo mimo rozsah)", "Program pokračuje s výchozími hodnotami: P1="},
        {"a parameter below every number", " P1=12.5;Délka", " P1=1e-400;Délka",
         "řádek 21: P1=1e-400;Délka (číslo mimo rozsah)", "Program pokračuje s výchozími hodnotami: P1="},
        {"a parameter of infinity", " P1=12.5;Délka", " P1=-INF;Délka", "řádek 21: P1=-INF;Délka (není číslo)",
         "Program pokračuje s výchozími hodnotami: P1="},
        // A command's number that the line can never read, as it would fail
        // at the start with no line and no cause.
        {"a command without its number", "Sleep=100 ; wait", "Sleep= ; wait", "řádek 10: Sleep= ; wait (chybí hodnota)",
         "Program pokračuje se souborem, událost s poškozenou hodnotou skončí chybou: 0) Start"},
        {"a blank before a command's number", "Sleep=100 ; wait", "Sleep= 100 ; wait",
         "řádek 10: Sleep= 100 ; wait (hodnota začíná mezerou)",
         "Program pokračuje se souborem, událost s poškozenou hodnotou skončí chybou: 0) Start"},
        {"a command's number in hex", "Sleep=100 ; wait", "Sleep=0x10 ; wait",
         "řádek 10: Sleep=0x10 ; wait (není číslo)",
         "Program pokračuje se souborem, událost s poškozenou hodnotou skončí chybou: 0) Start"},
        // Judged whole, and quoted cut short: the box stays on the screen.
        {"a parameter of 5,000 digits", " P1=12.5;Délka", kLongParam.c_str(),
         "řádek 21: P1=" + std::string(57, '7') + "... (číslo mimo rozsah)",
         "Program pokračuje s výchozími hodnotami: P1="},
        {"a parameter longer than a value holds", " P1=12.5;Délka", kLongText.c_str(),
         "řádek 21: P1=" + std::string(57, 'A') + "... (hodnota delší než 255 znaků)",
         "Program pokračuje s výchozími hodnotami: P1="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir.File("Test.pcfg.damaged"));
        dir.Write("Test.pcfg.bak", kGood);
        std::string text = kGood;
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        RPlc.PlcCfgName = "Test.pcfg";
        Log.SysRing().Clear();
        op.questions.clear();
        Load(text, 1);
        EXPECT_EQ(PlcCfgOk, 1);
        EXPECT_EQ(RPlc.EventCount, 3);
        ASSERT_EQ(op.questions.size(), 1u);
        const std::string& told = op.questions[0].text;
        EXPECT_EQ(told.rfind("Soubor: Test.pcfg poškozen.\r\nPříčina: " + c.cause + "\r\n", 0), 0u) << told;
        EXPECT_NE(told.find(c.goesOn + "\r\n"), std::string::npos) << told;
        EXPECT_EQ(dir.Read("Test.pcfg.damaged"), text);
        EXPECT_TRUE(test::LoggedWith("Err:PlcCfg Test.pcfg damaged (" + c.cause + "), kept as "));
        EXPECT_EQ(RPlc.ParamValues[1], std::string(c.from).find("P1") == std::string::npos ? "12.5" : "");
        EXPECT_EQ(RPlc.ParamNotes[1], "Délka");
        // A save that follows keeps the backup, the good copy.
        SavePlcCfg("Test.pcfg");
        EXPECT_EQ(dir.Read("Test.pcfg.bak"), kGood);
    }
    // What reads, or is no number at all, is no damage.
    // A parameter with a plus sign is a number the PLC's calculator reads.
    for (const auto& [from, value] : {std::pair{"Sleep=100 ; wait", "Sleep=1e5"}, {"Sleep=100 ; wait", "Sleep=P1*2"},
                                      {"Sleep=100 ; wait", "Msg=nan"}, {"Sleep=100 ; wait", "Sleep=.5"},
                                      {"Sleep=100 ; wait", "Sleep=AXIS.X+1"}, {"Sleep=100 ; wait", "Sleep=P[1] ms"},
                                      {" P1=12.5;Délka", " P1=+12.5;Délka"}, {" P1=12.5;Délka", " P1=;Délka"}}) {
        SCOPED_TRACE(value);
        std::string text = kGood;
        text.replace(text.find(from), std::string(from).size(), value);
        op.questions.clear();
        Load(text);
        EXPECT_EQ(PlcCfgOk, 1);
        EXPECT_TRUE(op.questions.empty());
    }
}

// A parameter's key or an event's block written a second time (a line added
// by hand, a copy joined to another) is damaged the same way, told with both
// lines: the first stays in force, and the parameters after it keep their
// places (taken in line order, the second P1 would have become P2).
TEST_F(PlcCfgFileTest, AParameterOrABlockWrittenTwiceIsToldWithBothLinesTheFirstInForce) {
    const struct {
        const char* name;
        const char* after;
        const char* again;
        std::string cause;
        std::string goesOn;
    } cases[] = {
        {"a parameter", " P1=12.5;Délka\r\n", " P1=99;Cizí\r\n",
         "řádek 22: P1=99;Cizí (klíč je zapsán už na řádku 21: P1=12.5;Délka)",
         "Program pokračuje, klíč zapsaný dvakrát má hodnotu prvního řádku: P1=12.5"},
        {"an event's block", "EndStart\r\n", "Start\r\nSleep=5\r\n\r\nEndStart\r\n",
         "řádek 13: Start (klíč je zapsán už na řádku 7: Start)",
         "Program pokračuje, klíč zapsaný dvakrát má hodnotu prvního řádku: Start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir.File("Test.pcfg.damaged"));
        dir.Write("Test.pcfg.bak", kGood);
        std::string text = kGood;
        text.insert(text.find(c.after) + std::string(c.after).size(), c.again);
        RPlc.PlcCfgName = "Test.pcfg";
        op.questions.clear();
        Load(text, 1);
        EXPECT_EQ(PlcCfgOk, 1);
        EXPECT_EQ(RPlc.EventCount, 3);
        ASSERT_EQ(op.questions.size(), 1u);
        const std::string& told = op.questions[0].text;
        EXPECT_EQ(told.rfind("Soubor: Test.pcfg poškozen.\r\nPříčina: " + c.cause + "\r\n", 0), 0u) << told;
        EXPECT_NE(told.find(c.goesOn + "\r\n"), std::string::npos) << told;
        EXPECT_EQ(dir.Read("Test.pcfg.damaged"), text);
        EXPECT_EQ(RPlc.ParamValues[1], "12.5");
        EXPECT_EQ(RPlc.ParamNotes[2], "abc");
        EXPECT_EQ(RPlc.EventBodies[0], "Adr=0\r\nSleep=100 ; wait\r\n");
        EXPECT_EQ(RPlc.EventBodies[2], "Msg=Hotovo\r\n");
        SavePlcCfg("Test.pcfg");
        EXPECT_EQ(dir.Read("Test.pcfg.bak"), kGood);
    }
}

// A file that cannot be read at all (one that never ends, a device in its
// place) goes aside as every stored file does; at the next start the file
// is missing, the box names its kept copy and backup, and the configuration
// keeps naming it: cleared, the next save would switch the PLC off for good.
TEST_F(PlcCfgFileTest, AFileThatNeverEndsGoesAsideAndTheConfigurationKeepsItsName) {
    dir.Write("Test.pcfg.bak", kGood);
    std::filesystem::create_symlink("/dev/zero", dir.File("Test.pcfg"));
    RPlc.PlcCfgName = "Test.pcfg";
    op.Then(1, {}, "TTolvMsgDialog");
    LoadPlcCfg("Test.pcfg");
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(PlcCfgOk, 0);
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text,
              "Chyba při čtení PlcCfg:Test.pcfg\r\nPříčina: soubor je větší, než jaký program zapisuje\r\n"
              "Poškozený soubor uschován jako Test.pcfg.damaged\r\nPoslední dobrá kopie zůstává: Test.pcfg.bak\r\n"
              "PLC vypnuto\r\nObnovte ho ze zálohy");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("Test.pcfg.damaged")));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.File("Test.pcfg"))));
    EXPECT_TRUE(test::LoggedWith("Err:PlcCfg read FAILED Test.pcfg ErCode:"));
    EXPECT_EQ(RPlc.PlcCfgName, "Test.pcfg");

    op.questions.clear();
    op.Then(1, {}, "TTolvMsgDialog");
    LoadPlcCfg("Test.pcfg");
    EXPECT_EQ(PlcCfgOk, 0);
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text,
              "Soubor: Test.pcfg Neexistuje\r\nPoškozený soubor uschován jako Test.pcfg.damaged\r\n"
              "Poslední dobrá kopie zůstává: Test.pcfg.bak\r\nPLC vypnuto");
    EXPECT_EQ(RPlc.PlcCfgName, "Test.pcfg");
    EXPECT_TRUE(test::LoggedWith("Err:PlcCfg not found (Test.pcfg), kept as "));
}

TEST_F(PlcCfgFileTest, MissingOrEscapingFileSwitchesThePlcOff) {
    const char* names[] = {"Missing.pcfg", "../Test.pcfg", "sub/../../Test.pcfg", "/tmp/Test.pcfg",
                           "C:\\Test.pcfg", ""};
    dir.Write("Test.pcfg", kGood);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        RPlc.PlcCfgName = name;
        op.questions.clear();
        op.Then(1, {}, "TTolvMsgDialog");
        LoadPlcCfg(name);
        EXPECT_EQ(PlcCfgOk, 0);
        EXPECT_TRUE(RPlc.PlcCfgName.empty());
        EXPECT_TRUE(test::LoggedWith(std::string("Err:PlcCfg not found (") + name + ")"));
        ASSERT_EQ(op.questions.size(), 1u);
        EXPECT_EQ(op.questions[0].text, std::string("Soubor: ") + name + " Neexistuje\r\nPLC vypnuto");
    }
}

// A file in a subfolder of the configuration folder, written with the
// other separator and in another case, is found.
TEST_F(PlcCfgFileTest, FoundInTheConfigurationFolder) {
    std::filesystem::create_directories(dir.File("Plc"));
    dir.Write("Plc/Milling.pcfg", kGood);
    LoadPlcCfg("plc\\MILLING.pcfg");
    EXPECT_EQ(PlcCfgOk, 1);
    EXPECT_TRUE(PlcCfgPath("../x.pcfg").empty());
}

TEST_F(PlcCfgFileTest, RequiredPlcAddsItsWarning) {
    const uint8_t saved = Glob.RequirePlcOk;
    Glob.RequirePlcOk = 1;
    op.Then(1).Then(1);
    LoadPlcCfg("Missing.pcfg");
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[1].text, "Soubor\r\nnebude sw PLC v pořádku,");
    Glob.RequirePlcOk = saved;
}

// What is saved comes back: names, texts, flags, and the parameters with
// their case; lines that never ran still never run.
TEST_F(PlcCfgFileTest, SaveThenLoadKeepsEveryEventsMeaning) {
    Load(kGood);
    RPlc.EventBodies[1] = "Output=1\r\n;Note\r\n";
    RPlc.ParamValues[3] = "x<=5";
    RPlc.ParamNotes[3] = "Mixed Case; with ;";
    RPlc.EventProps[1].AlwaysRun = 1;
    // An editor text with lines that never run: after an empty line, and an
    // unfinished last line.
    RPlc.EventBodies[2] = "Msg=a\r\n\r\nMsg=b\r\n\r\n";
    const TRPlc before = RPlc;
    dir.Write("Test.pcfg", "old");
    SavePlcCfg("Test.pcfg");
    EXPECT_EQ(dir.Read("Test.pcfg.bak"), "old");
    Load(dir.Read("Test.pcfg"));
    ASSERT_EQ(PlcCfgOk, 1);
    EXPECT_EQ(RPlc.EventNames, before.EventNames);
    EXPECT_EQ(RPlc.EventBodies[0], before.EventBodies[0]);
    EXPECT_EQ(RPlc.EventBodies[1], before.EventBodies[1]);
    EXPECT_EQ(RPlc.EventBodies[2], "Msg=a\r\n;\r\n;Msg=b\r\n");
    EXPECT_EQ(RPlc.ParamValues, before.ParamValues);
    EXPECT_EQ(RPlc.ParamNotes[3], "Mixed Case; with ;");
    for (size_t i = 0; i < 3; ++i) {
        const TPlcEventProps &a = RPlc.EventProps[i], &b = before.EventProps[i];
        EXPECT_EQ(std::vector<int>({a.Retry, a.Ignore, a.Quit, a.CtrlRepeat, a.AlwaysRun}),
                  std::vector<int>({b.Retry, b.Ignore, b.Quit, b.CtrlRepeat, b.AlwaysRun}));
    }
}

// What the file cannot hold is not written: a text line that would end its
// event's block, a ";" in a value, what is longer than 255 characters or
// holds a line break, a name the reader cannot find or end the blocks
// with. The file stays as it was; the log and the box name what would be
// lost.
TEST_F(PlcCfgFileTest, ARecordTheFileWouldNotBringBackIsNotSaved) {
    struct Case {
        const char* name;
        std::function<void(TRPlc&)> edit;
        std::string lost;
    };
    const Case cases[] = {
        {"an EndIf line in event If",
         [](TRPlc& r) {
             r.EventNames[1] = "If";
             r.EventBodies[1] = "IF VALUE=P1>1\r\nEndIf\r\nMsg=b\r\n";
         },
         "1) If"},
        {"a value with a semicolon", [](TRPlc& r) { r.ParamValues[2] = "A;B"; }, "P2"},
        {"a value of 256 characters", [](TRPlc& r) { r.ParamValues[4] = std::string(256, 'x'); }, "P4"},
        {"a line break in a note", [](TRPlc& r) { r.ParamNotes[5] = "a\r\nEndParams"; }, "P5"},
        {"a name with a comparison sign", [](TRPlc& r) { r.EventNames[0] = "A=B"; }, "0) A=B"},
        {"a name ending the list", [](TRPlc& r) { r.EventNames[0] = "EndEventList"; }, "0) EndEventList"},
        {"a last event of another name", [](TRPlc& r) { r.EventNames[2] = "Last"; }, "2) Last"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(kGood);
        c.edit(RPlc);
        EXPECT_EQ(PlcCfgNotKept(RPlc), c.lost);
        dir.Write("Test.pcfg", "old");
        Log.SysRing().Clear();
        op.Then(1, {}, "TTolvMsgDialog");
        SavePlcCfg("Test.pcfg");
        EXPECT_EQ(dir.Read("Test.pcfg"), "old");
        EXPECT_TRUE(test::Logged("Err:SavePlcCfg FAILED. " + c.lost + " would not load back unchanged"));
        EXPECT_EQ(op.questions.back().text,
                  "Soubor: Test.pcfg nelze uložit.\r\n" + c.lost +
                      ": Soubor PLC by to po uložení a novém načtení nevrátil beze změny.");
        EXPECT_TRUE(op.Done());
    }
    // The same texts in a form the file keeps are saved.
    Load(kGood);
    RPlc.EventNames[1] = "If";
    RPlc.EventBodies[1] = "IF VALUE=P1>1\r\nENDIF\r\nMsg=b\r\n";
    RPlc.ParamValues[2] = "A";
    RPlc.ParamNotes[2] = "B;C";
    EXPECT_EQ(PlcCfgNotKept(RPlc), "");
    const TRPlc before = RPlc;
    SavePlcCfg("Test.pcfg");
    Load(dir.Read("Test.pcfg"));
    EXPECT_EQ(RPlc.EventNames, before.EventNames);
    EXPECT_EQ(RPlc.EventBodies[1], before.EventBodies[1]);
    EXPECT_EQ(RPlc.ParamValues, before.ParamValues);
    EXPECT_EQ(RPlc.ParamNotes, before.ParamNotes);
}

TEST_F(PlcCfgFileTest, SaveFailures) {
    RPlc.EventCount = 0;
    op.Then(1);
    SavePlcCfg("Test.pcfg");
    EXPECT_FALSE(dir.Exists("Test.pcfg"));
    EXPECT_TRUE(test::LoggedWith("Err:SavePlcCfg FAILED. empty eventlist"));
    EXPECT_EQ(op.questions.back().text, "Soubor: Test.pcfg nelze uložit.\r\nNení seznam událostí PLC.");

    Load(kGood);
    op.Then(1);
    SavePlcCfg("../Escape.pcfg");
    EXPECT_FALSE(std::filesystem::exists(dir.File("../Escape.pcfg")));
    EXPECT_TRUE(test::LoggedWith("Err:PlcCfg write FAILED (../Escape.pcfg) ErCode:"));
    EXPECT_EQ(op.questions.back().text, "Chyba při zápisu PlcCfg:../Escape.pcfg");
}

}  // namespace
}  // namespace tolvex::test
