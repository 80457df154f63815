#pragma once
#include <array>
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

namespace tolvex {

// The per-layer tool record: layer n of a drawing is machined with record Tn
// (Glob.RTool[n]). Lengths are mm, angles degrees, times s, feeds mm/s
// (whatever FeedUnitmmpm shows the operator), spindle speeds rpm. The CAM
// area gives the defaults (cam/ToolLayers.h); its dialog, calculator, presets
// and files change the records in place.

constexpr int ToolLayerCount = 64;  // tool layers T1..T64
constexpr int ToolPassCount = 255;   // passes 1..255 of a layer
constexpr int PlungeClassCount = 6;  // object classes 0..5 of the plunge strategies

// Depths at or below this (minus one millionth) mark an empty pass.
constexpr long double EmptyPassDepth = -1e-6L;

// One pass of a layer.
struct RToolPass {
    long double Hloubka = 0;  // depth below the material surface, positive downwards
    long double Zapich = 0;   // plunge feed; -1: the object class's plunge feed
    long double Posuv = 0;    // feed
    long double Otacky = 0;   // spindle speed
};

inline bool PassInUse(const RToolPass& pass) { return pass.Hloubka > EmptyPassDepth; }

// The plunge strategy of one object class: 0 points, 1 open contours,
// 2 closed contours, 3 pocket roughing, 4 pocket finishing, 5 surface.
struct RToolPlunge {
    uint8_t Method = 0;  // 0 vertical, 1 tangential, 2 ramp, 3 helix
    long double FeedTime = 0;  // mm/s
    long double FeedPct = 0;   // per cent of the feed
    uint8_t FeedPercent = 0;   // the plunge feed is FeedPct, else FeedTime
    long double RampAngle = 0;
    long double RampLength = 0;  // 0: the object's own length for open objects
    uint8_t RampPercent = 0;
    long double SpiralPitch = 0;
    long double SpiralRad = 0;  // helix diameter, mm or per cent of the tool's
    long double SpiralAngle = 0;
    uint8_t SpiralRadPercent = 0;
    uint8_t SpiralLeft = 0;
    uint8_t SpiralDownStep = 0;
    long double TangAngle = 0;
    long double TangRad = 0;
    uint8_t TangEntry = 0;
    uint8_t TangExit = 0;
    uint8_t TangCenter = 0;  // start and end at the centre (inner contours of circles)
    uint8_t TangRadPercent = 0;
};

// Cutting conditions, plunge strategies and the material's outputs.
struct TMaterial {
    std::string MatName;
    int32_t N = 0;      // spindle speed
    int32_t MaxN = 0;   // the tool's maximum spindle speed
    int32_t MAXPWR = 0; // maximum spindle load, W
    long double Vc = 0;
    long double Vf = 0;  // never saved
    long double Fz = 0;
    long double Fn = 0;
    long double Ae = 0;  // mm, or per cent of the diameter with Aepercent
    long double Ap = 0;  // mm, or per cent with ApPercent
    uint8_t Method = 0;  // milling direction: 0 both, 1 climb, 2 conventional
    uint8_t ApPercent = 0;
    uint8_t Aepercent = 0;
    std::array<RToolPlunge, PlungeClassCount> Plunges{};
    uint8_t LaserUse = 0;
    long double LaserTime = 0;
    uint8_t CoolantType = 0;
    long double CoolantTime = 0;
    uint8_t CoolantRapid = 0;
    uint8_t OfukUse = 0;
    int32_t OfukCount = 0;
    long double OfukTime = 0;
};

struct TRTool {
    std::string JmNastroje;   // tool name; "???" when no job or set named it
    std::string MatNastroje;  // tool material
    long double SpodniPrumer = 0;  // lower (cutting) diameter
    long double Radius = 0;        // corner radius
    long double UhelSpicky = 0;    // tip angle
    long double Vyska = 0;         // cutting height, only to compute the tip angle; never saved
    long double HorniPrumer = 0;   // upper diameter
    long double DelkaBritu = 0;    // cutting-edge length
    std::string Poznamka;          // layer note
    long double VretTime = 0;      // dwell after spindle start
    long double LaserTime = 0;     // dwell after the laser, water jet or plasma goes on
    long double LaserTime2 = 0;    // second laser dwell, carried by the files only
    long double ChlazTime = 0;     // dwell after coolant on
    long double OfukTime = 0;      // one air blow
    int32_t OfukCount = 0;         // air blows after leaving the cut
    uint8_t Chlaz = 0;             // coolant: 0 none, 1 air, 2 mist, 3 liquid jet
    uint8_t ChlazPrejezd = 0;      // coolant stays on during rapid traverses
    uint8_t UseLaser = 0;
    uint8_t UseOfuk = 0;
    uint8_t VyjezdZapichem = 0;    // exit from the cut: 0 rapid, 1 plunge feed
    uint8_t UzavreneBezVyjezdu = 0;  // closed contours are not left between passes
    uint8_t Obrob = 0;  // 0 object by object; 1 pass by pass; 2 as 1, stop before the last pass
    long double HloubkaRychloposuvem = 0;  // depth reached at rapid feed before the plunge feed
    std::array<RToolPass, ToolPassCount + 1> Passes{};  // 1..255 (entry 0 unused)
    long double Angle = 0;        // A axis rotation for this layer
    int32_t CisloNastroje = 0;    // the physical tool (T number) machining the layer; 0 none
    int32_t SpareValue = 0;       // carried by the set files, meaning nothing
    int32_t ToolTypeIndex = 0;    // into the tool-type catalogue
    int32_t PocetBritu = 0;       // cutting edges
    TMaterial Material;
};

// The tool layers T1..T64 (entry 0 unused), one after another. They are held
// on the heap: a megabyte of passes inside Glob would make every copy of the
// record that a test keeps a megabyte of stack, and push the parts of a test
// fixture behind such a copy beyond where the sanitizer's type checks look.
class ToolLayerTable {
public:
    ToolLayerTable() : layers_(ToolLayerCount + 1) {}
    TRTool& operator[](size_t n) { return layers_[n]; }
    const TRTool& operator[](size_t n) const { return layers_[n]; }

private:
    std::vector<TRTool> layers_;
};

}  // namespace tolvex
