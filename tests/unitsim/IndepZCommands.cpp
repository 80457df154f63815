#include "unitsim/IndepZCommands.h"

#include <charconv>
#include <string>

#include "unitsim/IndepZHead.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/MoveCommands.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

std::string HexByte(int value) {
    static const char kHex[] = "0123456789ABCDEF";
    return std::string{kHex[(value >> 4) & 15], kHex[value & 15]};
}

}  // namespace

void AddIndepZCommands(Unit& unit) {
    AddInterpolatorCommands(unit);
    AddMoveCommands(unit);
    AddIndepZHeadCommands(unit);
    unit.On("L", [](Unit& u, const std::string& args) {
        int64_t n = 0;
        auto r = std::from_chars(args.data(), args.data() + args.size(), n);
        if (args.empty() || r.ec != std::errc() || r.ptr != args.data() + args.size()) return Reply::Error(4);
        return QueueBlock(u, "L" + args, {0, 0, n, 0});
    });
    // One axis: no contour blocks.
    unit.On("C", [](Unit&, const std::string&) { return Reply::Error(3); });
    unit.On("H", [](Unit& u, const std::string& args) {
        if (!args.empty()) return Reply::Error(3);
        ++u.io.halts;
        StopAxes(u, false);
        return Reply::Ok();
    });
    // An axis that is stopping keeps its ramp: clearing the buffer cannot
    // make it stand at once.
    unit.On("D", [](Unit& u, const std::string& args) {
        if (!args.empty()) return Reply::Error(3);
        if (u.moves.stopping) {
            while (u.moves.buffer.size() > 1) u.moves.buffer.pop_back();
        } else {
            u.moves.buffer.clear();
        }
        u.interruptPending = false;
        return Reply::Ok();
    });
    unit.On("SR6", [](Unit& u, const std::string&) {
        const int moving = u.moves.buffer.empty() ? 0 : 0x40;
        const int interrupt = u.interruptPending ? 0x80 : 0;
        return Reply::Ok(HexByte(u.io.sr6 | moving | interrupt));
    });
}

}  // namespace tolvex::sim
