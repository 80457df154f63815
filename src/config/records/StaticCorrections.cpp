#include "config/records/StaticCorrections.h"

namespace tolvex {

TStaticCorrections StaticCorrections;

}  // namespace tolvex
