#pragma once
#include <array>
#include <string>

namespace tolvex {

// Each start-up log line is shown on Display::SplashLine.

// What the splash window shows of the start-up log: the last five lines
// (row 0 the newest, at the bottom) with their colours, and the progress bar.
class TSplashRows {
public:
    static constexpr int kRows = 5;
    enum class Colour { Lime, Red, Green, Maroon };

    // The splash was shown: no lines, the bar at 0.
    void Reset();
    // One more log line: the older ones move up, the bar moves on by 2.
    void Update(const std::string& line);

    const std::string& Line(int row) const { return lines_[static_cast<size_t>(row)]; }
    // Row 0 lime, the older rows green; a line with "Err:" red, maroon once it moved up.
    Colour RowColour(int row) const;
    // The bar's value, 0..100; it stays full once there.
    int BarPosition() const { return bar_; }
    int LineCount() const { return count_; }

private:
    std::array<std::string, kRows> lines_{};
    int count_ = 0;
    int progress_ = 0;
    int bar_ = 0;
};

}  // namespace tolvex
