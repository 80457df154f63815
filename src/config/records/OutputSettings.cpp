/*
 * Defines the shared output settings record, all zero at start.
 */
#include "config/records/OutputSettings.h"

namespace tolvex {

TOutputSettings OutputSettings;

}  // namespace tolvex
