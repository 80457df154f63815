#pragma once

namespace tolvex {

struct TLogSettings;

// The log's settings as Glob holds them now; the log asks at each line. The
// wiring installs it as the log's source (app/CoreLinks.h).
const TLogSettings& GlobLogSettings();

}  // namespace tolvex
