#pragma once
#include <cstdint>
#include <vector>

namespace tolvex::sim {

class Unit;
class UnitSim;

// The torch-height head on the independent Z unit: "T1" selects the set-up.
// Its speed limits "VL" are an interpolator's (four whole values, none
// negative), as are its other set-up commands. Added by AddIndepZCommands.
void AddIndepZHeadCommands(Unit& unit);

// Material under the head: the head's CAL input (bit `calBit` of the unit's
// inputs, active at `activeLevel`) is active while the head stands at or
// below `surfaceSteps` (the unit's Z step count, 0 at the top, negative
// below, while no counter was set anew: the material is where the axis
// stands, see InterpolatorState::Place, and an "N" moves none of it),
// and goes away when it rises above. Crossing it raises the unit's interrupt
// as any input does under the armed masks.
void PlaceIndepZSurface(UnitSim& sim, char address, int64_t surfaceSteps, int calBit, bool activeLevel);

// The same material under a head that Ip1's Z axis carries: the interpolator
// counts Z downwards, so the CAL input is active at and beyond
// `surfaceCount` (where the axis stands, as above). Its interrupt is the
// interpolator's as any other: "D" clears it, a mask write does not.
void PlaceIp1ZSurface(UnitSim& sim, char address, int64_t surfaceCount, int calBit, bool activeLevel);

// A tool-length sensor under Ip1's Z axis: its contact (input `bit`, high
// while closed) closes at and beyond the count of the current touch and
// opens above it; once it has opened and the axis has left the next
// count of the list too, that one applies (a sensor's trigger point is never
// quite the same twice), the last one staying.
void PlaceIp1ZSensor(UnitSim& sim, char address, std::vector<int64_t> touchCounts, int bit);

// A laser head that calibrates when its CAL output is switched on (bit 0 of
// the unit's output byte active, that is low: "O0,FE"): `calMs` later its
// CAL input (bit `calBit`, active at `activeLevel`) reports the calibration
// done, until the output goes off again.
void AnswerLaserCalibration(UnitSim& sim, char address, int calBit, bool activeLevel, long double calMs);

// A plasma source fired by the laser output (bit 1, 0x02, active low) of the
// unit `fireUnit`: `arcMs` after the output went on the arc has transferred
// and the source reports it (arc OK) on input `okBit` of the unit `okUnit`,
// at `activeLevel`, until the output goes off again.
void AnswerPlasmaArc(UnitSim& sim, char fireUnit, char okUnit, int okBit, bool activeLevel, long double arcMs);

}  // namespace tolvex::sim
