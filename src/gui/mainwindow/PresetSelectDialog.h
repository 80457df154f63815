#pragma once
#include <QDialog>
#include <QListWidget>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// The plasma presets' list: load, save, delete or cancel. It answers the
// question "TPresetSelectDialog" (AskPresetSelect, mainwindow/plasma/PlasmaGrid.h)
// with its result and the selected slot.
class TPresetSelectDialog : public QDialog {
    Q_OBJECT
public:
    explicit TPresetSelectDialog(QWidget* owner = nullptr);
    ~TPresetSelectDialog() override;

    Answer Ask(const Question& question);

    QListWidget* LboxPresets;
    TPictureButton* SbtnOk;
    TPictureButton* SbtnSave;
    TPictureButton* SbtnDelete;
    TPictureButton* SbtnCancel;
};

}  // namespace tolvex
