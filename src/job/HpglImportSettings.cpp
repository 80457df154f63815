/*
 * Defines the program-wide HPGL import settings object shared by its users.
 */
#include "job/HpglImportSettings.h"

namespace tolvex {

THpglImportSettings HpglImportSettings;

}  // namespace tolvex
