#pragma once
#include <cstdint>
#include <vector>

#include "config/records/AioUnits.h"

namespace tolvex {

// The set-up dialog's linearisation graph as plain shapes, which the form
// paints: the value runs from 0 at the left to the scale at the right, the
// voltage from 0 V at the bottom to 10 V at the top. Colours are 0xBBGGRR.
constexpr uint32_t GraphBlack = 0x000000;
constexpr uint32_t GraphRed = 0x0000FF;
constexpr uint32_t GraphGreen = 0x008000;
constexpr uint32_t GraphActiveBrush = 0xDFDFFF;
constexpr uint32_t GraphIdleBrush = 0xDFFFDF;

struct TGraphPoint {
    int x = 0, y = 0;
};

struct TGraphBand {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool active = false;  // the threshold output is on for readings here
};

struct TLinGraph {
    int width = 0, height = 0;
    std::vector<TGraphBand> bands;              // the threshold zones, if shaded
    std::vector<int> gridX, gridY;              // dotted grid lines
    TGraphPoint diagonalFrom, diagonalTo;       // dash-dot
    std::vector<TGraphPoint> polyline;          // the set points, two pixels wide
    TGraphPoint marker;                         // the live reading's crossing
    uint32_t markerColour = GraphBlack;
    static constexpr int markerRadius = 4;
};

// The reading `raw` (0..1000) of `in` lies where its threshold output is
// active (false when the input drives no output).
bool ReadingActive(const TAioInput& in, int raw);

// The graph of width × height pixels; `scale` is the largest set-point value
// (a scale of 0 or less draws the values against 1).
TLinGraph BuildLinGraph(const TAioInput& in, int raw, long double scale, int width, int height);

}  // namespace tolvex
