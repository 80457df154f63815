/*
 * Holds the common parts of form styling as data: the order of the walk, the lookup from a form
 * and piece to its entry, and the builders that entry tables are written with. The form and piece
 * of a WalkStep are the two values FindFormEntry matches on. The builders only fill structures and
 * touch no control.
 */
#include "lang/StyleEntries.h"

namespace tolvex {

// A step without a number gets piece 1 from WalkStep's default. Names must match the entries
// letter for letter, including the small d in TJobListdialog.
const std::vector<WalkStep>& StyleWalkOrder() {
    // The main window is styled in two pieces, with the plasma dialogs
    // between them; the configuration dialog's PLC page follows the dialog.
    static const std::vector<WalkStep> order = {
        {"TTolvMsgDialog"}, {"TAutoDetectDialog"}, {"TAnaInCfgDialog"}, {"TAnaInLinDialog"},
        {"TInputLedCfgDialog"}, {"TToolDialog"}, {"TTolvUsrPanelBtnCfgDialog"}, {"TTolvUsrPanelLineDialog"},
        {"TMainForm", 1}, {"TPlasmaSetDialog"}, {"TPresetSelectDialog"}, {"TMainForm", 2},
        {"TNewToolDialog"}, {"TPlcEventPropDialog"}, {"TToolMagDialog"}, {"TToolMeaDialog"},
        {"TSpindleCheckDialog"}, {"TMessageDialog"}, {"TCalProbeDialog"}, {"TConfirmDialog"},
        {"TCorrectionDialog"}, {"TLocalDialog"}, {"TJogDialog"}, {"TViewDialog"}, {"TProbeDialog"},
        {"TProbe1ParamDialog"}, {"TProbe3ParamDialog"}, {"TProbe4ParamDialog"}, {"TDrillDialog"},
        {"TDrillParamDialog"}, {"TMpgRefBodSet"}, {"TEndDialog"}, {"TSetDialog"}, {"TSetTextDialog"},
        {"THPInputDialog"}, {"TMpg"}, {"TNotesDialog"}, {"TFormIgnore"}, {"TRefBodDialog"},
        {"TTimeDialog"}, {"TComStatDialog"}, {"TGenParamDialog"}, {"TCtrlInputCheckDialog"},
        {"TDxfInputDialog"}, {"TOutRetryDialog"}, {"TAtcRetryDialog"}, {"TJobListdialog"},
        {"TNewJobDialog"}, {"TRefQuestDialog"}, {"TEditGcodeDialog"}, {"TYarvilIntrDialog"},
        {"TUsePosDialog"}, {"TStatsDialog"}, {"TLengthDialog"}, {"TYarvilConfigDialog"},
        {"TPlcEditorPage"},
    };
    return order;
}

// Both form and piece must match, so TMainForm with 2 never returns the entry of piece 1. The
// first match wins, and the result points into the table itself, so the caller must not free it.
const FormEntry* FindFormEntry(const std::string& form, int piece) {
    for (const std::vector<FormEntry>* entries : {&SmallDialogEntries(), &MainWindowEntries()})
        for (const FormEntry& e : *entries)
            if (e.form == form && e.piece == piece) return &e;
    return nullptr;
}

StyledControl Ctl(const std::string& name) { return {name, {}, {}}; }

StyledControl Btn(const std::string& panel, const std::string& picture, const std::string& caption) {
    return {panel, picture, caption};
}

// Fields not set here keep EntryLine's defaults, which make the step Style and the kind 0.
EntryLine Styled(Applier applier, std::vector<StyledControl> controls, const std::string& picture) {
    EntryLine l;
    l.applier = applier;
    l.controls = std::move(controls);
    l.picture = picture;
    return l;
}

// Here the controls are exceptions: the step set below turns the list from those to style into
// those to leave out.
EntryLine EveryOf(Applier applier, std::vector<StyledControl> except) {
    EntryLine l = Styled(applier, std::move(except));
    l.step = EntryStep::EveryOfKind;
    return l;
}

// The applier stays empty, since a Direct line takes its value from the key alone.
EntryLine DirectOf(DirectProp prop, CsField key, std::vector<StyledControl> controls) {
    EntryLine l;
    l.step = EntryStep::Direct;
    l.prop = prop;
    l.key = key;
    l.controls = std::move(controls);
    return l;
}

}  // namespace tolvex
