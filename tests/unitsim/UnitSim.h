#pragma once
#include <atomic>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "unitsim/InterpolatorState.h"
#include "unitsim/IoState.h"
#include "unitsim/MoveState.h"
#include "unitsim/UnitSetupState.h"

namespace tolvex::sim {

// What a command makes the unit answer: its status (0 accepted, 1 busy,
// 2..7 errors) and the payload after the status and a comma. A silent reply
// sends no line at all.
struct Reply {
    int status = 0;
    std::string payload;
    bool silent = false;

    static Reply Ok(std::string payload = {}) { return {0, std::move(payload), false}; }
    static Reply Error(int status) { return {status, {}, false}; }
    static Reply None() { return {0, {}, true}; }
};

class Unit;
// A command's behaviour: the unit and the text after the command key
// (for "0V100" with the key "V": "100").
using Command = std::function<Reply(Unit& unit, const std::string& args)>;

// One simulated control unit on the link, answering to its address character.
class Unit {
public:
    explicit Unit(char address) : address(address) {}

    // Adds or replaces a command. The key is the text after the address
    // ("?", "V", "*S"); the longest matching key wins.
    void On(const std::string& key, Command command) { commands_[key] = std::move(command); }
    // The command for a command text and the length of its key; nullptr when unknown.
    const Command* Find(const std::string& text, size_t& keyLength) const;

    char address;
    std::string version = "SIM 1.0";  // answer to "?"
    std::string id = "10000001";      // answer to "Q"
    bool checksum = false;            // checksum mode, switched by "%+" and "%-"
    bool interruptPending = false;    // sets bit 3 of every status digit
    bool leadingLf = false;           // answers start with an LF
    InterpolatorState ip;             // counters and set-up of an interpolator
    UnitSetupState setup;             // set-up of the other kinds of units
    IoState io;                       // inputs and status registers a test sets
    MoveState moves;                  // move blocks in the unit's buffer
    // Brings the unit to the simulator's clock reading (ms) before each
    // received line and each Edit (see MoveCommands.h).
    std::function<void(Unit&, long double)> tick;
    // Lines the unit sends without being asked (hand-wheel reports), filled
    // by its tick; `reporting` while it may send more, so that its clock is
    // brought forward often enough.
    std::deque<std::string> reports;
    bool reporting = false;
    // The last exchange, repeated by ">": the command as received (without
    // "!" and checksum) and the answer given (without LF and checksum).
    std::string lastCommand;
    std::string lastAnswer;
    // An open packet ("*S" .. "*E" n): its lines as received, not yet run;
    // one of them arrived damaged.
    bool inPacket = false;
    bool packetDamaged = false;
    std::vector<std::string> packet;
    // What a command does once its answer is framed (a restart answers
    // first); run once, whatever the link then does to the answer.
    std::function<void(Unit&)> afterAnswer;

private:
    std::map<std::string, Command> commands_;
};

// A fault the link injects into the answer of the next line that matches
// (a line whose command starts with `match`; empty matches every line).
struct Fault {
    enum Kind {
        Pass,           // answer normally (lets a plan skip lines)
        Drop,           // execute, but send no answer
        Delay,          // send the answer `ms` later
        Garble,         // the status character becomes 'G'
        Raw,            // send `text` (plus CR) instead of the answer
        WrongChecksum,  // the answer's checksum is off by one (added when the unit has none)
        Busy,           // answer busy without executing
        Close,          // close the connection instead of answering
        Lose,           // the line is lost on the way: the unit never sees it
        // The answer leaves in two pieces, its first `at` characters (half
        // when 0) and the rest `ms` later, as a network's segments or a
        // unit's interrupted sending may deliver it.
        Split,
    };
    Kind kind = Pass;
    int ms = 0;
    std::string text;
    std::string match;
    int at = 0;
};

// The rate mode of the fault plan: each answered line meets one of these
// faults with the given chance in percent, drawn from a generator seeded
// with `seed`, so a run that found a fault repeats. Busy does not apply to
// the repeat query, which only tells what the unit already did.
struct FaultRates {
    double drop = 0;
    double garble = 0;
    double wrongChecksum = 0;
    double delay = 0;  // by `delayMs` up to `delayMaxMs`, at random
    double busy = 0;
    double lose = 0;
    int delayMs = 0;
    int delayMaxMs = 0;  // not above delayMs: always delayMs
    uint32_t seed = 1;

    bool Any() const { return drop + garble + wrongChecksum + delay + busy + lose > 0; }
};

// A fault that met a line: the line's place among every line received since
// the log was cleared (its index in Log() while no record was trimmed) and
// the kind.
struct InjectedFault {
    size_t exchange = 0;
    Fault::Kind kind = Fault::Pass;
};

// What the link sends back for one received line.
struct Output {
    std::string bytes;  // empty: nothing
    int delayMs = 0;
    bool close = false;
    // The answer's rest, sent restDelayMs after `bytes` (a split answer).
    std::string rest;
    int restDelayMs = 0;
};

// One entry of the received-line log.
struct Exchange {
    std::string line;    // as received, without the CR
    std::string answer;  // as sent, without the CR; empty when nothing was sent
};

// The simulated units on one link. Thread-safe: a server thread feeds it
// lines while a test reads its log and changes its state.
class UnitSim {
public:
    // Starts with the main unit at address '0'.
    UnitSim();

