#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "base/Log.h"
#include "comm/link/ComSlots.h"
#include "comm/units/PortSearch.h"
#include "comm/AnsweredLinesClock.h"
#include "comm/SimLink.h"
#include "support/ScriptedOperator.h"
#include "unitsim/RawPty.h"

namespace tolvex {
namespace {

// A loop-back plug: everything written to the port comes back.
class LoopbackPty {
public:
    LoopbackPty() {
        const sim::RawPtyEnds pty = sim::OpenRawPty();
        master_ = pty.master;
        slave_ = pty.slave;
        path_ = pty.path;
        thread_ = std::thread([this] {
            char buf[256];
            while (!stop_) {
                pollfd p{master_, POLLIN, 0};
                inHand_ = false;
                const bool ready = poll(&p, 1, 20) > 0 && (p.revents & POLLIN);
                inHand_ = true;
                if (!ready) continue;
                ssize_t n = read(master_, buf, sizeof buf);
                if (n > 0) {
                    received_ += n;
                    (void)!write(master_, buf, static_cast<size_t>(n));
                }
            }
        });
    }
    ~LoopbackPty() {
        stop_ = true;
        thread_.join();
        close(slave_);
        close(master_);
    }
    const std::string& Path() const { return path_; }
    int Received() const { return received_; }
    // Whether everything written to the plug has been sent back.
    bool Settled() const {
        if (inHand_) return false;
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) return false;
        return !inHand_;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::atomic<bool> stop_{false};
    std::atomic<int> received_{0};
    std::atomic<bool> inHand_{false};
    std::thread thread_;
};

class PortSearch : public ::testing::Test {
protected:
    void SetUp() override {
        simPath = link.server.OpenPty();
        ASSERT_FALSE(simPath.empty());
        link.server.Start();
        // COM3 is the controller, COM1 a loop-back plug, the rest are not there.
        std::string ini = "COM1=" + loopback.Path() + "\nCOM3=" + simPath + "\n";
        for (int n : {2, 4, 5, 6, 7, 8}) ini += "COM" + std::to_string(n) + "=" + link.dir.Path() + "none\n";
        link.dir.Write("ComPorts.ini", ini);
        Glob.ComTransport = 3;
        Glob.ComPort = "LAN";
        Glob.Baud = 57600;
        Glob.IpAdr = '0';
        Log.SetSysLogSize(500);
        Log.SysRing().Clear();
        Log.SetComLogSize(100);
        Log.ClearComLog();
    }
    void TearDown() override {
        CloseComPort();
        Glob.CheckSum = 0;
        Glob.AutoDetectIdLock = 0;
    }

    static bool Logged(const std::string& text) {
        for (const std::string& line : Log.SysRing().InOrder())
            if (line.find("] " + text) != std::string::npos && line.size() == line.find("] " + text) + 2 + text.size())
                return true;
        return false;
    }

