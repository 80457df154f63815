#pragma once
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "comm/link/LanLink.h"
#include "comm/link/LinkState.h"
#include "comm/link/ComSlots.h"
#include "comm/link/ComStats.h"
#include "comm/link/UsbLink.h"
#include "comm/SleepRecorder.h"
#include "config/Glob.h"
#include "support/TempProgDir.h"
#include "unitsim/SimServer.h"
#include "unitsim/SimUsbDevice.h"
#include "unitsim/UnitSim.h"
#include "unitsim/RawPty.h"

namespace tolvex::test {

// The simulated units served in a thread of the test, with the link settings
// of Glob pointed at them; everything it changes is put back afterwards.
class SimLink {
public:
    // The units run on the program's clock: the test's virtual clock.
    SimLink() : savedGlob_(Glob), server(sim) { sim.UseProgramClock(); }
    ~SimLink() {
        if (usb) UsbClose();
        server.Stop();
        LanClose();
        CloseComPort();
        ComSlots = TComSlots{};
        Glob = savedGlob_;
        LinkOpen = false;
        LastAnswer.clear();
        CmdIndex = 0;
        IntrPending = false;
        ComStats = TComStats{};
    }

    // The main link over TCP (LAN), not yet opened.
    void UseTcp() {
        int port = server.ListenTcp(0);
        server.Start();
        Glob.ComTransport = 3;
        Glob.ComPort = "LAN";
        Glob.LanNameIP = "127.0.0.1";
        Glob.LanPort = port;
    }

    // The main link over the simulator's pseudo-terminal as COM1, not yet opened.
    void UsePty() {
        std::string path = server.OpenPty();
        server.Start();
        dir.Write("ComPorts.ini", "COM1=" + path + "\n");
        Glob.ComTransport = 1;
        Glob.ComPort = "COM1";
    }

    // Opens the main link over "tcp", "pty" or "usb" (a simulated converter
    // named "CNC LINK", kept in `usb`); false when the open failed.
    bool OpenOver(const std::string& transport) {
        if (transport == "tcp") {
            UseTcp();
            return LanOpen(Glob.LanNameIP, Glob.LanPort);
        }
        if (transport == "pty") {
            UsePty();
            return OpenComPort(Glob.ComPort, 115200, 'n', 1, 8);
        }
        usb = std::make_unique<sim::SimUsbDevice>(sim, "CNC LINK");
        // As the configuration sets both: the link's box names the port.
        Glob.ComTransport = 2;
        Glob.ComPort = "USB";
        return UsbOpen("CNC LINK");
    }

    // The units hold their late answers back on the program's clock, and
    // the program's reads that can only wait for one, or for their time-out,
    // pass on it at once (a long run over a faulty link).
    void PassIdleWaits(SleepRecorder& clock) {
        server.DelayOnUnitClock();
        clock.PassIdleWaits([this] { return server.NextDueInMs(); }, [this] { server.Wake(); });
    }

    TempProgDir dir;
    sim::UnitSim sim;
    std::unique_ptr<sim::SimUsbDevice> usb;

private:
    TGlob savedGlob_;

public:
    sim::SimServer server;
};

// A bare pseudo-terminal whose far end the test writes byte by byte.
class RawPty {
public:
    RawPty() {
        const sim::RawPtyEnds pty = sim::OpenRawPty();
        master_ = pty.master;
        slave_ = pty.slave;
        path_ = pty.path;
    }
    ~RawPty() {
        close(slave_);
        close(master_);
    }
    const std::string& Path() const { return path_; }
    void Send(const std::string& bytes) { (void)!write(master_, bytes.data(), bytes.size()); }
    std::string Take() {
        std::string got;
        char buf[512];
        fcntl(master_, F_SETFL, O_NONBLOCK);
        ssize_t n;
        while ((n = read(master_, buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
        return got;
    }

    // The terminal hands what the far end writes to the port some time
    // later: these wait for it, bounded, so a test neither reads too early
    // nor depends on how fast the machine delivers.
    // True once the port has `count` bytes waiting to be read.
    bool WaitDelivered(size_t count) const {
        const auto until = std::chrono::steady_clock::now() + kDeliveryBound;
        for (;;) {
            int waiting = 0;
            if (ioctl(slave_, FIONREAD, &waiting) == 0 && static_cast<size_t>(waiting) >= count) return true;
            if (std::chrono::steady_clock::now() >= until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // What the port wrote, once at least `count` bytes have come (or the bound passed).
    std::string TakeAtLeast(size_t count) {
        const auto until = std::chrono::steady_clock::now() + kDeliveryBound;
        std::string got = Take();
        while (got.size() < count && std::chrono::steady_clock::now() < until) {
            pollfd p{master_, POLLIN, 0};
            poll(&p, 1, 10);
            got += Take();
        }
        return got;
    }

private:
    static constexpr std::chrono::seconds kDeliveryBound{10};
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

}  // namespace tolvex::test
