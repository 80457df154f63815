#include "unitsim/LinkSoak.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

#include "base/Log.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkState.h"
#include "comm/link/Packets.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/moves/MoveBlock.h"
#include "machine/moves/MoveLoop.h"
#include "machine/moves/MovePollStamps.h"
#include "machine/moves/Overrides.h"
#include "machine/moves/ResumeAfterLinkError.h"
#include "machine/Positions.h"
#include "platform/Clock.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/Machine.h"
#include "unitsim/MoveCommands.h"

namespace tolvex::sim {
namespace {

// Blocks the program sends again after it gave one up (a halted link), as an
// operator resuming the job would.
constexpr int kResends = 3;
// Steps per second of the blocks: a block of the soak lasts a few ms, so the
// unit's buffer fills and empties all the time.
constexpr int kSpeed = 20000;

// Block i: X and Y magnitudes that no other block of the run shares, so
// that every block's text is its own and the unit's execution counts tell
// exactly how often each one ran. Z and A move a little too.
AxisSteps4 SoakDelta(int i) {
    const int64_t x = 1 + i % 100, y = 1 + i / 100;
    return {i % 2 ? -x : x, (i / 2) % 2 ? -y : y, i % 3 - 1, i % 5 - 2};
}

// The block as the unit executes it: Z counted the other way.
std::string BlockCommand(const AxisSteps4& d, char letter = 'L') {
    return MoveBlock(Glob.IpAdr, letter, {d.X, d.Y, -d.Z, d.A});
}

AxisSteps4 Add(const AxisSteps4& a, const AxisSteps4& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z, a.A + b.A}; }

// One exchange as the program logged it.
struct Logged {
    std::string line;    // as written, without the "!"... CR
    std::string answer;  // as read
    bool error = false;  // an error entry follows it
    // The lines the program dropped unread since the exchange before.
    std::vector<std::string> droppedBefore;
};

// The program's communication log: its exchanges, and the lines it
// received and dropped unread (an answer that came after its exchange).
struct ProgramLog {
    std::vector<Logged> exchanges;
    std::multiset<std::string> dropped;
    std::vector<std::string> droppedSinceLast;
};

// Takes the program's communication log lines (time stamps first).
void TakeComLog(ProgramLog& log) {
    std::vector<Logged>& out = log.exchanges;
    const std::string droppedMark = "; ===Dropped=== ";
    for (const std::string& entry : Log.ComRing().InOrder()) {
        const size_t main = entry.find(" [MAIN] ");
        if (main == std::string::npos) continue;
        const std::string text = entry.substr(main + 8);
        if (text.rfind(droppedMark, 0) == 0) {
            log.dropped.insert(text.substr(droppedMark.size()));
            log.droppedSinceLast.push_back(text.substr(droppedMark.size()));
            continue;
        }
        if (text.rfind("; ===Error", 0) == 0) {
            if (!out.empty()) out.back().error = true;
            continue;
        }
        if (text.empty() || text[0] != '!') continue;
        const size_t ind = text.find(" (Ind=");
        if (ind == std::string::npos) continue;
        const size_t close = text.find(')', ind);
        out.push_back({text.substr(0, ind), close == std::string::npos ? "" : text.substr(close + 1), false,
                       std::move(log.droppedSinceLast)});
        log.droppedSinceLast.clear();
    }
    Log.ClearComLog();
}

// The program's answer of exchange i is the answer the unit gave one of the
// few exchanges before it, which did not read it: its wait was given up, or
// it read a still earlier one's late answer.
bool LateAnswerOfEarlier(const std::vector<Logged>& program, const std::vector<Exchange>& unit, size_t i) {
    for (size_t j = i; j-- > 0 && i - j <= 8;)
        if (j < program.size() && program[j].answer != unit[j].answer && unit[j].answer == program[i].answer)
            return true;
    return false;
}

// Takes one line of `lines` equal to `line` (a leading LF aside).
bool Take(std::multiset<std::string>& lines, std::string line) {
    if (!line.empty() && line[0] == '\n') line.erase(0, 1);
    const auto it = lines.find(line);
    if (it == lines.end()) return false;
    lines.erase(it);
    return true;
}

bool Busy(const std::string& answer) { return !answer.empty() && (answer[0] == '1' || answer[0] == '9'); }

// The program took an answer that the unit did not give to this line. An
// answer held back behind a late one may time out as well (nothing taken).
// A late answer that arrives while a repeat query waits is read by it, as
// on any stream, but it cannot pass for the query's answer, which echoes
// the command before an "="; an earlier query's late answer can, and the
// program knows it may be one (that is no misreading, see LateAnswerNotTaken).
bool IsQuery(const Logged& program) { return program.line.size() > 2 && program.line[2] == '>'; }

bool Misread(const Logged& program, const Exchange& unit) {
    if (program.answer.empty() || program.answer == unit.answer) return false;
    return !IsQuery(program) || program.answer.find('=') != std::string::npos;
}

// Exchange i read an earlier line's late answer and the program did not take
// it: a query (the program knows that an earlier query's answer may come
// late), or a line in doubt, which asked the unit's repeat query next.
bool LateAnswerNotTaken(const std::vector<Logged>& program, const std::vector<Exchange>& unit, size_t i) {
    if (!LateAnswerOfEarlier(program, unit, i)) return false;
    return IsQuery(program[i]) || (i + 1 < program.size() && IsQuery(program[i + 1]));
}

// The answer the unit gave exchange f, held back past its time-out, came
// only after the program had written a later command line, which read it
// while the answer was owed and asked the unit's repeat query next (the
// answers due together leave the unit one by one, and the program, its
// pauses costing nothing on the test's clock, may write before the rest
// arrive): logged as that line's answer, and not taken for it.
bool ReadLaterInDoubt(const std::vector<Logged>& program, const std::vector<Exchange>& unit, size_t f) {
    for (size_t k = f + 1; k + 1 < program.size() && k - f <= 8; ++k)
        if (program[k].answer == unit[f].answer) return !IsQuery(program[k]) && IsQuery(program[k + 1]);
    return false;
}

// The exchanges around `at` as the unit (with the fault its answer met) and
// the program (with what it dropped unread before) logged them.
std::string Around(size_t at, const std::vector<Logged>& program, const std::vector<Exchange>& unit,
                   const std::vector<Fault::Kind>& faultAt) {
    std::string text;
    for (size_t i = at > 3 ? at - 3 : 0; i < at + 3 && i < unit.size(); ++i) {
        if (i < program.size())
            for (const std::string& d : program[i].droppedBefore) text += "\n    program dropped " + d;
        text += "\n  " + std::to_string(i) + (i == at ? "*" : " ") + " unit " + unit[i].line + " -> " +
                unit[i].answer;
        if (faultAt[i] != Fault::Pass) text += " (fault " + std::to_string(faultAt[i]) + ")";
        if (i < program.size())
            text += "  | program " + program[i].line + " -> " + program[i].answer + (program[i].error ? " [error]" : "");
    }
    return text;
}

// Matches the program's exchanges with the lines the unit received, one to
// one in order, and tells which injected faults the program logged.
void CompareLogs(const ProgramLog& log, const std::vector<Exchange>& unit,
                 const std::vector<InjectedFault>& injected, SoakResult& r) {
    const std::vector<Logged>& program = log.exchanges;
    std::multiset<std::string> dropped = log.dropped;
    std::vector<Fault::Kind> faultAt(unit.size(), Fault::Pass);
    for (const InjectedFault& f : injected)
        if (f.exchange < faultAt.size()) faultAt[f.exchange] = f.kind;
    for (const InjectedFault& f : injected) {
        ++r.injectedByKind[f.kind];
        const bool aligned = f.exchange < program.size() && program[f.exchange].line == unit[f.exchange].line;
        const Logged* p = aligned ? &program[f.exchange] : nullptr;
        // A busy answer held back behind a late one past its own exchange's
        // time-out: the program met a time-out, its error entry, and dropped
        // the busy answer when it came, or read it in doubt.
        const bool shown =
            p && (f.kind == Fault::Busy ? Busy(p->answer) || (p->error && p->answer.empty() &&
                                                             (Take(dropped, unit[f.exchange].answer) ||
                                                              ReadLaterInDoubt(program, unit, f.exchange)))
                                        : p->error);
        // A delay shorter in effect than the time-out (the program's thread
        // came to its read late) brought the right answer in time: to the
        // program no fault happened, and there is nothing to log.
        const bool inTime = p && f.kind == Fault::Delay && !p->error && p->answer == unit[f.exchange].answer;
        // The exchange took an earlier one's late answer (a query's, whose
        // echo is the same) and passed the faulty answer over when it came,
        // into the log as dropped; a lost answer then never came at all.
        // The run's last exchange leaves its faulty answer in flight: no
        // later read meets it, to drop or to log.
        const bool last = f.exchange + 1 == unit.size();
        const bool passedOver = p && !p->error && !p->answer.empty() && p->answer != unit[f.exchange].answer &&
                                LateAnswerOfEarlier(program, unit, f.exchange) &&
                                (f.kind == Fault::Drop || last || Take(dropped, unit[f.exchange].answer));
        r.answeredByAnother += passedOver;
        if (shown || inTime || passedOver) {
            ++r.logged;
        } else {
            ++r.unloggedByKind[f.kind];
            if (r.findings.size() < 10)
                r.findings.push_back("unlogged kind " + std::to_string(f.kind) + " at " + std::to_string(f.exchange) +
                                     ":" + Around(f.exchange, program, unit, faultAt));
        }
        r.delaysInTime += inTime;
    }
    const size_t n = std::min(program.size(), unit.size());
    for (size_t i = 0; i < n; ++i) {
        if (program[i].line != unit[i].line) ++r.unaligned;
        else if (faultAt[i] == Fault::Pass && Misread(program[i], unit[i]) && !LateAnswerNotTaken(program, unit, i)) {
            ++r.misread;
            if (r.findings.size() < 10)
                r.findings.push_back("misread at " + std::to_string(i) + ":" + Around(i, program, unit, faultAt));
        }
    }
    r.unaligned += static_cast<int>(std::max(program.size(), unit.size()) - n);
}

// The run ends where the program gave a block up; the cause it names.
void Stop(SoakResult& r) {
    r.stopped = true;
    r.cause = LinkFailure.failed ? LinkFailure.command + ": " + LinkFailureText() : "no link failure";
}

void SetUpLink(UnitSim& sim, const SoakPlan& plan) {
    MachineSpec machine;
    machine.bufferBlocks = plan.packLen > 0 ? plan.packLen + 2 : 4;
    BuildMachine(sim, machine);
    TGlob& g = Glob;
    g.IpAdr = g.CntAdr = '0';
    g.CheckSum = 1;
    sim.SetChecksum('0', true);
    LogComErrors = 1;
    ComErrReport = 0;
    g.ErrorMaxAtempts = 3;
    g.ErrorSleep = 40;
    g.TimeoutCmd = g.TimeoutPosition = g.TimeoutExchange = plan.timeoutMs;
    g.TimeoutHalt = 3000;
    g.PositionSleep = 5;
    g.PositionInterval = 100;
    g.IndexCom = 0;
    g.AIoTimer = 1000000000;
    g.AxisAType = 0;
    g.StepsPerMmIp1 = {100, 100, 100, 100};
    std::filesystem::create_directories(g.ProgDir + "Logs");
    g.PackLen = static_cast<uint8_t>(plan.packLen);
    PacketsActive = plan.packLen > 0;
    PacketPos = 0;
    PacketResendPending = false;
    ABrakeWired = false;
    HaltRequest = MoveStopped = Halted = IntrPending = false;
    // The blocks go as a job's do.
    JobInProgress = true;
    CurSteps = DestSteps = PrevSteps = AxisSteps4{};
    MovePollStamps = TMovePollStamps{};
    SetCounts(sim, '0', {0, 0, 0, 0});
}

// Lets the unit run out its buffer on the virtual clock.
void WaitForStandstill(UnitSim& sim) {
    for (int i = 0; i < 100000 && !MovesOf(sim, Glob.IpAdr).buffer.empty(); ++i) SleepMs(5);
}

// The blocks from `first` up to `end` as continuous blocks and the flush
// that sends their packet; true when the program took all of them.
bool SendGroup(int first, int end) {
    Halted = MoveStopped = false;
    for (int i = first; i < end; ++i) {
        DestSteps = Add(CurSteps, SoakDelta(i));
        SendMoveIp1('C');
        if (CurSteps != DestSteps) return false;
    }
    DestSteps = CurSteps;
    SendMoveIp1('L');
    return !Halted && !MoveStopped && CurSteps == DestSteps;
}

}  // namespace

