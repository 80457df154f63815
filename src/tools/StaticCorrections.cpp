/*
 * Defines the one static correction table shared by the dialog and the calculations.
 */
#include "tools/StaticCorrections.h"

namespace tolvex {

TStaticCorrections StaticCorrections;

}  // namespace tolvex
