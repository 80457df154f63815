/*
 * Defines the shared state of independent Z height control and sets it back to its starting
 * values.
 */
#include "machine/IndepZState.h"

namespace tolvex {

long double IndepZCalPos = 0;
long double IndepZHeightMax = 0;
long double IndepZHeightMin = 0;
bool IndepZTorchOn = false;
bool IndepZCalActive = false;
bool IndepZAtCutHeight = false;
bool IndepZLiftOwed = false;
bool IndepZHaltOwed = false;
int32_t IndepZRegDir = 0;
int32_t IndepZRegSentDir = 0;
bool IndepZRegFirst = false;
TIndepZTimers IndepZTimers;

// Changes variables only and sends nothing to the unit; an owed lift or halt is forgotten too, not
// carried out.
void ResetIndepZState() {
    IndepZCalPos = IndepZHeightMax = IndepZHeightMin = 0;
    IndepZTorchOn = IndepZCalActive = IndepZAtCutHeight = IndepZLiftOwed = IndepZHaltOwed = false;
    IndepZRegDir = IndepZRegSentDir = 0;
    IndepZRegFirst = false;
    IndepZTimers = TIndepZTimers{};
}

}  // namespace tolvex
