#include "plc/PlcVariables.h"

#include <gtest/gtest.h>

#include "config/Glob.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcToolData.h"

namespace tolvex::test {
namespace {

// The variables over a fresh record: the magazine holds tool 5 in place 3
// and tool 9 in place 64; tool 7 stands in no place.
class PlcVariablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Glob and RPlc are shared by the whole program, so both are copied before the first
        // change; TearDown puts them back, or the magazine and parameters set here would reach
        // later tests.
        savedGlob_ = Glob;
        savedPlc_ = RPlc;
        InstallPlcToolData(&tools);
        auto& tc = Glob.RVymenaNastroje;
        tc.ToolsInMag = {};
        tc.ToolsInMag[3] = 5;
        tc.ToolsInMag[64] = 9;
        // Positions are indexed by magazine place, not by tool number: with tool 5 active,
        // TPOSAKT.X goes through place 3 and reads 1.5.
        tc.PosTool[3] = {1.5L, 2, 3, 4};
        tc.PosTool[64] = {640.25L, 0, -12, 0};
        tc.PosTool[12].Z = -7;
        // Parameter n holds the text of n times 10, so a value shows which parameter was read: P5
        // gives 50, P64 gives 640. Numbering starts at 1.
        for (int i = 1; i <= kPlcParams; ++i) RPlc.ParamValues[static_cast<size_t>(i)] = std::to_string(i * 10);
        RPlc.ErrorText.clear();
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it is withdrawn before the
        // fixture is destroyed.
        InstallPlcToolData(nullptr);
        Glob = savedGlob_;
        RPlc = savedPlc_;
    }

    struct Read {
        bool ok;
        std::string value, name, error;
    };
    // Reads one text with a clean error, so that the error returned belongs to this call alone.
    // When a read is refused, value comes back as the text that was passed in, as the failing rows
    // of Reads show.
    static Read Get(const std::string& text) {
        RPlc.ErrorText.clear();
        Read r;
        r.ok = GetPlcVariable(text, r.value, r.name);
        r.error = RPlc.ErrorText;
        return r;
    }

    StandInPlcToolData tools;

private:
    TGlob savedGlob_;
    TRPlc savedPlc_;
};

TEST_F(PlcVariablesTest, Reads) {
    // Several rows rest on tool 5 being active: TOOL.DIALOW reads its entry, TOOL.AKTPOS finds it
    // in place 3, and P[TOOL.AKTNUM] becomes parameter 5, which holds 50.
    tools.aktTool = 5;
    tools.tools[5].DiaLow = 6;
    Glob.InStopNum = 4;
    // This address is a character and reads back as "5", while the stop number 4 set above reads
    // as "4.0".
    Glob.DIo2Adr = '5';
    tools.rapidSpeed = 2.5L;
    tools.toolButtonNum = 3;
    tools.toolButtonAdr = 6;
    struct Case {
        const char* text;
        bool ok;
        const char* value;
        const char* name;
        const char* error;
    };
    // A variable is also found inside a longer text, and name then reports just the part that
    // matched. A position out of range still reports its name, but a parameter out of range leaves
    // it empty. With a variable in the brackets the inner name is reported, with a plain number
    // the whole P[7].
    const Case cases[] = {
        {"TPOS64.X", true, "640.25", "TPOS64.X", ""},
        {"TPOS65.X", false, "TPOS65.X", "TPOS65.X", "TPOS65.X out of range 1-64"},
        {"TPOS0.Y", false, "TPOS0.Y", "TPOS0.Y", "TPOS0.Y out of range 1-64"},
        {"GO TO TPOS12.Z NOW", true, "-7", "TPOS12.Z", ""},
        {"P64", true, "640", "P64", ""},
        {"P65", false, "P65", "", "Param number out of range (1-64)"},
        {"TOOL.DIALOW", true, "6.0", "TOOL.DIALOW", ""},
        {"CTRLSTOPNUM", true, "4.0", "CTRLSTOPNUM", ""},
        {"DIO2ADR", true, "5", "DIO2ADR", ""},
        {"VRAPID", true, "2.5", "VRAPID", ""},
        {"CTRLTOOLBTNNUM", true, "3.0", "CTRLTOOLBTNNUM", ""},
        {"CTRLTOOLBTNADR", true, "6.0", "CTRLTOOLBTNADR", ""},
        {"TOOL.AKTPOS", true, "3", "TOOL.AKTPOS", ""},
        {"TPOSAKT.X", true, "1.5", "TPOSAKT.X", ""},
        {"TOOL IS P5", true, "50", "P5", ""},
        // A P inside another word names no parameter.
        {"UP5", false, "UP5", "", "Unknown param \"UP5\""},
        {"SPEED", false, "SPEED", "", "Unknown param \"SPEED\""},
        {"HELLO WORLD", false, "HELLO WORLD", "", "Unknown param \"HELLO WORLD\""},
        {"P[TOOL.AKTNUM]", true, "50", "TOOL.AKTNUM", ""},
        {"P[7]", true, "70", "P[7]", ""},
    };
    for (const Case& c : cases) {
        const Read r = Get(c.text);
        EXPECT_EQ(r.ok, c.ok) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.name, c.name) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
}

