/*
 * Builds the program's windows from one ordered table that pairs each registry name with a
 * function making that form, then hands every new widget to the forms' registry. CreateForms walks
 * a 1-based slice of the table, so start-up can build the forms in stages with other work between
 * them. The registry is also the memory of what already exists: a slot is built only while its
 * name is not found there, so overlapping or repeated ranges build no form twice.
 */
#include "gui/app/FormCreation.h"

#include "app/MainBlock.h"
#include "gui/dialogs/TolvMsgDialog.h"
#include "gui/dialogs/ConfirmDialog.h"
#include "gui/app/EndDialog.h"
#include "gui/app/ErrLogDialog.h"
#include "gui/kit/FormPlace.h"
#include "gui/dialogs/FormHeslo.h"
#include "gui/dialogs/FormIgnore.h"
#include "gui/dialogs/LocalDialog.h"
#include "gui/dialogs/MessageDialog.h"
#include "gui/dialogs/SetDialog.h"
#include "gui/dialogs/SetTextDialog.h"
#include "gui/dialogs/TimeDialog.h"
#include "gui/cam/GenParamDialog.h"
#include "gui/cam/ToolDialog.h"
#include "gui/cam/ViewDialog.h"
#include "gui/comm/AutoDetectDialog.h"
#include "gui/comm/ComStatDialog.h"
#include "gui/comm/CtrlInputCheckDialog.h"
#include "gui/job/DxfInputDialog.h"
#include "gui/job/EditGcodeDialog.h"
#include "gui/job/HPInputDialog.h"
#include "gui/job/LengthDialog.h"
#include "gui/plc/PlcDebugDialog.h"
#include "gui/settings/PlcEventPropDialog.h"
#include "gui/settings/analog/AnaInCfgDialog.h"
#include "gui/settings/analog/AnaInLinDialog.h"
#include "gui/settings/YarvilConfigDialog.h"
#include "gui/mainwindow/InputLedCfgDialog.h"
#include "gui/tools/AtcRetryDialog.h"
#include "gui/tools/CorrectionDialog.h"
#include "gui/machine/OutRetryDialog.h"
#include "gui/machine/FormPosition.h"
#include "gui/machine/UsePosDialog.h"
#include "gui/stats/StatsDialog.h"
#include "gui/tools/NewToolDialog.h"
#include "gui/tools/ToolMagDialog.h"
#include "gui/tools/ToolMeaDialog.h"
#include "gui/probe/CalProbeDialog.h"
#include "gui/probe/Probe1ParamDialog.h"
#include "gui/probe/Probe3ParamDialog.h"
#include "gui/probe/Probe4ParamDialog.h"
#include "gui/probe/ProbeDialog.h"
#include "gui/probe/ProbeIntrDialog.h"
#include "gui/manual/DrillDialog.h"
#include "gui/manual/DrillParamDialog.h"
#include "gui/manual/JogDialog.h"
#include "gui/manual/MpgDialog.h"
#include "gui/manual/MpgRefBodSet.h"
#include "gui/manual/RefBodDialog.h"
#include "gui/manual/RefOffsetsDialog.h"
#include "gui/manual/RefQuestDialog.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/NotesDialog.h"
#include "gui/mainwindow/PlasmaSetDialog.h"
#include "gui/mainwindow/PresetSelectDialog.h"
#include "gui/mainwindow/SpindleCheckDialog.h"
#include "gui/mainwindow/YarvilIntrDialog.h"
#include "gui/mainwindow/joblist/JobListDialog.h"
#include "gui/mainwindow/userpanel/TolvUsrPanelBtnCfgDialog.h"
#include "gui/mainwindow/userpanel/TolvUsrPanelDialog.h"
#include "gui/mainwindow/userpanel/TolvUsrPanelLineDialog.h"

