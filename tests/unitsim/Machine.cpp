#include "unitsim/Machine.h"

#include "unitsim/CounterCommands.h"
#include "unitsim/EepromValueCommands.h"
#include "unitsim/HwCommands.h"
#include "unitsim/IndepZCommands.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/IoCommands.h"
#include "unitsim/MoveCommands.h"
#include "unitsim/SpindleUnitCommands.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {

bool BuildMachine(UnitSim& sim, const MachineSpec& spec) {
    bool known = true;
    sim.Edit([&spec, &known](UnitSim& s) {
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
            AddCounterCommands(u);
            AddMoveCommands(u);
        });
        std::shared_ptr<HwMemory> mainMemory;
        for (char a : spec.interpolators) {
            auto memory = AddMemoryCommands(s.AddUnit(a));
            AddEepromValueCommands(s.AddUnit(a), memory);
            if (!mainMemory) mainMemory = memory;
        }
        for (const auto& [address, identity] : spec.identified) s.AddUnit(address).version = identity;
        if (!spec.accessories.empty() && !mainMemory) known = false;
        for (const std::string& name : spec.accessories)
            if (mainMemory) known = PlugAccessoryNamed(name, s.AddUnit(spec.interpolators[0]), *mainMemory) && known;
        add(spec.dio, AddDioCommands);
        add(spec.aio, AddAioCommands);
        add(spec.indepZ, AddIndepZCommands);
        for (char a : spec.spindle) AddSpindleUnitCommands(s.AddUnit(a), spec.spindleType);
    });
    return known;
}

}  // namespace tolvex::sim
