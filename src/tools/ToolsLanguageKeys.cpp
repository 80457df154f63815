/*
 * Declares which language-file keys belong to four tool dialogs and ties the named texts to the
 * string variables that hold them. Each builder fills one table with a section name, a dialog
 * class name and rows for the form, its captions and its named texts. RegisterToolsLanguageKeys
 * registers those tables first and then the name-to-variable pairs. The tables and the pairs are
 * separate lists that nothing here compares, so a new text has to be entered in both.
 */
#include "tools/ToolsLanguageKeys.h"

#include <utility>

#include "lang/FormKeyRows.h"
#include "lang/NamedTexts.h"
#include "tools/CorrectionTable.h"
#include "tools/NewToolDialogLogic.h"
#include "tools/ToolManagerGrid.h"

namespace tolvex {

using namespace keyrows;

namespace {

FormKeyTable AtcRetryTable() {
    FormKeyTable t{"[AtcRetryDg]", "TAtcRetryDialog",
                   {Form("AtcRetryDialog"), Cap("LabTCheckInfo"), Cap("LabTCStart", {"LabTCStartInfo"}),
                    Cap("LabLenMeaInfo"), Cap("LabAtcEndInfo"), Cap("BitBtnAtcRetry"), Cap("BitBtnAtcEnd"),
                    Cap("BitBtnAtcExit")}};
    AddAll(t.keys, Named, {"StrPhaseOk", "StrPhaseErr", "StrPhaseSkip", "StrPhaseWait", "StrATCUnload", "StrATCLoad"});
    return t;
}

FormKeyTable CorrectionTable() {
    // The button key is BitBtnOK in this table but BitBtnOk in NewToolTable. Keys are plain
    // strings, so a row copied from one table to the other would carry the wrong spelling without
    // a compile error.
    FormKeyTable t{"[CorrectionDg]", "TCorrectionDialog",
                   {Form("CorrectionDialog"), Cap("BitBtnOK", {"LabOk"}), Cap("BitBtnCancel", {"LabCancel"})}};
    AddAll(t.keys, Named, {"StrCorrection", "StrLength", "StrLengthWear", "StrRefTnum"});
    return t;
}

FormKeyTable NewToolTable() {
    FormKeyTable t{"[NewToolDg]", "TNewToolDialog", {Form("NewToolDialog")}};
    AddAll(t.keys, CapRow,
           {"LabMagPos", "LabMaxLive", "LabToolLiveUnit", "LabWarn", "LabWarnUnit", "LabOther", "ChBoxRefTool",
            "ChBoxToolIsProbe", "GrBoxToolLoc", "GrBoxToolLive"});
    // These two rows are added by hand because each carries a second name, which the plain name
    // list given to AddAll has no room for. Inserting at the end puts them after the captions and
    // before the named texts.
    t.keys.insert(t.keys.end(), {Cap("BitBtnOk", {"LabOk"}), Cap("BitBtnCancel", {"LabCancel"})});
    AddAll(t.keys, Named, {"StrToolMan1", "StrToolMan2", "StrToolAuto1", "StrToolAuto2", "StrNoMagPos", "StrBtnOn"});
    return t;
}

FormKeyTable ToolMagTable() {
    FormKeyTable t{"[ToolMagDg]", "TToolMagDialog", {Form("ToolMagDialog")}};
    AddAll(t.keys, CapRow,
           {"LabToolMagState", "LabAktTool", "LabFreePos", "LabToolsUsed", "LabToolsMan", "LabX", "LabY", "LabZ",
            "GRBoxWorkPoint", "SBtnNewTool", "SBtnMeaToolAll", "SBtnChangeTool", "SBtnDelTool", "SBtnOK"});
    // The spelling of a key counts, not its wording: StrToolMagBussy is written the same way here
    // and in RegisterToolsLanguageKeys, and correcting it in one place only would part the table
    // row from its variable.
    AddAll(t.keys, Named,
           {"StrToolPos",        "StrToolNum",        "StrToolManual",     "StrToolMagazine",  "StrToolPlace",
            "StrFreePos",        "StrToolMagBussy",   "StrToolMagMea",     "StrToolMagReady",  "StrToolReturnErr",
            "StrToolPickUpErr",  "StrToolRemove",     "StrToolInsert",     "StrToolRef",       "StrToolProbe",
            "StrToolOther",      "StrToolNoPos",      "StrToolMissing",    "StrToolLive",      "StrBtnMeaToolAll1",
            "StrBtnMeaToolAll2", "StrBtnMeaToolAkt1", "StrBtnMeaToolAkt2", "StrToolAkt"});
    return t;
}

}  // namespace

// The tables are built on the first call and live until the program ends, so the pointers in the
// vector stay valid for callers that keep them. They are statics for that reason; as plain locals
// they would leave the vector dangling after the return.
const std::vector<const FormKeyTable*>& ToolsLanguageKeys() {
    static const FormKeyTable atcRetry = AtcRetryTable();
    static const FormKeyTable correction = CorrectionTable();
    static const FormKeyTable newTool = NewToolTable();
    static const FormKeyTable toolMag = ToolMagTable();
    static const std::vector<const FormKeyTable*> tables = {&atcRetry, &correction, &newTool, &toolMag};
    return tables;
}

void RegisterToolsLanguageKeys() {
    for (const FormKeyTable* t : ToolsLanguageKeys()) RegisterFormKeys(*t);
    // The compiler checks the variable on the right of each pair but not the text on the left, so
    // a mistyped key or a pair pointing at the wrong string builds without complaint.
    const std::pair<const char*, std::string*> named[] = {
        {"StrPhaseOk", &StrPhaseOk},
        {"StrPhaseErr", &StrPhaseErr},
        {"StrPhaseSkip", &StrPhaseSkip},
        {"StrPhaseWait", &StrPhaseWait},
        {"StrATCUnload", &StrATCUnload},
        {"StrATCLoad", &StrATCLoad},
        {"StrCorrection", &StrCorrection},
        {"StrLength", &StrLength},
        {"StrLengthWear", &StrLengthWear},
        {"StrRefTnum", &StrRefTnum},
        {"StrToolMan1", &StrToolMan1},
        {"StrToolMan2", &StrToolMan2},
        {"StrToolAuto1", &StrToolAuto1},
        {"StrToolAuto2", &StrToolAuto2},
        {"StrNoMagPos", &StrNoMagPos},
        {"StrToolPos", &StrToolPos},
        {"StrToolNum", &StrToolNum},
        {"StrToolManual", &StrToolManual},
        {"StrToolMagazine", &StrToolMagazine},
        {"StrToolPlace", &StrToolPlace},
        {"StrFreePos", &StrFreePos},
        {"StrToolMagBussy", &StrToolMagBussy},
        {"StrToolMagMea", &StrToolMagMea},
        {"StrToolMagReady", &StrToolMagReady},
        {"StrToolReturnErr", &StrToolReturnErr},
        {"StrToolPickUpErr", &StrToolPickUpErr},
        {"StrToolRemove", &StrToolRemove},
        {"StrToolInsert", &StrToolInsert},
        {"StrToolRef", &StrToolRef},
        {"StrToolProbe", &StrToolProbe},
        {"StrToolOther", &StrToolOther},
        {"StrToolNoPos", &StrToolNoPos},
        {"StrToolMissing", &StrToolMissing},
        {"StrToolLive", &StrToolLive},
        {"StrBtnMeaToolAll1", &StrBtnMeaToolAll1},
        {"StrBtnMeaToolAll2", &StrBtnMeaToolAll2},
        {"StrBtnMeaToolAkt1", &StrBtnMeaToolAkt1},
        {"StrBtnMeaToolAkt2", &StrBtnMeaToolAkt2},
        {"StrToolAkt", &StrToolAkt},
    };
    // The array is local, but what its pairs point to, string literals and global strings,
    // outlasts this function.
    for (const auto& [key, text] : named) RegisterNamedText(key, text);
}

}  // namespace tolvex
