// A generated CAM program for the load measurements: a pocket cleared in
// zigzag passes at several depths, with arcs at the pass ends, a tool change
// and feed changes, in the plain style of CAM post-processors.
#pragma once
#include <cmath>
#include <cstdio>
#include <string>

namespace tolvex::bench {

inline std::string SampleProgram(long long lines) {
    std::string text;
    text.reserve(static_cast<size_t>(lines) * 32);
    char buf[128];
    text += "%\n(generated pocket)\nG21 G90 G17\nT1 M6 (end mill 3mm)\nS18000 M3\nG0 X0 Y0 Z5\nF1200\n";
    long long written = 7;
    double y = 0;
    int pass = 0;
    while (written < lines) {
        const double z = -0.5 * (1 + pass % 8);
        std::snprintf(buf, sizeof buf, "G0 Z5.000\nG0 X0.000 Y%.3f\nG1 Z%.3f F300\nF1200\n", y, z);
        text += buf;
        written += 4;
        double x = 0;
        for (int i = 0; i < 200 && written < lines; ++i, ++written) {
            y += 0.0173;
            if (i % 40 == 39) {
                // A half circle up to the next row, its centre absolute as
                // this dialect reads centres in G90, and written to the
                // three decimals of the ends so that it lies on its circle.
                const double y0 = std::round((y - 0.0173) * 1000) / 1000;
                std::snprintf(buf, sizeof buf, "G2 X%.3f Y%.3f I%.3f J%.3f\n", x, y0 + 1.5, x, y0 + 0.75);
                y = y0 + 1.5;
            } else {
                x = (i % 2 ? 200.0 - i * 0.37 : i * 0.41) + (pass % 5) * 0.013;
                std::snprintf(buf, sizeof buf, "G1 X%.3f Y%.3f Z%.3f\n", x, y, z);
            }
            text += buf;
        }
        ++pass;
        if (y > 300) y = 0;
    }
    text += "G0 Z5\nM5\nM30\n";
    return text;
}

// The same kind of pocket written incrementally (G91), as many controllers'
// CAM output is: every move and every arc centre relative to where the move
// starts. The passes' ends are half circles, so the arcs are true ones.
inline std::string IncrementalSampleProgram(long long lines) {
    std::string text;
    text.reserve(static_cast<size_t>(lines) * 32);
    char buf[128];
    // G91 on a line of its own: this dialect skips a G21 line whole.
    text += "%\n(generated pocket, incremental)\nG21\nG91 G17\nT1 M6 (end mill 3mm)\nS18000 M3\nG0 X0 Y0 Z5\nF1200\n";
    long long written = 8;
    int pass = 0;
    while (written < lines) {
        const double depth = 0.5 * (1 + pass % 8);
        std::snprintf(buf, sizeof buf, "G1 Z%.3f F300\nF1200\n", -5 - depth);
        text += buf;
        written += 2;
        double x = 0, y = 0;
        for (int i = 0; i < 200 && written < lines; ++i, ++written) {
            const double dx = (i % 2 ? -1 : 1) * (200.0 - (pass % 5) * 0.013);
            if (i % 40 == 39) {
                // A half circle up to the next pass, its centre 0.75 above.
                text += i % 2 ? "G3 X0 Y1.5 I0 J0.75\n" : "G2 X0 Y1.5 I0 J0.75\n";
                y += 1.5;
                continue;
            }
            std::snprintf(buf, sizeof buf, "G1 X%.3f Y0.017\n", dx);
            x += dx;
            y += 0.017;
            text += buf;
        }
        // Back up and to the pass's start.
        std::snprintf(buf, sizeof buf, "G0 Z%.3f\nG0 X%.3f Y%.3f\n", 5 + depth, -x, -y);
        text += buf;
        written += 2;
        ++pass;
    }
    text += "G0 Z5\nM5\nM30\n";
    return text;
}

}  // namespace tolvex::bench
