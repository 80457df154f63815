/*
 * Runs short event texts against the simulated units and checks the commands that set an event's
 * own values, call other events and switch the user buttons. A test loads texts under event
 * numbers, runs one with RunPlcEvent and judges it by its result and the log. SLEEP=0 serves as a
 * marker: the count from Sleeps tells whether, and how often, the line holding it was reached.
 * Dialogs are answered from a queue that has to be filled before the step that opens them.
 */
#include "plc/PlcLink.h"
#include "config/Glob.h"
#include "machine/io/MachineButtons.h"
#include "unitsim/IoCommands.h"

namespace tolvex::test {
namespace {

using PlcSettingsCommandsTest = PlcLinkTest;

// ADR asks the unit who it is, in test mode too; a unit outside 0..7 has no
// slot for its answer and is refused before anything is sent.
TEST_F(PlcSettingsCommandsTest, AdrStoresTheIdentity) {
    // The unit has to exist before the event runs, or ADR=5 would end like the ADR=7 case below.
    link.sim.Edit([](sim::UnitSim& s) {
        sim::Unit& u = s.AddUnit('5');
        sim::AddDioCommands(u);
        u.version = "Io24 DIO v3";
    });
    // ADR takes its value from parameter 1, so P1 stands for unit 5 here. A decimal comma in SPEED
    // and a fraction in TIMEOUT are accepted too, which the SLEEP behind them proves.
    LoadEvents({{7, "ADR=P1\r\nSPEED=12,5\r\nTIMEOUT=300.9\r\nSLEEP=0\r\n"}, {8, "ADR=9\r\n"}, {9, "ADR=7\r\n"}});
    RPlc.ParamValues[1] = "5";
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_EQ(RPlc.PlcUnitIdent[5], "Io24 DIO v3");
    EXPECT_EQ(Sent("!5?"), 1);
    EXPECT_EQ(Sleeps(), 1);

    // Emptied so that the counts below cover event 8 alone.
    link.sim.ClearLog();
    EXPECT_FALSE(RunPlcEvent(8));
    EXPECT_TRUE(HasLine(SysLines(), "Err:PlcEvent:8-Event8 Line:1=Adr not present=9"));
    EXPECT_TRUE(link.sim.Received().size() < 20u);
    EXPECT_EQ(Sent("!9?"), 0);
    // No unit answers at 7.
    EXPECT_FALSE(RunPlcEvent(9));
    // 7 is inside the range, so this line fails for want of an answer, not by the range check.
    EXPECT_TRUE(HasLine(SysLines(), "Err:PlcEvent:9-Event9 Line:1=\"ADR7\" not responding"));
}

// The values an event sets are its own: the caller's come back after it.
TEST_F(PlcSettingsCommandsTest, SettingsBelongToTheLevel) {
    // Event 8 sets 99 and 1 on its own level. The dump runs after its return and must show 5.0 and
    // 100 again.
    LoadEvents({{7, "SPEED=5\r\nTIMEOUT=100\r\nPLC=8\r\nSTACKDUMP=LOG\r\n"}, {8, "SPEED=99\r\nTIMEOUT=1\r\n"}});
    RPlc.PlcDebug = 1;
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_NE(RPlc.StackDumpText.find("Speed=5.0\r\nTimeout=100\r\n"), std::string::npos) << RPlc.StackDumpText;
}

// Event 12 fails by ENDEVENT=FALSE and event 5 sleeps once, so the sleep count equals the runs of
// event 5.
TEST_F(PlcSettingsCommandsTest, EventCalls) {
    struct Case {
        const char* name;
        const char* body;
        bool ok;
        int event5Runs;
        const char* error;
    };
    const Case cases[] = {
        {"a failed call is caught", "PLC=12\r\nIF ERROR\r\nMSG=CAUGHT\r\nENDIF\r\nPLC=5\r\n", true, 1, ""},
        {"an uncaught failure ends the event", "PLC=12\r\nPLC=5\r\n", false, 0,
         "Err:PlcEvent:7-Event7 Line:2= PLC FAILED, event=12"},
        {"RUNPLC=FALSE skips calls", "RUNPLC=FALSE\r\nPLC=5\r\nRUNPLC=TRUE\r\n", true, 0, ""},
        {"RUNPLC needs TRUE or FALSE", "RUNPLC=1\r\n", false, 0,
         "Err:PlcEvent:7-Event7 Line:1= value TRUE or FALSE not set"},
        // The load tells the file damaged at that line; the event fails
        // where the line runs.
        {"an event number is needed", "PLC=\r\n", false, 0, "Err:PlcEvent:7-Event7 Line:1= event num not set."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The damaged file is reported while loading, so this answer must be queued before
        // LoadEvents; the MSG dialog opens only during the run.
        if (std::string(c.body) == "PLC=\r\n") op.Then(1, "", "TTolvMsgDialog");
        LoadEvents({{7, c.body}, {12, "ENDEVENT=FALSE\r\n"}, {5, "SLEEP=0\r\n"}});
        if (std::string(c.body).find("MSG") != std::string::npos) op.Then(1, "", "TTolvMsgDialog");
        ResetSleeps();
        // An error left by the previous case must not satisfy this one.
        Log.SysRing().Clear();
        EXPECT_EQ(RunPlcEvent(7), c.ok);
        EXPECT_EQ(Sleeps(), c.event5Runs);
        if (*c.error) {
            EXPECT_TRUE(HasLine(SysLines(), c.error));
        }
        EXPECT_TRUE(op.Done());
    }
    // The texts of all cases collect in order: the caught MSG first, the load's report last.
    const std::vector<std::string> shown = op.TextsOf("TTolvMsgDialog");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "PLC:CAUGHT");
    // A search from position 0 that returns 0 checks the beginning only; the line number that
    // follows is left open.
    EXPECT_EQ(shown[1].rfind("Soubor: Test.pcfg poškozen.\r\nPříčina: řádek ", 0), 0u) << shown[1];
    EXPECT_NE(shown[1].find(": PLC= (chybí hodnota)\r\n"), std::string::npos) << shown[1];
}

// PLCUSER=n runs event 228 + n; its retry dialog repeats it until the
// operator ends, which fails the line as catchable.
TEST_F(PlcSettingsCommandsTest, UserEventRetry) {
    LoadEvents({{7, "PLCUSER=2\r\nIF ERROR\r\nSLEEP=0\r\nENDIF\r\n"}, {230, "ENDEVENT=FALSE\r\n"}});
    RPlc.EventNames[230] = "Lis";
    RPlc.EventProps[230].Retry = 1;
    RPlc.PlcErrStopMach = 1;
    // Answer 2 repeats the event and answer 0 ends it, hence two starts of event 230 and one sleep
    // inside IF ERROR.
    op.Then(2, "", "TOutRetryDialog").Then(0, "", "TOutRetryDialog");
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_EQ(CountComLines(" [Main] ;=== Zacatek Plc E=230-Lis D=1 ==="), 2);
    EXPECT_EQ(Sleeps(), 1);
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[0].text, "230) Lis");
    EXPECT_EQ(op.questions[0].items, std::vector<std::string>{"Uživatelská událost2"});

