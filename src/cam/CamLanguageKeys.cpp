/*
 * Describes which language-file keys belong to three dialogs and registers them with the language
 * code. CamLanguageKeys builds the tables once and returns pointers to them;
 * RegisterCamLanguageKeys passes each table on and then ties the named texts to the variables that
 * hold them.
 */
#include "cam/CamLanguageKeys.h"

#include "cam/ToolDialogView.h"
#include "lang/FormKeyRows.h"

namespace tolvex {

using namespace keyrows;

// The tables and the list are function statics, so the returned pointers stay valid until the
// program shuts down. The list is built last, after the tables it points to.
const std::vector<const FormKeyTable*>& CamLanguageKeys() {
    // A lambda fills the table so that it can be const afterwards. This table has no Form row,
    // unlike the other two; it lists StrToolDialog as a named text instead.
    static const FormKeyTable tool = [] {
        FormKeyTable t{"[ToolDg]", "TToolDialog", {}};
        AddAll(t.keys, CapRow,
               {"LabTName", "LabPass", "LabDepth", "LabPlunge", "LabFeed", "LabSpinRpm", "LabNote",
                "LabDepthByRapid", "LabSpinDwell", "LabLaserDwell", "LabCoolantDwell", "LabAirBlowCount",
                "LabAirBlowDur", "LabRotAxIndex", "GrBoxNastroj", "GrBoxTechnologie", "GrBoxLaser", "GrBoxVyjezd",
                "GrBoxChazeni", "GrBoxOfuk", "GrBoxZpusobObrobeni", "GrBoxOsaA", "BtnSpoctiU", "ButtonTest"});
        t.keys.insert(t.keys.end(), {Cap("BtnOtevritNastroj", {"LabOtevriNastroj"}),
                                     Cap("BtnUlozitNastroj", {"LabUlozNastroj"}),
                                     Cap("BtnKonstPrirustek", {"LabKonstPrirustek"}), Cap("BtnDelTab", {"LabDeltab"}),
                                     Named("StrToolDialog"), Named("StrToolGeomFiles"), Named("StrMachParamFiles")});
        return t;
    }();
    static const FormKeyTable view{"[ViewDg]",
                                   "TViewDialog",
                                   {Form("ViewDialog"), Cap("LabColor"), Cap("LabShow"), Cap("LabUse"), Cap("LabMat"),
                                    Cap("LabClamp"), Cap("LabDim"), Cap("LabOrig"), Cap("BtnSpolParam", {"SbtnSpolpar"}),
                                    Cap("BitBtnOK", {"SbtnOk"}), Cap("BitBtnCancel", {"SbtnCancel"})}};
    static const FormKeyTable genPar = [] {
        FormKeyTable t{"[GenParDg]", "TGenParamDialog", {Form("GenParDialog")}};
        AddAll(t.keys, CapRow,
               {"LabRapid", "LabDefSpeed", "LabDefSpeedNote", "LabDefSpindleRpm", "LabRapidHeight", "LabClampHeight",
                "LabSpindleDelay", "LabApproachDist", "LabOriginNote", "LabStockNote", "LabMatNote", "LabGeneralNote"});
        t.keys.insert(t.keys.end(), {Cap("BitBtnOK", {"SbtnOk"}), Cap("BitBtnCancel", {"SbtnCancel"})});
        return t;
    }();
    static const std::vector<const FormKeyTable*> tables = {&tool, &view, &genPar};
    return tables;
}

void RegisterCamLanguageKeys() {
    for (const FormKeyTable* t : CamLanguageKeys()) RegisterFormKeys(*t);
    // The dialog keeps these under names of its own.
    RegisterNamedText("StrToolDialog", &StrToolDlgSetCaption);
    // The string must match its Named row in the "[ToolDg]" table letter for letter; a new Named
    // row there needs a registration here too.
    RegisterNamedText("StrToolGeomFiles", &StrToolDlgGeoFilter);
    RegisterNamedText("StrMachParamFiles", &StrToolDlgSetFilter);
}

}  // namespace tolvex
