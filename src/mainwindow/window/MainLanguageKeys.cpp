/*
 * Builds the tables that tie language-file keys to the captions, hints, menus and named texts of
 * the main window and its dialogs, and registers them. MainLanguageKeys assembles the six tables
 * once and hands out pointers to them; RegisterMainLanguageKeys passes each table to
 * RegisterFormKeys and then binds named texts to the strings that hold them. A table carries only
 * the names of such texts, so the binding by address is a separate step that has to use the same
 * key spelling.
 */
#include "mainwindow/window/MainLanguageKeys.h"

#include "lang/FormKeyRows.h"
#include "lang/NamedTexts.h"
#include "mainwindow/common/MainTexts.h"
#include "mainwindow/jobfiles/JobFileDialogs.h"
#include "mainwindow/joblist/JobList.h"

namespace tolvex {

using namespace keyrows;

namespace {

// Gathers the rows in groups by kind. Plain lists serve keys that need no further data; the Hint
// and Cap rows written out one by one also name the controls they belong to.
FormKeyTable MainFormTable() {
    FormKeyTable t{"[MainForm]", "TMainForm", {}, true};
    AddAll(t.keys, Menu,
           {"SouborMnu",  "NotesMNU",       "Load2DMnu",     "Save2DMnu",     "Load3DMnu",     "Save3DMnu",
            "ExitMnu",    "Zobrazen1",      "DirectionMnu",  "PrejezdyMNU",   "GridOnMnu",     "SymbolsMNU",
            "TCPosMNU",   "LayerMnu",       "ZoomInMnu",     "ZoomPreviewMnu", "ZoomObjectMnu", "ZoomLimitsMnu",
            "ToolCam3dMnu", "NastrojeMnu",  "ToolParamMnu",  "AllOneToolMnu", "CorrectionMnu", "OdhadCasuMnu",
            "SkutecnyCasMnu", "StrojMnu",   "ReferenceMnu",  "ObrabMnu",      "ToolMagMNU",    "StatsMNU",
            "VolbaStroje"});
    // The menu items the other commands brought, keyed by their names as
    // the others are, and the single-block button's hint.
    AddAll(t.keys, Menu, {"Edit3DMNU", "CycleTcheckFirstMNU", "SingleBlockMNU"});
    AddAll(t.keys, HintRow,
           {"HintSBtnChangeLoc", "HintSBtnChangeGlob", "HintSBtnLocGlob", "HintSBtnPosuvPlus", "HintSBtnPosuvMinus",
            "HintSBtnOtackyPlus", "HintSBtnOtackyMinus", "HintSBtnStartStop", "HintSBtn1Krok", "HintSBtnKonec",
            "HintShpStop", "HintSbtnSingleBlock"});
    // In these rows the key and the control have different names, so the control is given in
    // braces: the key HintSbTnPanelTop goes with SbtnViewTop. One key may list several controls,
    // as LbSpindleUnits does with the run and the idle label.
    t.keys.insert(t.keys.end(),
                  {Hint("HintSBtnPanelCycleStart", {"SbtnCycleStart"}), Hint("HintSbTnPanelTop", {"SbtnViewTop"}),
                   Hint("HintSbTnPanelLeft", {"SbtnViewLeft"}), Hint("HintSbTnPanelFront", {"SbtnViewFront"}),
                   Hint("HintSbTnPanelObjects", {"SbtnViewobjects"}), Hint("HintSBtnPanelLimits", {"SbtnViewlimits"}),
                   Hint("HintSBTnPanelZoomIn", {"SbtnViewZoomIn"}), Hint("HintSBtnPanelZoomOut", {"SbtnViewZoomout"}),
                   Hint("HintSbTnPanelToolView", {"SbtnViewToolView"}),
                   Cap("SBtnChangeLoc", {"LabChangeLoc"}), Cap("SBtnChangeGlob", {"LabChangeGlob"}),
                   Cap("SBtnLocGlob", {"LabLocGlob"}), Cap("SBtnPanelOpen2D", {"LabPanelOpen2D"}),
                   Cap("SBtnPanelOpen3D", {"LabPanelOpen3D"}), Cap("SBtnPanelSave2D", {"LabpanelSave2D"}),
                   Cap("SBtnPanelEdit", {"LabPanelEdit"}), Cap("LabFeed", {"LabRunFeed"}),
                   Cap("LabSpindle", {"LabRunSpindle"}),
                   Cap("LbSpindleUnits", {"LbRunSpindleUnits", "LbIdleSpindleUnits"})});
    // The file filters' names are shared with the configuration dialog's
    // section; the rest of the section's named texts are MainTexts'.
    AddAll(t.keys, Named,
           {"StrIsoGcodeFiles", "Str2DGcodeFiles", "StrFC16GcodeFiles", "StrIselFiles", "StrAll2DFiles", "StrYDFFiles",
            "StrPLTFiles", "StrRunMinutes", "StrRunMinutesOf"});
    return t;
}

// The job-list dialog's named texts (its grid's fifth header has no key).
const std::pair<const char*, std::string*> kJobListTexts[] = {
    {"StrJobListJobname", &StrJobListJobname},     {"StrJobListFirstTc1", &StrJobListFirstTc1},
    {"StrJobListByOneTool1", &StrJobListByOneTool1}, {"StrJobListFile", &StrJobListFile},
    {"StrJobListPlc", &StrJobListPlc},             {"StrJobListFiles", &StrJobListFiles},
    {"StrJobListCycles", &StrJobListCycles},       {"StrJobListYes", &StrJobListYes},
    {"StrJobListNo", &StrJobListNo},               {"StrJobListUnused", &StrJobListUnused},
    {"StrJobListEmptyPlcEvent", &StrJobListEmptyPlcEvent}, {"StrJobListNoPlc", &StrJobListNoPlc}};

// This table has a builder of its own because its last rows come from a loop over kJobListTexts;
// the smaller dialogs' tables are written in place in MainLanguageKeys.
FormKeyTable JobListTable() {
    FormKeyTable t{"[JoblistDg]", "TJobListdialog", {Form("JobListDialog")}};
    AddAll(t.keys, CapRow,
           {"SbtnAddJob", "SbtnDelJob", "SbtnEditJob", "SbtnLoadJob", "SbtnSaveJob", "SbtnCancel", "SbtnOk",
            "ChBoxFullPath"});
    // Only the key is taken here. RegisterMainLanguageKeys walks the same array for the string
    // addresses, so an entry added to kJobListTexts reaches both the table and the registration.
    for (const auto& text : kJobListTexts) t.keys.push_back(Named(text.first));
    return t;
}

}  // namespace

// The tables are function-local statics: they are built at the first call, and later calls return
// the same objects.
const std::vector<const FormKeyTable*>& MainLanguageKeys() {
    static const FormKeyTable main = MainFormTable();
    static const FormKeyTable intr{"[YarvilIntrDg]",
                                   "TYarvilIntrDialog",
                                   {Form("YarvilIntrDialog"), Cap("BtnExit"), Cap("BtnPark"), Cap("BtnReference"),
                                    Cap("BtnCont"), Cap("BtnDiag"), Cap("BtnNewGlobZ"), Cap("BtnMerPevnySens"),
                                    Cap("LabInfo"), Cap("LabSensMob"), Cap("LabSensStat")}};
    static const FormKeyTable notes{"[NotesDg]", "TNotesDialog", {Form("NotesDialog"), Cap("BitBtnOk", {"SbtnOk"})}};
    static const FormKeyTable cfgMan{"[CfgManDg]",
                                     "TCfgManDialog",
                                     {Form("CfgManDialog"), Named("StrMCfg"), Named("StrPCfg"), Named("StrNote")}};
    static const FormKeyTable jobList = JobListTable();
    static const FormKeyTable newJob{"[NewJobDg]",
                                     "TNewJobDialog",
                                     {Form("NewJobDialog"), Cap("LabNewjobFile"), Cap("LabNewJobPlc"),
                                      Cap("LabCyclesCount"), Cap("ChBoxFirstTc"), Cap("ChBoxByOneTool")}};
    // Holds addresses, not copies. They stay good after the return only because the tables above
    // are static too; a new dialog's table must be static and be added to this list, or it is not
    // registered.
    static const std::vector<const FormKeyTable*> tables = {&main, &intr, &notes, &cfgMan, &jobList, &newJob};
    return tables;
}

// Strings are handed over by address, so they must stay where they are afterwards.
void RegisterMainLanguageKeys() {
    for (const FormKeyTable* t : MainLanguageKeys()) RegisterFormKeys(*t);
    for (const auto& [key, text] : kJobListTexts) RegisterNamedText(key, text);
    // These two and the seven filters below are the nine Named keys that MainFormTable lists; the
    // key texts must match those there letter for letter.
    RegisterNamedText("StrRunMinutes", &StrRunMinutes);
    RegisterNamedText("StrRunMinutesOf", &StrRunMinutesOf);
    // MainTexts holds them by index (mainwindow/common/MainTexts.cpp); the file
    // dialogs keep copies of their own.
    const struct {
        const char* key;
        // Place in MainTexts, 0 to 6. Reordering the start of MainTexts means changing these
        // numbers as well, or a filter key would be bound to another text.
        int index;
        std::string* copy;
    } filters[] = {{"StrIsoGcodeFiles", 0, &StrIsoGcodes}, {"Str2DGcodeFiles", 1, &StrNcDataFiles},
                   {"StrFC16GcodeFiles", 2, &StrFc16Gcodes}, {"StrIselFiles", 3, &StrNcpFiles},
                   {"StrAll2DFiles", 4, &StrAllUsableFiles}, {"StrYDFFiles", 5, &StrYdfFiles},
                   {"StrPLTFiles", 6, &StrHpglFiles}};
    for (const auto& f : filters) {
        // Each filter key is registered twice, for two separate strings: StrIselFiles goes to
        // MainTexts[3] and to StrNcpFiles. With one of the two left out, that string would have no
        // binding from here.
        RegisterNamedText(f.key, &MainTexts[static_cast<size_t>(f.index)]);
        RegisterNamedText(f.key, f.copy);
    }
}

}  // namespace tolvex
