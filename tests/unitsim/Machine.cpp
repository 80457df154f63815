/*
 * Turns a machine description into units of the simulator. One edit adds the units by address
 * character, gives them their command sets and joins them to memories, accessories and switches.
 * Surfaces, laser heads, plasma sources and the probe follow once that edit has returned, through
 * calls that take the simulator itself. A failure on the way clears the result but does not stop
 * the build, so the caller gets the remaining units too.
 */
#include "unitsim/Machine.h"

#include <map>

#include "unitsim/DriverCommands.h"
#include "unitsim/EepromFile.h"
#include "unitsim/EepromValueCommands.h"
#include "unitsim/HandWheel.h"
#include "unitsim/HwCommands.h"
#include "unitsim/IndepZCommands.h"
#include "unitsim/IndepZHead.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/IoCommands.h"
#include "unitsim/MoveCommands.h"
#include "unitsim/ReferenceSwitches.h"
#include "unitsim/SpindleUnitCommands.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

// Each unit gets the switches on its axes, after its moves are in place.
void AddMachineSwitches(UnitSim& s, const MachineSpec& spec) {
    std::map<char, std::vector<ReferenceSwitch>> byUnit;
    for (const ReferenceSwitch& r : spec.referenceSwitches) {
        // A switch with unit 0 (the null character, not the address '0') goes to the first
        // interpolator; without interpolators it is left out and no error is reported.
        const char unit = r.unit ? r.unit : spec.interpolators.empty() ? '\0' : spec.interpolators[0];
        if (unit) byUnit[unit].push_back(r);
    }
    for (const auto& [unit, switches] : byUnit) AddReferenceSwitches(s.AddUnit(unit), switches);
}

}  // namespace

bool BuildMachine(UnitSim& sim, const MachineSpec& spec, std::string* error) {
    bool known = true;
    std::map<char, std::shared_ptr<HwMemory>> memories;
    sim.Edit([&spec, &known, &memories, error](UnitSim& s) {
        // The command setter is a plain function pointer, so a lambda passed here cannot capture
        // anything.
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
            AddHomingCommands(u);
            AddDriverCommands(u);
        });
        // The pendant is wired to the main interpolator.
        if (!spec.interpolators.empty()) AddHandWheel(s.AddUnit(spec.interpolators[0]));
        // Stays the first interpolator's memory: with interpolators "01" the map gets both, while
        // accessories use that of '0'.
        std::shared_ptr<HwMemory> mainMemory;
        for (char a : spec.interpolators) {
            auto memory = AddMemoryCommands(s.AddUnit(a));
            AddEepromValueCommands(s.AddUnit(a), memory);
            if (!mainMemory) mainMemory = memory;
            memories[a] = memory;
        }
        for (const auto& [address, identity] : spec.identified) s.AddUnit(address).version = identity;
        if (!spec.accessories.empty() && !mainMemory) known = false;
        // Has to come after the loop that fills the map, which would otherwise be empty here.
        if (!spec.eepromFile.empty()) {
            std::string cause;
            if (!KeepEepromInFile(spec.eepromFile, memories, cause)) {
                known = false;
                if (error) *error = spec.eepromFile + ": " + cause;
            }
        }
        // The call stands before "&& known" so that an earlier failure does not short-circuit it
        // and the later accessories are still plugged in. An unknown name clears the result
        // without writing a cause.
        for (const std::string& name : spec.accessories)
            if (mainMemory) known = PlugAccessoryNamed(name, s.AddUnit(spec.interpolators[0]), *mainMemory) && known;
        add(spec.dio, AddDioCommands);
        add(spec.aio, AddAioCommands);
        add(spec.indepZ, AddIndepZCommands);
        for (char a : spec.indepZ) AddHomingCommands(s.AddUnit(a));
        AddMachineSwitches(s, spec);
        for (char a : spec.spindle) AddSpindleUnitCommands(s.AddUnit(a), spec.spindleType, spec.spindleTop);
    });
    for (const MachineSpec::Surface& m : spec.surfaces) {
        // The carrier's kind decides the direction of counting: a unit listed as independent Z
        // counts upwards, any other is treated as an interpolator, counting Z downwards.
        if (spec.indepZ.find(m.unit) != std::string::npos)
            PlaceIndepZSurface(sim, m.unit, m.at, m.input, true);
        else
            PlaceIp1ZSurface(sim, m.unit, m.at, m.input, true);
    }
    for (const MachineSpec::LaserHead& h : spec.laserHeads) AnswerLaserCalibration(sim, h.unit, h.input, true, h.ms);
    for (const MachineSpec::PlasmaSource& p : spec.plasmaSources) {
        const char fire = p.fireUnit ? p.fireUnit : spec.interpolators.empty() ? '\0' : spec.interpolators[0];
        if (fire) AnswerPlasmaArc(sim, fire, p.unit, p.input, true, p.ms);
    }
    if (spec.probe && !spec.interpolators.empty()) MountTouchProbe(sim, spec.interpolators[0], *spec.probe);
    return known;
}

}  // namespace tolvex::sim
