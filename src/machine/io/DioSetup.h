#pragma once
#include <cstdint>

namespace tolvex {

// Set by InitDio from the output wiring of the digital I/O units (also of
// units that are not fitted): a slot is wired to the automatic or the M10
// clamp (system outputs 9, 10), to the lubrication (6); ABrakeWired
// (machine/MachineFlags.h) for the A-axis brake (8).
extern bool ClampWired;
extern bool LubeWired;

// The slots of DIO unit 1..3 wired to a system output, slot k as bit k; 0
// for a unit that is not fitted.
uint8_t SlotMask(int unit, int32_t output);

// Takes the wiring flags from the configuration and sends every fitted
// unit its set-up: "SW0,".."SW7," with the input levels, the alarm-1 inputs,
// the slots of alarm output 1, the alarm-2 inputs and the slots of alarm
// output 2; then every axis drive enabled (SetAxisDisable). The first
// refused command ends it (logged, false); the units after it keep their
// previous set-up.
bool InitDio();

}  // namespace tolvex
