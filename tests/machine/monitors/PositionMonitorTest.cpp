#include "machine/monitors/PositionMonitor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "dialogs/SmallDialogs.h"
#include "base/MsgTable.h"
#include "machine/moves/ShowPosition.h"
#include "platform/FileOps.h"
#include "support/LogLines.h"
#include "machine/ScaleLink.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;

class PositionMonitorTest : public test::ScaleLinkTest {
protected:
    void TearDown() override {
        op.onProcessMessages = nullptr;
        MessageDialogOpen = 0;
        ScaleLinkTest::TearDown();
    }
    void SetReadings(const AxisPos4& p) {
        device->SetReading(0, static_cast<double>(p.X));
        device->SetReading(1, static_cast<double>(p.Y));
        device->SetReading(2, static_cast<double>(p.Z));
        device->SetReading(3, static_cast<double>(p.A));
    }
    static std::array<long double, 4> Arr4(const AxisPos4& p) { return {p.X, p.Y, p.Z, p.A}; }
};

// Each device type reads every scale it has; an axis without a scale reads
// as its target (type 2: where the machine is), and type 3 has no A scale.
TEST_F(PositionMonitorTest, ReadsEachDeviceType) {
    struct Case {
        int type;
        std::array<uint8_t, 4> use;
        std::array<long double, 4> expected;
    } cases[] = {
        {1, {1, 1, 1, 1}, {1.25L, -0.5L, 3, 0.75L}},
        {1, {1, 0, 1, 1}, {1.25L, 7, 3, 0.75L}},
        {2, {1, 1, 1, 1}, {1.25L, -0.5L, 3, 0.75L}},
        {2, {1, 1, 0, 1}, {1.25L, -0.5L, 4, 0.75L}},
        {3, {1, 1, 1, 1}, {1.25L, -0.5L, 3, 0}},
        {4, {1, 1, 1, 1}, {1.25L, -0.5L, 3, 0.75L}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Glob.Pmon.UseAxis = c.use;
        ScaleTarget = {9, 7, 5, 3};
        CurPosMm = {8, 6, 4, 2};
        StartDevice(c.type);
        ASSERT_TRUE(PmonActive);
        SetReadings({1.25L, -0.5L, 3, 0.75L});
        AxisPos4 pos;
        ASSERT_TRUE(ReadScalesNow(pos));
        for (int a = 0; a < 4; ++a) EXPECT_NEAR(static_cast<double>(Arr4(pos)[a]), static_cast<double>(c.expected[a]), 1e-9);
        EXPECT_EQ(ShownOn(Display::Position).back(), PositionText(pos));
        PmonStop();
        EXPECT_FALSE(ReadScalesNow(pos));
    }
}

// A type-3 answer beginning with "H" gets its "H" back.
TEST_F(PositionMonitorTest, AnswerForms) {
    StartDevice(3);
    device->SetHandshake(true);
    SetReadings({2, 3, 4, 0});
    AxisPos4 pos;
    ASSERT_TRUE(ReadScalesNow(pos));
    EXPECT_EQ(Arr4(pos), (std::array<long double, 4>{2, 3, 4, 0}));
    // The device takes the "H" in its own thread.
    for (int i = 0; i < 200 && device->Handshakes() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(device->Handshakes(), 1);
}

// No answer: the axis is named in the log (its own code, not the
// independent Z's 1210) and the caller gets the last reading.
TEST_F(PositionMonitorTest, SilentDeviceKeepsTheLastReading) {
    struct Case {
        int type;
        const char* line;
    } cases[] = {{1, "Err:Pmon ScaleReadX FAILED"},
                 {2, "Err:Pmon ScaleReadX FAILED"},
                 {3, "Err:Pmon ScaleReadXYZ FAILED"},
                 {4, "Err:Pmon ScaleReadXYZ FAILED"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Log.SysRing().Clear();
        codes.clear();
        StartDevice(c.type);
        device->SetSilent(true);
        ScalePosMm = {1, 2, 3, 4};
        AxisPos4 pos;
        EXPECT_FALSE(ReadScalesNow(pos));
        EXPECT_EQ(Arr4(pos), (std::array<long double, 4>{1, 2, 3, 4}));
        EXPECT_TRUE(test::Logged(c.line));
        EXPECT_EQ(codes, std::vector<int>{1211});
        CloseComPort3();
    }
}

// A port that does not open, and a type-4 device that never wakes, switch
// the monitor off with their messages.
TEST_F(PositionMonitorTest, FailedStartSwitchesTheMonitorOff) {
    op.Then(1, {}, "TTolvMsgDialog");
    Glob.Pmon.Port = "COM7";
    link.dir.Write("ComPorts.ini", "COM7=/nonexistent/tty\n");
    Glob.Pmon.Use = 1;
    Glob.Pmon.ScaleType = 1;
    PmonStart();
    EXPECT_EQ(Glob.Pmon.Use, 0);
    EXPECT_FALSE(PmonActive);
    EXPECT_EQ(codes, std::vector<int>{1104});

    codes.clear();
    op.Then(1, {}, "TTolvMsgDialog");
    Glob.Pmon.Port = "COM3";
    StartDevice(4);
    device->SetSilent(true);
    CloseComPort3();
    Glob.Pmon.Use = 1;
    PmonStart();
    EXPECT_EQ(Glob.Pmon.Use, 0);
    EXPECT_EQ(codes, std::vector<int>{1017});
    EXPECT_TRUE(op.Done());
}

// One-way frames ask the operator to switch the device; the read goes on
// once it sends two-way frames, and fails when the operator dismisses the window.
TEST_F(PositionMonitorTest, TypeFourWaitsForTwoWayMode) {
    StartDevice(4);
    ASSERT_TRUE(device->Awake());
    SetReadings({1, 2, 3, 4});
    device->SetTwoWay(false);
    int passes = 0;
    op.onProcessMessages = [&] {
        if (++passes == 3) device->SetTwoWay(true);
    };
    AxisPos4 pos;
    ASSERT_TRUE(ReadScalesNow(pos));
    EXPECT_EQ(Arr4(pos), (std::array<long double, 4>{1, 2, 3, 4}));
    const Strings window = ShownOn("TMessageDialog");
    ASSERT_EQ(window.size(), 2u);
    EXPECT_NE(window[0].find(Msg(111)), std::string::npos);
    EXPECT_EQ(window[1], "");

    device->SetTwoWay(false);
    op.onProcessMessages = [] { MessageDialogOk(); };
    EXPECT_FALSE(ReadScalesNow(pos));
    EXPECT_TRUE(test::Logged("Err:Pmon ScaleReadXYZ FAILED"));
    EXPECT_EQ(MessageDialogOpen, 0);
}

// The zero commands by type; type 3 has no A scale and forgets it.
TEST_F(PositionMonitorTest, ScaleNullZeroesTheUsedScales) {
    for (int type : {1, 2, 3, 4}) {
        SCOPED_TRACE(type);
        Glob.Pmon.UseAxis = {1, 1, 0, 1};
        StartDevice(type);
        SetReadings({1, 2, 3, 4});
        ScaleNull();
        AxisPos4 pos;
        ASSERT_TRUE(ReadScalesNow(pos));
        EXPECT_EQ(pos.X, 0);
        EXPECT_EQ(pos.Y, 0);
        EXPECT_GT(device->Zeroed(1), 0);
        EXPECT_EQ(Glob.Pmon.UseAxis[3], type == 3 ? 0 : 1);
        EXPECT_TRUE(test::Logged("Sys:Pmon ScaleNullPos"));
        CloseComPort3();
    }
}

// The readings are recorded and written when the monitor stops; a failed
// write is reported and the record kept.
TEST_F(PositionMonitorTest, RecordFile) {
    Glob.Pmon.FileName = "pmon.txt";
    Glob.Pmon.FileWrite = 1;
    StartDevice(1);
    SetReadings({1.5L, 0, -2, 0});
    AxisPos4 pos;
    ASSERT_TRUE(ReadScalesNow(pos));
    PmonStop();
    std::string text;
    ASSERT_EQ(ReadFileContent(Glob.ProgDir + "pmon.txt", text), 0);
    EXPECT_EQ(text, "1.5;0.0;-2.0;0.0\r\n");

    op.Then(1, {}, "TTolvMsgDialog");
    Glob.Pmon.FileName = "no-such-folder/pmon.txt";
    PmonStop();
    EXPECT_EQ(codes, std::vector<int>{5159});
    EXPECT_EQ(PmonRecord(), "1.5;0.0;-2.0;0.0\r\n");
    EXPECT_TRUE(op.Done());
}

}  // namespace
}  // namespace tolvex
