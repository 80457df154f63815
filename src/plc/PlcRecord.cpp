#include "plc/PlcRecord.h"

namespace tolvex {

TRPlc RPlc;

}  // namespace tolvex
