#include "lang/NamedTexts.h"

namespace tolvex {

std::string StrCBoxUnused = "Nepoužito";

}  // namespace tolvex
