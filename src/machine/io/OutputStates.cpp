#include "machine/io/OutputStates.h"

namespace tolvex {

TOutputStates OutputStates;

}  // namespace tolvex