namespace tolvex {
namespace {

using Creator = QWidget* (*)();

// One instantiation per form gives the constructors a common signature, so the table can hold them
// as plain function pointers. Form must be a complete type here, constructible without arguments
// and derived from QWidget, which is why the forms' headers are included above.
template <class Form>
QWidget* Make() {
    // No owner is passed; the pointer goes to the registry through CreateForms.
    return new Form();
}

// One step of the creation order. Its 1-based position in kForms is the number CreateForms takes,
// so form 1 is TMainForm at index 0.
struct FormSlot {
    // The key for registering and finding the form, for example "TGenParamDialog". It is not the
    // widget's objectName, which that dialog sets to "GenParamDialog". After a change of spelling
    // here, FormByName calls with the old text find nothing.
    const char* className;
    Creator create;  // nullptr while the form does not exist
};

// The creation order. A new form fills its own slot with Make<TItsClass>;
// the order itself never changes.
const FormSlot kForms[kFormCount] = {
    {"TMainForm", Make<TMainForm>},
    {"TTolvMsgDialog", Make<TTolvMsgDialog>},
    {"TPlasmaSetDialog", Make<TPlasmaSetDialog>},
    {"TPresetSelectDialog", Make<TPresetSelectDialog>},
    // after the screen and configuration checks
    {"TRefOffsetsDialog", Make<TRefOffsetsDialog>},
    {"TRefBodSelDialog", nullptr},
    {"TProbeIntrDialog", Make<TProbeIntrDialog>},
    {"TToolMeaDialog", Make<TToolMeaDialog>},
    {"TPlcDebugDialog", Make<TPlcDebugDialog>},
    {"TDrillSetPosDialog", nullptr},
    {"TRefQuestDialog", Make<TRefQuestDialog>},
    {"TCalProbeDialog", Make<TCalProbeDialog>},
    {"TSetTextDialog", Make<TSetTextDialog>},
    {"TAutoDetectDialog", Make<TAutoDetectDialog>},
    {"TInputLedCfgDialog", Make<TInputLedCfgDialog>},
    // after the main-window options
    {"TViewDialog", Make<TViewDialog>},
    {"TGenParamDialog", Make<TGenParamDialog>},
    {"TToolDialog", Make<TToolDialog>},
    {"TConfirmDialog", Make<TConfirmDialog>},
    {"TLocalDialog", Make<TLocalDialog>},
    {"TRefBodDialog", Make<TRefBodDialog>},
    {"TYarvilIntrDialog", Make<TYarvilIntrDialog>},
    {"TYarvilConfigDialog", Make<TYarvilConfigDialog>},
    {"TMessageDialog", Make<TMessageDialog>},
    {"TFormHeslo", Make<TFormHeslo>},
    {"TTimeDialog", Make<TTimeDialog>},
    {"TLengthDialog", Make<TLengthDialog>},
    {"TEndDialog", Make<TEndDialog>},
    {"THPInputDialog", Make<THPInputDialog>},
    {"TDxfInputDialog", Make<TDxfInputDialog>},
    {"TMpg", Make<TMpg>},
    {"TMpgRefBodSet", Make<TMpgRefBodSet>},
    {"TEditGcodeDialog", Make<TEditGcodeDialog>},
    {"TFormIgnore", Make<TFormIgnore>},
    {"TJogDialog", Make<TJogDialog>},
    {"TFormPosition", Make<TFormPosition>},
    {"TComStatDialog", Make<TComStatDialog>},
    {"TDrillDialog", Make<TDrillDialog>},
    {"TDrillParamDialog", Make<TDrillParamDialog>},
    {"TSetDialog", Make<TSetDialog>},
    {"TErrLogDialog", Make<TErrLogDialog>},
    {"TCorrectionDialog", Make<TCorrectionDialog>},
    {"TToolMagDialog", Make<TToolMagDialog>},
    {"TProbeDialog", Make<TProbeDialog>},
    {"TProbe1ParamDialog", Make<TProbe1ParamDialog>},
    {"TProbePosDialog", nullptr},
    {"TNewToolDialog", Make<TNewToolDialog>},
    {"TProbe3ParamDialog", Make<TProbe3ParamDialog>},
    {"TUsePosDialog", Make<TUsePosDialog>},
    {"TProbe4ParamDialog", Make<TProbe4ParamDialog>},
    {"TAtcRetryDialog", Make<TAtcRetryDialog>},
    {"TNotesDialog", Make<TNotesDialog>},
    {"TOutRetryDialog", Make<TOutRetryDialog>},
    {"TPlcEventPropDialog", Make<TPlcEventPropDialog>},
    {"TSpindleCheckDialog", Make<TSpindleCheckDialog>},
    {"TCtrlInputCheckDialog", Make<TCtrlInputCheckDialog>},
    {"TStatsDialog", Make<TStatsDialog>},
    {"TJobListdialog", Make<TJobListdialog>},
    {"TNewJobDialog", Make<TNewJobDialog>},
    {"TTolvUsrPanelDialog", Make<TTolvUsrPanelDialog>},
    {"TTolvUsrPanelLineDialog", Make<TTolvUsrPanelLineDialog>},
    {"TTolvUsrPanelBtnCfgDialog", Make<TTolvUsrPanelBtnCfgDialog>},
    {"TAnaInCfgDialog", Make<TAnaInCfgDialog>},
    {"TAnaInLinDialog", Make<TAnaInLinDialog>},
};

}  // namespace

// CreateForms(5, 7) visits indices 4, 5 and 6: it makes TRefOffsetsDialog, passes over
// TRefBodSelDialog because its creator is null, and makes TProbeIntrDialog. The same call again
// makes nothing, since both names are then registered.
void CreateForms(int first, int last) {
    // Comes before the loop, so it has run before the first form's constructor, and it runs even
    // when the range makes no form.
    KeepModalDialogsOverOnTopWindows();
    // A last beyond the table is cut to kFormCount, so a caller may pass a larger number to mean
    // the rest.
    for (int n = first; n <= last && n <= kFormCount; ++n) {
        const int i = n - 1;
        // The order of the tests matters: a first of 0 or less gives a negative index, which must
        // be rejected before kForms is read, and a null creator must be caught before the call
        // below. A skipped slot does not end the loop.
        if (i < 0 || !kForms[i].create || FormByName(kForms[i].className)) continue;
        // The constructor finishes before this line registers the name, so a form looked up from
        // another form's constructor has to stand earlier in the table.
        RememberForm(kForms[i].className, kForms[i].create());
    }
}

}  // namespace tolvex