    // Answers one received line (without its CR).
    Output HandleLine(const std::string& line);

    // Runs f on the simulator with its lock held, for anything the
    // convenience calls below do not cover.
    void Edit(const std::function<void(UnitSim&)>& f);
    // Adds a unit with the basic commands (unlocked: use inside Edit or before serving).
    Unit& AddUnit(char address);
    Unit* FindUnit(char address);
    // Takes a unit off the bus (not the main unit): it answers nothing more.
    void RemoveUnit(char address);
    Unit& Main() { return *units_.front(); }

    void SetIdentity(const std::string& id);
    void SetVersion(const std::string& version);
    void SetInterrupt(char address, bool pending);
    void SetChecksum(char address, bool on);
    bool Checksum(char address);
    void Inject(Fault fault);
    void Inject(Fault::Kind kind, int count = 1);
    // Drops the injected faults no line has met yet.
    void ClearFaults();
    // Random faults besides the queued ones (which go first).
    void SetFaultRates(const FaultRates& rates);
    // Every fault that met a line, queued or drawn, in order.
    std::vector<InjectedFault> Injected();

    // The clock the units run on, in ms: the wall clock unless set. Tests
    // give it the program's clock (UseProgramClock), which is their virtual
    // clock, so that moves take the time the program's waits let pass.
    void SetClock(std::function<long double()> clock);
    void UseProgramClock();
    // The clock reading the units were last brought to (inside Edit: now).
    long double NowMs() const { return nowMs_; }
    // The clock's reading now, the units left where they are (any thread).
    long double ClockMs();

    // Brings the units to the clock and takes the lines they send on their
    // own, each with its CR, in the order they were sent. True while some
    // unit may send more (the server then looks again soon).
    bool TakeReports(std::string& bytes);

    std::vector<std::string> Received();
    std::vector<Exchange> Log();
    // Commands executed by a unit's command table ("0V100"), in order, also
    // those it answered busy or refused.
    std::vector<std::string> Executed();
    // How often each command text took effect (the table answered 0, whether
    // the answer then reached the program or not): a command the program
    // sent once must show 1, whatever the link did to its lines and answers.
    std::map<std::string, int> ExecutionCounts();
    int ExecutionCount(const std::string& command);
    void ClearLog();
    // Keeps only the latest `exchanges` entries of Log(), Received() and
    // Executed() (0: all of them, as tests that read the whole record need);
    // the execution counts stay whole. A long run against the units (a
    // job of 200,000 lines, the standalone units) otherwise holds every
    // exchange of the run in memory.
    void KeepLastExchanges(size_t exchanges);
    // Every line received since ClearLog, those trimmed included.
    size_t LinesReceived();
    // While set, the time spent on the units' side (answering lines, and the
    // simulated USB converter's work, which a real converter does in its own
    // chip) is summed (HandleCpuSeconds), so a measurement can tell the
    // units' share of the processor time from the program's when both run in
    // one thread that never waits on the units' side.
    void MeasureCpu(bool on);
    double HandleCpuSeconds();
    // A stretch of the units' side; nested stretches count once.
    class MeasuredScope {
    public:
        explicit MeasuredScope(UnitSim& sim);
        ~MeasuredScope();
        MeasuredScope(const MeasuredScope&) = delete;
        MeasuredScope& operator=(const MeasuredScope&) = delete;

    private:
        UnitSim& sim_;
        bool counted_ = false;
        double start_ = 0;
    };
    // Every line received and every answer is also appended to this file.
    bool SetLogFile(const std::string& path);

private:
    Output Respond(const std::string& received);
    Output Answer(const std::string& line);
    Fault NextFault(const std::string& command, bool answered, bool repeat);
    void Execute(const std::string& command, int status);
    static void AfterAnswer(Unit& unit);
    void Tick();
    std::string RunPacket(Unit& unit, const std::string& count, bool busy);
    std::string Frame(const Unit& unit, int status, const std::string& payload) const;

    std::mutex mutex_;
    std::vector<std::unique_ptr<Unit>> units_;
    std::deque<Fault> faults_;
    FaultRates rates_;
    std::mt19937 random_;
    std::vector<InjectedFault> injected_;
    std::function<long double()> clock_;
    long double nowMs_ = 0;
    void TrimRecord();

    std::vector<Exchange> log_;
    std::vector<std::string> executed_;
    size_t keepLast_ = 0;
    size_t trimmed_ = 0;  // entries of log_ dropped by the bound since ClearLog
    // Read and written on the measuring thread only; the flag may be read by
    // a server thread too.
    std::atomic<bool> measureCpu_{false};
    int measureDepth_ = 0;
    double handleCpu_ = 0;
    std::map<std::string, int> executionCounts_;
    std::ofstream logFile_;
};

// The commands every unit knows: "?" version, "Q" identification, "%+"/"%-"
// checksum mode. The repeat query ">" is part of the framing.
void AddBasicCommands(Unit& unit);

// The link's checksum: two upper-case hexadecimal digits of the byte sum.
std::string SimChecksum(const std::string& text);

}  // namespace tolvex::sim
