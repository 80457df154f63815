#pragma once
#include <QDialog>
#include <QScrollArea>
#include <vector>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"
#include "gui/mainwindow/userpanel/UsrPanelButtons.h"

namespace tolvex {

// The panel editor "Nastavení uživ. panelu": the buttons of the working
// copy as the main window builds them, "Přidat" and "Smazat" for lines,
// a click on a button for its settings. It answers "TTolvUsrPanelDialog"
// (AskUsrPanelDialog, the panel in the question's value) with OK or Cancel.
class TTolvUsrPanelDialog : public QDialog {
    Q_OBJECT
public:
    explicit TTolvUsrPanelDialog(QWidget* owner = nullptr);
    ~TTolvUsrPanelDialog() override;

    Answer Ask(const Question& question);

    QScrollArea* ScrBoxTolvUsrPanel;
    TPictureButton* SbtnAddLine;
    TPictureButton* SbtnDelLine;
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;
    std::vector<TUsrPanelButton*> buttons;

    // The working copy's buttons built again.
    void Rebuild();

private:
    QWidget* content_;
};

}  // namespace tolvex
