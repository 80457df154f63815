/*
 * Defines the ViewMenuChecks object, which lives as long as the program.
 */
#include "job/view/ViewMenuChecks.h"

namespace tolvex {

TViewMenuChecks ViewMenuChecks;

}  // namespace tolvex
