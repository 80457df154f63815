#include "lang/NamedTexts.h"

namespace tolvex {

std::string StrCBoxUnused = "Nepoužito";
std::string StrOutIntABrakeOn = "Chyba PLC brzdy osy A";
std::string StrSensProdDate = "Datum výroby";
std::string StrSensHeight = "Výška senzoru";
std::string StrSensMeaCount = "Počet měření";

}  // namespace tolvex
