#pragma once
#include <deque>
#include <vector>

#include "machine/MoveLink.h"
#include "config/records/DioUnits.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "platform/WallClock.h"

namespace tolvex::test {

// The signal lamps (system outputs 1, 2, 3) and the lubrication (6) on
// slots 0, 1, 2 and 3 of the simulated DIO unit '4' (active low: Ready's
// lamp alone is "FE"), PLC events recorded, failing as `failures` lists
// them, PlcErrStopMach on, and a wall clock that moves one minute a reading.
class ModesLinkTest : public MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        savedPlc_ = RPlc;
        DioUnits[1].Outputs[0] = 1;
        DioUnits[1].Outputs[1] = 2;
        DioUnits[1].Outputs[2] = 3;
        DioUnits[1].Outputs[3] = 6;
        RPlc.PlcErrStopMach = 1;
        RPlc.EventProps.assign(120, TPlcEventProps{});
        RPlc.EventNames.assign(120, std::string());
        InstallPlcEventRunner([this](int event) {
            events.push_back(event);
            if (failures.empty() || failures.front() != event) return true;
            failures.pop_front();
            return false;
        });
        minutes = 0;
        SetLocalNowSource([] {
            LocalDateTime t{2026, 12, 13, 8, 0, 0, 0};
            t.minute = minutes++;
            return t;
        });
    }
    void TearDown() override {
        SetLocalNowSource(nullptr);
        InstallPlcEventRunner({});
        RPlc = savedPlc_;
        MoveLinkTest::TearDown();
    }
    uint8_t DioOutputs4() { return sim::IoOf(link.sim, '4').outputs; }
    void SetProps(int event, bool retry, bool ignore, bool repeat = false) {
        TPlcEventProps& p = RPlc.EventProps[static_cast<size_t>(event)];
        p.Retry = retry;
        p.Ignore = ignore;
        p.CtrlRepeat = repeat;
    }

    std::vector<int> events;
    // Each fails once when it next runs, in this order.
    std::deque<int> failures;
    static inline int minutes = 0;

private:
    TRPlc savedPlc_;
};

}  // namespace tolvex::test
