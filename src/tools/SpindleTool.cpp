#include "tools/SpindleTool.h"

namespace tolvex {

TSpindleTool SpindleTool;

}  // namespace tolvex
