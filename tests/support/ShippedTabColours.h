#pragma once
#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <utility>

#include "config/Glob.h"
#include "lang/ColourSet.h"
#include "support/ShippedData.h"

namespace tolvex::test {

// The tab colours of the shipped style, read from its file, as the colour set.
inline QColor ShippedColour(const char* key) {
    const long c = ShippedStyleValue(key);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// Puts the shipped style's four tab colours into the colour set in use.
inline void UseShippedTabColours() {
    for (auto [key, field] : {std::pair{"TabsActiveBckCol", CsField::TabsActiveBckCol},
                              std::pair{"TabsActiveTextCol", CsField::TabsActiveTextCol},
                              std::pair{"TabsOtherBckCol", CsField::TabsOtherBckCol},
                              std::pair{"TabsOtherTextCol", CsField::TabsOtherTextCol}})
        SetCsValue(Glob.ColourSet, field, static_cast<int32_t>(ShippedStyleValue(key)));
}

// The leftmost column of the tab's rectangle with a pixel of `colour`
// (`other` false), or with one that is not `colour` (the caption's ink on
// the tab's ground); -1 when there is none.
inline int FirstColumnOf(const QImage& image, const QRect& tab, const QColor& colour, bool other = false) {
    for (int x = tab.left(); x <= tab.right(); ++x)
        for (int y = tab.top(); y <= tab.bottom(); ++y)
            if ((image.pixelColor(x, y) == colour) != other) return x;
    return -1;
}

}  // namespace tolvex::test
