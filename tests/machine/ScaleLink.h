#pragma once
#include <memory>

#include "comm/link/ComSlots.h"
#include "machine/MonitorHooks.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/monitors/PositionMonitor.h"
#include "base/ErrorSink.h"
#include "unitsim/MachineScales.h"
#include "unitsim/ScaleDevice.h"
#include "support/ScalesOnCom3.h"
#include "MoveLink.h"

namespace tolvex::test {

// The moving machine with the position monitor's scale device on COM3 (a
// pseudo-terminal of the simulator): every axis has a scale, the
// tolerances of the configuration's defaults; numbered errors recorded.
class ScaleLinkTest : public MoveLinkTest, public ErrorSink {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        TRMonitor& m = Glob.Pmon;
        test::UseScalesOnCom3(m);
        m.FileName.clear();
        m.FileWrite = 0;
        ScaleTarget = ScalePosMm = AxisPos4{};
        InstallPointMove(PointMoveSequence);
        InstallMonitors();
        InstallErrorSink(this);
    }
    void TearDown() override {
        clock.RunFree();
        InstallErrorSink(nullptr);
        InstallMonitorHooks({});
        InstallPointMove({});
        CloseComPort3();
        PmonActive = false;
        ScaleTarget = ScalePosMm = AxisPos4{};
        device.reset();
        MoveLinkTest::TearDown();
    }
    void AddErrorToStats(int code, const std::string&) override { codes.push_back(code); }

    // A device of the type on COM3, and the monitor started on it.
    void StartDevice(int type) {
        device = std::make_unique<sim::ScaleDevice>(type);
        // A device slow to answer on a loaded machine fails no read.
        clock.StandOn([this] { return device->Settled(); });
        link.dir.Write("ComPorts.ini", "COM3=" + device->Path() + "\n");
        Glob.Pmon.ScaleType = type;
        Glob.Pmon.Use = 1;
        PmonStart();
    }
    // The scales read where the simulated machine stands, plus an error.
    void ScalesFollowTheMachine() { sim::ScalesFollowAxes(*device, link.sim, '0', {100, 100, 200, 10}); }

    std::unique_ptr<sim::ScaleDevice> device;
    std::vector<int> codes;
};

}  // namespace tolvex::test
