/*
 * Keeps the newest log lines by shifting each row one place up before row 0 takes the new text.
 */
#include "base/SplashRows.h"

#include <algorithm>

namespace tolvex {

void TSplashRows::Reset() {
    for (auto& l : lines_) l.clear();
    count_ = 0;
    progress_ = 0;
    bar_ = 0;
}

void TSplashRows::Update(const std::string& line) {
    if (count_ > 0)
        for (int row = kRows - 1; row > 0; --row) lines_[static_cast<size_t>(row)] = lines_[static_cast<size_t>(row - 1)];
    lines_[0] = line;
    // The bar takes the progress before it grows: the first line shows 0, the second 2, the 51st
    // 100.
    bar_ = std::clamp(progress_, 0, 100);
    progress_ += 2;
    ++count_;
}

TSplashRows::Colour TSplashRows::RowColour(int row) const {
    const bool err = Line(row).find("Err:") != std::string::npos;
    if (row == 0) return err ? Colour::Red : Colour::Lime;
    return err ? Colour::Maroon : Colour::Green;
}

}  // namespace tolvex
