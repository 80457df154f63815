// A generated CAM program for the load measurements: a pocket cleared in
// zigzag passes at several depths, with arcs at the pass ends, a tool change
// and feed changes, in the plain style of CAM post-processors.
#pragma once
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

// The pocket of SampleProgram(lines) written incrementally (G91), as many
// controllers' CAM output is: every move and every arc centre relative to
// where the move starts, and a word only for an axis that moves (all three
// in the first move, which the tool change asks to be whole). Line for line
// the same moves, so both programs cut the same path and a view of either
// draws the same picture; G91 alone takes a line of its own, as this
// dialect skips a G21 line whole: one line more than the absolute program.
inline std::string IncrementalSampleProgram(long long lines) {
    const std::string absolute = SampleProgram(lines);
    std::string text;
    text.reserve(absolute.size());
    // Every number of SampleProgram has at most three decimals: positions
    // in thousandths add up without drift. The machine starts at program
    // zero in the benchmarks' set-up, as the absolute program's first move
    // takes it to be.
    long long at[3] = {0, 0, 0};
    bool firstMove = true;
    auto put = [&](char letter, long long v) {
        char buf[40];
        const long long a = v < 0 ? -v : v;
        std::snprintf(buf, sizeof buf, " %c%s%lld.%03lld", letter, v < 0 ? "-" : "", a / 1000, a % 1000);
        text += buf;
    };
    size_t from = 0;
    while (from < absolute.size()) {
        size_t to = absolute.find('\n', from);
        if (to == std::string::npos) to = absolute.size();
        const std::string line = absolute.substr(from, to - from);
        from = to + 1;
        if (line == "G21 G90 G17") {
            text += "G21\nG91 G17\n";
            continue;
        }
        if (line.size() < 3 || line[0] != 'G' || line[1] < '0' || line[1] > '3' || line[2] != ' ') {
            text += line + '\n';
            continue;
        }
        const long long start[3] = {at[0], at[1], at[2]};
        std::string rest;  // words that are not coordinates, as they stand
        long long centre[2];
        bool hasCentre[2] = {false, false}, moves[3] = {false, false, false};
        for (size_t w = 3; w < line.size();) {
            size_t e = line.find(' ', w);
            if (e == std::string::npos) e = line.size();
            const char letter = line[w];
            const long long v = std::llround(std::strtod(line.c_str() + w + 1, nullptr) * 1000);
            if (letter >= 'X' && letter <= 'Z') {
                at[letter - 'X'] = v;
                moves[letter - 'X'] = true;
            } else if (letter == 'I' || letter == 'J') {
                centre[letter - 'I'] = v;
                hasCentre[letter - 'I'] = true;
            } else {
                rest += ' ' + line.substr(w, e - w);
            }
            w = e + 1;
        }
        text += line.substr(0, 2);
        bool written = false;
        for (int i = 0; i < 3; ++i) {
            if (!moves[i] || (at[i] == start[i] && !firstMove)) continue;
            put(static_cast<char>('X' + i), at[i] - start[i]);
            written = true;
        }
        // A move to where it stands keeps one word, so that it stays a move.
        if (!written) put('X', 0);
        for (int i = 0; i < 2; ++i)
            if (hasCentre[i]) put(static_cast<char>('I' + i), centre[i] - start[i]);
        text += rest + '\n';
        firstMove = false;
    }
    return text;
}

// A pocket cleared in trochoidal loops, as adaptive clearing writes it:
// half circles of 1.5 mm radius up and back, each loop 0.2 mm on from the
// last, in rows 3.3 mm apart over 200 x 295 mm, a few times over. Every
// line an arc: the view cuts each into chords, some fifteen of them, so a
// program below the point-path threshold makes millions of short
// segments lying over one another.
inline std::string TrochoidProgram(long long lines) {
    std::string text;
    text.reserve(static_cast<size_t>(lines) * 36);
    text += "%\n(generated trochoidal pocket)\nG21 G90 G17\nT1 M6\nS18000 M3\nG0 X0 Y0 Z5\nG1 Z-1 F300\nF1200\n";
    long long written = 8;
    char buf[128];
    double x = 0, y = 0;
    const double r = 1.5;
    while (written < lines - 3) {
        // Centres absolute, as this dialect reads them in G90.
        std::snprintf(buf, sizeof buf, "G2 X%.3f Y%.3f I%.3f J%.3f\nG2 X%.3f Y%.3f I%.3f J%.3f\n", x, y + 2 * r, x,
                      y + r, x + 0.2, y, x + 0.1, y + r);
        text += buf;
        written += 2;
        x += 0.2;
        if (x > 200) {
            x = 0, y += 3.3;
            if (y > 295) y = 0;
            std::snprintf(buf, sizeof buf, "G0 Z5\nG0 X0 Y%.3f\nG1 Z-1 F300\nF1200\n", y);
            text += buf;
            written += 4;
        }
    }
    text += "G0 Z5\nM5\nM30\n";
    return text;
}

// A round pocket cut as one spiral of short arcs about the origin, each a
// little wider than the one before (centres absolute, as this dialect reads
// them in G90), in the style of an adaptive-clearing post-processor.
inline std::string ArcSpiralProgram(int arcs) {
    std::string text = "%\n(generated arc spiral)\nG21 G90 G17\nG0 X0 Y0 Z5\nG1 Z-1 F300\nF1200\nG1 X1.000 Y0.000\n";
    char buf[96];
    double a = 0, r = 1;
    for (int i = 0; i < arcs; ++i) {
        a += 0.35;
        r += 0.01;
        std::snprintf(buf, sizeof buf, "G3 X%.3f Y%.3f I0 J0\n", r * std::cos(a), r * std::sin(a));
        text += buf;
    }
    text += "G0 Z5\nM30\n";
    return text;
}

}  // namespace tolvex::bench
