#pragma once
#include <QDialog>
#include <QPushButton>
#include <QTextEdit>

namespace tolvex {

// The log viewer: a stay-on-top window with the newest lines of the chosen
// log, coloured and indented by the program's log viewer (app/LogViewerText.h),
// which the log refreshes after every line while the window is shown.
class TErrLogDialog : public QDialog {
    Q_OBJECT
public:
    explicit TErrLogDialog(QWidget* owner = nullptr);
    ~TErrLogDialog() override;

    QPushButton* SbtnSysLog;
    QPushButton* SbtnErrLog;
    QPushButton* SbtnComLog;
    QPushButton* SBtnPlcLog;
    QPushButton* SbtnTimeStamp;
    QPushButton* SbtnOdsaz;
    QPushButton* SbtnExpandPlcMacro;
    QPushButton* BitBtnOk;
    QTextEdit* REditLog;

    // Shows the window on a log (0..3).
    void ShowOn(int log);

protected:
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Refill();
    void Place();
    void FocusMainWindow();
    bool tall_ = false;
    class QButtonGroup* logs_ = nullptr;
};

}  // namespace tolvex
