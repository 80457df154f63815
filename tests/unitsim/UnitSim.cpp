#include "unitsim/UnitSim.h"

#include <algorithm>
#include <chrono>

#include "platform/Clock.h"
#include "unitsim/SimText.h"

namespace tolvex::sim {
namespace {

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

std::string SimChecksum(const std::string& text) {
    unsigned sum = 0;
    for (unsigned char c : text) sum += c;
    return HexByte(sum & 0xFF);
}

const Command* Unit::Find(const std::string& text, size_t& keyLength) const {
    const Command* best = nullptr;
    keyLength = 0;
    for (const auto& [key, command] : commands_) {
        if (key.size() >= keyLength && StartsWith(text, key)) {
            best = &command;
            keyLength = key.size();
        }
    }
    return best;
}

UnitSim::UnitSim() {
    AddUnit('0');
    const auto start = std::chrono::steady_clock::now();
    clock_ = [start] {
        return std::chrono::duration<long double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
}

void UnitSim::Tick() {
    nowMs_ = clock_();
    for (auto& u : units_)
        if (u->tick) u->tick(*u, nowMs_);
}

void UnitSim::SetClock(std::function<long double()> clock) {
    std::lock_guard<std::mutex> lock(mutex_);
    clock_ = std::move(clock);
    // The units count their time afresh from the new clock's next reading.
    for (auto& u : units_) u->moves.clockStarted = false;
}

long double UnitSim::ClockMs() {
    std::lock_guard<std::mutex> lock(mutex_);
    return clock_();
}

void UnitSim::UseProgramClock() {
    // The program's clock is a 32-bit reading that a test may replace at any
    // time: only its steps forward count, so a fresh test clock neither
    // stops the units nor throws them days ahead.
    SetClock([last = uint32_t{0}, total = 0.0L, started = false]() mutable {
        const uint32_t reading = tolvex::Clock().NowMs32();
        const int32_t step = static_cast<int32_t>(reading - last);
        if (started && step > 0) total += step;
        started = true;
        last = reading;
        return total;
    });
}

void UnitSim::Execute(const std::string& command, int status) {
    executed_.push_back(command);
    // Busy or refused, the command changed nothing: it may come again.
    if (status == 0) ++executionCounts_[command];
}

Fault UnitSim::NextFault(const std::string& command, bool answered, bool repeat) {
    Fault fault;
    // Faults apply in order: one waiting for its line holds back the later ones.
    if (!faults_.empty() && StartsWith(command, faults_.front().match) &&
        (answered || faults_.front().kind == Fault::Lose)) {
        fault = faults_.front();
        faults_.pop_front();
    } else if (rates_.Any()) {
        // One draw per line whatever it is, so the same lines meet the same faults.
        double draw = std::uniform_real_distribution<double>(0, 100)(random_);
        const std::pair<Fault::Kind, double> kinds[] = {
            {Fault::Lose, rates_.lose},
            {Fault::Drop, answered ? rates_.drop : 0},
            {Fault::Garble, answered ? rates_.garble : 0},
            {Fault::WrongChecksum, answered ? rates_.wrongChecksum : 0},
            {Fault::Delay, answered ? rates_.delay : 0},
            {Fault::Busy, answered && !repeat ? rates_.busy : 0},
        };
        for (const auto& [kind, percent] : kinds) {
            if (draw < percent) {
                fault.kind = kind;
                fault.ms = rates_.delayMs;
                if (kind == Fault::Delay && rates_.delayMaxMs > rates_.delayMs)
                    fault.ms = std::uniform_int_distribution<int>(rates_.delayMs, rates_.delayMaxMs)(random_);
                break;
            }
            draw -= percent;
        }
    }
    if (fault.kind != Fault::Pass) injected_.push_back({trimmed_ + log_.size(), fault.kind});
    return fault;
}

Unit& UnitSim::AddUnit(char address) {
    if (Unit* existing = FindUnit(address)) return *existing;
    units_.push_back(std::make_unique<Unit>(address));
    AddBasicCommands(*units_.back());
    return *units_.back();
}

Unit* UnitSim::FindUnit(char address) {
    for (auto& u : units_)
        if (u->address == address) return u.get();
    return nullptr;
}

void UnitSim::RemoveUnit(char address) {
    for (size_t i = 1; i < units_.size(); ++i)
        if (units_[i]->address == address) {
            units_.erase(units_.begin() + static_cast<long>(i));
            return;
        }
}

std::string UnitSim::Frame(const Unit& unit, int status, const std::string& payload) const {
    int digit = (status & 7) | (unit.interruptPending ? 8 : 0);
    std::string text(1, HexDigit(static_cast<unsigned>(digit)));
    if (!payload.empty()) text += "," + payload;
    return text;
}

namespace {

// The steady clock, not the thread's processor time: it is read without a
// system call, so measuring adds almost nothing to either side. On one
// thread that does not wait inside the units, the two agree but for the
// moments the system gives the processor to another program.
double NowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

UnitSim::MeasuredScope::MeasuredScope(UnitSim& sim) : sim_(sim), counted_(sim.measureCpu_) {
    if (counted_ && sim_.measureDepth_++ == 0) start_ = NowSeconds();
}

UnitSim::MeasuredScope::~MeasuredScope() {
    if (counted_ && --sim_.measureDepth_ == 0) sim_.handleCpu_ += NowSeconds() - start_;
}

Output UnitSim::HandleLine(const std::string& received) {
    MeasuredScope timed(*this);
    std::lock_guard<std::mutex> lock(mutex_);
    return Respond(received);
}

Output UnitSim::Respond(const std::string& received) {
    Tick();
    Output out = Answer(received);
    std::string shown = out.bytes + out.rest;
    if (!shown.empty() && shown.back() == '\r') shown.pop_back();
    log_.push_back({received, shown});
    if (logFile_.is_open()) {
        logFile_ << "> " << received << "\n";
        if (!shown.empty()) logFile_ << "< " << shown << "\n";
        logFile_.flush();
    }
    if (keepLast_ > 0) TrimRecord();
    return out;
}

// Trimmed by halves, so that a long run moves each entry at most once more.
void UnitSim::TrimRecord() {
    if (log_.size() >= 2 * keepLast_) {
        const size_t drop = log_.size() - keepLast_;
        log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(drop));
        trimmed_ += drop;
    }
    if (executed_.size() >= 2 * keepLast_)
        executed_.erase(executed_.begin(), executed_.end() - static_cast<std::ptrdiff_t>(keepLast_));
}

void UnitSim::KeepLastExchanges(size_t exchanges) {
    std::lock_guard<std::mutex> lock(mutex_);
    keepLast_ = exchanges;
    if (keepLast_ > 0) TrimRecord();
}

size_t UnitSim::LinesReceived() {
    std::lock_guard<std::mutex> lock(mutex_);
    return trimmed_ + log_.size();
}

void UnitSim::MeasureCpu(bool on) { measureCpu_ = on; }

double UnitSim::HandleCpuSeconds() { return handleCpu_; }

Output UnitSim::Answer(const std::string& received) {
    std::string line = received;
    while (!line.empty() && line.front() == '\n') line.erase(0, 1);
    // Noise and lines for an address nobody has stay unanswered, as on a real bus.
    if (line.size() < 2 || line[0] != '!') return {};
    Unit* unit = FindUnit(line[1]);
    if (!unit) return {};

    std::string command = line.substr(1);
    bool intact = true;
    if (unit->checksum) {
        // In checksum mode a line must end in "," HH over everything before HH.
        size_t n = line.size();
        intact = n >= 5 && line[n - 3] == ',' && SimChecksum(line.substr(0, n - 2)) == line.substr(n - 2);
        if (intact) command = line.substr(1, n - 4);
    }

    const std::string text = command.substr(1);
    const bool repeat = intact && StartsWith(text, ">");
    const bool closing = intact && unit->inPacket && StartsWith(text, "*E");
    // A packet's opening line and the lines inside it get no answer of their
    // own: they are kept until the closing line runs them all.
    const bool opening = intact && StartsWith(text, "*S");
    const bool inside = unit->inPacket && !opening && !closing && !repeat;
    // Only losing the line concerns a line that is not answered.
    const Fault fault = NextFault(command, !(opening || inside), repeat);
    if (fault.kind == Fault::Lose) return {};
    if (opening || inside) {
        if (opening) {
            unit->inPacket = true;
            unit->packetDamaged = false;
            unit->packet.clear();
        } else if (!intact) {
            unit->packetDamaged = true;
        } else {
            unit->packet.push_back(command);
        }
        return {};
    }
    // The repeat query is not part of a packet: it ends one that is open.
    if (repeat) unit->inPacket = false;

    std::string answer;
    if (!intact) {
        answer = Frame(*unit, 2, {});
    } else if (closing) {
        answer = RunPacket(*unit, text.substr(2), fault.kind == Fault::Busy);
    } else if (fault.kind == Fault::Busy) {
        answer = Frame(*unit, 1, {});
    } else if (repeat) {
        answer = Frame(*unit, 0, "!" + unit->lastCommand + "=" + unit->lastAnswer);
    } else {
        size_t keyLength = 0;
        const Command* fn = unit->Find(text, keyLength);
        Reply reply = fn ? (*fn)(*unit, text.substr(keyLength)) : Reply::Error(3);
        if (fn) Execute(command, reply.status);
        if (reply.silent) {
            unit->lastCommand = command;
            unit->lastAnswer.clear();
            AfterAnswer(*unit);
            return {};
        }
        answer = Frame(*unit, reply.status, reply.payload);
    }
    if (!repeat) {
        unit->lastCommand = command;
        unit->lastAnswer = answer;
    }

    const bool checksum = unit->checksum;
    std::string wire = answer;
    if (checksum) wire += "," + SimChecksum(wire + ",");
    AfterAnswer(*unit);
    Output out;
    switch (fault.kind) {
        case Fault::Drop: return {};
        case Fault::Close: out.close = true; return out;
        case Fault::Raw: out.bytes = fault.text + "\r"; return out;
        case Fault::Delay: out.delayMs = fault.ms; break;
        case Fault::Garble: wire[0] = 'G'; break;
        case Fault::WrongChecksum: {
            std::string body = checksum ? wire.substr(0, wire.size() - 2) : wire + ",";
            unsigned sum = 0;
            ReadHexByte(SimChecksum(body), sum);
            wire = body + HexByte(sum + 1);
            break;
        }
        default: break;
    }
    if (unit->leadingLf) wire = "\n" + wire;
    out.bytes = wire + "\r";
    if (fault.kind == Fault::Split) {
        const size_t at = fault.at > 0 ? std::min<size_t>(fault.at, out.bytes.size() - 1) : out.bytes.size() / 2;
        out.rest = out.bytes.substr(at);
        out.bytes.erase(at);
        out.restDelayMs = fault.ms;
    }
    return out;
}

void UnitSim::AfterAnswer(Unit& unit) {
    if (!unit.afterAnswer) return;
    const auto effect = std::move(unit.afterAnswer);
    unit.afterAnswer = nullptr;
    effect(unit);
}

// A packet runs whole or not at all: busy or damaged, none of its lines is
// executed; otherwise each runs once, in order, until one fails.
std::string UnitSim::RunPacket(Unit& unit, const std::string& count, bool busy) {
    unit.inPacket = false;
    std::vector<std::string> lines;
    lines.swap(unit.packet);
    if (busy) return Frame(unit, 1, {});
    if (unit.packetDamaged || count != std::to_string(lines.size())) return Frame(unit, 2, {});
    // A unit that answers busy takes none of the packet: what its first
    // commands did before one found the unit busy is undone, so that the
    // packet sent again runs each of them once.
    const InterpolatorState ip = unit.ip;
    const UnitSetupState setup = unit.setup;
    const IoState io = unit.io;
    const MoveState moves = unit.moves;
    const bool interrupt = unit.interruptPending;
    const size_t executed = executed_.size();
    std::vector<std::string> taken;
    int status = 0;
    for (const std::string& command : lines) {
        size_t keyLength = 0;
        const std::string text = command.substr(1);
        const Command* fn = command[0] == unit.address ? unit.Find(text, keyLength) : nullptr;
        Reply reply = fn ? (*fn)(unit, text.substr(keyLength)) : Reply::Error(3);
        if (fn) Execute(command, reply.status);
        if (reply.status == 0) taken.push_back(command);
        if (reply.status != 0) {
            status = reply.status;
            break;
        }
    }
    if (status == 1) {
        unit.ip = ip;
        unit.setup = setup;
        unit.io = io;
        unit.moves = moves;
        unit.interruptPending = interrupt;
        executed_.resize(executed);
        for (const std::string& command : taken)
            if (--executionCounts_[command] == 0) executionCounts_.erase(command);
    }
    return Frame(unit, status, {});
}

void UnitSim::Edit(const std::function<void(UnitSim&)>& f) {
    std::lock_guard<std::mutex> lock(mutex_);
    Tick();
    f(*this);
}

bool UnitSim::TakeReports(std::string& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    bool reporting = false;
    for (auto& u : units_) reporting = reporting || u->reporting;
    // Units that send nothing of their own keep their time as before: brought
    // forward only by the lines they receive and by Edit.
    if (!reporting) return false;
    Tick();
    reporting = false;
    for (auto& u : units_) {
        for (const std::string& line : u->reports) {
            bytes += line + "\r";
            if (logFile_.is_open()) logFile_ << "< " << line << "\n";
        }
        u->reports.clear();
        reporting = reporting || u->reporting;
    }
    if (logFile_.is_open()) logFile_.flush();
    return reporting;
}

void UnitSim::SetIdentity(const std::string& id) {
    Edit([&](UnitSim& s) { s.Main().id = id; });
}

void UnitSim::SetVersion(const std::string& version) {
    Edit([&](UnitSim& s) { s.Main().version = version; });
}

void UnitSim::SetInterrupt(char address, bool pending) {
    Edit([&](UnitSim& s) { s.AddUnit(address).interruptPending = pending; });
}

void UnitSim::SetChecksum(char address, bool on) {
    Edit([&](UnitSim& s) { s.AddUnit(address).checksum = on; });
}

bool UnitSim::Checksum(char address) {
    std::lock_guard<std::mutex> lock(mutex_);
    Unit* u = FindUnit(address);
    return u && u->checksum;
}

void UnitSim::Inject(Fault fault) {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.push_back(std::move(fault));
}

void UnitSim::ClearFaults() {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.clear();
}

void UnitSim::SetFaultRates(const FaultRates& rates) {
    std::lock_guard<std::mutex> lock(mutex_);
    rates_ = rates;
    random_.seed(rates.seed);
}

std::vector<InjectedFault> UnitSim::Injected() {
    std::lock_guard<std::mutex> lock(mutex_);
    return injected_;
}

void UnitSim::Inject(Fault::Kind kind, int count) {
    for (int i = 0; i < count; ++i) Inject(Fault{kind});
}

std::vector<std::string> UnitSim::Received() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> lines;
    for (const auto& e : log_) lines.push_back(e.line);
    return lines;
}

std::vector<Exchange> UnitSim::Log() {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

std::vector<std::string> UnitSim::Executed() {
    std::lock_guard<std::mutex> lock(mutex_);
    return executed_;
}

std::map<std::string, int> UnitSim::ExecutionCounts() {
    std::lock_guard<std::mutex> lock(mutex_);
    return executionCounts_;
}

int UnitSim::ExecutionCount(const std::string& command) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = executionCounts_.find(command);
    return it == executionCounts_.end() ? 0 : it->second;
}

void UnitSim::ClearLog() {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.clear();
    trimmed_ = 0;
    executed_.clear();
    executionCounts_.clear();
    injected_.clear();
}

bool UnitSim::SetLogFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    logFile_.open(path, std::ios::app);
    return logFile_.is_open();
}

}  // namespace tolvex::sim
