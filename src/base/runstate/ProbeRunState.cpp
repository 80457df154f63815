/*
 * Defines the shared probe run and dialog states, starting at header defaults.
 */
#include "base/runstate/ProbeRunState.h"

namespace tolvex {

TProbeRunState ProbeRun;
TProbeDialogView ProbeDialogView;

}  // namespace tolvex
