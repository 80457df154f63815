/*
 * Edits four coordinate texts, one for each axis, in a small grid beside the main window. Each
 * showing loads the cells from Glob through LocalDialogShow; clicks and key presses then change
 * only the grid, until OK hands the cells to LocalDialogOk. Every exit passes through done(),
 * which calls LocalDialogClose before the dialog ends. The grid is thus the only place where
 * unconfirmed values are kept.
 */
#include "gui/dialogs/LocalDialog.h"

#include <QHeaderView>
#include <QWidget>

#include "dialogs/EntryDialogs.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "gui/kit/FormStyle.h"

namespace tolvex {

TLocalDialog::TLocalDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("LocalDialog");
    setWindowTitle("Lokální souřadnice ref.bodu");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* panel = new QWidget(this);
    panel->setObjectName("Localpanel");
    panel->setGeometry(4, 4, 196, 80);
    const char* info[4] = {"Zde je potřeba zapsat lokální", "souřadnice (z dat), které se",
                           "vztahují k hledanému referenční-", "mu bodu. Nejčastěji 0,0,0,0"};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(info[i], panel);
        l->setObjectName(QString("LabInfo%1").arg(i + 1));
        l->setGeometry(4, 2 + i * 19, 190, 18);
    }

    StrGrid = new QTableWidget(4, 2, this);
    StrGrid->setObjectName("StrGrid");
    StrGrid->setToolTip("Lobální souřadnice (dat)");
    StrGrid->horizontalHeader()->hide();
    StrGrid->verticalHeader()->hide();
    StrGrid->verticalHeader()->setDefaultSectionSize(20);
    StrGrid->setColumnWidth(0, 20);
    StrGrid->setColumnWidth(1, 110);
    // Typing in the grid opens its own editor. Mouse clicks are left out because they go to
    // StrGridMouseDown instead.
    StrGrid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    StrGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StrGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StrGrid->setGeometry(34, 92, 136, 86);
    const char* axes[4] = {"X", "Y", "Z", "A"};
    for (int r = 0; r < 4; ++r) {
        auto* fixed = new QTableWidgetItem(axes[r]);
        fixed->setFlags(Qt::ItemIsEnabled);
        StrGrid->setItem(r, 0, fixed);
        // Every value cell needs an item from the start: Cells() and SetCells() use item(r, 1)
        // without a null check.
        StrGrid->setItem(r, 1, new QTableWidgetItem);
    }
    connect(StrGrid, &QTableWidget::cellClicked, this, &TLocalDialog::StrGridMouseDown);

    BtnNull = new TPictureButton("BtnNull", "Smazat", this);
    BtnNull->NameParts("ImgNull", "LabNull");
    BtnNull->setGeometry(58, 190, 88, 28);
    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnOk->setGeometry(8, 230, 88, 33);
    SbtnCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnCancel->setGeometry(108, 230, 88, 33);
    // The cells are read and handed over before done() runs, so LocalDialogOk comes before
    // LocalDialogClose. Its return value becomes the modal result.
    connect(SbtnOk, &TPictureButton::clicked, this, [this] { done(LocalDialogOk(Cells(), Glob)); });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { done(LocalDialogCancel()); });
    // Works on a copy: the cells are read out, changed by LocalDialogNull and written back. The
    // dialog stays open, so the change can still be left by Cancel.
    connect(BtnNull, &TPictureButton::clicked, this, [this] {
        LocalCells c = Cells();
        LocalDialogNull(c, Glob);
        SetCells(c);
    });
    GuiOperator().RegisterAsk(LocalDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TLocalDialog::~TLocalDialog() {
    // Takes back the handler that captures this before the dialog is gone.
    GuiOperator().RegisterAsk(LocalDialogName, nullptr);
}

LocalCells TLocalDialog::Cells() const {
    LocalCells c;
    // The index is the grid row, so c[0] is X and c[3] is A; SetCells relies on the same order.
    for (int r = 0; r < 4; ++r) c[r] = StrGrid->item(r, 1)->text().toStdString();
    return c;
}

void TLocalDialog::SetCells(const LocalCells& cells) {
    for (int r = 0; r < 4; ++r) StrGrid->item(r, 1)->setText(QString::fromStdString(cells[r]));
}

void TLocalDialog::StrGridMouseDown(int row, int column) {
    // Clicks on the axis names are ignored; only the value column in rows 0 to 3 can be edited.
    if (column != 1 || row < 0 || row > 3) return;
    std::string cell = StrGrid->item(row, 1)->text().toStdString();
    // Changes the copy in cell, which is then written back. The function also gets the axis name
    // and the present X text; for row 0 that is the same cell as it was before the edit.
    LocalDialogEditCell(cell, StrGrid->item(row, 0)->text().toStdString(), StrGrid->item(0, 1)->text().toStdString());
    StrGrid->item(row, 1)->setText(QString::fromStdString(cell));
}

Answer TLocalDialog::Ask(const Question&) {
    // The style's frame and font come after the grid was laid out: it is
    // fitted to its four rows here, so that no axis hides behind scroll bars.
    StrGrid->setFixedSize(StrGrid->horizontalHeader()->length() + 2 * StrGrid->frameWidth(),
                          StrGrid->verticalHeader()->length() + 2 * StrGrid->frameWidth());
    return Answer{exec(), {}};
}

void TLocalDialog::showEvent(QShowEvent* event) {
    setFixedSize(204, 300);
    // Placed 10 pixels inside the main window's right edge: with the main window at x = 100 and
    // 1000 wide, x is 100 + 1000 - 204 - 10 = 886. With no main window the position is left to Qt.
    if (QWidget* main = MainWindowOf(this)) {
        QRect m = main->geometry();
        move(m.x() + m.width() - width() - 10, m.y() + 20);
    }
    // Loading here, before the window appears, drops whatever an earlier cancelled edit left in
    // the grid.
    SetCells(LocalDialogShow(Glob));
    QDialog::showEvent(event);
}

void TLocalDialog::done(int result) {
    LocalDialogClose(Glob);
    QDialog::done(result);
}

}  // namespace tolvex
