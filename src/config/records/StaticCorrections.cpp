/*
 * Defines two separate correction tables of the same type, both zeroed.
 */
#include "config/records/StaticCorrections.h"

namespace tolvex {

TStaticCorrections StaticCorrections;
TStaticCorrections DynamicCorrections;

}  // namespace tolvex
