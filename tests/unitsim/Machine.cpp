#include "unitsim/Machine.h"

#include "unitsim/IndepZCommands.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/IoCommands.h"
#include "unitsim/MoveCommands.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {

void BuildMachine(UnitSim& sim, const MachineSpec& spec) {
    sim.Edit([&spec](UnitSim& s) {
        auto add = [&s, &spec](const std::string& addresses, void (*commands)(Unit&)) {
            for (char a : addresses) {
                Unit& u = s.AddUnit(a);
                commands(u);
                // Every unit keeps time, so that inputs planned on it arrive.
                u.tick = AdvanceUnit;
                u.moves.capacity = spec.bufferBlocks;
                u.moves.stopMs = spec.stopMs;
            }
        };
        add(spec.interpolators, [](Unit& u) {
            AddInterpolatorCommands(u);
            AddMoveCommands(u);
        });
        add(spec.dio, AddDioCommands);
        add(spec.aio, AddAioCommands);
        add(spec.indepZ, AddIndepZCommands);
    });
}

}  // namespace tolvex::sim
