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
// A file that is not text, or that has no header end or no hit, is refused
// too (false, with a message); what was read stays.
bool LoadDRL(const std::string& fileName, AxisPos4& min, AxisPos4& max);

// The reader's state from line to line, for the load and for the fuzzer.
struct DrillReadState {
    bool body = false;  // past the "%" line that ends the header
    uint8_t layer = 68;
    bool metric = false;
    long double x = 0, y = 0;  // millimetres
    // What the header declares: units (METRIC, INCH), zeros (LZ: leading
    // zeros kept, the digits read from the left; TZ: from the right), the
    // digit format (",000.000", ";FILE_FORMAT=4:3", "FORMAT={3:3/ ...}"),
    // "FMAT". A file that declares none of them keeps the whole counts of
    // hundredths of a millimetre (after M71) or ten-thousandths of an inch.
    bool declared = false;
    bool leadingZeros = false;
    int intDigits = 0, decDigits = 0;  // 0: not declared
    long double offsetX = 0, offsetY = 0;  // G93, millimetres
    int hits = 0;
    int repeated = 0;  // holes the repeat codes added
    // Objects the drawing cannot hold as the file means them (a routed slot,
    // a repeat beyond the bound), and what the last of them was.
    int lost = 0;
    std::string lostWhat;
    // A coordinate of the last line was no number that reads (beyond
    // every position, "NAN", "INF"): the load is refused at that line.
    bool unreadable = false;
    int unreadableWhy = 421;  // the message that says why
};

// One line of the file as read (without its end).
void ReadDrillLine(std::string_view raw, DrillReadState& st, AxisPos4& min, AxisPos4& max, EntityRecord*& head,
                   EntityRecord*& tail);
// The same on a line the reader may change (trimmed and upper-cased in place).
void ReadDrillText(std::string& line, DrillReadState& st, AxisPos4& min, AxisPos4& max, EntityRecord*& head,
                   EntityRecord*& tail);

}  // namespace tolvex
