/*
 * Defines the shared dialog state, which starts with the settings locked.
 */
#include "base/runstate/ConfigDialogState.h"

namespace tolvex {

TConfigDialogState ConfigDialogState;

}  // namespace tolvex
