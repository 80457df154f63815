#pragma once
#include <deque>
#include <string>
#include <vector>

#include "MoveLink.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"

namespace tolvex::test {

// The move link with a loaded PLC configuration whose events are recorded,
// each listed in `failures` failing once when it next runs, and with
// PlcErrStopMach on.
class OutputLinkTest : public MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        savedPlc_ = RPlc;
        RPlc.PlcErrStopMach = 1;
        RPlc.PlcCfgName = "Machine.pcfg";
        PlcCfgOk = 1;
        RPlc.EventProps.assign(130, TPlcEventProps{});
        RPlc.EventNames.assign(130, std::string("Event"));
        InstallPlcEventRunner([this](int event) {
            events.push_back(event);
            if (onEvent) onEvent(event);
            for (auto it = failures.begin(); it != failures.end(); ++it)
                if (*it == event) {
                    failures.erase(it);
                    return false;
                }
            return true;
        });
    }
    void TearDown() override {
        InstallPlcEventRunner({});
        RPlc = savedPlc_;
        PlcCfgOk = 0;
        MoveLinkTest::TearDown();
    }
    // What the units ran since the last call.
    std::vector<std::string> Took() {
        std::vector<std::string> r = Ran();
        link.sim.ClearLog();
        return r;
    }
    void Props(int event, bool retry, bool ignore, bool ctrlRepeat = false) {
        TPlcEventProps& p = RPlc.EventProps[static_cast<size_t>(event)];
        p.Retry = retry;
        p.Ignore = ignore;
        p.CtrlRepeat = ctrlRepeat;
    }

    std::vector<int> events;
    std::deque<int> failures;
    std::function<void(int)> onEvent;

private:
    TRPlc savedPlc_;
};

}  // namespace tolvex::test
