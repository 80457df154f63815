#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "gui/kit/PictureButton.h"
#include "config/records/PlcRecord.h"

namespace tolvex {

// The five property flags of one PLC event. One instance serves every event:
// the PLC page fills it, shows it modally and writes the flags back on OK.
class TPlcEventPropDialog : public QDialog {
    Q_OBJECT
public:
    explicit TPlcEventPropDialog(QWidget* owner = nullptr);

    // Shows event n's flags and label.
    void ShowEvent(int event);
    // The flags as the controls show them now.
    TPlcEventProps Props() const;

    QLabel* LabEventProp;
    QCheckBox* ChBoxRetry;
    QCheckBox* ChBoxIgnore;
    QGroupBox* RGrQuit;
    QRadioButton* RbtnQuit;
    QRadioButton* RbtnIntr;
    QCheckBox* ChBoxCtrlRepeat;
    QCheckBox* ChBoxAlwaysRun;
    QLabel* LabAlwaysRun;
    TPictureButton* LabOk;
    TPictureButton* LabCancel;
};

// Shows the dialog for event n and stores the answer (nothing when the
// event does not exist).
void EditPlcEventProps(TPlcEventPropDialog& dialog, int event);

}  // namespace tolvex
