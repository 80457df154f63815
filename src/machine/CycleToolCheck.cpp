/*
 * Defines the single settings object shared by the cycle tool check.
 */
#include "machine/CycleToolCheck.h"

namespace tolvex {

TCycleToolCheckSettings CycleToolCheckSettings;

}  // namespace tolvex
