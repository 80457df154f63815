#include "manual/ManualLanguageKeys.h"

#include "lang/FormKeyRows.h"

namespace tolvex {

using namespace keyrows;

namespace {

FormKeyTable JogTable() {
    FormKeyTable t{"[JogDg]", "TJogDialog", {Form("JogDialog")}};
    AddAll(t.keys, CapRow,
           {"SBtnJogStep1", "SBtnJogStep2", "SBtnJogStep3", "SBtnJogStep4", "SBtnJogStep5", "SBtnJogStep6",
            "SBtnJogSetRefBodX", "SBtnJogSetRefBodY", "SBtnJogSetRefBodZ", "SBtnJogSetRefBodA"});
    t.keys.insert(t.keys.end(), {Cap("SBtnJogSpindleSpd", {"LabJogSpindleSet"}), Cap("SBtnJogFeedSet", {"LabJogFeedSet"}),
                                 Cap("LabJogCool"), Cap("LabJogBlow"), Cap("LabJogLase", {"LabJogLaser"}),
                                 Cap("LabJogRefBodSet"), Cap("LabJogFeed"), Cap("LabJogSpindleSpeed"), Cap("LabJogPos")});
    AddAll(t.keys, HintRow,
           {"HintSBtnJogSetRefBodX", "HintSBtnJogSetRefBodY", "HintSBtnJogSetRefBodZ", "HintSBtnJogSetRefBodA",
            "HintSBtnJogStep1", "HintSBtnJogStep2", "HintSBtnJogStep3", "HintSBtnJogStep4", "HintSBtnJogStep5",
            "HintSBtnJogStep6"});
    t.keys.insert(t.keys.end(), {Hint("HintSBtnJogFeedSet", {"LabJogFeedSet"}),
                                 Hint("HintSBtnJogSpindleSpd", {"LabJogSpindleSet"}),
                                 Hint("HintSBtnJogDgCoordSys", {"LabJogCoordSet"}), Hint("HintShpJogStop", {"ImgStop"}),
                                 Hint("HintTrbFeedOver"), Hint("HintTrbSpindleOver")});
    AddAll(t.keys, Named,
           {"StrJogBtnOn", "StrJogBtnOff", "StrJogDistUnits1", "StrJogSpindleUnits1", "StrJogFeedUnits1",
            "StrJogFeedUnits2", "StrJogMcs", "StrJogWcs"});
    return t;
}

FormKeyTable MpgRefBodSetTable() {
    FormKeyTable t{"[MpgRefBodSetDg]", "TMpgRefBodSet",
                   {Form("MpgRefbodSetDialog"), Cap("LabAktPos"), Cap("LabAktRefBod", {"RefBodsetpanelAkt"}),
                    Cap("LabNewRefBod"), Cap("LabToolCorrXY"), Cap("LabToolCorrZ"),
                    Cap("LabPosError", {"LabPosErrorXY", "LabPosErrorZ"}), Cap("LabToolDia"), Cap("SBtnOk"),
                    Cap("SBtnCancel")}};
    AddAll(t.keys, HintRow,
           {"HintMpgPos", "HintAktRefBod", "HintNewRefBod", "HintSBtnUp", "HintSBtnDn", "HintSBtnRt", "HintSBtnLt",
            "HintSBtnCen", "HintToolDia", "HintSBtnOk", "HintSBtnCancel"});
    return t;
}

FormKeyTable RefBodTable() {
    FormKeyTable t{"[RefBodDg]", "TRefBodDialog", {Form("RefBodDialog")}};
    AddAll(t.keys, CapRow,
           {"LabRefBod", "LabMereni", "SBtnElemKrok", "SBtnSetina", "SBtnDesetina", "SBtn1mm", "SBtn10mm", "SBtnKont",
            "SBtnNaPolohu", "SBtnMereni", "SBtnAtcControl"});
    t.keys.push_back(Cap("SBtnTerminal", {"SbtnMpg"}));
    AddAll(t.keys, CapRow, {"SBtnJog", "SbtnCoordDrill", "SBtnOK", "SBtnCancel"});
    AddAll(t.keys, HintRow,
           {"HintSBtnRefBodAktive", "HintSBtnMereniAktive", "HintSBtnElemKrok", "HintSBtnSetina", "HintSBtnDesetina",
            "HintSBtn1mm", "HintSBtn10mm", "HintSBtnKont", "HintSBtnXplus", "HintSBtnXminus", "HintSBtnYplus",
            "HintSBtnYminus", "HintSBtnZplus", "HintSBtnZminus", "HintSBtnAplus", "HintSBtnAminus"});
    t.keys.push_back(Hint("HintShpStop", {"ImgStop"}));
    AddAll(t.keys, HintRow, {"HintSBtnNaPolohu", "HintSBtnMereni"});
    t.keys.push_back(Hint("HintSBtnTerminal", {"SbtnMpg"}));
    AddAll(t.keys, HintRow, {"HintSBtnJog", "HintSbtnCoordDrill", "HintSBtnOK", "HintSBtnCancel"});
    return t;
}

}  // namespace

const std::vector<const FormKeyTable*>& ManualLanguageKeys() {
    static const FormKeyTable jog = JogTable();
    static const FormKeyTable mpgRefBodSet = MpgRefBodSetTable();
    static const FormKeyTable refBod = RefBodTable();
    static const std::vector<const FormKeyTable*> tables = {&jog, &mpgRefBodSet, &refBod};
    return tables;
}

void RegisterManualLanguageKeys() {
    for (const FormKeyTable* t : ManualLanguageKeys()) RegisterFormKeys(*t);
}

}  // namespace tolvex
