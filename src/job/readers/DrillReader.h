#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "job/geometry/Entities.h"
#include "base/AxisTypes.h"

namespace tolvex {

// Reads a drill file into DrawingList: a point entity per hit, the tool number
// as the layer (1 .. 12; other tools 16; 68 before the first tool line).
// X and Y of `min` and `max` start at 9999 and −9999 and widen by every hit;
// Z and A stay as passed. False when the file is missing or unreadable
// (logged and shown); the hits read until then stay.
bool LoadDRL(const std::string& fileName, AxisPos4& min, AxisPos4& max);

// The reader's state from line to line, for the load and for the fuzzer.
struct DrillReadState {
    bool body = false;  // past the "%" line that ends the header
    uint8_t layer = 68;
    bool metric = false;
    long double x = 0, y = 0;  // millimetres
};

// One line of the file as read (without its end).
void ReadDrillLine(std::string_view raw, DrillReadState& st, AxisPos4& min, AxisPos4& max, EntityRecord*& head,
                   EntityRecord*& tail);

}  // namespace tolvex
