#pragma once
#include <cstdint>

namespace tolvex {

// How HPGL drawings are taken in; read by the HPGL reader, edited by its
// import dialog, kept in the machine configuration file.
struct THpglImportSettings {
    long double InHpglX = 0;       // plotter steps per mm of X
    long double InHpglY = 0;       // plotter steps per mm of Y
    uint8_t InHpglBottomLeft = 0;  // the drawing's local 0,0 is its bottom-left corner, else the HPGL 0,0
};

extern THpglImportSettings HpglImportSettings;

// The plotters' own unit is 0.025 mm: a scale that was never set (0, the
// configuration's default) reads plots at 40 steps per mm rather than
// dividing every coordinate by zero.
constexpr long double HpglPlotterStepsPerMm = 40;
inline long double HpglStepsPerMm(long double setting) { return setting > 0 ? setting : HpglPlotterStepsPerMm; }

}  // namespace tolvex
