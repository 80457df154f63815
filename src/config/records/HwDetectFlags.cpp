/*
 * Defines the shared detection record, with all its flags off at start.
 */
#include "config/records/HwDetectFlags.h"

namespace tolvex {

THwDetectFlags HwDetectFlags;

}  // namespace tolvex
