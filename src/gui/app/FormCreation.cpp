#include "app/forms/FormCreation.h"

#include <cstring>
#include <vector>

#include "app/MainBlock.h"
#include "dialogs/forms/TolvMsgDialog.h"
#include "dialogs/forms/ConfirmDialog.h"
#include "app/forms/EndDialog.h"
#include "app/forms/ErrLogDialog.h"
#include "dialogs/forms/FormHeslo.h"
#include "dialogs/forms/FormIgnore.h"
#include "dialogs/forms/LocalDialog.h"
#include "dialogs/forms/MessageDialog.h"
#include "dialogs/forms/SetDialog.h"
#include "dialogs/forms/SetTextDialog.h"
#include "dialogs/forms/TimeDialog.h"
#include "cam/forms/GenParamDialog.h"
#include "cam/forms/ToolDialog.h"
#include "cam/forms/ViewDialog.h"
#include "comm/forms/AutoDetectDialog.h"
#include "comm/forms/ComStatDialog.h"
#include "comm/forms/CtrlInputCheckDialog.h"
#include "job/forms/DxfInputDialog.h"
#include "job/forms/EditGcodeDialog.h"
#include "job/forms/HPInputDialog.h"
#include "job/forms/LengthDialog.h"
#include "plc/forms/PlcDebugDialog.h"
#include "plc/forms/PlcEventPropDialog.h"
#include "ui/config/analog/forms/AnaInCfgDialog.h"
#include "ui/config/analog/forms/AnaInLinDialog.h"
#include "ui/config/forms/YarvilConfigDialog.h"
#include "ui/main/forms/InputLedCfgDialog.h"
#include "tools/forms/AtcRetryDialog.h"
#include "tools/forms/CorrectionDialog.h"
#include "machine/forms/OutRetryDialog.h"
#include "machine/forms/FormPosition.h"
#include "machine/forms/UsePosDialog.h"
#include "stats/forms/StatsDialog.h"
#include "tools/forms/NewToolDialog.h"
#include "tools/forms/ToolMagDialog.h"
#include "tools/forms/ToolMeaDialog.h"
#include "probe/forms/CalProbeDialog.h"
#include "probe/forms/Probe1ParamDialog.h"
#include "probe/forms/Probe3ParamDialog.h"
#include "probe/forms/Probe4ParamDialog.h"
#include "probe/forms/ProbeDialog.h"
#include "probe/forms/ProbeIntrDialog.h"
#include "manual/forms/DrillDialog.h"
#include "manual/forms/DrillParamDialog.h"
#include "manual/forms/JogDialog.h"
#include "manual/forms/MpgDialog.h"
#include "manual/forms/MpgRefBodSet.h"
#include "manual/forms/RefBodDialog.h"
#include "manual/forms/RefOffsetsDialog.h"
#include "manual/forms/RefQuestDialog.h"
#include "ui/main/forms/MainForm.h"
#include "ui/main/forms/NotesDialog.h"
#include "ui/main/forms/PlasmaSetDialog.h"
#include "ui/main/forms/PresetSelectDialog.h"
#include "ui/main/forms/SpindleCheckDialog.h"
#include "ui/main/forms/YarvilIntrDialog.h"
#include "ui/main/joblist/forms/JobListDialog.h"
#include "ui/main/userpanel/forms/TolvUsrPanelBtnCfgDialog.h"
#include "ui/main/userpanel/forms/TolvUsrPanelDialog.h"
#include "ui/main/userpanel/forms/TolvUsrPanelLineDialog.h"

namespace tolvex {
namespace {

using Creator = QWidget* (*)();

template <class Form>
QWidget* Make() {
    return new Form();
}

struct FormSlot {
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

QWidget* made[kFormCount] = {};
std::vector<int> order;

}  // namespace

void CreateForms(int first, int last) {
    for (int n = first; n <= last && n <= kFormCount; ++n) {
        const int i = n - 1;
        if (i < 0 || made[i] || !kForms[i].create) continue;
        made[i] = kForms[i].create();
        order.push_back(i);
    }
}

QWidget* FormByName(const char* className) {
    for (int i = 0; i < kFormCount; ++i)
        if (std::strcmp(kForms[i].className, className) == 0) return made[i];
    return nullptr;
}

void DestroyForms() {
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        delete made[*it];
        made[*it] = nullptr;
    }
    order.clear();
}

}  // namespace tolvex
