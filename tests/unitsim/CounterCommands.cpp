/*
 * Registers one handler per axis letter; each parses a whole step count and, only once it is
 * valid, drops the planned motion and stores the count.
 */
#include "unitsim/CounterCommands.h"

#include <charconv>
#include <string>

#include "unitsim/UnitSim.h"

namespace tolvex::sim {

void AddCounterCommands(Unit& unit) {
    const char axes[] = {'X', 'Y', 'Z', 'A'};
    for (size_t axis = 0; axis < 4; ++axis) {
        unit.On(std::string("N") + axes[axis], [axis](Unit& u, const std::string& args) {
            int64_t value = 0;
            const char* begin = args.data();
            const char* end = args.data() + args.size();
            // from_chars takes no leading plus, so it is skipped here; a lone "+" or trailing text
            // as in "12x" is then refused.
            if (!args.empty() && *begin == '+') ++begin;
            auto [stop, ec] = std::from_chars(begin, end, value);
            if (begin == end || ec != std::errc() || stop != end) return Reply::Error(5);
            // The counter takes the value; a planned motion no longer applies to it.
            u.ip.motion.clear();
            u.ip.counts[axis] = value;
            return Reply::Ok();
        });
    }
}

}  // namespace tolvex::sim
