/*
 * Runs the routines that prepare the units (interrupt masks, speed mode, acceleration and short
 * vector) against simulated units and compares the exact commands executed. The speed scales 100,
 * 50 and 40 set in the fixture enter the expected numbers for Ip1, Ip2 and Ip3. Failures show in
 * up to three places: the return value, the numbered errors caught by CodeSink and the system
 * log's ring. The last two tests need no unit: they fill the event tables in RPlc and follow
 * RaiseHalt and MsgText through the halt flags, the cause and the log.
 */
#include "machine/moves/UnitSetup.h"

#include "machine/MachineLink.h"
#include "base/Log.h"
#include "config/Glob.h"
#include "machine/InterruptCause.h"
#include "machine/MachineFlags.h"
#include "machine/PlcSeam.h"
#include "base/ErrorSink.h"
#include "job/program/LoadedJob.h"

namespace tolvex::test {
namespace {

using Lines = std::vector<std::string>;

// Numbered errors as the statistics would receive them.
class CodeSink final : public ErrorSink {
public:
    // Installs itself for its own lifetime and uninstalls in the destructor, so the global sink
    // never points at a destroyed object.
    CodeSink() { InstallErrorSink(this); }
    ~CodeSink() override { InstallErrorSink(nullptr); }
    void AddErrorToStats(int code, const std::string& text) override {
        errors.push_back(std::to_string(code) + " " + text);
    }
    std::vector<std::string> errors;
};

class UnitSetupTest : public MachineLinkTest {
protected:
    void SetUp() override {
        MachineLinkTest::SetUp();
        Glob.SpeedScaleIp1 = 100;
        Glob.SpeedScaleIp2 = 50;
        Glob.SpeedScaleIp3 = 40;
    }
    // The system log's lines without their time stamps.
    static Lines SysLines() {
        Lines lines;
        for (const std::string& l : Log.SysRing().InOrder()) {
            // The text starts after the first "] "; a line without that mark is kept whole.
            size_t end = l.find("] ");
            lines.push_back(end == std::string::npos ? l : l.substr(end + 2));
        }
        return lines;
    }
    // As a member of the fixture it is installed before SetUp runs and stays until after TearDown.
    CodeSink sink;
};

TEST_F(UnitSetupTest, MasksGoOutLowByteFirst) {
    // SW0 and SW1 carry the enable mask, SW2 and SW3 the level mask, low byte first: 0x0102 goes
    // out as 02 then 01, 0xA0FF as FF then A0.
    Glob.IntrEnableMaskIp1 = 0x0102;
    Glob.InputLevelMaskIp1 = 0xA0FF;
    Glob.IntrEnableMaskIp2 = 0x8000;
    Glob.InputLevelMaskIp2 = 0x0001;
    Glob.IntrEnableMaskIp3 = 0xFFFF;
    Glob.InputLevelMaskIp3 = 0;
    EXPECT_TRUE(InitInterruptMasksIp1());
    EXPECT_TRUE(InitInterruptMasksIp2());
    EXPECT_TRUE(InitInterruptMasksIp3());
    EXPECT_EQ(Executed(), (Lines{"0SW0,02", "0SW1,01", "0SW2,FF", "0SW3,A0", "1SW0,00", "1SW1,80", "1SW2,01",
                                 "1SW3,00", "2SW0,FF", "2SW1,FF", "2SW2,00", "2SW3,00"}));
    EXPECT_EQ(sim::StateOf(link.sim, '0').sw, (std::array<int, 4>{0x02, 0x01, 0xFF, 0xA0}));
    EXPECT_TRUE(sink.errors.empty());
}

TEST_F(UnitSetupTest, FirstRefusedMaskEndsWithItsError) {
    struct Case {
        bool (*init)();
        char address;
        const char* error;
    };
    const Case cases[] = {
        {InitInterruptMasksIp1, '0', "1202 Err:Init intr sys"},
        {InitInterruptMasksIp2, '1', "1203 Err:Init intr sys Ip2"},
        {InitInterruptMasksIp3, '2', "1204 Err:Init intr sys Ip3"},
    };
    for (const Case& c : cases) {
        link.sim.Edit([&](sim::UnitSim& s) {
            // Refusing the second of the four commands shows both sides: the first has already
            // gone out, and the third must not follow.
            s.FindUnit(c.address)->On("SW1", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
        });
        link.sim.ClearLog();
        sink.errors.clear();
        EXPECT_FALSE(c.init()) << c.address;
        EXPECT_EQ(sink.errors, (Lines{c.error}));
        const std::string sw2 = std::string(1, c.address) + "SW2,00";
        EXPECT_EQ(Sent("!" + sw2), 0) << "nothing after the refusal";
    }
}

TEST_F(UnitSetupTest, IndependentZMasks) {
    // A machine without the independent Z counts as a success and nothing is sent.
    Glob.IndepZUse = 0;
    Glob.IndepZPosAdr = '4';
    EXPECT_TRUE(InitInterruptMasksIndepZ());
    EXPECT_TRUE(link.sim.Received().empty());

    Glob.IndepZUse = 1;
    // The address 'N' is treated the same way even though the unit is switched on.
    Glob.IndepZPosAdr = 'N';
    EXPECT_TRUE(InitInterruptMasksIndepZ());
    EXPECT_TRUE(link.sim.Received().empty());

    // Only the reference input (9) interrupts.
    Glob.IndepZPosAdr = '4';
    // Input 9 is bit 9, so the enable mask is 0x0200 and goes out as 00, 02. The level mask 0x0300
    // is sent as it stands: 00, 03.
    Glob.IndepZInRefNum = 9;
    Glob.IndepZInputLevelMask = 0x0300;
    EXPECT_TRUE(InitInterruptMasksIndepZ());
    EXPECT_EQ(Executed(), (Lines{"4SW0,00", "4SW1,02", "4SW2,00", "4SW3,03"}));

    link.sim.Edit([](sim::UnitSim& s) {
        s.FindUnit('4')->On("SW0", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
    });
    EXPECT_FALSE(InitInterruptMasksIndepZ());
    // One refusal gives one numbered error, with the independent Z's own code.
    EXPECT_EQ(sink.errors, (Lines{"1201 Err:IndepZ Init intr sys"}));
}

TEST_F(UnitSetupTest, SpeedModeAndAccelerationLimits) {
    // A result below 1 is raised to 1: -50 gives -50 × 100 / 1000 = -5 and goes out as "A1".
    // 100001 gives 10000.1 and goes out as 10000. The rotary flag picks the mode and the marker: 1
    // sends "VK" and shows lime, 0 sends "VN" and shows red.
    struct Case {
        long double accel;
        uint8_t withoutRotary;
        Lines commands;
        int32_t lastAccel;
        const char* marker;
    };
    // Scale 100, short vector 12.5 mm/s → "$1250"; A = round(accel × 100 / 1000).
    const Case cases[] = {
        {0, 0, {"0VN", "0A1", "0$1250"}, 1, "red"},
        {-50, 0, {"0VN", "0A1", "0$1250"}, 1, "red"},
        {100001, 1, {"0VK", "0A10000", "0$1250"}, 10000, "lime"},
        {1234, 1, {"0VK", "0A123", "0$1250"}, 123, "lime"},
        {1235, 0, {"0VN", "0A124", "0$1250"}, 124, "red"},   // 123.5 → 124, halves to even
    };
    Glob.ShortVector = {12.5L, 0, 0};
    for (const Case& c : cases) {
        link.sim.ClearLog();
        op.shown.clear();
        Glob.Akcelerace = {c.accel, 0, 0};
        LoadedJob.JobWithoutRotaryFeed = c.withoutRotary;
        EXPECT_TRUE(SetSpeedModeIp1()) << static_cast<double>(c.accel);
        EXPECT_EQ(Executed(), c.commands);
        EXPECT_EQ(LastAccelValue, c.lastAccel);
        EXPECT_EQ(ShownOn("ShVkor"), (Lines{c.marker}));
    }
    // The rapid form uses the second acceleration and ignores a refused "VN".
    Glob.AkceleraceG0 = {50000, 0, 0};
    // With this flag the plain form would choose "VK"; the rapid form sends "VN" regardless. The
    // acceleration is 50000 × 100 / 1000 = 5000.
    LoadedJob.JobWithoutRotaryFeed = 1;
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("VN", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
    });
    link.sim.ClearLog();
    EXPECT_TRUE(SetSpeedModeVNIp1());
    EXPECT_EQ(Executed(), (Lines{"0VN", "0A5000", "0$1250"}));
    EXPECT_EQ(LastAccelValue, 5000);
    // The plain form stops at the refused "VN".
    LoadedJob.JobWithoutRotaryFeed = 0;
    // The flag is back at 0 so that the plain form picks "VN", which the handler installed above
    // still refuses.
    link.sim.ClearLog();
    EXPECT_FALSE(SetSpeedModeIp1());
    EXPECT_EQ(Sent("!0A5000"), 0);
}

TEST_F(UnitSetupTest, AuxiliarySpeedModes) {
    // Ip2 takes the second element of each setting and Ip3 the third; the first belongs to Ip1 and
    // is left at 0.
    Glob.Akcelerace = {0, 3000, 5000};
    Glob.ShortVector = {0, 2, 4};
    EXPECT_TRUE(SetSpeedModeIp2());
    EXPECT_TRUE(SetSpeedModeIp3());
    // Ip2: 3000 × 50 / 1000 = 150, 2 × 50 = 100; Ip3: 5000 × 40 / 1000 = 200, 4 × 40 = 160.
    EXPECT_EQ(Executed(), (Lines{"1VN", "1A150", "1$100", "2VN", "2A200", "2$160"}));
    EXPECT_EQ(LastAccelValueIp2, 150);
    EXPECT_EQ(LastAccelValueIp3, 200);
    // The marker is written for Ip1 alone.
    EXPECT_TRUE(ShownOn("ShVkor").empty());
}

TEST_F(UnitSetupTest, ShortVectorTooLongIsRefusedNotCut) {
    struct Case {
        bool (*set)();
        long double shortVector;
        bool ok;
        const char* sent;
    };
    // The plain form takes at most five digits and the rapid form six. With scale 100, 999.99
    // gives 99999 and still fits, while 1000 gives 100000, which only the rapid form accepts.
    const Case cases[] = {
        {SetSpeedModeIp1, 999.99L, true, "0$99999"},
        {SetSpeedModeIp1, 1000, false, nullptr},      // 100000: six digits
        {SetSpeedModeVNIp1, 1000, true, "0$100000"},
        {SetSpeedModeVNIp1, 10000, false, nullptr},   // seven digits
    };
    // Both accelerations are set because the two forms read different ones.
    Glob.Akcelerace = Glob.AkceleraceG0 = {1000, 0, 0};
    for (const Case& c : cases) {
        link.sim.ClearLog();
        // Cleared for each case, so that the last line checked below comes from this call.
        Log.SysRing().Clear();
        Glob.ShortVector = {c.shortVector, 0, 0};
        EXPECT_EQ(c.set(), c.ok) << static_cast<double>(c.shortVector);
        int dollars = 0;
        // Each comparison adds 0 or 1, which counts the short-vector commands; a refused value
        // must send none, not a shortened one.
        for (const std::string& e : Executed()) dollars += e.rfind("0$", 0) == 0;
        if (c.ok) {
            EXPECT_EQ(Executed().back(), c.sent);
        } else {
            EXPECT_EQ(dollars, 0);
            const Lines lines = SysLines();
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back().rfind("Err:ShortVector", 0), 0u) << lines.back();
        }
    }
}

TEST_F(UnitSetupTest, RaiseHalt) {
    // Events 0 to 4 exist, and of these only 3 has Quit set.
    RPlc.EventProps.assign(5, TPlcEventProps{});
    RPlc.EventProps[3].Quit = 1;
    Log.SysRing().Clear();

    // A negative number means no event and leaves both flags alone.
    RaiseHalt(-1);
    EXPECT_FALSE(Halted);
    EXPECT_FALSE(HaltRequest);

    // An event that quits ends the operation and asks for no halt; the
    // log names it.
    RaiseHalt(3);
    EXPECT_TRUE(Halted);
    EXPECT_FALSE(HaltRequest);
    EXPECT_EQ(SysLines(), (Lines{"Err:PlcEvent 3) FAILED, machine halted"}));
    Log.SysRing().Clear();

    // Any other event asks the move to halt, once, and is the halt's cause.
    Halted = false;
    RaiseHalt(2);
    EXPECT_FALSE(Halted);
    EXPECT_TRUE(HaltRequest);
    EXPECT_EQ(HaltCause, "2)");
    // The request from event 2 is still pending, so event 4 adds no log line and does not replace
    // the cause.
    RaiseHalt(4);
    RaiseHalt(99);   // no such event: no properties
    EXPECT_EQ(SysLines(), (Lines{"Err:PlcEvent 2) FAILED, machine halted", "Sys:Flag HALT"}));
    EXPECT_EQ(HaltCause, "2)");
    // The cause and the event tables are global and would otherwise reach later tests.
    HaltCause.clear();
    RPlc.EventNames.clear();
    RPlc.EventProps.clear();
}

TEST_F(UnitSetupTest, MsgTextNamesTheEvent) {
    RPlc.EventNames = {"Start", "Vřeteno zap"};
    std::string text;
    // Names are indexed from 0, so event 1 is the second entry.
    MsgText(1, text);
    EXPECT_EQ(text, "1) Vřeteno zap");
    // A number past the end of the list still yields its number and bracket, and the text left
    // from the previous call is replaced.
    MsgText(7, text);
    EXPECT_EQ(text, "7) ");
    RPlc.EventNames.clear();
    RPlc.EventProps.clear();
}

}  // namespace
}  // namespace tolvex::test
