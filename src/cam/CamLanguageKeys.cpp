#include "cam/CamLanguageKeys.h"

#include "cam/ToolDialogView.h"
#include "lang/FormKeyRows.h"

namespace tolvex {

using namespace keyrows;

const std::vector<const FormKeyTable*>& CamLanguageKeys() {
    static const FormKeyTable tool = [] {
        FormKeyTable t{"[ToolDg]", "TToolDialog", {}};
        AddAll(t.keys, CapRow,
               {"LabTName", "LabPass", "LabDepth", "LabPlunge", "LabFeed", "LabSpinRpm", "LabInfo1", "LabInfo2",
                "LabNote", "LabDepthByRapid", "LabSpinDwell", "LabLaserDwell", "LabCoolantDwell", "LabAirBlowCount",
                "LabAirBlowDur", "LabRotAxIndex", "GrBoxNastroj", "GrBoxTechnologie", "GrBoxLaser", "GrBoxVyjezd",
                "GrBoxChazeni", "GrBoxOfuk", "GrBoxZpusobObrobeni", "GrBoxOsaA", "BtnSpoctiU", "ButtonTest"});
        t.keys.insert(t.keys.end(), {Cap("BtnOtevritNastroj", {"LabOtevriNastroj"}),
                                     Cap("BtnUlozitNastroj", {"LabUlozNastroj"}),
                                     Cap("BtnKonstPrirustek", {"LabKonstPrirustek"}), Cap("BtnDelTab", {"LabDeltab"}),
                                     Named("StrToolDialog"), Named("StrToolGeomFiles"), Named("StrMachParamFiles")});
        return t;
    }();
    static const std::vector<const FormKeyTable*> tables = {&tool};
    return tables;
}

void RegisterCamLanguageKeys() {
    for (const FormKeyTable* t : CamLanguageKeys()) RegisterFormKeys(*t);
    // The dialog keeps these under names of its own.
    RegisterNamedText("StrToolDialog", &StrToolDlgSetCaption);
    RegisterNamedText("StrToolGeomFiles", &StrToolDlgGeoFilter);
    RegisterNamedText("StrMachParamFiles", &StrToolDlgSetFilter);
}

}  // namespace tolvex
