#pragma once
#include <cstdint>

#include "cam/ToolDialogView.h"

namespace tolvex {

// How the machining-parameters dialog takes a typed number into a field that
// the drawing's sections keep by a rule of their own: the field takes only
// what their reader will take back at the next load. A number that breaks
// the rule is refused with message 74 and the caption of the field's label,
// and the field keeps its value; text that is no number is passed over in
// silence, as on the rest of the page.

// A real kept at 0 or more.
void TakeNonNegative(ToolDialogView& v, ToolShown edit, ToolShown label, long double& field);

// A real above 0 (a ramp's angle, a helix's pitch, angle or diameter): the
// plunge strategies need one, so a 0 leaves the field as it was, and a
// negative number is refused.
void TakePositive(ToolDialogView& v, ToolShown edit, ToolShown label, long double& field);

// A whole number kept at 0 or more within 32 bits, rounded half to even or
// truncated towards zero as its reader takes it: a larger one would be
// written wrapped and read back as another number, or not at all.
void TakeWhole(ToolDialogView& v, ToolShown edit, ToolShown label, int32_t& field, bool round);

}  // namespace tolvex
