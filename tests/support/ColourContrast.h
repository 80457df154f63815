#pragma once
#include <QColor>
#include <algorithm>
#include <cmath>

namespace tolvex::test {

// The contrast of two colours as readability guidelines measure it: 1 for
// the same colour, 21 for black on white; text is read at a glance from 3.
inline double Luminance(QColor c) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

inline double Contrast(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace tolvex::test
