#include "base/LogSettings.h"

namespace tolvex {
namespace {

const TLogSettings& Defaults() {
    static const TLogSettings defaults;
    return defaults;
}

// Constant-initialised: the configuration's installation before main finds
// it in place whatever order the files' initialisers run in.
LogSettingsSource source = nullptr;

}  // namespace

void InstallLogSettings(LogSettingsSource s) { source = s; }

const TLogSettings& LogSettings() { return source ? source() : Defaults(); }

}  // namespace tolvex
