/*
 * Lists the language-file keys of the manual dialogs and registers them. One builder per dialog
 * fills a table with its section, its form name and its rows; ManualLanguageKeys builds the tables
 * once and RegisterManualLanguageKeys passes them on. A named text needs two things that must
 * agree: a Named row in its table and a RegisterNamedText call tying the key to a string in
 * JogTexts, DrillTexts or MpgTexts.
 */
#include "manual/ManualLanguageKeys.h"

#include "lang/FormKeyRows.h"
#include "manual/DrillPanel.h"
#include "manual/JogPanel.h"
#include "manual/MpgPanel.h"

namespace tolvex {

using namespace keyrows;

namespace {

// The jog dialog's named texts, in the order of their keys.
const std::pair<const char*, std::string TJogTexts::*> kJogTexts[] = {
    {"StrJogBtnOn", &TJogTexts::StrJogBtnOn},
    {"StrJogBtnOff", &TJogTexts::StrJogBtnOff},
    {"StrJogDistUnits1", &TJogTexts::StrJogDistUnits1},
    {"StrJogSpindleUnits1", &TJogTexts::StrJogSpindleUnits1},
    {"StrJogFeedUnits1", &TJogTexts::StrJogFeedUnits1},
    {"StrJogFeedUnits2", &TJogTexts::StrJogFeedUnits2},
    {"StrJogMcs", &TJogTexts::StrJogMcs},
    {"StrJogWcs", &TJogTexts::StrJogWcs}};

// Rows go in by groups: captions, then hints, then named texts. A name in braces is the component
// a row is meant for where it differs from the key, as SBtnJogFeedSet is for LabJogFeedSet.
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
    // These hints are built one by one because four of them name a component of their own, which
    // the plain HintRow lists cannot express.
    t.keys.insert(t.keys.end(), {Hint("HintSBtnJogFeedSet", {"LabJogFeedSet"}),
                                 Hint("HintSBtnJogSpindleSpd", {"LabJogSpindleSet"}),
                                 Hint("HintSBtnJogDgCoordSys", {"LabJogCoordSet"}), Hint("HintShpJogStop", {"ImgStop"}),
                                 Hint("HintTrbFeedOver"), Hint("HintTrbSpindleOver")});
    // RegisterManualLanguageKeys walks the same list, so a text added to kJogTexts gets both its
    // row and its string.
    for (const auto& text : kJogTexts) t.keys.push_back(Named(text.first));
    return t;
}

// LabPosError has one label to set: the Z side warns of no limit.
FormKeyTable MpgRefBodSetTable() {
    FormKeyTable t{"[MpgRefBodSetDg]", "TMpgRefBodSet",
                   {Form("MpgRefbodSetDialog"), Cap("LabAktPos"), Cap("LabAktRefBod", {"RefBodsetpanelAkt"}),
                    Cap("LabNewRefBod"), Cap("LabToolCorrXY"), Cap("LabToolCorrZ"),
                    Cap("LabPosError", {"LabPosErrorXY"}), Cap("LabToolDia"), Cap("SBtnOk"),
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
    // Added singly because it names its own component, SbtnMpg; the plain rows are split around it
    // to keep the order of the keys.
    t.keys.push_back(Cap("SBtnTerminal", {"SbtnMpg"}));
    AddAll(t.keys, CapRow, {"SBtnJog", "SbtnCoordDrill", "SBtnOK", "SBtnCancel"});
    AddAll(t.keys, HintRow,
           {"HintSBtnRefBodAktive", "HintSBtnMereniAktive", "HintSBtnElemKrok", "HintSBtnSetina", "HintSBtnDesetina",
            "HintSBtn1mm", "HintSBtn10mm", "HintSBtnKont", "HintSBtnXplus", "HintSBtnXminus", "HintSBtnYplus",
            "HintSBtnYminus", "HintSBtnZplus", "HintSBtnZminus", "HintSBtnAplus", "HintSBtnAminus"});
    t.keys.push_back(Hint("HintShpStop", {"ImgStop"}));
    AddAll(t.keys, HintRow, {"HintSBtnNaPolohu", "HintSBtnMereni"});
    // The hint for the same button is split out for the same reason and names the same component
    // as its caption.
    t.keys.push_back(Hint("HintSBtnTerminal", {"SbtnMpg"}));
    AddAll(t.keys, HintRow, {"HintSBtnJog", "HintSbtnCoordDrill", "HintSBtnOK", "HintSBtnCancel"});
    return t;
}

// The drilling panel's own table has just the form row and five step captions; the strings of
// DrillTexts belong to the parameter dialog's table below.
FormKeyTable DrillTable() {
    FormKeyTable t{"[DrillDg]", "TDrillDialog", {Form("DrillDialog")}};
    AddAll(t.keys, CapRow, {"SbtnDrillStep1", "SbtnDrillStep2", "SbtnDrillStep3", "SbtnDrillStep4", "SbtnDrillStep5"});
    return t;
}

// The drilling parameters' named texts, in the order of their keys.
const std::pair<const char*, std::string TDrillTexts::*> kDrillTexts[] = {
    {"StrFeedUnits1", &TDrillTexts::StrFeedUnits1},         {"StrFeedUnits2", &TDrillTexts::StrFeedUnits2},
    {"StrSpindleUnits1", &TDrillTexts::StrSpindleUnits1},   {"StrDistUnits1", &TDrillTexts::StrDistUnits1},
    {"StrHeightTraverse", &TDrillTexts::StrHeightTraverse}, {"StrHeightSafeZ", &TDrillTexts::StrHeightSafeZ},
    {"StrEndAt", &TDrillTexts::StrEndAt},                   {"StrDepth", &TDrillTexts::StrDepth},
    {"StrFeed", &TDrillTexts::StrFeed},                     {"StrSpindleSpd", &TDrillTexts::StrSpindleSpd}};

FormKeyTable DrillParamTable() {
    FormKeyTable t{"[DrillParamDg]", "TDrillParamDialog", {Form("DrillParamDialog")}};
    // Capitals vary between keys, as in "Labincrement" and "LabDepth"; they are part of the key
    // strings, so evening them out would change the keys.
    AddAll(t.keys, CapRow,
           {"LabTraverseZ", "LabSafeZ", "LabFirstDepth", "Labincrement", "LabDepth", "LabSpindleSpeed", "LabFeed",
            "LabDwell", "GrBoxEndHeight", "GrbFeedUnit"});
    // The hints belong to the edit fields, while the captions above belong to the labels, so each
    // parameter has two keys. The OK and Cancel hints name no component.
    t.keys.insert(t.keys.end(),
                  {Hint("HintTraverseZ", {"EditDrillTraverseZ"}), Hint("HintSafeZ", {"EditDrillSafeZ"}),
                   Hint("HintFirstDepth", {"EditDrillFirstDepth"}), Hint("HintIncrement", {"EditDrillIncrement"}),
                   Hint("HintDepth", {"EditDrillDepth"}), Hint("HintSpindleSpeed", {"EditDrillSpindleSpeed"}),
                   Hint("HintFeed", {"EditDrillFeed"}), Hint("HintDwell", {"EditDrillDwell"}), Hint("HintSbtnOk"),
                   Hint("HintSbtnCancel")});
    // Takes its rows from kDrillTexts, the list that also binds the strings, so the two cannot
    // drift apart.
    for (const auto& text : kDrillTexts) t.keys.push_back(Named(text.first));
    // The button captions follow the named texts here, whereas the jog and MPG tables end with
    // their named texts.
    AddAll(t.keys, CapRow, {"SbtnOK", "SbtnCancel"});
    return t;
}

FormKeyTable MpgTable() {
    FormKeyTable t{"[MpgDg]",
                   "TMpg",
                   {Form("MpgDialog"), Cap("LabMpgPos"), Cap("LabMpgSpindle"), Cap("LabMpgAxis"), Cap("LabMpgStep"),
                    Cap("LabMpgCoolant"), Cap("LabMpgAirblow", {"LabMpgblow"}), Cap("LabMpgLaser")}};
    // Only X, Y and Z have reference buttons in this table; there is no row for A.
    AddAll(t.keys, CapRow, {"SBtnMpgSetRefBodX", "SBtnMpgSetRefBodY", "SBtnMpgSetRefBodZ"});
    AddAll(t.keys, HintRow, {"HintSBtnMpgSetRefBodX", "HintSBtnMpgSetRefBodY", "HintSBtnMpgSetRefBodZ"});
    t.keys.push_back(Hint("HintSbtnMpgCoordSysSwitch", {"LabMpgCoordSet"}));
    // These four keys are written out by hand, and so are their bindings in
    // RegisterManualLanguageKeys; a new one has to be added in both places.
    AddAll(t.keys, Named, {"StrBtnOn", "StrBtnOff", "StrMCS", "StrWCS"});
    return t;
}

}  // namespace

// The tables are function-local statics, built on the first call and kept until the program ends,
// so the returned reference and the pointers in it stay valid for callers.
const std::vector<const FormKeyTable*>& ManualLanguageKeys() {
    static const FormKeyTable jog = JogTable();
    static const FormKeyTable mpgRefBodSet = MpgRefBodSetTable();
    static const FormKeyTable refBod = RefBodTable();
    static const FormKeyTable drill = DrillTable();
    static const FormKeyTable drillParam = DrillParamTable();
    static const FormKeyTable mpg = MpgTable();
    // Must come after the tables it points to. A new dialog needs its own static above and an
    // entry here, or its keys are never registered; the order here is the order of registration.
    static const std::vector<const FormKeyTable*> tables = {&jog, &mpgRefBodSet, &refBod, &drill, &drillParam, &mpg};
    return tables;
}

void RegisterManualLanguageKeys() {
    for (const FormKeyTable* t : ManualLanguageKeys()) RegisterFormKeys(*t);
    // The member pointer is applied to the global DrillTexts, so the address passed on is that of
    // the live string: "StrEndAt" is tied to DrillTexts.StrEndAt, not to a copy.
    for (const auto& [key, text] : kDrillTexts) RegisterNamedText(key, &(DrillTexts.*text));
    for (const auto& [key, text] : kJogTexts) RegisterNamedText(key, &(JogTexts.*text));
    // "[NewToolDg]" reaches StrBtnOn as well: one text, the panel's.
    RegisterNamedText("StrBtnOn", &MpgTexts.StrBtnOn);
    // The MPG panel has its own keys for the coordinate captions: StrMCS here is separate from the
    // jog panel's StrJogMcs, so each can be worded differently.
    RegisterNamedText("StrBtnOff", &MpgTexts.StrBtnOff);
    RegisterNamedText("StrMCS", &MpgTexts.StrMCS);
    RegisterNamedText("StrWCS", &MpgTexts.StrWCS);
}

}  // namespace tolvex
