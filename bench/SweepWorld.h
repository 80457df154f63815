#pragma once
// The world of one run of bench/fault_sweep: the simulated units served in
// this process over the simulated USB converter, the program wired as it
// runs (InstallProgramServices), its configuration the shipped one, and an
// operator who answers as a scenario tells and remembers what was shown.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ProgramServices.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "comm/SimLink.h"
#include "comm/SleepRecorder.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "machine/MachineFlags.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/session/RunState.h"
#include "unitsim/UnitSim.h"

namespace tolvex::bench {

// The operator of a run: message boxes are read and closed, the other
// questions answered by the scenario (`answer`; none: the question's safe
// choice), and what the program let through its waits handed to the
// scenario (`tick`).
class SweepOperator final : public Operator {
public:
    Answer Ask(const Question& q) override {
        asked.push_back(q);
        if (q.dialog == MsgDialogName) {
            if (q.kind == MkError) errors.push_back(q.text);
            return {MrOk, {}};
        }
        // What the plan does while the first interruption dialog is open
        // (the unit power-cycled, the link closed), once.
        if (q.dialog == IntrDialogName && atDialog) {
            const std::function<void()> once = std::move(atDialog);
            atDialog = nullptr;
            once();
        }
        if (answer) return answer(q);
        return {q.safeResult, {}};
    }
    void ProcessMessages() override {
        if (tick) tick();
    }
    void Show(Display what, const std::string& text) override {
        if (show) show(what, text);
    }
    // How many times a form asked.
    int AskedOf(const std::string& dialog) const {
        int n = 0;
        for (const Question& q : asked) n += q.dialog == dialog;
        return n;
    }

    std::vector<Question> asked;
    std::vector<std::string> errors;  // the error boxes' texts
    std::function<Answer(const Question&)> answer;
    std::function<void()> tick;
    std::function<void(Display, const std::string&)> show;
    std::function<void()> atDialog;
};

// The shipped configuration, read once by the bench's main.
inline TGlob& ShippedGlob() {
    static TGlob g;
    return g;
}

class World {
public:
    World() : clock_([] { return true; }) {
        ResetRunState();
        Glob = ShippedGlob();
        Glob.ProgDir = link.dir.Path();
        std::filesystem::create_directories(Glob.ProgDir + "Logs");
        InstallProgramServices(op);
        LinkFailure = {};
        // The running program reports the link's failures and logs its errors.
        ComErrReport = LogComErrors = 1;
        Log.SetSysLogSize(20000);
        Log.SysRing().Clear();
        Log.SetComLogSize(Glob.MaxComLogCount);
    }
    ~World() {
        link.sim.SetFaultRates({});
        link.sim.ClearFaults();
        ResetProgramServices();
        ResetRunState();
        Halted = HaltRequest = MoveStopped = false;
        Log.SetSysLogSize(0);
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The link's settings of the bench (the shipped ones but its address
    // and time-outs): the main unit at '0'; short time-outs, as a delayed
    // answer comes late whatever its time-out, and the run waits them out.
    void OpenLink() {
        TGlob& g = Glob;
        g.IpAdr = g.CntAdr = '0';
        g.TimeoutCmd = g.TimeoutPosition = g.TimeoutExchange = g.TimeoutHalt = 100;
        g.ErrorSleep = 0;
        opened = link.OpenOver("usb");
        LinkOpen = opened;
    }

    // The system log's lines that contain `text`.
    static bool Logged(const std::string& text) {
        for (const std::string& line : Log.SysRing().InOrder())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    static std::string LastErrLine() {
        std::string last;
        for (const std::string& line : Log.SysRing().InOrder())
            if (line.find("Err:") != std::string::npos) last = line;
        return last;
    }

    test::SimLink link;
    SweepOperator op;
    bool opened = false;
    // What the plan does once the job or panel returned, before the units'
    // state is looked at (the link restored as the idle program restores it).
    std::function<void()> afterJob;
    void AfterJob() {
        if (!afterJob) return;
        const std::function<void()> once = std::move(afterJob);
        afterJob = nullptr;
        once();
    }

private:
    test::SleepRecorder clock_;
};

}  // namespace tolvex::bench
