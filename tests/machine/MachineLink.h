#pragma once
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/Log.h"
#include "comm/LinkFixture.h"
#include "machine/Positions.h"
#include "support/ScriptedOperator.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/Machine.h"
#include "comm/link/LinkState.h"

namespace tolvex::test {

// The main link open to the simulated machine with interpolators at '0'
// (Ip1), '1' (Ip2), '2' (Ip3) and '4'; position records cleared, an operator
// that records what is shown, and the machine's constants of a small router.
class MachineLinkTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        // The machine's busy waits are paced by their exchanges alone: its
        // axes must move in the time those take.
        clock.RunFree();
        sim::BuildMachine(link.sim, {"0124"});
        Glob.IpAdr = Glob.CntAdr = '0';
        Glob.Ip2Adr = '1';
        Glob.Ip3Adr = '2';
        Glob.IndepZPosAdr = 'N';
        Glob.ErrorMaxAtempts = 2;
        Glob.ErrorSleep = 40;
        ComErrReport = 0;
        Glob.StepsPerMmIp1 = {100, 100, 200, 10};
        Glob.StepsPerMmIp2 = {50, 50, 50, 50};
        Glob.StepsPerMmIp3 = {40, 40, 40, 40};
        savedUiMode_ = UiMode;
        UiMode = 0;
        ClearPositions();
        // The exchange keeps the error logs of Ip2 and Ip3 there.
        std::filesystem::create_directories(Glob.ProgDir + "Logs");
        Log.SetSysLogSize(200);
        Log.SysRing().Clear();
    }
    void TearDown() override {
        UiMode = savedUiMode_;
        ClearPositions();
        LinkTest::TearDown();
    }

    static void ClearPositions() {
        LastReadSteps = LastReadStepsIp2 = LastReadStepsIp3 = AxisSteps4{};
        CurPosMm = PosIp2Mm = PosIp3Mm = AxisPos4{};
        IndepZPosMm = 0;
        IndepZPosKnown = true;
        StatusIp1 = 0;
        HaltRequest = false;
    }

    // How many times the simulator received exactly this command line.
    int Sent(const std::string& line) {
        int n = 0;
        for (const std::string& r : link.sim.Received()) n += r == line;
        return n;
    }
    // The commands the units ran, in order.
    std::vector<std::string> Executed() { return link.sim.Executed(); }

    // What the operator was shown on one target.
    std::vector<std::string> ShownOn(const std::string& target) const {
        std::vector<std::string> texts;
        for (const auto& s : op.shown)
            if (s.target == target) texts.push_back(s.text);
        return texts;
    }

    std::vector<std::string> ShownOn(Display what) const { return op.TextsOn(what); }

    ScriptedOperator op;
    OperatorScope scope{op};

private:
    int savedUiMode_ = 0;
};

// Steps as an array, for comparisons in expectations.
inline std::array<int64_t, 4> Arr(const AxisSteps4& s) { return {s.X, s.Y, s.Z, s.A}; }

}  // namespace tolvex::test
