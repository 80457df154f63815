#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

// One tool type of the catalogue: which geometry and cutting-condition
// inputs apply to tools of the kind, their presets, and which plunge methods
// each object class may use. A preset below 0 means none.
constexpr int ToolGeoInputs = 7;    // Ds, R, angle, height, Dh, edge length, edge count
constexpr int ToolTechInputs = 9;   // max. power, max. speed, n, Vc, Fz, Fn, Vf, Ap, Ae
constexpr int ToolPlungeFlags = 24; // by method (vertical, tangential, ramp, helix), then by class 0..5

struct TToolType {
    std::string TypeName;
    int32_t JobID = 0;  // kept with the type; nothing uses it
    std::array<uint8_t, ToolGeoInputs> GeoEna{};
    std::array<long double, ToolGeoInputs> GeoVal{};
    std::array<uint8_t, ToolTechInputs> TechEna{};
    std::array<long double, ToolTechInputs> TechVal{};
    std::array<uint8_t, ToolPlungeFlags> PlunEna{};
};

// The plunge flag of a method (0 vertical, 1 tangential, 2 ramp, 3 helix) for
// an object class (0 points .. 5 surface).
inline uint8_t& PlungeAllowed(TToolType& type, int method, int objectClass) {
    return type.PlunEna[static_cast<size_t>(method * 6 + objectClass)];
}

// The catalogue, indexed from 0; MillTypesCount is its highest index.
extern std::vector<TToolType> ToolTypes;
extern int32_t MillTypesCount;

// TToolDialog.InitToolType: the nine built-in types 0..8 with every input
// enabled and no preset; entries above 8 are dropped. The plunge flags are
// no part of the reset: types that existed keep theirs, new ones start off.
void InitToolType();
// The same without its log line.
void SetBuiltInToolTypes();

// The tool type a layer names, or null when its index lies outside the catalogue.
const TToolType* ToolTypeAt(int32_t index);

}  // namespace tolvex
