#include "base/ConfigDialogState.h"

namespace tolvex {

TConfigDialogState ConfigDialogState;

}  // namespace tolvex
