#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/AxisTypes.h"
#include "config/ToolLayerRecord.h"

namespace tolvex {

// The state of one run of the drawing's G-code generator, shared by the
// emitters, the object procedures and the plunge strategies. A run starts
// with a fresh one; nothing of it outlives the run.
struct GenContext {
    int32_t LineNumber = 0;             // the last written line
    long double LastSpindleSpeed = 0;   // of the last S word, after the override
    bool SpindleOn = false;             // an M3 is in force
    uint8_t CoolantState = 0;           // mode of the last coolant word, 0..3
    int32_t CurrentTool = 0;            // of the last tool line
    int Layer = 0;                      // the layer being machined, 1..64
    bool FirstMove = true;              // the next object is the first of its layer
    int32_t PassCount = 0;
    int32_t PassIndex = 0;              // 1-based, pass-first order
    long double PassLevel = 0;          // Z of the current pass
    long double PrevPassLevel = 0;      // Z of the previous pass
    AxisPos4 LastPoint;                 // where the last object ended (X, Y)
    std::string ToolWord;               // "T" and the tool number of the layer
    int64_t MessageTime = 0;            // ms a clamp message of a 3D polyline stayed open
    uint64_t StartTime = 0;
    std::array<bool, ToolLayerCount + 1> UsedLayers{};  // 1..64
    // Where the lines go when not to NcLineList (each as the list would hold it).
    const std::function<void(std::string_view)>* Sink = nullptr;
};

// The layer's tool record (1..64; anything else gives record 1's place, the
// caller keeps layers in range).
const TRTool& LayerTool(const GenContext& g);

// Numbers one line ("N" + number + " " + text, cut to 255 characters) and
// appends it to NcLineList (or hands it to the run's sink). An empty text
// writes nothing and does not count.
void EmitNcLine(GenContext& g, const std::string& text);
// S and M3 (with the dwell) for a speed, M5 for none; nothing when the speed
// asked equals the last one.
void EmitSpindle(GenContext& g, long double dwell, long double speed);
// M9 (0), M7 (1, 2), M8 (3), then the dwell when switched on; nothing when
// the mode is already in force.
void EmitCoolant(GenContext& g, int mode, long double dwell);
// The laser words of the G-code settings, only for a layer that uses the laser.
void EmitLaser(GenContext& g, bool on, long double dwell);
// The air blows after leaving the cut, for a layer that blows.
void EmitAirBlow(GenContext& g, int layer);
// The F word, at most the fastest axis (after the tool's feed override with
// the automatic changer); " ;zapich" for a plunge feed, else " ;posuv".
void EmitFeed(GenContext& g, bool plunge, long double feed);
// Moves; `rapid` writes G0, else G1. Each leaves NcCurPos at its end and
// gives the move to the preview when the 3D view is in use.
void EmitMoveZ(GenContext& g, bool rapid, long double z);
void EmitMoveXY(GenContext& g, bool rapid, const AxisPos4& p);
void EmitMoveXYZ(GenContext& g, bool rapid, const AxisPos4& p);
void EmitMoveXYZA(GenContext& g, bool rapid, const AxisPos4& p);
// One circular move from start to end turning through `angle` (radians,
// positive counter-clockwise in the active plane's own axes); I, J and K
// carry the centre's absolute coordinates.
void EmitArc(GenContext& g, const AxisPos4& start, const AxisPos4& end, long double angle);

}  // namespace tolvex
