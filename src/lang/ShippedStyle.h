#pragma once
#include "lang/ColourSet.h"

namespace tolvex {

// The colour set of the style the program ships (Img/dezazaverazir.ysf),
// built into the program: the colours in force before a style file is read,
// and those that stand in for a style file that is missing or refused, so
// that no window is ever black on black.
const TColourSet& ShippedColourSet();

}  // namespace tolvex