    // Without the dialog a failed user event is let pass.
    RPlc.EventProps[230].Retry = 0;
    // The same event 7 now sees no error, so its IF ERROR block is passed over and the count stays
    // 0.
    ResetSleeps();
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_EQ(Sleeps(), 0);
}

TEST_F(PlcSettingsCommandsTest, UserButtons) {
    // Button 3 is the only one in use. Button 2 is therefore within 1-16 and still refused, by a
    // different message than 0 and 17.
    Glob.InputUsrPlc = {};
    Glob.InputUsrPlc[3] = 1;
    SetButtonState(UserPlcButton(3), false);
    struct Case {
        const char* body;
        const char* error;
    };
    const Case cases[] = {
        {"ENABUSRPLCBTN=17\r\n", " PlcUsrBtn out of range (1-16)"},
        {"ENABUSRPLCBTN=0\r\n", " PlcUsrBtn out of range (1-16)"},
        {"ENABUSRPLCBTN=2\r\n", " PlcUsrBtn2 not used"},
        {"DISABUSRPLCBTN=X\r\n", "Unknown param \"X\""},
    };
    for (const Case& c : cases) {
        LoadEvents({{7, c.body}});
        Log.SysRing().Clear();
        EXPECT_FALSE(RunPlcEvent(7)) << c.body;
        EXPECT_TRUE(HasLine(SysLines(), std::string("Line:1=") + c.error)) << c.body;
    }
    // Enabling button 3 runs event 136 and disabling it runs event 137, once each.
    LoadEvents({{7, "ENABUSRPLCBTN=3\r\n"}, {8, "DISABUSRPLCBTN=3\r\n"}, {136, "SLEEP=0\r\n"}, {137, "SLEEP=0\r\n"}});
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_TRUE(UsrPlcBtnEnabled(3)) << "armed is the enabled state the polls serve";
    EXPECT_EQ(CountComLines(" [Main] ;=== Zacatek Plc E=136-Event136 D=1 ==="), 1);
    EXPECT_TRUE(RunPlcEvent(8));
    EXPECT_FALSE(UsrPlcBtnEnabled(3));
    EXPECT_EQ(CountComLines(" [Main] ;=== Zacatek Plc E=137-Event137 D=1 ==="), 1);
    // Glob outlives the test, so the button setup is cleared for the tests that follow.
    Glob.InputUsrPlc = {};
}

}  // namespace
}  // namespace tolvex::test
