/*
 * Shows a folder's configurations in a modal grid and turns the operator's pick into an answer for
 * the core. The constructor loads the rows and fills the grid; OK and a double click take the
 * current row, while Default takes a name that doesn't depend on the grid. Both paths set chosen_
 * before accept(), because Ask reads it once exec() has returned.
 */
#include "gui/mainwindow/CfgManDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "app/MainWindowOptions.h"
#include "gui/kit/QtOperator.h"
#include "dialogs/EntryDialogs.h"
#include "gui/kit/FormKeys.h"

namespace tolvex {

TCfgManDialog::TCfgManDialog(const QString& folder, QWidget* parent) : QDialog(parent) {
    setObjectName("CfgManDialog");
    setWindowTitle("Tolvex Cfg Manager");
    rows_ = CfgManDialogShow(folder.toStdString());
    StrGridCfgList = new QTableWidget(CfgGridRowCount(rows_.size()), 3, this);
    StrGridCfgList->setObjectName("StrGridCfgList");
    StrGridCfgList->horizontalHeader()->hide();
    StrGridCfgList->verticalHeader()->hide();
    StrGridCfgList->setSelectionBehavior(QAbstractItemView::SelectRows);
    StrGridCfgList->setSelectionMode(QAbstractItemView::SingleSelection);
    StrGridCfgList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StrGridCfgList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int c = 0; c < 3; ++c) {
        StrGridCfgList->setColumnWidth(c, CfgGridWidths[c]);
        StrGridCfgList->setItem(0, c, new QTableWidgetItem(QString::fromUtf8(CfgGridHeaders[c])));
    }
    for (size_t r = 0; r < rows_.size(); ++r) {
        const CfgListRow& row = rows_[r];
        // Grid row 0 carries the headings, as the table's own header is hidden, so rows_[0] stands
        // in grid row 1.
        const int gridRow = static_cast<int>(r) + 1;
        StrGridCfgList->setItem(gridRow, 0, new QTableWidgetItem(QString::fromStdString(row.file)));
        StrGridCfgList->setItem(gridRow, 1, new QTableWidgetItem(QString::fromStdString(row.plc)));
        StrGridCfgList->setItem(gridRow, 2, new QTableWidgetItem(QString::fromStdString(row.note)));
    }
    // The first configuration starts selected; with an empty list the selection falls on heading
    // row 0.
    StrGridCfgList->selectRow(rows_.empty() ? 0 : 1);
    connect(StrGridCfgList, &QTableWidget::cellDoubleClicked, this, [this] { UseSelected(); });
    BtnOk = new QPushButton("OK", this);
    BtnOk->setObjectName("BtnOk");
    BtnDefault = new QPushButton("Default", this);
    BtnDefault->setObjectName("BtnDefault");
    connect(BtnOk, &QPushButton::clicked, this, [this] { UseSelected(); });
    connect(BtnDefault, &QPushButton::clicked, this, [this] { UseDefault(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnDefault);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StrGridCfgList);
    layout->addLayout(buttons);
    resize(470, 260);
}

// Pairs with CfgManDialogShow in the constructor, however the dialog ended.
TCfgManDialog::~TCfgManDialog() { CfgManDialogClose(); }

// The row is passed as the grid counts it, headings included. An empty name leaves the dialog open
// and chosen_ untouched.
void TCfgManDialog::UseSelected() {
    const std::string file = CfgManUseSelected(rows_, StrGridCfgList->currentRow());
    if (file.empty()) return;
    chosen_ = QString::fromStdString(file);
    accept();
}

void TCfgManDialog::UseDefault() {
    chosen_ = QString::fromStdString(CfgManUseDefault());
    accept();
}

// QDialog would reject on Esc; catching the key here ends the dialog as accepted, with the default
// name.
void TCfgManDialog::keyPressEvent(QKeyEvent* event) {
    const int key = CoreKey(event);
    if (key == KeyEscape)
        UseDefault();
    else if (key == KeyEnter)
        UseSelected();
    else
        QDialog::keyPressEvent(event);
}

void TCfgManDialog::Register() { GuiOperator().RegisterAsk(CfgManDialogName, &TCfgManDialog::Ask); }

Answer TCfgManDialog::Ask(const Question& question) {
    const QString folder = QString::fromStdString(question.value);
    TCfgManDialog dialog(folder);
    // Closing the window by its frame rejects it, which ends here as MrCancel with no path.
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen().isEmpty()) return Answer{MrCancel, {}, {}};
    // Folder and name are joined with nothing between, so the folder must come with its trailing
    // separator: "cfg/" and "a.cfg" give "cfg/a.cfg".
    return Answer{1, (folder + dialog.Chosen()).toStdString(), {}};
}

}  // namespace tolvex
