#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "unitsim/UnitSim.h"

namespace tolvex::sim {

// A reliability run of the program's move loop against the simulated machine
// through a faulty link.
struct SoakPlan {
    int blocks = 1000;
    // Percentage of the answered lines that meet each fault: answer lost,
    // garbled, wrong checksum, delayed past the time-out, busy.
    double percent = 1;
    uint32_t seed = 1;
    // The program's time-outs for commands and position reads (its default).
    int timeoutMs = 300;
    // 0: every block a linear block of its own. Otherwise the program's
    // packets are on with this PackLen (5..64): the blocks go as continuous
    // blocks, this many to each flush ("L0"), and the unit holds two blocks
    // more than a packet.
    int packLen = 0;
    // A delayed answer comes between one and three time-outs late, at random.
    // Faults queued before the drawn ones, each for the next line its match
    // fits (a Pass lets a line go): the same faults at the same lines again.
    std::vector<Fault> faults;
};

struct SoakResult {
    int blocks = 0;    // blocks the program was asked to move
    int injected = 0;  // faults the simulator injected
    // Of them, the ones the program's communication log shows, or that the
    // program never met: a delayed answer still in time, or an exchange that
    // took an earlier one's late answer (the faulty one logged as dropped).
    int logged = 0;
    int twice = 0;     // blocks the unit executed more than once
    int skipped = 0;   // blocks the program took as accepted that the unit never executed
    bool exact = false;  // the unit's counters equal the program's target
    // The program gave a block up that the unit could not tell it ran: the
    // run ended there, as a job does, with its cause (the command and what
    // the link did).
    bool stopped = false;
    std::string cause;
    double seconds = 0;
    // Details for finding a fault.
    int resent = 0;     // times a packet was given up and sent again
    int ranThoughGivenUp = 0;  // blocks (packets) given up that the unit's position showed run
    // The unit stands neither where the program believes nor, stopped, at
    // the end of the blocks in doubt.
    int offPath = 0;
    int delaysInTime = 0;  // delayed answers that still came within the program's time-out
    // Faulty or lost answers whose exchange took an earlier one's late answer
    // instead (the faulty one then dropped unread, the lost one never came).
    int answeredByAnother = 0;
    int givenUp = 0;    // blocks the program never got accepted
    int ghosts = 0;     // of those, blocks the unit executed all the same
    int misread = 0;    // exchanges logged with an answer the unit did not give to that line
    int unaligned = 0;  // exchanges the program logged that the unit did not receive as such
    std::map<Fault::Kind, int> injectedByKind;
    std::map<Fault::Kind, int> unloggedByKind;
    // The first unlogged faults and misread exchanges, each with the
    // exchanges around it as the unit and the program logged them.
    std::vector<std::string> findings;

    // Nothing ran twice, nothing was skipped, nothing went off the path, the
    // position is exact unless the run stopped, and every fault the program
    // met is in its log.
    bool Passed() const {
        return twice == 0 && skipped == 0 && offPath == 0 && (exact || stopped) && logged == injected;
    }
    // "blocks=N injected=F logged=L twice=T skipped=S off_path=O exact=yes|no stopped=yes|no seconds=X"
    std::string Line() const;
    // The details, one line.
    std::string Details() const;
};

// Runs the plan: `sim` must be served on the program's open main link
// (LinkOpen set), with the program's clock a virtual one whose sleeps cost
// nothing and the simulator on that clock (UseProgramClock). Builds Ip1 at
// '0' into the simulator, switches checksums on for it and sets the link and
// move settings of Glob it needs (the caller keeps and restores Glob).
SoakResult RunLinkSoak(UnitSim& sim, const SoakPlan& plan);

}  // namespace tolvex::sim
