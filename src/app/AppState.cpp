/*
 * Defines two of the program-wide values with their values before any start-up step.
 */
#include "app/AppState.h"

namespace tolvex {

int UiMode = -1;
long double FeedOverride = 1;

}  // namespace tolvex
