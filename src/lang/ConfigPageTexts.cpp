#include "lang/ConfigPageTexts.h"

#include <utility>

#include "lang/FormTextKeys.h"

namespace tolvex {

std::string StrInputsNum = "č.", StrInputsState = "Stav", StrInputsName = "Jméno", StrInputsPolarity = "Polar.",
            StrInputsEnabled = "Pěruš.";
std::string StrIONum = "č.", StrIOState = "Stav", StrIOName = "Jméno", StrIOPolarity = "Polar.", StrIOAlrm1 = "Alm1",
            StrIOAlrm2 = "Alm2";
std::string StrMechGear = "Převod", StrMechLimit = "Limit", StrMechRefLim = "Ref.Lim", StrMechVRef = "Vref",
            StrMechRefUse = "Ref", StrMechRefDist = "Dref", StrMechRefDep = "Odjezd", StrMechVss = "Vs-s",
            StrMechVmax = "Vmax", StrMechRefOrigin = "Poloha Ref";
std::string StrMechGearUnits1 = "kr/mm", StrMechGearUnits2 = "kr/stupeň", StrMechDistUnits1 = "mm",
            StrMechDistUnits2 = "stupňů", StrMechVelUnits1 = "mm/s", StrMechVelUnits2 = "stupňů/s",
            StrMechRefUseUnits = "A/N", StrMechRefOrigUnits = "spínače";
std::string StrToolPosX = "  X", StrToolPosY = "  Y", StrToolPosZ = "  Z", StrToolPosA = "  A",
            StrToolPosPark = "Park.";
std::string StrAtcToolNumPos1 = "Pozice nástroje", StrAtcToolNumPos2 = "Číslo nástroje T";
std::string StrPlcParam = "Proměnná", StrPlcValue = "Hodnota", StrPlcNote = "Poznámka";
std::string StrIndepZState = "Stav", StrIndepZFunc = "Funkce", StrIndepZInNum = "Č.V.", StrIndepZUnit = "Adresa",
            StrIndepZCalOk = "Kal.OK", StrIndepZCont = "Pokrač.", StrIndepZRef = "Ref.", StrIndepZAxisUp = "Nahoru",
            StrIndepZAxisDn = "Dolu", StrIndepZDesc = "IndepZ";
std::string StrDirSelect2D = "Vyberte adresář pro 2D data", StrDirSelect3D = "Vyberte adresář pro 3D data";

void RegisterConfigPageTexts() {
    const std::pair<const char*, std::string*> named[] = {
        {"StrInputsNum", &StrInputsNum},         {"StrInputsState", &StrInputsState},
        {"StrInputsName", &StrInputsName},       {"StrInputsPolarity", &StrInputsPolarity},
        {"StrInputsEnabled", &StrInputsEnabled}, {"StrIONum", &StrIONum},
        {"StrIOState", &StrIOState},             {"StrIOName", &StrIOName},
        {"StrIOPolarity", &StrIOPolarity},       {"StrIOAlrm1", &StrIOAlrm1},
        {"StrIOAlrm2", &StrIOAlrm2},             {"StrMechGear", &StrMechGear},
        {"StrMechLimit", &StrMechLimit},         {"StrMechRefLim", &StrMechRefLim},
        {"StrMechVRef", &StrMechVRef},           {"StrMechRefUse", &StrMechRefUse},
        {"StrMechRefDist", &StrMechRefDist},     {"StrMechRefDep", &StrMechRefDep},
        {"StrMechVss", &StrMechVss},             {"StrMechVmax", &StrMechVmax},
        {"StrMechRefOrigin", &StrMechRefOrigin}, {"StrMechGearUnits1", &StrMechGearUnits1},
        {"StrMechGearUnits2", &StrMechGearUnits2}, {"StrMechDistUnits1", &StrMechDistUnits1},
        {"StrMechDistUnits2", &StrMechDistUnits2}, {"StrMechVelUnits1", &StrMechVelUnits1},
        {"StrMechVelUnits2", &StrMechVelUnits2}, {"StrMechRefUseUnits", &StrMechRefUseUnits},
        {"StrMechRefOrigUnits", &StrMechRefOrigUnits}, {"StrToolPosX", &StrToolPosX},
        {"StrToolPosY", &StrToolPosY},           {"StrToolPosZ", &StrToolPosZ},
        {"StrToolPosA", &StrToolPosA},           {"StrToolPosPark", &StrToolPosPark},
        {"StrAtcToolNumPos1", &StrAtcToolNumPos1}, {"StrAtcToolNumPos2", &StrAtcToolNumPos2},
        {"StrPlcParam", &StrPlcParam},           {"StrPlcValue", &StrPlcValue},
        {"StrPlcNote", &StrPlcNote},             {"StrIndepZState", &StrIndepZState},
        {"StrIndepZFunc", &StrIndepZFunc},       {"StrIndepZInNum", &StrIndepZInNum},
        {"StrIndepZUnit", &StrIndepZUnit},       {"StrIndepZCalOk", &StrIndepZCalOk},
        {"StrIndepZCont", &StrIndepZCont},       {"StrIndepZRef", &StrIndepZRef},
        {"StrIndepZAxisUp", &StrIndepZAxisUp},   {"StrIndepZAxisDn", &StrIndepZAxisDn},
        {"StrIndepZDesc", &StrIndepZDesc},       {"StrDirSelect2D", &StrDirSelect2D},
        {"StrDirSelect3D", &StrDirSelect3D},
    };
    for (const auto& [key, text] : named) RegisterNamedText(key, text);
}

}  // namespace tolvex
