#include "config/records/CycleToolCheck.h"

namespace tolvex {

TCycleToolCheckSettings CycleToolCheckSettings;

}  // namespace tolvex
