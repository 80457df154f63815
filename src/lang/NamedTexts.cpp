#include "lang/NamedTexts.h"

namespace tolvex {

std::string StrCBoxUnused = "Nepoužito";
std::string StrOutIntABrakeOn = "Chyba PLC brzdy osy A";
std::string StrOutIntSpindleCtrl = "Chyba PLC vřetene";

}  // namespace tolvex
