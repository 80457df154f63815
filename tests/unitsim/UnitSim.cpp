#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

const char kHex[] = "0123456789ABCDEF";

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

std::string SimChecksum(const std::string& text) {
    unsigned sum = 0;
    for (unsigned char c : text) sum += c;
    sum &= 0xFF;
    return {kHex[sum >> 4], kHex[sum & 15]};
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

UnitSim::UnitSim() { AddUnit('0'); }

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
    std::string text(1, kHex[digit]);
    if (!payload.empty()) text += "," + payload;
    return text;
}

Output UnitSim::HandleLine(const std::string& received) {
    std::lock_guard<std::mutex> lock(mutex_);
    Output out = Answer(received);
    std::string shown = out.bytes;
    if (!shown.empty() && shown.back() == '\r') shown.pop_back();
    log_.push_back({received, shown});
    if (logFile_.is_open()) {
        logFile_ << "> " << received << "\n";
        if (!shown.empty()) logFile_ << "< " << shown << "\n";
        logFile_.flush();
    }
    return out;
}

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

    // Time passes on the unit with every line it receives.
    if (unit->beforeLine) unit->beforeLine(*unit);

    const std::string text = command.substr(1);
    const bool repeat = intact && StartsWith(text, ">");
    const bool closing = intact && unit->inPacket && StartsWith(text, "*E");
    // A packet's opening line and the lines inside it get no answer of their
    // own: they are kept until the closing line runs them all.
    const bool opening = intact && StartsWith(text, "*S");
    const bool inside = unit->inPacket && !opening && !closing && !repeat;
    const bool fits = !faults_.empty() && StartsWith(command, faults_.front().match);
    if (opening || inside) {
        // Only losing the line concerns a line that is not answered.
        if (fits && faults_.front().kind == Fault::Lose) {
            faults_.pop_front();
            return {};
        }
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

    // Faults apply in order: one waiting for its line holds back the later ones.
    Fault fault;
    if (fits) {
        fault = faults_.front();
        faults_.pop_front();
    }
    if (fault.kind == Fault::Lose) return {};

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
        if (fn) executed_.push_back(command);
        if (reply.silent) {
            unit->lastCommand = command;
            unit->lastAnswer.clear();
            return {};
        }
        answer = Frame(*unit, reply.status, reply.payload);
    }
    if (!repeat) {
        unit->lastCommand = command;
        unit->lastAnswer = answer;
    }

    std::string wire = answer;
    if (unit->checksum) wire += "," + SimChecksum(wire + ",");
    Output out;
    switch (fault.kind) {
        case Fault::Drop: return {};
        case Fault::Close: out.close = true; return out;
        case Fault::Raw: out.bytes = fault.text + "\r"; return out;
        case Fault::Delay: out.delayMs = fault.ms; break;
        case Fault::Garble: wire[0] = 'G'; break;
        case Fault::WrongChecksum: {
            std::string body = unit->checksum ? wire.substr(0, wire.size() - 2) : wire + ",";
            unsigned wrong = (std::stoul(SimChecksum(body), nullptr, 16) + 1) & 0xFF;
            wire = body + std::string{kHex[wrong >> 4], kHex[wrong & 15]};
            break;
        }
        default: break;
    }
    if (unit->leadingLf) wire = "\n" + wire;
    out.bytes = wire + "\r";
    return out;
}

// A packet runs whole or not at all: busy or damaged, none of its lines is
// executed; otherwise each runs once, in order, until one fails.
std::string UnitSim::RunPacket(Unit& unit, const std::string& count, bool busy) {
    unit.inPacket = false;
    std::vector<std::string> lines;
    lines.swap(unit.packet);
    if (busy) return Frame(unit, 1, {});
    if (unit.packetDamaged || count != std::to_string(lines.size())) return Frame(unit, 2, {});
    int status = 0;
    for (const std::string& command : lines) {
        size_t keyLength = 0;
        const std::string text = command.substr(1);
        const Command* fn = command[0] == unit.address ? unit.Find(text, keyLength) : nullptr;
        Reply reply = fn ? (*fn)(unit, text.substr(keyLength)) : Reply::Error(3);
        if (fn) executed_.push_back(command);
        if (reply.status != 0) {
            status = reply.status;
            break;
        }
    }
    return Frame(unit, status, {});
}

void UnitSim::Edit(const std::function<void(UnitSim&)>& f) {
    std::lock_guard<std::mutex> lock(mutex_);
    f(*this);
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

void UnitSim::ClearLog() {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.clear();
    executed_.clear();
}

bool UnitSim::SetLogFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    logFile_.open(path, std::ios::app);
    return logFile_.is_open();
}

}  // namespace tolvex::sim
