/*
 * Gives the units their input, status and analog commands and turns input changes into interrupts.
 * ApplyInputs compares the new input word with the old one under the mask bytes kept in the
 * interpolator state; when an enabled input becomes active it records the cause, marks the
 * interrupt pending and stops the axes. "SR4" and "SR5" then report that cause. SetInputs applies
 * a word at once, while PlanInputs only files it with its due time.
 */
#include "unitsim/IoCommands.h"

#include <string>

#include "unitsim/IoSetupCommands.h"
#include "unitsim/MoveCommands.h"
#include "unitsim/OutputCommands.h"
#include "unitsim/SimText.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

// The shift picks the byte: of inputs 0x1234, shift 8 brings 0x12 down and shift 0 leaves 0x34
// lowest.
Reply InputByte(const Unit& u, const std::string& args, int shift) {
    if (!args.empty()) return Reply::Error(3);
    return Reply::Ok(HexByte(u.io.inputs >> shift));
}

}  // namespace

void AddInterpolatorIoCommands(Unit& unit) {
    AddOutputByteCommand(unit);
    AddVelocityLimitCommand(unit);
    unit.On("I1", [](Unit& u, const std::string& args) { return InputByte(u, args, 0); });
    unit.On("I2", [](Unit& u, const std::string& args) { return InputByte(u, args, 8); });
    // Registers 0..3 hold the interrupt-enable and input-level bytes the unit took.
    for (int k = 0; k < 4; ++k)
        unit.On("SR" + std::to_string(k), [k](Unit& u, const std::string&) {
            // A byte not set yet is stored as -1 and has to read as 0.
            const int taken = u.ip.sw[static_cast<size_t>(k)];
            return Reply::Ok(HexByte(taken < 0 ? 0 : taken));
        });
    unit.On("SR4", [](Unit& u, const std::string&) { return Reply::Ok(HexByte(u.io.cause)); });
    unit.On("SR5", [](Unit& u, const std::string&) { return Reply::Ok(HexByte(u.io.cause >> 8)); });
    // Adds the moving bit only; the pending interrupt is not shown here, unlike in the independent
    // Z unit's "SR6".
    unit.On("SR6", [](Unit& u, const std::string&) {
        return Reply::Ok(HexByte(u.io.sr6 | (u.moves.buffer.empty() ? 0 : 0x40)));
    });
    unit.On("XM", [](Unit& u, const std::string& args) {
        int64_t value = 0;
        if (!Whole(args, value) || value < 1 || value > 999) return Reply::Error(5);
        u.io.feedOverride = static_cast<int32_t>(value);
        return Reply::Ok();
    });
    // The speed multiplier's reset.
    unit.On("XA", [](Unit& u, const std::string& args) {
        if (!args.empty()) return Reply::Error(3);
        u.io.feedOverride = 100;
        return Reply::Ok();
    });
}

void AddDioCommands(Unit& unit) {
    unit.On("I0", [](Unit& u, const std::string& args) { return InputByte(u, args, 0); });
    unit.On("I1", [](Unit& u, const std::string& args) { return InputByte(u, args, 8); });
    AddOutputByteCommand(unit);
    AddDioSetupCommands(unit);
}

void AddAioCommands(Unit& unit) {
    AddAioSetupCommands(unit);
    unit.On("I", [](Unit& u, const std::string& args) {
        // One digit from 0 to 7 keeps the index within the eight readings.
        if (args.size() != 1 || args[0] < '0' || args[0] > '7') return Reply::Error(5);
        return Reply::Ok(std::to_string(u.io.analog[static_cast<size_t>(args[0] - '0')]));
    });
}

namespace {

// Joins sw[low] and sw[low + 1] into one word: 0x0F and 0x01 give 0x010F. Unset bytes count as 0,
// since -1 would turn all the bits on.
uint16_t MaskWord(const InterpolatorState& ip, int low) {
    const int lo = ip.sw[static_cast<size_t>(low)], hi = ip.sw[static_cast<size_t>(low + 1)];
    return static_cast<uint16_t>((lo < 0 ? 0 : lo) | ((hi < 0 ? 0 : hi) << 8));
}

}  // namespace

void ApplyInputs(Unit& u, uint16_t inputs) {
    // With enable 0x0003 and level 0x0001, going from 0x0002 to 0x0003 raises 0x0001: input 0
    // reaches its high level, while input 1 stays high, away from its low one. An input already
    // active raises nothing again.
    const uint16_t enable = MaskWord(u.ip, 0), level = MaskWord(u.ip, 2);
    // Enabled inputs that were away from their active level and now reach it.
    const uint16_t raised = static_cast<uint16_t>(enable & ~(inputs ^ level) & (u.io.inputs ^ level));
    // Stored only now because the comparison needs the old word, and stored even when nothing was
    // raised.
    u.io.inputs = inputs;
    if (!raised) return;
    // The cause is replaced, not added to, so it names just the inputs of the latest interrupt.
    u.io.cause = raised;
    u.interruptPending = true;
    StopAxes(u, false);
}

void SetInputs(UnitSim& sim, char address, uint16_t inputs) {
    sim.Edit([&](UnitSim& s) { ApplyInputs(s.AddUnit(address), inputs); });
}

void PlanInputs(UnitSim& sim, char address, uint16_t inputs, long double afterMs) {
    sim.Edit([&](UnitSim& s) {
        Unit& u = s.AddUnit(address);
        // The delay becomes an absolute clock reading: 250 ms asked for at 1000 is due at 1250.
        // Words are appended, so plan them in order of time.
        u.io.plannedInputs.push_back({s.NowMs() + afterMs, inputs});
    });
}

void SetAnalog(UnitSim& sim, char address, int input, int32_t value) {
    // The mask wraps the number into 0..7, so input 9 sets reading 1.
    sim.Edit([&](UnitSim& s) { s.AddUnit(address).io.analog[static_cast<size_t>(input & 7)] = value; });
}

void SetSr6(UnitSim& sim, char address, uint8_t value) {
    sim.Edit([&](UnitSim& s) { s.AddUnit(address).io.sr6 = value; });
}

IoState IoOf(UnitSim& sim, char address) {
    IoState state;
    sim.Edit([&](UnitSim& s) {
        if (Unit* u = s.FindUnit(address)) state = u->io;
    });
    return state;
}

}  // namespace tolvex::sim
