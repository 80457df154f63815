/*
 * Defines the shared HPGL import record; its zero scales mean "not set".
 */
#include "config/records/HpglImportSettings.h"

namespace tolvex {

THpglImportSettings HpglImportSettings;

}  // namespace tolvex
