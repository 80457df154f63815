#pragma once

namespace tolvex {

// The program's name and version as the caption, the splash and the log show them.
inline constexpr const char* kProgTitle = "Tolvex";
inline constexpr const char* kProgVersion = "Tolvex v2.634";

}  // namespace tolvex
