/*
 * Checks the PLC commands that change one input's bit in a unit's interrupt, polarity or alarm
 * mask. The masks are kept in Glob for address 0 and in DioUnits for the digital units, and a
 * change is also sent on to the unit. The tests compare both sides: the stored mask, and what the
 * simulated unit received.
 */
#include "plc/PlcLink.h"
#include "config/records/DioUnits.h"
#include "unitsim/InterpolatorCommands.h"

namespace tolvex::test {
namespace {

using PlcInputMaskCommandsTest = PlcLinkTest;

TEST_F(PlcInputMaskCommandsTest, RefusedArguments) {
    struct Case {
        const char* lines;
        const char* error;
    };
    // The address decides which commands are accepted: 4 refuses the interrupt enable that 0
    // takes, and 0 refuses the alarm. The row with X gives only the line prefix and leaves the
    // wording open.
    const Case cases[] = {
        {"SETINPUTINTR=4:1\r\n", "Line:1=SETINPUTINTR adr not set"},
        {"ADR=4\r\nSETINPUTINTR=4:1\r\n", "Line:2=SETINPUTINTR unknown Adr=4"},
        {"ADR=0\r\nSETINPUTALARM1=3:1\r\n", "Line:2=SETINPUTALARM1 unknown Adr=0"},
        {"ADR=4\r\nSETINPUTALARM1=16:1\r\n", "Line:2=Alarm1 input num 16 out of range (0-15)"},
        {"ADR=4\r\nSETINPUTALARM2=3:2\r\n", "Line:2=Alarm2 state2 out of range (0-1)"},
        {"ADR=4\r\nSETINPUTALARM2=3\r\n", "Line:2=SETINPUTALARM2 Alarm2 state not set"},
        {"ADR=0\r\nSETINPUTPOLARITY=3:5\r\n", "Line:2=Input Polarity 5 out of range (0-1)"},
        {"ADR=0\r\nSETINPUTINTR=X:1\r\n", "Line:2="},
        {"ADR=0\r\nSETINPUTINTR=-1:1\r\n", "Line:2=Intr. enable input num -1 out of range (0-15)"},
    };
    for (const Case& c : cases) ExpectEventEnds(c.lines, c.error);
    // None of the refused lines may have touched a stored mask.
    EXPECT_EQ(Glob.IntrEnableMaskIp1, 0);
    EXPECT_EQ(DioUnits[1].IntrEnableMask, 0);
}

// One bit of the mask changes, and the unit takes the whole mask again.
TEST_F(PlcInputMaskCommandsTest, SetsOneBitAndTheUnitUp) {
    // Bits 0 and 8 start set. Clearing input 8 must leave 0x0001, which shows that the
    // neighbouring bit survives.
    Glob.InputLevelMaskIp1 = 0x0101;
    DioUnits[2].LevelMask = 0x0001;
    LoadEvents({{7, "ADR=0\r\nSETINPUTINTR=4:1\r\nSETINPUTPOLARITY=8:0\r\nADR=5\r\nSETINPUTPOLARITY=9:1\r\n"
                    "SETINPUTALARM2=15:1\r\n"}});
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_EQ(Glob.IntrEnableMaskIp1, 0x0010);
    EXPECT_EQ(Glob.InputLevelMaskIp1, 0x0001);
    // Each 16-bit mask reaches the unit as two bytes, low byte first: 0x0010 as 10 and 00, then
    // 0x0001 as 01 and 00.
    EXPECT_EQ(sim::StateOf(link.sim, '0').sw, (std::array<int, 4>{0x10, 0x00, 0x01, 0x00}));
    EXPECT_EQ(DioUnits[2].LevelMask, 0x0201);
    EXPECT_EQ(DioUnits[2].SetupMask, 0x8000);
    // Input 9 adds 0x0200 to the 0x0001 already there, so the high byte sent is 02; input 15 of
    // the alarm likewise gives 80.
    EXPECT_GE(Sent("!5SW1,02"), 1);
    EXPECT_GE(Sent("!5SW6,80"), 1);
    Glob.IntrEnableMaskIp1 = Glob.InputLevelMaskIp1 = 0;
}

TEST_F(PlcInputMaskCommandsTest, TestModeStoresNothing) {
    RPlc.TestMode = 1;
    LoadEvents({{7, "ADR=0\r\nSETINPUTINTR=4:1\r\n"}});
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_TRUE(HasLine(PlcLines(), "Plc:Result=Input=4 Intr. enable=1"));
    EXPECT_EQ(Glob.IntrEnableMaskIp1, 0);
}

}  // namespace
}  // namespace tolvex::test