std::string SoakResult::Line() const {
    char text[200];
    std::snprintf(text, sizeof text,
                  "blocks=%d injected=%d logged=%d twice=%d skipped=%d off_path=%d exact=%s stopped=%s seconds=%.1f",
                  blocks, injected, logged, twice, skipped, offPath, exact ? "yes" : "no", stopped ? "yes" : "no",
                  seconds);
    return text;
}

std::string SoakResult::Details() const {
    static const std::pair<Fault::Kind, const char*> kNames[] = {{Fault::Drop, "lost"},
                                                                 {Fault::Garble, "garbled"},
                                                                 {Fault::WrongChecksum, "badsum"},
                                                                 {Fault::Delay, "late"},
                                                                 {Fault::Busy, "busy"}};
    std::string text = "resent=" + std::to_string(resent) + " given_up=" + std::to_string(givenUp) +
                       " ran_though_given_up=" + std::to_string(ranThoughGivenUp) +
                       " off_path=" + std::to_string(offPath) + " late_in_time=" + std::to_string(delaysInTime) +
                       " answered_by_another=" + std::to_string(answeredByAnother) +
                       " ghosts=" + std::to_string(ghosts) + " misread=" + std::to_string(misread) +
                       " unaligned=" + std::to_string(unaligned) + (stopped ? " cause=(" + cause + ")" : "") +
                       " faults(unlogged):";
    for (const auto& [kind, name] : kNames) {
        auto count = [kind = kind](const std::map<Fault::Kind, int>& m) {
            auto it = m.find(kind);
            return it == m.end() ? 0 : it->second;
        };
        text += std::string(" ") + name + "=" + std::to_string(count(injectedByKind)) + "(" +
                std::to_string(count(unloggedByKind)) + ")";
    }
    return text;
}

