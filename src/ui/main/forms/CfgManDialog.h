#pragma once
#include <QDialog>

#include "base/Operator.h"

class QListWidget;

namespace tolvex {

// The configuration chooser: lists the machine configurations of a folder
// and answers the core's "TCfgManDialog" question with the chosen file's
// full path (result 1), or cancel (2). A plain list until the chooser with
// its notes and file actions is built.
class TCfgManDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCfgManDialog(const QString& folder, const QString& current, QWidget* parent = nullptr);

    QString Chosen() const;

    // Registers the question; the dialog itself is made only when asked.
    static void Register();
    static Answer Ask(const Question& question);

private:
    QString folder_;
    QListWidget* list_;
};

}  // namespace tolvex
