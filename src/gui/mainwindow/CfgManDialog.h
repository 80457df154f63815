#pragma once
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <vector>

#include "app/CfgChooser.h"
#include "base/Operator.h"

namespace tolvex {

// The configuration chooser ("Tolvex Cfg Manager"): the machine
// configurations of the folder with their PLC configuration and note.
// Answers the core's "TCfgManDialog" with result 1 and the chosen file's
// full path ("Default.cfg" of the folder after Default or Esc).
class TCfgManDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCfgManDialog(const QString& folder, QWidget* parent = nullptr);
    ~TCfgManDialog() override;

    // The chosen file's name; empty until OK or Default closed the window.
    QString Chosen() const { return chosen_; }

    // Registers the question; the dialog itself is made only when asked.
    static void Register();
    static Answer Ask(const Question& question);

    QTableWidget* StrGridCfgList;
    QPushButton* BtnOk;
    QPushButton* BtnDefault;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UseSelected();
    void UseDefault();

    std::vector<CfgListRow> rows_;
    QString chosen_;
};

}  // namespace tolvex
