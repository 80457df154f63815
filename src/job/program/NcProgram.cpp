#include "job/program/NcProgram.h"

namespace tolvex {

NcLines NcLineList;

}  // namespace tolvex