TEST_F(PlcVariablesTest, ToolPositionsNeedAToolInAPlace) {
    struct Case {
        int akt, last;
        const char* text;
        const char* error;
    };
    // Number 0 and negative numbers have their own messages. Tool 7 is a valid number without a
    // place, so it ends in the general range error instead. Reading and writing must refuse each
    // row with the same text.
    const Case cases[] = {
        {0, 5, "TPOSAKT.X", " AktTnum=0"},
        {-3, 5, "TPOSAKT.Y", " No pos for man tool"},
        {5, 0, "TPOSLAST.Z", " LastTnum=0"},
        {5, -2, "TPOSLAST.A", " No pos for man tool"},
        // A tool the magazine does not hold has no position to read.
        {7, 5, "TPOSAKT.X", "TPOSAKT.X out of range 1-64"},
    };
    for (const Case& c : cases) {
        tools.aktTool = c.akt;
        tools.lastTool = c.last;
        const Read r = Get(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
        std::string name;
        // The read above left the very text expected below; without this clear the write's check
        // could pass on the old message.
        RPlc.ErrorText.clear();
        EXPECT_FALSE(SetPlcVariable(c.text, "1", name)) << c.text;
        EXPECT_EQ(RPlc.ErrorText, c.error) << c.text;
    }
    // A tool without a place must not be treated as standing in place 0; the refused writes of 1
    // to X would show up here.
    EXPECT_EQ(Glob.RVymenaNastroje.PosTool[0].X, 0);
}

TEST_F(PlcVariablesTest, IndirectParameterOutOfRangeStillReads) {
    // P2 supplies the number for the outer P. 70 lies above 64, so the error text is set, yet the
    // read still returns true: the flag and the text are separate results here.
    RPlc.ParamValues[2] = "70";
    const Read r = Get("P[P2]");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.error, "P[P2] param num (70) out of range (1-64)");
}

