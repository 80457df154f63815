#include <cmath>
#include <string>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "machine/indepz/IndepZControl.h"
#include "machine/IndepZUnitLink.h"
#include "machine/indepz/IndepZMoves.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/LinkStopReport.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/moves/Overrides.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/sequences/SequenceScope.h"
#include "machine/moves/UnitSetup.h"
#include "platform/Clock.h"
#include "machine/moves/GiveUpScope.h"

namespace tolvex {
namespace {

// The jog move takes only an exact "0" as acceptance.
bool Taken(const std::string& command) { return IndepZExchange(command) == "0"; }

int32_t StepsOf(long double mm) { return static_cast<int32_t>(std::trunc(mm * Glob.IndepZKrNaMm)); }

// Steps 2..6; `open` tells the caller that "MU" was accepted and not yet closed.
void RunIndepZJog(long double target, long double speed, bool& open) {
    ReadPositionIndepZ();
    if (Halted) return;
    IndepZDestSteps = IndepZCurSteps = StepsOf(IndepZPosMm);
    if (!Taken("D") || !InitInterruptMasksIndepZ()) return;
    if (!Taken("MU")) return;
    open = true;
    if (!IndepZInit()) return;
    IndepZDestSteps = StepsOf(target);
    {
        // The link's failures while the head runs (its reads, its block, its
        // halt, all unanswered by a silent link) are one failure: the first
        // one's box tells it, once the move has ended.
        const HeldCommErrorBoxes held;
        MoveToTargetIndepZ(speed);
    }
    if (Halted) return;
    SleepMs(10);
    HaltRequest = false;
    if (!Taken("D")) return;
    ReadPositionIndepZ();
    if (Halted) return;
    open = false;
    if (!Taken("MD")) return;
    ReadPositionIndepZ();
    Log.AddComLog(" [MAIN] ;=== Konec pojezdu rozkladem ===");
}

}  // namespace

void IndepZJogMove(long double target, long double speed) {
    const LinkFailureWatch watch;
    // A jog of its own is the sequence that gave up: the head was halted on
    // the give-up, and the jog ends here.
    const GiveUpScope giveUps;
    {
        SequenceScope scope(" [MAIN] ;=== IndepZ Jog pojezd ===", true);
        bool open = false;
        RunIndepZJog(target, speed, open);
        if (open) CloseSequence([] { return Taken("MD"); });
        // The head's last read position is not where the give-up's halt
        // left it: the program takes where the unit has it.
        if (giveUps.GaveUp()) ReadIndepZBackAfterGiveUp();
    }
    // A unit kept busy past the bound is reported by no box of the link's.
    if (watch.FailedUntold() && LinkStopReportsHeld == 0) ReportLinkStop("IndepZ jog", 0, Msg(kMsgMoveNotMade));
}

}  // namespace tolvex