    LoopbackPty loopback;
    test::SimLink link;
    // The search's short waits for an answer and for stale input would
    // otherwise be lost to a loaded machine slow to serve the plug or the
    // controller.
    test::AnsweredLinesClock clock{[this] { return link.server.Settled() && loopback.Settled(); }};
    std::string simPath;
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

TEST_F(PortSearch, FindsTheControllerOnTheThirdPortAtTheFifthRate) {
    link.server.RequireBaud(115200);
    // While it tries, the settings stay the configuration's; the search
    // keeps the port and rate it tries in its own record.
    std::set<std::string> settingsSeen, tried;
    op.onProcessMessages = [&] {
        settingsSeen.insert(Glob.ComPort + " " + std::to_string(Glob.Baud));
        tried.insert(PortSearchRun.Port + " " + std::to_string(PortSearchRun.Baud));
    };
    ASSERT_TRUE(AutoDetectPort());
    EXPECT_EQ(settingsSeen, std::set<std::string>{"LAN 57600"});
    EXPECT_EQ(tried.size(), 5u * 8u - 5u);  // the fifth rate ends at COM3
    EXPECT_EQ(PortSearchRun.Port, "COM3");
    EXPECT_EQ(PortSearchRun.Baud, 115200);
    EXPECT_EQ(Glob.ComPort, "COM3");
    EXPECT_EQ(Glob.Baud, 115200);
    EXPECT_EQ(Glob.ComTransport, 1);
    EXPECT_TRUE(Logged("Sys:YKC found (Port:COM3 Baud:115200)"));
    EXPECT_TRUE(Logged("Sys:AutoDetect End"));
    // The loop-back plug was asked at each of the five rates and not taken.
    EXPECT_EQ(loopback.Received(), 5 * 4);
    // Only the line at the right rate reached the unit.
    EXPECT_EQ(link.sim.Received(), std::vector<std::string>{"!0?"});
    // Slot 1 stays open on the controller.
    std::string answer;
    WriteComLine("!0Q\r");
    ASSERT_TRUE(ReadComLine(1000, answer));
    EXPECT_EQ(answer, "0,10000001");
    // The window showed the combination being tried, and was closed.
    std::vector<std::string> window;
    bool shownPort = false;
    for (const auto& s : op.shown) {
        if (s.target == "TAutoDetectDialog") window.push_back(s.text);
        shownPort |= s.target == "LabDetectPort" && s.text == "Port: COM3";
    }
    EXPECT_EQ(window, (std::vector<std::string>{"1", ""}));
    EXPECT_TRUE(shownPort);
}

TEST_F(PortSearch, WithTheIdentityLockAnotherControllerIsPassedOver) {
    link.server.RequireBaud(9600);
    Glob.AutoDetectIdLock = 1;
    Glob.UnitID = "20000002";
    EXPECT_FALSE(AutoDetectPort());
    EXPECT_TRUE(Logged("Sys:YKC found, ID mismatch (Found:0,10000001 Saved:20000002)"));
    EXPECT_TRUE(Logged("Err:AutoDetect End (FAILED)"));
    // The old port and rate are back, the slot closed.
    EXPECT_EQ(Glob.ComPort, "LAN");
    EXPECT_EQ(Glob.Baud, 57600);
    EXPECT_FALSE(ComSlots.slot[0].open);

    Glob.UnitID = "10000001";
    ASSERT_TRUE(AutoDetectPort());
    EXPECT_TRUE(Logged("Sys:YKC found, ID match (Port:COM3 Baud:9600)"));
}

// The link in checksum mode: the search's lines carry their checksum as the
// link's do, and the identity is the unit's, never the checksum of a line it
// refused ("5E" sums "2,", the refusal of an unsummed line). A unit powered
// up since (not yet in checksum mode) is still found by its identity.
TEST_F(PortSearch, InChecksumModeTheIdentityIsTheUnitsNotAChecksum) {
    link.server.RequireBaud(9600);
    Glob.CheckSum = 1;
    Glob.AutoDetectIdLock = 1;
    link.sim.SetChecksum('0', true);

    Glob.UnitID = "5E";
    EXPECT_FALSE(AutoDetectPort());
    EXPECT_TRUE(Logged("Sys:YKC found, ID mismatch (Found:0,10000001 Saved:5E)"));

    Glob.UnitID = "10000001";
    link.sim.ClearLog();
    ASSERT_TRUE(AutoDetectPort());
    EXPECT_TRUE(Logged("Sys:YKC found, ID match (Port:COM3 Baud:9600)"));
    const std::vector<sim::Exchange> exchanges = link.sim.Log();
    ASSERT_EQ(exchanges.size(), 2u);
    for (const sim::Exchange& e : exchanges) {
        const size_t n = e.line.size();
        ASSERT_GT(n, 3u) << e.line;
        EXPECT_EQ(e.line.substr(n - 3, 1) + e.line.substr(n - 2), "," + sim::SimChecksum(e.line.substr(0, n - 2)))
            << e.line;
        EXPECT_EQ(e.answer.substr(0, 2), "0,") << e.line << " answered " << e.answer;
    }

    // Powered up since: the unit takes only plain lines until it is switched.
    CloseComPort();
    link.sim.SetChecksum('0', false);
    ASSERT_TRUE(AutoDetectPort());
    EXPECT_TRUE(Logged("Sys:YKC found, ID match (Port:COM3 Baud:9600)"));
}

// A device that sends on its own, never asked (the speed monitor's readings):
// it keeps the port's queue full for as long as it runs, or until stopped.
class TalkerPty {
public:
    explicit TalkerPty(std::chrono::milliseconds talkFor) {
        const sim::RawPtyEnds pty = sim::OpenRawPty();
        master_ = pty.master;
        slave_ = pty.slave;
        path_ = pty.path;
        thread_ = std::thread([this, talkFor] {
            const std::string lines = [] {
                std::string s;
                for (int i = 0; i < 64; ++i) s += "1A3F\r";
                return s;
            }();
            const auto until = std::chrono::steady_clock::now() + talkFor;
            while (!stop_ && std::chrono::steady_clock::now() < until) {
                pollfd p{master_, POLLOUT, 0};
                if (poll(&p, 1, 20) > 0 && (p.revents & POLLOUT)) (void)!write(master_, lines.data(), lines.size());
            }
            talking_ = false;
        });
    }
    ~TalkerPty() {
        stop_ = true;
        thread_.join();
        close(slave_);
        close(master_);
    }
    const std::string& Path() const { return path_; }
    bool Talking() const { return talking_; }
    // While it talks, a reader that emptied the queue waits for the device,
    // not for its own time-out: the device never pauses.
    bool Settled() const {
        if (!talking_) return true;
        int waiting = 0;
        return ioctl(slave_, FIONREAD, &waiting) == 0 && waiting > 0;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> talking_{true};
    std::thread thread_;
};

// The speed monitor's device on COM1, the controller on COM3.
class PortSearchPastATalker : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string simPath = link.server.OpenPty();
        ASSERT_FALSE(simPath.empty());
        link.server.Start();
        std::string ini = "COM1=" + talker.Path() + "\nCOM3=" + simPath + "\n";
        for (int n : {2, 4, 5, 6, 7, 8}) ini += "COM" + std::to_string(n) + "=" + link.dir.Path() + "none\n";
        link.dir.Write("ComPorts.ini", ini);
        Glob.ComTransport = 3;
        Glob.ComPort = "LAN";
        Glob.IpAdr = '0';
        link.server.RequireBaud(9600);
    }
    void TearDown() override { CloseComPort(); }

    TalkerPty talker{std::chrono::seconds(10)};
    test::SimLink link;
    test::AnsweredLinesClock clock{[this] { return link.server.Settled() && talker.Settled(); }};
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

// Waiting for such a device to fall quiet would hold the start-up for as
// long as it sends, and a line of its own is no answer to the search's
// question: the port is passed over while the device still talks.
TEST_F(PortSearchPastATalker, APortThatNeverFallsQuietIsPassedOver) {
    bool talkingWhenPassed = false;
    bool passed = false;
    op.onProcessMessages = [&] {
        if (!passed && PortSearchRun.Port == "COM2") {
            passed = true;
            talkingWhenPassed = talker.Talking();
        }
    };
    ASSERT_TRUE(AutoDetectPort());
    EXPECT_TRUE(passed);
    EXPECT_TRUE(talkingWhenPassed);
    EXPECT_EQ(Glob.ComPort, "COM3");
    EXPECT_EQ(Glob.Baud, 9600);
}

}  // namespace
}  // namespace tolvex
