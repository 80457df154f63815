#pragma once
#include "job/program/NcLines.h"

namespace tolvex {

// The loaded NC program in the system's normalised line dialect: one command
// (or a comment) per line, absolute coordinates in millimetres after the
// G-code multipliers, numbers formatted by FloatToTrimStr. Filled by the
// program readers and the G-code generator, read by the preview and the
// executor; the reload empties it before a reader appends to it. A pass that
// rewrites the program builds a new list and moves it in place.
extern NcLines NcLineList;

}  // namespace tolvex
