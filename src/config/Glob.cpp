#include "config/Glob.h"

namespace tolvex {

TGlob Glob;

}  // namespace tolvex
