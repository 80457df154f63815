/*
 * Holds the built-in Czech wording of the configuration dialog's texts and registers each string
 * under a key, by which it can be replaced. The strings are plain globals that start with their
 * built-in text. RegisterConfigPageTexts hands out their addresses, so a replacement written
 * through such an address is seen by whoever reads the global afterwards. The built-in wording
 * exists only in these initialisers: once a string is overwritten, nothing here can bring it back.
 */
#include "lang/ConfigPageTexts.h"

#include <utility>

#include "lang/FormTextKeys.h"

namespace tolvex {

std::string StrInputsNum = "č.", StrInputsState = "Stav", StrInputsName = "Jméno", StrInputsPolarity = "Polar.",
            StrInputsEnabled = "Pěruš.";
// Number, state, name and polarity read the same as in the StrInputs group but are strings of
// their own, so each grid can be reworded without touching the other.
std::string StrIONum = "č.", StrIOState = "Stav", StrIOName = "Jméno", StrIOPolarity = "Polar.", StrIOAlrm1 = "Alm1",
            StrIOAlrm2 = "Alm2";
std::string StrMechGear = "Převod", StrMechLimit = "Limit", StrMechRefLim = "Ref.Lim", StrMechVRef = "Vref",
            StrMechRefUse = "Ref", StrMechRefDist = "Dref", StrMechRefDep = "Odjezd", StrMechVss = "Vs-s",
            StrMechVmax = "Vmax", StrMechRefOrigin = "Poloha Ref";
// Where a unit comes in two forms, 1 is the linear one (mm) and 2 the angular one (degrees). The
// last two strings have one form for both.
std::string StrMechGearUnits1 = "kr/mm", StrMechGearUnits2 = "kr/stupeň", StrMechDistUnits1 = "mm",
            StrMechDistUnits2 = "stupňů", StrMechVelUnits1 = "mm/s", StrMechVelUnits2 = "stupňů/s",
            StrMechRefUseUnits = "A/N", StrMechRefOrigUnits = "spínače";
// The two leading blanks are part of the axis texts; "Park." has none.
std::string StrToolPosX = "  X", StrToolPosY = "  Y", StrToolPosZ = "  Z", StrToolPosA = "  A",
            StrToolPosPark = "Park.";
std::string StrAtcToolNumPos1 = "Pozice nástroje", StrAtcToolNumPos2 = "Číslo nástroje T";
std::string StrPlcParam = "Proměnná", StrPlcValue = "Hodnota", StrPlcNote = "Poznámka";
// The last two end in a colon because they are captions and not column headings.
std::string StrIndepZState = "Stav", StrIndepZFunc = "Funkce", StrIndepZInNum = "Č.V.", StrIndepZUnit = "Adresa",
            StrIndepZCalOk = "Kal.OK", StrIndepZCont = "Pokrač.", StrIndepZRef = "Ref.", StrIndepZAxisUp = "Nahoru",
            StrIndepZAxisDn = "Dolu", StrIndepZDesc = "IndepZ", StrIndepZPos = "Poloha:", StrIndepZScatter = "Rozptyl:";
std::string StrDirSelect2D = "Vyberte adresář pro 2D data", StrDirSelect3D = "Vyberte adresář pro 3D data";
std::string StrIndepZControl1 = "Emulace bez IndepZ", StrIndepZControl2 = "Emulace s IndepZ",
            StrIndepZMulCmd1 = "Exhange Up/Dn", StrIndepZMulCmd2 = "Exchange Multiplier",
            StrIndepZPrimaryAdr = "Primarní";
// The second text carries the unit of the maximum deviation itself, so a replacement has to name
// millimetres too.
std::string StrPathModeExact = "Priorita dráhy", StrPathModeSpeed = "Priorita rychlosti (max odchylka) (mm)";
// The first item means that no axis is specified; the axes follow as 1 to 4 in the order X, Y, Z,
// A.
std::string StrProbeNotSpecSel = "Neurčeno", StrProbeSelAx1 = "X", StrProbeSelAx2 = "Y", StrProbeSelAx3 = "Z",
            StrProbeSelAx4 = "A";
// The numbers run centre, left, bottom, right, top, and the wording has to stay with its number.
std::string StrProbePosSel1 = "Střed", StrProbePosSel2 = "Vlevo", StrProbePosSel3 = "Dole", StrProbePosSel4 = "Vpravo",
            StrProbePosSel5 = "Nahoře";
// The corners go row by row from the bottom, left before right: 1 and 2 are the lower pair, 3 and
// 4 the upper pair.
std::string StrProbeCornerSel1 = "Levý dolní", StrProbeCornerSel2 = "Pravý dolní", StrProbeCornerSel3 = "Levý horní",
            StrProbeCornerSel4 = "Pravý horní";
// By the wording, if a tool from pocket 1 is changed for one from pocket 5, the static rule
// returns the old tool to pocket 1 and the dynamic rule puts it into pocket 5.
std::string StrAtcMagPosHandl1 = "Statické, nástroj vracen na původní pozici",
            StrAtcMagPosHandl2 = "Dynamické, nástroj vracen na pozici nového nástroje";
// Numbered from 0, unlike most lists here; type 0 only reads and corrects nothing.
std::string StrPmonCorrType0 = "Žádná (pouze čtení)", StrPmonCorrType1 = "Postupná (po kroku)",
            StrPmonCorrType2 = "Postupná (interval)";
// The first text quotes the heading "Vs-s" of StrMechVss as plain words, so replacing that heading
// does not change it here.
std::string StrSpdMode1 = "Rychlost podle Vs-s", StrSpdMode2 = "Rychlost podle V-R1";
// Also numbered from 0. Kinds 1 to 3 tie the axis to X, Y and Z in turn; 5 and 6 are both
// extruders and differ in whether control is automatic or comes from the NC program.
std::string StrAxisAType0 = "Rotační (rovnobežná s  X)", StrAxisAType1 = "Závislá (k ose X)",
            StrAxisAType2 = "Závislá (k ose Y)", StrAxisAType3 = "Závislá (k ose Z)",
            StrAxisAType4 = "Tangenciální nůž", StrAxisAType5 = "Extrudér (řízení auto)",
            StrAxisAType6 = "Extrudér (řízení z NC)";
// These are registered without the "Cfg" of their names, for example StrCfgPLTFiles under
// "StrPLTFiles".
std::string StrCfgAll2DFiles = "Všechny použitelné soubory", StrCfgPLTFiles = "HPGL", StrCfgIsoGcodeFiles = "Iso G-kódy",
            StrCfgFC16GcodeFiles = "FC16 G-kódy", StrCfgIselFiles = "Isy CAM";

// Call it after static initialisation, as the strings get their built-in text there, and before
// replacement texts are looked up by key.
void RegisterConfigPageTexts() {
    // A new string needs its definition, its extern line and a row here. The compiler does not
    // notice a forgotten row; that text just cannot be reached by a key.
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
        {"StrIndepZDesc", &StrIndepZDesc},       {"StrIndepZPos", &StrIndepZPos},
        {"StrIndepZScatter", &StrIndepZScatter}, {"StrDirSelect2D", &StrDirSelect2D},
        {"StrDirSelect3D", &StrDirSelect3D},
        {"StrIndepZControl1", &StrIndepZControl1}, {"StrIndepZControl2", &StrIndepZControl2},
        {"StrIndepZMulCmd1", &StrIndepZMulCmd1}, {"StrIndepZMulCmd2", &StrIndepZMulCmd2},
        {"StrIndepZPrimaryAdr", &StrIndepZPrimaryAdr}, {"StrPathModeExact", &StrPathModeExact},
        {"StrpathModeSpeed", &StrPathModeSpeed}, {"StrProbeNotSpecSel", &StrProbeNotSpecSel},
        {"StrProbeSelAx1", &StrProbeSelAx1}, {"StrProbeSelAx2", &StrProbeSelAx2},
        {"StrProbeSelAx3", &StrProbeSelAx3}, {"StrProbeSelAx4", &StrProbeSelAx4},
        {"StrProbePosSel1", &StrProbePosSel1}, {"StrProbePosSel2", &StrProbePosSel2},
        {"StrProbePosSel3", &StrProbePosSel3}, {"StrProbePosSel4", &StrProbePosSel4},
        {"StrProbePosSel5", &StrProbePosSel5}, {"StrProbeCornerSel1", &StrProbeCornerSel1},
        {"StrProbeCornerSel2", &StrProbeCornerSel2}, {"StrProbeCornerSel3", &StrProbeCornerSel3},
        {"StrProbeCornerSel4", &StrProbeCornerSel4}, {"StrAtcMagPosHandl1", &StrAtcMagPosHandl1},
        {"StrAtcMagPosHandl2", &StrAtcMagPosHandl2}, {"StrPmonCorrType0", &StrPmonCorrType0},
        {"StrPmonCorrType1", &StrPmonCorrType1}, {"StrPmonCorrType2", &StrPmonCorrType2},
        {"StrSpdMode1", &StrSpdMode1},           {"StrSpdMode2", &StrSpdMode2},
        {"StrAxisAType0", &StrAxisAType0},       {"StrAxisAType1", &StrAxisAType1},
        {"StrAxisAType2", &StrAxisAType2},       {"StrAxisAType3", &StrAxisAType3},
        {"StrAxisAType4", &StrAxisAType4},       {"StrAxisAType5", &StrAxisAType5},
        {"StrAxisAType6", &StrAxisAType6},       {"StrAll2DFiles", &StrCfgAll2DFiles},
        {"StrPLTFiles", &StrCfgPLTFiles},        {"StrIsoGcodeFiles", &StrCfgIsoGcodeFiles},
        {"StrFC16GcodeFiles", &StrCfgFC16GcodeFiles}, {"StrIselFiles", &StrCfgIselFiles},
    };
    // The table is local, but the keys are literals and the strings globals, so both pointers stay
    // valid after the return.
    for (const auto& [key, text] : named) RegisterNamedText(key, text);
}

}  // namespace tolvex