SoakResult RunLinkSoak(UnitSim& sim, const SoakPlan& plan) {
    const auto start = std::chrono::steady_clock::now();
    SoakResult r;
    r.blocks = plan.blocks;
    SetUpLink(sim, plan);
    const int savedComLogSize = Log.ComRing().Size();
    Log.SetComLogSize(100000);
    SendCommand(std::string(1, Glob.IpAdr) + "V" + std::to_string(kSpeed));

    FaultRates rates;
    rates.drop = rates.garble = rates.wrongChecksum = rates.delay = rates.busy = plan.percent;
    rates.delayMs = plan.timeoutMs + 1;
    rates.delayMaxMs = 3 * plan.timeoutMs;
    rates.seed = plan.seed;
    sim.ClearLog();
    Log.ClearComLog();
    sim.SetFaultRates(rates);
    for (const Fault& fault : plan.faults) sim.Inject(fault);

    ProgramLog program;
    std::vector<std::string> accepted, givenUp;
    // With packets: a group the program did not take whole is given up (its
    // position taken as before it) and sent again, as a resumed job would.
    for (int first = 0; plan.packLen > 0 && first < plan.blocks && !r.stopped; first += plan.packLen) {
        const int end = std::min(plan.blocks, first + plan.packLen);
        for (int attempt = 0;; ++attempt) {
            const AxisSteps4 before = CurSteps;
            AxisSteps4 groupEnd = before;
            for (int i = first; i < end; ++i) groupEnd = Add(groupEnd, SoakDelta(i));
            bool taken = SendGroup(first, end);
            bool stop = false;
            if (!taken) {
                // A packet runs whole or not at all: where the unit stands
                // tells which, as it does when a job is resumed. A unit that
                // cannot tell, or stands elsewhere, ends the run: sent
                // again, the packet might run twice.
                PacketPos = 0;
                const bool told = FollowUnitAfterLinkErrorIp1();
                if (!told) {
                    stop = true;
                    CurSteps = before;
                } else if (CurSteps == groupEnd) {
                    taken = true;
                    ++r.ranThoughGivenUp;
                } else if (CurSteps != before) {
                    stop = true;
                    ++r.offPath;
                }
            }
            TakeComLog(program);
            DestSteps = CurSteps;
            if (stop) {
                Stop(r);
                DestSteps = groupEnd;
                for (int i = first; i < end; ++i) givenUp.push_back(BlockCommand(SoakDelta(i), 'C'));
                break;
            }
            if (taken || attempt == kResends) {
                for (int i = first; i < end; ++i)
                    (taken ? accepted : givenUp).push_back(BlockCommand(SoakDelta(i), 'C'));
                break;
            }
            ++r.resent;
        }
    }
    // Block by block, the program's move loop asks the unit what became of
    // a block the link gave up on, and sends it again only when the unit
    // shows it never ran it; when the unit cannot tell, the run stops there
    // with its cause, as a job does.
    for (int i = 0; plan.packLen == 0 && i < plan.blocks && !r.stopped; ++i) {
        const AxisSteps4 d = SoakDelta(i);
        DestSteps = Add(CurSteps, d);
        Halted = MoveStopped = false;
        SendMoveIp1('L');
        TakeComLog(program);
        if (CurSteps == DestSteps) {
            accepted.push_back(BlockCommand(d));
            continue;
        }
        Stop(r);
        givenUp.push_back(BlockCommand(d));
    }
    sim.SetFaultRates({});
    JobInProgress = false;
    PacketsActive = false;
    PacketPos = 0;
    WaitForStandstill(sim);

    const std::map<std::string, int> counts = sim.ExecutionCounts();
    auto ran = [&counts](const std::string& command) {
        auto it = counts.find(command);
        return it == counts.end() ? 0 : it->second;
    };
    for (const std::string& block : accepted) {
        r.twice += ran(block) > 1;
        r.skipped += ran(block) == 0;
    }
    for (const std::string& block : givenUp) {
        r.twice += ran(block) > 1;
        r.ghosts += ran(block) > 0;
    }
    r.givenUp = static_cast<int>(givenUp.size());
    const auto c = StateOf(sim, Glob.IpAdr).counts;
    const AxisSteps4 unit{c[0], c[1], -c[2], c[3]};
    r.exact = unit == CurSteps;
    // Stopped, the unit may have run the blocks in doubt: it stands where
    // the program believed, or at their end, and nowhere else.
    r.offPath += !r.exact && !(r.stopped && unit == DestSteps);

    const std::vector<InjectedFault> injected = sim.Injected();
    r.injected = static_cast<int>(injected.size());
    CompareLogs(program, sim.Log(), injected, r);
    Log.SetComLogSize(savedComLogSize);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

}  // namespace tolvex::sim
