/*
 * Defines the shared PLC record and the flags kept beside it.
 */
#include "plc/PlcRecord.h"

namespace tolvex {

TRPlc RPlc;
uint8_t PlcCfgOk = 0;
bool PlcEventRunning = false;
std::array<uint8_t, kPlcUserButtons + 1> UsrPlcBtnArmed{};

}  // namespace tolvex
