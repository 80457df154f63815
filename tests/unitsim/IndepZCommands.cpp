/*
 * Builds the one-axis unit's command set from three shared groups and a few commands of its own.
 * Moves enter the block buffer through QueueBlock, and "SR6" derives its moving bit from that same
 * buffer.
 */
#include "unitsim/IndepZCommands.h"

#include <string>

#include "unitsim/IndepZHead.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/MoveCommands.h"
#include "unitsim/SimText.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {

void AddIndepZCommands(Unit& unit) {
    AddInterpolatorCommands(unit);
    AddMoveCommands(unit);
    AddIndepZHeadCommands(unit);
    unit.On("L", [](Unit& u, const std::string& args) {
        int64_t n = 0;
        if (!Whole(args, n)) return Reply::Error(4);
        // Only the third entry, Z, is filled: "L-200" queues {0, 0, -200, 0}.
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
    unit.On("D", [](Unit& u, const std::string& args) {
        if (!args.empty()) return Reply::Error(3);
        ClearBuffer(u);
        return Reply::Ok();
    });
    unit.On("SR6", [](Unit& u, const std::string&) {
        // Both bits are laid over the test's value: 0x01 with a block buffered and an interrupt
        // pending answers C1.
        const int moving = u.moves.buffer.empty() ? 0 : 0x40;
        const int interrupt = u.interruptPending ? 0x80 : 0;
        return Reply::Ok(HexByte(static_cast<unsigned>(u.io.sr6 | moving | interrupt)));
    });
}

}  // namespace tolvex::sim
