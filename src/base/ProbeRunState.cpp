#include "base/ProbeRunState.h"

namespace tolvex {

TProbeRunState ProbeRun;

}  // namespace tolvex
