#include "machine/OutputStates.h"

namespace tolvex {

TOutputStates OutputStates;

}  // namespace tolvex
