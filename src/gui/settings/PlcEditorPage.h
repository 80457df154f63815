#pragma once
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>

#include "base/Operator.h"
#include <functional>
#include <string>
#include <vector>

#include "gui/kit/PictureButton.h"
#include "gui/kit/FormStyle.h"
#include "plc/PlcEventEditor.h"

namespace tolvex {

class TPlcEventPropDialog;

// The "PLC" page of the configuration dialog: the PLC file, the events with
// their texts and properties, the parameters and the help. The dialog hosts
// it, fills it when it is shown (ShowPage) and takes the grid and memo back
// on OK (StoreEdits).
class TPlcEditorPage : public QWidget, public TStyleFollower {
    Q_OBJECT
public:
    explicit TPlcEditorPage(QWidget* parent = nullptr);
    ~TPlcEditorPage() override;

    // The file dialogs: (save, filter, folder, proposed name) → the chosen
    // path, empty when cancelled. Tests replace it.
    std::function<std::string(bool, const std::string&, const std::string&, const std::string&)> ChooseFile;

    // The dialog's show: list, grid, normal layout, empty memo.
    void ShowPage();
    // The dialog's OK: grid and memo into RPlc.
    void StoreEdits();

    // The memo's text with CR LF line ends, as an event stores it.
    std::string MemoText() const;
    void SetMemoText(const std::string& text);

    // The operator's actions.
    void SbtnPlcEventListLoadClick();
    void SBtnPlcEventListSaveClick();
    void LBoxEventListClick();
    void PageControlPlcChange();
    void SBtnPlcEventImportClick();
    void SBtnPlcEventExportClick();
    void SBtnPlcTestEventClick();
    void SbtnPlcEventPropClick();
    void SbtnExpandPlcMacroClick();
    void SbtnGenEventlistClick();

    void PlcEventListToEdit();
    void PlcParamsToEdit();
    void PlcEditToParams();

    // The list's colours: its own until a style is applied, then the style's.
    PlcListStyle ListStyle;
    void FollowStyle(const TColourSet& set) override;
    bool Expanded() const { return expanded_; }

    QTabWidget* PageControlPlc;
    QWidget* TabPlcCfg;
    QWidget* TabPlcEvents;
    QWidget* TabPlcParam;
    QWidget* TabPlcHelp;
    QLineEdit* EditPlcCfgFile;
    QGroupBox* GrBoxPlcStats;
    TPictureButton* ImgPlcEventListLoad;
    TPictureButton* ImgPlcEventListSave;
    QLabel* LabEventList;
    QListWidget* LBoxEventList;
    QLabel* LabMakro;
    QPlainTextEdit* MemoEventScript;
    QCheckBox* ChBoxPlcDryTest;
    TPictureButton* LabPlcEventExport;
    TPictureButton* LabPlcEventImport;
    TPictureButton* LabPlcEventProp;
    TPictureButton* LabPlcTestEvent;
    // Plain buttons: the style walk gives them no picture.
    QPushButton* SbtnExpandPlcMacro;
    QPushButton* SbtnGenEventlist;
    QTableWidget* StrGridPlcPar;
    QPlainTextEdit* MemoPlcHelp;
    TPlcEventPropDialog* PropDialog;

private:
    void BuildSettingsPage();
    void BuildEventsPage();
    void BuildParamsPage();
    void BuildHelpPage();
    void LayOut();
    void RepaintList();
    std::string DefaultChooseFile(bool save, const std::string& filter, const std::string& folder,
                                  const std::string& proposed);

    bool expanded_ = false;
    std::vector<Display> statLabels_;
};

}  // namespace tolvex