TEST_F(PlcVariablesTest, Writes) {
    tools.aktTool = 5;
    struct Case {
        const char* target;
        const char* source;
        bool ok;
        const char* name;
        const char* error;
    };
    // A decimal comma is accepted, so 12,5 is stored as 12.5. Whole-number targets drop the
    // fraction: 7.9 becomes 7 and 24000.7 becomes 24000. TOOL.NAME and the parameters take any
    // text, while LIMIT.X refuses one that is not a number.
    const Case cases[] = {
        {"TPOS3.Y", "12,5", true, "TPOS3.Y", ""},
        {"TPOS65.Y", "1", false, "TPOS65.Y", "TPOS65.Y out of range 1-64"},
        {"LIMIT.X", "ABC", false, "LIMIT.X", "LIMIT.X is not a number"},
        {"LIMIT.X", "-250", true, "LIMIT.X", ""},
        {"TOOL.LASTNUM", "7.9", true, "TOOL.LASTNUM", ""},
        {"TOOL.NAME", "FREZA 6", true, "TOOL.NAME", ""},
        {"P7", "TEXT", true, "P7", ""},
        {"P[8]", "8", true, "P[8]", ""},
        {"SPIN1.MAXRPM", "24000.7", true, "SPIN1.MAXRPM", ""},
        {"VRAPID", "12,5", true, "VRAPID", ""},
        {"CTRLTOOLBTNNUM", "7.9", true, "CTRLTOOLBTNNUM", ""},
        {"P0", "1", false, "", "Param number out of range (1-64)"},
        // Read-only values are not written.
        {"VMAX2.X", "5", false, "VMAX2.X", "Unknown param \"VMAX2.X\""},
        {"CTRLTOOLBTNADR", "5", false, "CTRLTOOLBTNADR", "Unknown param \"CTRLTOOLBTNADR\""},
        // An indirect target would write what its bracket happens to name.
        {"P[TOOL.AKTNUM]", "3", false, "P[TOOL.AKTNUM]", "Unknown param \"P[TOOL.AKTNUM]\""},
    };
    for (const Case& c : cases) {
        RPlc.ErrorText.clear();
        std::string name;
        EXPECT_EQ(SetPlcVariable(c.target, c.source, name), c.ok) << c.target;
        EXPECT_EQ(name, c.name) << c.target;
        EXPECT_EQ(RPlc.ErrorText, c.error) << c.target;
    }
    EXPECT_EQ(Glob.RVymenaNastroje.PosTool[3].Y, 12.5L);
    EXPECT_EQ(Glob.Limit[0][0], -250);
    EXPECT_EQ(tools.lastTool, 7);
    EXPECT_EQ(tools.tools[5].Name, "FREZA 6");
    EXPECT_EQ(RPlc.ParamValues[7], "TEXT");
    // Had the last row followed its bracket to TOOL.AKTNUM, the active tool would now be 3.
    EXPECT_EQ(tools.aktTool, 5);
    EXPECT_EQ(tools.maxRpm, 24000);
    EXPECT_EQ(tools.rapidSpeed, 12.5L);
    EXPECT_EQ(tools.toolButtonNum, 7);
    EXPECT_EQ(tools.toolButtonAdr, 0);
}

TEST_F(PlcVariablesTest, AManualToolsValuesAreItsOwnNumbersEntry) {
    // A manual tool is active under a negative number, and its data lies under the same number
    // without the sign: -3 uses entry 3. Unlike its position, these values can be read and
    // written.
    tools.aktTool = -3;
    // Set beforehand to show that writing the length and the name leaves the entry's other values
    // alone.
    tools.tools[3].EdgeAngle = 90;
    std::string name;
    EXPECT_TRUE(SetPlcVariable("TOOL.EDGELENGTH", "12.5", name));
    EXPECT_TRUE(SetPlcVariable("TOOL.NAME", "RUCNI", name));
    EXPECT_EQ(tools.tools[3].EdgeLength, 12.5L);
    EXPECT_EQ(tools.tools[3].Name, "RUCNI");
    EXPECT_EQ(tools.tools[3].EdgeAngle, 90);
    EXPECT_EQ(Get("TOOL.EDGELENGTH").value, "12.5");
}

TEST_F(PlcVariablesTest, MagazineSteps) {
    tools.magazinePlaces = 10;
    Glob.RVymenaNastroje.ToolsInMag[8] = 4;
    struct Case {
        int tool, current, steps;
    };
    // Steps count one way round the ring of 10 places, wrapping past the end. Tool 5 in place 3 is
    // 2 steps from place 1; tool 4 in place 8 is 9 steps from place 9, since 8 - 9 + 10 = 9. With
    // no active tool the result is 0.
    const Case cases[] = {{5, 3, 0}, {5, 1, 2}, {4, 9, 9}, {0, 0, 0}};
    for (const Case& c : cases) {
        tools.aktTool = c.tool;
        tools.magazinePlace = c.current;
        EXPECT_EQ(Get("MAGPULSETOPOS").value, std::to_string(c.steps)) << c.tool << " from " << c.current;
    }
}

}  // namespace
}  // namespace tolvex::test
