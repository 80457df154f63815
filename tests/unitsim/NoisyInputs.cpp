/*
 * Scripts a unit's inputs by wrapping the read command it already has. The wrapper moves the next
 * scripted entry into the unit's io state, then the earlier command answers for digital words,
 * while a scripted analog input is answered directly. With an unknown unit or no read command, no
 * wrapper is installed.
 */
#include "unitsim/NoisyInputs.h"

#include <memory>
#include <string>

#include "unitsim/IoCommands.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

// The unit's command for `key` as it stands, to run after the change.
Command Existing(const Unit& unit, const std::string& key) {
    size_t length = 0;
    const Command* found = unit.Find(key, length);
    // Find can report a match shorter than the key, so only a full-length match counts.
    return found && length == key.size() ? *found : Command{};
}

template <typename T>
T Next(std::vector<T>& list, size_t& at) {
    // The list must not be empty, which both callers check first. {5, 7} gives 5, 7, 7 and so on.
    const T value = list[at];
    if (at + 1 < list.size()) ++at;
    return value;
}

}  // namespace

void NoisyInputs(UnitSim& sim, char address, std::vector<uint16_t> words) {
    if (words.empty()) return;
    sim.Edit([&](UnitSim& s) {
        Unit* unit = s.FindUnit(address);
        if (!unit) return;
        unit->io.readWords = std::move(words);
        unit->io.readAt = 0;
        // A second wrapper would take two words per reading, so a later list only replaces the
        // words and restarts at the first.
        if (unit->io.readWordsHooked) return;
        // Digital units read their low byte with "I0", interpolators with "I1".
        const std::string key = Existing(*unit, "I0") ? "I0" : "I1";
        Command read = Existing(*unit, key);
        if (!read) return;
        unit->io.readWordsHooked = true;
        unit->On(key, [read](Unit& u, const std::string& args) {
            ApplyInputs(u, Next(u.io.readWords, u.io.readAt));
            return read(u, args);
        });
    });
}

void NoisyAnalog(UnitSim& sim, char address, int input, std::vector<int32_t> values) {
    if (values.empty() || input < 0 || input > 7) return;
    sim.Edit([&](UnitSim& s) {
        Unit* unit = s.FindUnit(address);
        if (!unit) return;
        Command read = Existing(*unit, "I");
        if (!read) return;
        auto state = std::make_shared<std::pair<std::vector<int32_t>, size_t>>(std::move(values), 0);
        unit->On("I", [read, state, input](Unit& u, const std::string& args) {
            // Other inputs go to the earlier handler, so wrappers for different inputs stack.
            if (args != std::to_string(input)) return read(u, args);
            const int32_t value = Next(state->first, state->second);
            u.io.analog[static_cast<size_t>(input)] = value;
            return Reply::Ok(std::to_string(value));
        });
    });
}

}  // namespace tolvex::sim
