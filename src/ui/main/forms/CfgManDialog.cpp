/*
 * Shows the configuration files of a folder as a modal list and turns the choice into an answer
 * for the core. Register ties the question's name to Ask, which builds a dialog for that one
 * question, runs it and reads the selection before the dialog goes out of scope.
 */
#include "ui/main/forms/CfgManDialog.h"

#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/MainWindowOptions.h"
#include "app/forms/QtOperator.h"

namespace tolvex {

TCfgManDialog::TCfgManDialog(const QString& folder, const QString& current, QWidget* parent)
    : QDialog(parent), folder_(folder), list_(new QListWidget(this)) {
    setObjectName("CfgManDialog");
    setWindowTitle("Konfigurace");
    list_->setObjectName("LBoxCfg");
    const QStringList files = QDir(folder).entryList({"*.cfg", "*.CFG", "*.Cfg"}, QDir::Files, QDir::Name);
    for (const QString& f : files) {
        list_->addItem(f);
        // Folder and name are joined without a separator, here and in Chosen, so the folder must
        // end with one. The current file is preselected only if its path matches this text
        // exactly.
        if (folder + f == current) list_->setCurrentRow(list_->count() - 1);
    }
    auto* use = new QPushButton("Použít", this);
    use->setObjectName("BtnUseSelected");
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("BtnCancel");
    connect(use, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(use);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
}

// Empty when no row is current.
QString TCfgManDialog::Chosen() const {
    auto* item = list_->currentItem();
    return item ? folder_ + item->text() : QString();
}

void TCfgManDialog::Register() { GuiOperator().RegisterAsk(CfgManDialogName, &TCfgManDialog::Ask); }

Answer TCfgManDialog::Ask(const Question& question) {
    TCfgManDialog dialog(QString::fromStdString(question.value), QString::fromStdString(question.text));
    // Accepting with nothing selected counts as cancel, so result 1 always carries a path.
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen().isEmpty()) return Answer{2, {}};
    return Answer{1, dialog.Chosen().toStdString()};
}

}  // namespace tolvex
