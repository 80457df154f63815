// Rows of the page "Ostatní" (its sub-pages "Uživatelské", "Systémové 1",
// "Systémové 2" and "Blokování stroje"; the link's timing and the log sizes
// are the communication page's tables), by the step that fills and takes
// them back.
#include <string>

#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "settings/system/SystemPages.h"

namespace tolvex {
namespace {

// The unit keeps the magazine's status at addresses of 4 characters.
constexpr size_t AtcAddressMax = 4;

// Makes one check-box row per pair and keeps the order given. The control name comes first and the
// settings key second; both are plain strings, so a swapped pair still compiles.
TSettingRows Checks(std::initializer_list<std::pair<const char*, const char*>> list) {
    TSettingRows rows;
    for (const auto& [control, key] : list) rows.push_back(Row(control, key, Shown::B));
    return rows;
}

// Shows the setting like other text rows but replaces the way it is taken back: the text is
// shortened to the address length and written straight into the given field. That field must be
// the one the key names, or the page would show one value and store another.
TSettingRow AtcAddress(const char* control, const char* key, std::string& field) {
    // The lambda holds a reference to the field and lives as long as the row, which sits in a
    // static list. The field must therefore outlive the list, as members of Glob do; a local
    // string passed here would leave the reference dangling.
    return Row(control, key, Shown::T).TakeBy([&field](const TControlValue& c) {
        field = CutShort(c.text, AtcAddressMax);
        // The result is Stored for every text, so an address that is too long is cut and not
        // refused.
        return Taken::Stored;
    });
}

// The two lists must be different objects, because inserting a vector's own range into itself is
// undefined.
void Append(TSettingRows& to, const TSettingRows& rows) { to.insert(to.end(), rows.begin(), rows.end()); }

}  // namespace

// These rows stand apart from OtherRows because they are handled at an earlier step of the passes.
// A row belongs in one list only, otherwise its setting would be filled and taken back twice.
const TSettingRows& OtherEarlyRows() {
    static const TSettingRows rows = Checks({{"ChBoxYdfNoRapids", "YdfNoRapids"},
                                             {"ChBoxYDFNoRefPoint", "YdfNoRefPoint"},
                                             {"ChBoxCountFullCycles", "CountFullCycles"},
                                             {"ChBoxYdfAskMillSet", "YdfAskMillSet"},
                                             {"ChBoxSaveControlNc", "SaveControlNC"},
                                             {"ChBoxCalcPathLength", "CalcPathLength"},
                                             {"ChBoxGLDrawBufferPos", "GLDrawBufferPos"}});
    return rows;
}

// Kept as a list of its own so that its step can be placed after the mechanics; merging it into
// OtherRows would move both switches to the last step.
const TSettingRows& MachineKindRows() {
    static const TSettingRows rows =
        Checks({{"ChBoxXYOnlyMachine", "XYOnlyMachine"}, {"ChBoxAssistGasMode", "AssistGasMode"}});
    return rows;
}

// Mixes list positions, texts, numbers and a switch, so the rows are written out instead of going
// through Checks. The three probe lists share the items set in FillSystemPageItems, where position
// 0 is "Zeptat se", 1 is "Zastavit nehýbat" and 2 is "Návrat na start"; the two address rows write
// directly into Glob.
const TSettingRows& OtherToolRows() {
    static const TSettingRows rows = {
        Row("CboxSpeedMode", "SpeedMode", Shown::X),
        Row("CboxProbeNoTouch", "ProbeIntrNoTouch", Shown::X),
        Row("CboxProbeUsrIntr", "ProbeIntrUsr", Shown::X),
        Row("CboxProbeColision", "ProbeIntrCollision", Shown::X),
        AtcAddress("EditAtcTNumAdr", "AtcTnumAdr", Glob.AtcTnumAdr),
        AtcAddress("EditAtcWindexAdr", "AtcWIndexAdr", Glob.AtcWIndexAdr),
        Row("EditpevnySensMeaCnt", "PevnySensMeaCnt", Shown::I).Message(),
        Row("EditpevnySensTryCnt", "PevnySensTryCnt", Shown::I).Message(),
        Row("EditpevnySensMaxErr", "PevnySensMaxErr", Shown::F).Message(),
        Row("EditPevnySensMaxSpread", "PevnySensMaxSpread", Shown::F).Message(),
        Row("EditPevnySensNextMeaHeight", "PevnySensNextMeaHeight", Shown::F).Message(),
        Row("ChBoxpevnySensWarn", "PevnySensWarn", Shown::B),
    };
    return rows;
}

// A single row with its own list, because MenuFlags reads the mode right after it is taken back.
// Position 0 gives the menu flag "0", positions 1 and 2 give "1".
const TSettingRows& RefOffsetRows() {
    static const TSettingRows rows = {Row("CboxrefOffsetsUse", "RefoffsetsUse", Shown::X)};
    return rows;
}

// FillRestartSwitches compares ChBoxUseCfgMan, ChBoxStayOnTop and ChBoxFullScreen before and after
// filling this list. Their rows must stay here: if an earlier step filled them, the comparison
// would see no change and the restart notice would not appear.
const TSettingRows& OtherRows() {
    static const TSettingRows rows = [] {
        // The row is built by itself because longText has to be set before the row goes into the
        // list. The list receives a copy, so setting the flag on dataDir afterwards would have no
        // effect.
        TSettingRow dataDir = Row("EditDataDirWork", "DataDirWork", Shown::T);
        dataDir.longText = true;
        TSettingRows r = {dataDir};
        // "Uživatelské"
        Append(r, Checks({{"ChBoxHddMode", "HDDMode"},
                          {"ChBoxMinmaxVisible", "MinMaxVisible"},
                          {"ChBoxReadTcomment", "ReadToolComment"},
                          {"ChBoxGC3Dprint", "GC3Dprint"},
                          {"ChBoxCtrlMinWin", "CtrlMinWin"},
                          {"ChBoxUseCfgMan", "UseCfgman"},
                          {"ChBoxShowNotes", "ShowNotes"},
                          {"ChBoxJobListFullpath", "JobListFullPath"},
                          {"ChBoxJobListFirstTcDef", "JobListFirstTcDef"},
                          {"ChBoxJobListByOneToolDef", "JobListByOneToolDef"},
                          {"ChBoxJobListShowNotes", "JobListShowNotesDef"},
                          {"ChBoxStayOnTop", "MainOnTop"},
                          {"ChBoxFullScreen", "MainFullScreen"},
                          {"ChBoxDoNotSaveRefPt", "DoNotSaveRefPt"}}));
        // A number cannot go through Checks, which makes only check boxes, so it is added between
        // two groups of them.
        r.push_back(Row("EditJobListCycleCntDef", "JobListCyclesCntDef", Shown::I));
        // This group runs across three sub-pages; where a row stands in the list has no bearing on
        // where its control stands in the window.
        Append(r, Checks({{"ChBoxStatUseIndepZ", "UseIndepZStat"},
                          {"ChBoxuseRefbodSetSens", "UseRefBodSetSens"},
                          {"ChBoxuseRefbodSetProbe", "UseRefBodSetProbe"},
                          {"ChBoxuseRefbodSetJOG", "UseRefBodSetJog"},
                          {"ChBoxuseRefbodSetMPG", "UseRefBodSetMpg"},
                          {"ChBoxuseRefbodSetDrill", "UseRefBodSetDrill"},
                          // "Sensory"
                          {"ChBoxDoNotSaveSens1Pos", "DoNotSaveSens1Pos"},
                          // "Systémové 1"
                          {"ChBoxComTestSet", "ComTestSet"},
                          {"ChBoxRequireSpindleCheck", "RequireSpindleCheck"},
                          {"ChBoxInputTest", "OnStartInputTest"},
                          {"ChBoxAutoDetectIdLock", "AutoDetectIdLock"}}));
        r.push_back(Row("EditInputTestNum", "InputTestCount", Shown::I));
        r.push_back(Row("ChBoxCyclicTCheckUse", "CycleTCheckUse", Shown::B));
        r.push_back(Row("EditCyclicTCheckCount", "CycleTCheckCount", Shown::I));
        r.push_back(Row("EditCyclicTCheckErr", "CycleTCheckErr", Shown::F));
        // AnySign is given to this value alone; the count and the error limit above keep the sign
        // rule that Row sets by default.
        r.push_back(Row("EditCyclicTcheckVal", "CycleTCheckVal", Shown::F).Sign(AnySign));
        // "Systémové 2"
        r.push_back(Row("CboxImedPlcLogSave", "ImedPlcLogSave", Shown::X));
        // The position is the stored value, so the item order in FillSystemPageItems is part of
        // the setting. Both the PLC and the system lists run from 0, "Co nejméně", to 4, "Nikdy",
        // but their middle items differ.
        r.push_back(Row("CboxImedSysLogSave", "ImedSysLogSave", Shown::X));
        // This name begins with CBox, unlike its three neighbours, and FillSystemPageItems writes
        // the items under the same spelling, so both places must be changed together.
        r.push_back(Row("CBoxImedPlcLogFlush", "ImedPlcLogFlush", Shown::X));
        r.push_back(Row("CboxImedSysLogFlush", "ImedSysLogFlush", Shown::X));
        r.push_back(Row("EditMagStatusRdWrDwell", "StatusRdWrDwell", Shown::I));
        r.push_back(Row("EditMagStatusReadTry", "StatusRdTry", Shown::I));
        r.push_back(Row("EditMagStatusRdWrTry", "StatusRdWrTry", Shown::I));
        r.push_back(Row("EditStatRecCntSens1", "Sens1SmpCnt", Shown::I));
        r.push_back(Row("EditStatRecCntSens2", "Sens2SmpCnt", Shown::I));
        r.push_back(Row("EditStatRecCntProbe", "ProbeSmpCnt", Shown::I));
        r.push_back(Row("EditStatRecCntRef", "RefSmpCnt", Shown::I));
        r.push_back(Row("EditStatRecCntSpin", "SpinSmpCnt", Shown::I));
        r.push_back(Row("EditStatRecCntIndepZ", "IndepZSmpCnt", Shown::I));
        // "Blokování stroje"
        Append(r, Checks({{"ChBoxRequireRefMoveOk", "RequireRefMoveOk"},
                          {"ChBoxRequireMinMaxOk", "RequireMinMaxOk"},
                          {"ChBoxRequirePlcOk", "RequirePlcOk"},
                          {"ChBoxRequireInputStabOk", "RequireInputStabOk"}}));
        return r;
    }();
    return rows;
}

}  // namespace tolvex
