/*
 * Checks how PLC commands get their values: from an operand text, from axis words and from a
 * unit's input word. Each test takes a table of cases through the one function it covers and
 * compares the result with what the call leaves behind, such as the unread text, the error text or
 * the commands sent. The tests work on the global RPlc record, so leftovers of one case are
 * cleared before the next.
 */
#include "plc/commands/PlcOperands.h"

#include "PlcLink.h"
#include "machine/Positions.h"
#include "plc/PlcToolData.h"
#include "unitsim/IoCommands.h"

namespace tolvex::test {
namespace {

class PlcOperandsTest : public PlcLinkTest {
protected:
    void SetUp() override {
        PlcLinkTest::SetUp();
        InstallPlcToolData(&tools);
        // The base SetUp has already saved RPlc, so its TearDown puts these parameters back.
        // Parameter n holds n + 100, so a result tells which one was read: 103 points to P3.
        for (int i = 1; i <= kPlcParams; ++i) RPlc.ParamValues[static_cast<size_t>(i)] = std::to_string(i + 100);
        RPlc.ErrorText.clear();
    }
    void TearDown() override {
        // The pointer goes to a member of this fixture and must not outlive it.
        InstallPlcToolData(nullptr);
        PlcLinkTest::TearDown();
    }

    StandInPlcToolData tools;
    TPlcRun run;
};

TEST_F(PlcOperandsTest, Operands) {
    // The tool number serves as a parameter index: P[TOOL.AKTNUM] becomes P5, which holds 105.
    tools.aktTool = 5;
    RPlc.ParamValues[1] = "2";
    // A decimal comma counts like a point, so P1+P2 is 2 + 3.5 = 5.5.
    RPlc.ParamValues[2] = "3,5";
    RPlc.ParamValues[4] = "";
    struct Case {
        const char* text;
        bool ok;
        long double value;
        const char* valueText;
        const char* rest;
        const char* error;
    };
    const Case cases[] = {
        {"P[TOOL.AKTNUM]", true, 105, "105", "", ""},
        // A parameter number in brackets reads that parameter.
        {"P[3]", true, 103, "103", "", ""},
        {"12,5 X", true, 12.5L, "12.5", " X", ""},
        {"P1+P2", true, 5.5L, "5.5", "", ""},
        {"(P1+1)*4", true, 12, "12", "", ""},
        {"P4", false, 0, "", "P4", "Empty variable \"P4\""},
        {"ABC", true, 0, "ABC", "ABC", "Unknown param \"ABC\""},
    };
    for (const Case& c : cases) {
        RPlc.ErrorText.clear();
        std::string text = c.text, valueText;
        // Starting from -1 proves that the evaluator itself writes the 0 expected for P4 and ABC.
        // ABC still returns true, so only the error text tells an unknown word from a valid
        // operand.
        long double value = -1;
        EXPECT_EQ(EvalPlcOperand('/', text, value, valueText, run), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(valueText, c.valueText) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
        EXPECT_EQ(RPlc.ErrorText, c.error) << c.text;
    }
}

// Axis words stand in the order X, Y, Z, A: "Y20 X10" gives only Y; an axis
// not given keeps the unit's position.
TEST_F(PlcOperandsTest, MoveAxes) {
    CurSteps = {500, 1000, 0, 0};  // X 5, Y 10 on Ip1
    // Ip2 has 50 steps to the unit where Ip1 has 100, so axes missing from "A90" stay at 1.
    CurStepsIp2 = {50, 50, 50, 50};
    RPlc.ParamValues[6] = "7.25";
    struct Case {
        char adr;
        const char* text;
        bool ok;
        AxisPos4 target;
    };
    const Case cases[] = {
        {'0', "Y20 X10", true, {5, 20, 0, 0}},
        {'0', "X 1 Y 2 Z P6 A 4", true, {1, 2, 7.25L, 4}},
        {'0', "X1 Z-3", true, {1, 10, -3, 0}},
        {'1', "A90", true, {1, 1, 1, 90}},
        {'0', "B5", false, {5, 10, 0, 0}},
        {'5', "X1", false, {}},
        {'N', "X1", false, {}},
    };
    for (const Case& c : cases) {
        RPlc.Adr = c.adr;
        RPlc.ErrorText.clear();
        AxisPos4 target;
        EXPECT_EQ(ParsePlcAxes(c.text, target, run), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(target.X, c.target.X) << c.text;
        EXPECT_EQ(target.Y, c.target.Y) << c.text;
        EXPECT_EQ(target.Z, c.target.Z) << c.text;
        EXPECT_EQ(target.A, c.target.A) << c.text;
        EXPECT_EQ(RPlc.ErrorText, "") << c.text;
    }
    RPlc.Adr = '0';
    AxisPos4 target;
    // The evaluator returned true for ABC, but as an axis value the same word is refused.
    EXPECT_FALSE(ParsePlcAxes("X ABC", target, run));
    EXPECT_EQ(RPlc.ErrorText, "Unknown param \"ABC\"");
    CurSteps = CurStepsIp2 = {};
}

// A digital unit that names itself Io24 is read by I0/I1, any other unit by I1/I2.
TEST_F(PlcOperandsTest, UnitInputs) {
    link.sim.Edit([](sim::UnitSim& s) { sim::AddDioCommands(s.AddUnit('5')); });
    sim::SetInputs(link.sim, '5', 0x1234);
    sim::SetInputs(link.sim, '0', 0xA5C3);
    RPlc.PlcUnitIdent[5] = "DIO Io24 v2";
    struct Case {
        char adr;
        int part;
        uint16_t word;
        std::vector<std::string> sent;
    };
    // Part 0 is the whole word, 1 the low byte and 2 the high byte left in its upper place, so
    // 0x1234 gives 0x1200. A single part sends only one command.
    const Case cases[] = {
        {'5', 0, 0x1234, {"!5I0", "!5I1"}},
        {'5', 2, 0x1200, {"!5I1"}},
        {'0', 0, 0xA5C3, {"!0I1", "!0I2"}},
        {'0', 1, 0x00C3, {"!0I1"}},
    };
    for (const Case& c : cases) {
        RPlc.Adr = c.adr;
        link.sim.ClearLog();
        EXPECT_EQ(ReadPlcUnitInputs(std::string(1, c.adr), c.part), c.word) << c.adr << c.part;
        EXPECT_EQ(link.sim.Received(), c.sent) << c.adr << c.part;
        EXPECT_FALSE(Halted);
    }
    // An answer that is no hex byte stops the machine and the word is not read on.
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("I1", [](sim::Unit&, const std::string&) { return sim::Reply::Ok("ZZ"); });
    });
    RPlc.Adr = '0';
    link.sim.ClearLog();
    EXPECT_EQ(ReadPlcUnitInputs("0", 0), 0);
    EXPECT_TRUE(Halted);
    EXPECT_EQ(link.sim.Received(), std::vector<std::string>{"!0I1"});
    Halted = false;
}

}  // namespace
}  // namespace tolvex::test
