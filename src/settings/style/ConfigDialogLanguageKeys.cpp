/*
 * Declares which language keys the configuration dialog uses and registers them. ConfigTable
 * builds the key table, ConfigDialogLanguageKeys keeps it for the whole run and hands out a list
 * of table pointers, and RegisterConfigDialogLanguageKeys walks that list. It then ties ten of the
 * keys to string variables and finishes with the page texts, so those ten appear in two places
 * that must agree.
 */
#include "settings/style/ConfigDialogLanguageKeys.h"

#include <utility>

#include "lang/ConfigPageTexts.h"
#include "lang/FormKeyRows.h"
#include "lang/NamedTexts.h"

namespace tolvex {

using namespace keyrows;

namespace {

FormKeyTable ConfigTable() {
    // The names here are keys, and their letter case varies, as in StrMpgUse1 beside StrMpguse2.
    // Treat the spelling as part of the key and do not even it out.
    FormKeyTable t{"[YarvilConfigDg]", "TYarvilConfigDialog",
                   {Cap("BitBtnCancel", {"LabCancel"}), Cap("BitBtnOK", {"SbtnOk"}), Cap("CBtnSetBaud", {"BtnSetBaud"}),
                    Cap("StrMpgUse1", {"RbtnMpgOff1"}), Cap("StrMpguse2", {"RbtnMpgoff2"}),
                    Cap("StrMpgType1", {"RbtnMpg6"}), Cap("StrMpgType2", {"RbtnMpg4"}),
                    Cap("RgrMpgUse", {"GrBoxMpgUse"}), Cap("RgrMpgType", {"GrBoxMpgType"}),
                    Cap("TabSheetExIO", {"TabSheetExtIO"})},
                   true};
    // These keys join the table under Named, after the Cap entries. The ten keys that get a
    // variable at registration are listed here too, so renaming one means changing both lists.
    AddAll(t.keys, Named,
           {"StrYarvilConfigDialogLock", "StrYarvilConfigDialogUnlock", "StrDirSelect2D", "StrDirSelect3D",
            "StrAll2DFiles", "StrPLTFiles", "StrIsoGcodeFiles", "StrFC16GcodeFiles", "StrIselFiles",
            "StrCBoxUnused", "StrUnknown", "StrNoInUsrPlcEvent", "StrMachineCfgFiles", "StrPlcCfgFiles",
            "StrPlcMacroFiles", "StrInputsNum", "StrInputsState", "StrInputsName", "StrInputsPolarity",
            "StrInputsEnabled", "StrMechGear", "StrMechLimit", "StrMechVRef", "StrMechRefUse", "StrMechRefDist",
            "StrMechRefDep", "StrMechVss", "StrMechVmax", "StrMechGearUnits1", "StrMechGearUnits2", "StrMechDistUnits1",
            "StrMechDistUnits2", "StrMechVelUnits1", "StrMechVelUnits2", "StrMechRefUseUnits", "StrMechRefOrig1",
            "StrMechRefOrig2", "StrMechRefOrigin", "StrMechRefOrigUnits", "StrMechRefLim", "StrAxisAType0",
            "StrAxisAType1", "StrAxisAType2", "StrAxisAType3", "StrAxisAType4", "StrAxisAType5", "StrAxisAType6",
            "StrIndepZState", "StrIndepZFunc", "StrIndepZInNum", "StrIndepZCont", "StrIndepZCalOk",
            "StrIndepZAxisUp", "StrIndepZAxisDn", "StrIndepZRef", "StrIndepZUnit", "StrIndepZPos", "StrIndepZScatter",
            "StrIndepZDesc", "StrIndepZControl1", "StrIndepZControl2", "StrIndepZMulCmd1", "StrIndepZMulCmd2",
            "StrIndepZPrimaryAdr", "StrPathModeExact", "StrpathModeSpeed", "StrProbeNotSpecSel", "StrProbeSelAx1",
            "StrProbeSelAx2", "StrProbeSelAx3", "StrProbeSelAx4", "StrProbePosSel1", "StrProbePosSel2",
            "StrProbePosSel3", "StrProbePosSel4", "StrProbePosSel5", "StrProbeCornerSel1", "StrProbeCornerSel2",
            "StrProbeCornerSel3", "StrProbeCornerSel4", "StrToolPosX", "StrToolPosY", "StrToolPosZ", "StrToolPosA",
            "StrToolPosPark", "StrIONum", "StrIOState", "StrIOName", "StrIOPolarity", "StrIOAlrm1", "StrIOAlrm2",
            "StrAtcToolNumPos1", "StrAtcToolNumPos2", "StrAtcMagPosHandl1", "StrAtcMagPosHandl2", "StrPlcParam",
            "StrPlcValue", "StrPlcNote", "StrPmonCorrType0", "StrPmonCorrType1", "StrPmonCorrType2", "StrSpdMode1",
            "StrSpdMode2"});
    return t;
}

}  // namespace

const std::vector<const FormKeyTable*>& ConfigDialogLanguageKeys() {
    // The table must be static and come first: the list below stores its address, and callers keep
    // a reference to that list after the return.
    static const FormKeyTable config = ConfigTable();
    static const std::vector<const FormKeyTable*> tables = {&config};
    return tables;
}

void RegisterConfigDialogLanguageKeys() {
    for (const FormKeyTable* t : ConfigDialogLanguageKeys()) RegisterFormKeys(*t);
    // The dialog's texts that the program keeps today; the PLC page's filters
    // go by names of their own.
    const std::pair<const char*, std::string*> named[] = {
        {"StrYarvilConfigDialogLock", &StrYarvilConfigDialogLock},
        {"StrYarvilConfigDialogUnlock", &StrYarvilConfigDialogUnlock},
        {"StrCBoxUnused", &StrCBoxUnused},
        {"StrUnknown", &StrUnknown},
        {"StrNoInUsrPlcEvent", &StrNoInUsrPlcEvent},
        {"StrMachineCfgFiles", &StrMachineCfgFiles},
        {"StrMechRefOrig1", &StrMechRefOrig1},
        {"StrMechRefOrig2", &StrMechRefOrig2},
        {"StrPlcCfgFiles", &StrPlcCfgFilter},
        {"StrPlcMacroFiles", &StrPlcMacroFilter},
    };
    // This passes the address of the variable, not its text, so the variable must outlive the
    // registration. The pair array may end with the function, as its keys are string literals.
    // StrUnknown is among these variables, and AioRowsView compares the version fields with it.
    for (const auto& [key, text] : named) RegisterNamedText(key, text);
    RegisterConfigPageTexts();
}

}  // namespace tolvex
