#include "machine/ToolChangeRun.h"

namespace tolvex {

TToolChangeRun ToolChangeRun;

}  // namespace tolvex
