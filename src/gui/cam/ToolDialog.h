#pragma once
#include <array>

#include <QDialog>
#include <QMap>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include "base/Operator.h"
#include "cam/ToolDialogView.h"
#include "gui/kit/PictureButton.h"

class QPushButton;

namespace tolvex {

// The machining-parameters dialog, asked as "TToolDialog". Each row of the
// view (ToolShown) has its control here (ControlOf); the form copies what the
// operator changed into the view, calls the routine, and shows the view.
class TToolDialog : public QDialog {
    Q_OBJECT
public:
    explicit TToolDialog(QWidget* owner = nullptr);
    ~TToolDialog() override;

    Answer Ask(const Question& question);
    // A control by its object name (null when there is none).
    QWidget* Control(const std::string& name) const;
    // The control that shows a row of the view.
    QWidget* ControlOf(ToolShown what) const;

    ToolDialogState state;

    QTabBar* TabControl;
    QTableWidget* StrGridLayParam;
    QTabWidget* PageControlTool;
    QTabBar* TabControlToolPlunge;
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;
    TPictureButton* BtnKonstPrirustek;
    TPictureButton* BtnDelTab;
    // Plain buttons: the style walk gives them no picture.
    QPushButton* BtnSpoctiU;
    QPushButton* ButtonTest;
    TPictureButton* BtnUlozitSet;
    TPictureButton* BtnOtevritSet;
    TPictureButton* BtnOtevritNastroj;
    TPictureButton* BtnUlozitNastroj;
    TPictureButton* BtnSpolParam;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs one of the dialog's routines between taking the operator's input
    // and showing the result.
    template <class F>
    void Run(F routine) {
        Pull();
        routine();
        Push();
    }
    void Pull();
    void Push();
    QString ChooseFile(bool save, const std::string& filter);
    void BuildLayerPage(QWidget* page);
    void BuildGeoPage(QWidget* page);
    void BuildTechPage(QWidget* page);
    void BuildPlungePage(QWidget* page);
    void BuildOutsPage(QWidget* page);

    bool pushing_ = false;
    bool captionsTaken_ = false;
    std::array<QWidget*, ToolShownCount> controls_{};
};

}  // namespace tolvex
