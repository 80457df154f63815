#pragma once

namespace tolvex::sim {

class Unit;

// The stepper drivers built into a YKC33 or YKC43 interpolator, one per axis:
// "M" + axis (X, Y, Z, A) + "EW" (stored set) or "IW" (live set) + register
// (two hex digits) + "," + the word (eight hex digits). A unit whose version
// names neither model has no drivers and refuses the command as unknown (3);
// a malformed line is refused with 5 and changes nothing.
void AddDriverCommands(Unit& unit);

}  // namespace tolvex::sim
