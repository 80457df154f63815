/*
 * Defines the PLC's shared interpreter state, with no event selected at start.
 */
#include "config/records/PlcRecord.h"

namespace tolvex {

TRPlc RPlc;
uint8_t PlcCfgOk = 0;
bool PlcEventRunning = false;

}  // namespace tolvex
