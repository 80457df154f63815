#include "machine/OutputSettings.h"

namespace tolvex {

TOutputSettings OutputSettings;

}  // namespace tolvex
