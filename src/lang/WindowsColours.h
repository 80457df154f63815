#pragma once
#include <cstdint>

namespace tolvex {

// Colours of style files and layer records are Windows colours: 0x00BBGGRR,
// or with the top bit set a system colour whose index is the low byte
// (0x8000000F is the button face). These give the colour as 0xRRGGBB.

// A system colour index (0 scroll bar .. 30 menu bar) as the classic
// desktop shows it; an unknown index gives black.
uint32_t SystemColourRgb(int index);
bool IsSystemColour(int32_t colour);
int SystemColourIndex(int32_t colour);

uint32_t ColourToRgb(int32_t colour);

}  // namespace tolvex
