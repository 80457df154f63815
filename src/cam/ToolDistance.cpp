#include "cam/ToolDistance.h"

#include <cmath>
#include <numbers>

#include "config/Glob.h"

namespace tolvex {

bool ToolDist(int n, long double& radius) {
    if (n < 1 || n > ToolLayerCount) return false;
    const TRTool& t = Glob.RTool[static_cast<size_t>(n)];
    int last = 0;
    while (last < ToolPassCount && PassInUse(t.Passes[static_cast<size_t>(last + 1)])) ++last;
    if (last == 0) return false;
    const long double pi = std::numbers::pi_v<long double>;
    const long double b = t.Passes[static_cast<size_t>(last)].Hloubka;
    const long double dh = t.HorniPrumer, ds = t.SpodniPrumer, r = t.Radius;
    const long double u = t.UhelSpicky * pi / 180;
    const long double g = (pi - u) / 2;
    // The corner rounding's height, the radius where the flank starts and the
    // height where the flank reaches the upper diameter.
    const long double h = r - r * std::cos(g);
    const long double x0 = r * std::sin(g) + ds / 2;
    // A tip angle of 0 has an upright flank, which never reaches the upper
    // diameter (the cosine of a right angle may come out a hair below zero).
    const long double cg = std::cos(g);
    const long double hc = cg > 1e-12L ? h + std::sin(g) * (dh / 2 - x0) / cg : HUGE_VALL;
    if (b < 1e-6L)
        radius = ds / 2;
    else if (b - hc > -1e-6L)
        radius = dh / 2;
    else if (h - b > 1e-6L)
        radius = std::sqrt(r * r - (r - b) * (r - b)) + ds / 2;
    else
        radius = std::sin(u / 2) * (b - h) / std::cos(u / 2) + x0;
    return true;
}

}  // namespace tolvex
