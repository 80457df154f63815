#include "job/NcProgram.h"

namespace tolvex {

NcLines NcLineList;

}  // namespace tolvex
