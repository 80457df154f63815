/*
 * Lets the operator view and change a three-column table of corrections in a modal window. The
 * grid's cell texts are the working copy: they are loaded when the dialog shows, passed through
 * the logic functions on each click, and handed over as a whole on OK. The logic functions also
 * choose the result code, which travels through done() and exec() into the Answer.
 */
#include "gui/tools/CorrectionDialog.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "gui/kit/QtOperator.h"
#include "gui/kit/FormKeys.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/FormStyle.h"

namespace tolvex {
namespace {

constexpr int kWidth = 330;
constexpr int kHeight = 480;

}  // namespace

TCorrectionDialog::TCorrectionDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("CorrectionDialog");
    setWindowTitle("Tabulka korekcí");
    // With these hints the title bar has no close button, so the normal ways out are the two
    // buttons and the keys.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kWidth, kHeight);

    StrGridCorrection = new QTableWidget(CorrectionRows, 3, this);
    StrGridCorrection->setObjectName("StrGridCorrection");
    StrGridCorrection->horizontalHeader()->hide();
    StrGridCorrection->verticalHeader()->hide();
    StrGridCorrection->verticalHeader()->setDefaultSectionSize(20);
    StrGridCorrection->setColumnWidth(0, 130);
    StrGridCorrection->setColumnWidth(1, 80);
    StrGridCorrection->setColumnWidth(2, 80);
    StrGridCorrection->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StrGridCorrection->setGeometry(8, 8, kWidth - 16, kHeight - 64);
    // Every cell gets its item here, since Cells and SetCells use item(r, c) without a null check.
    for (int r = 0; r < CorrectionRows; ++r)
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem;
            // Enabled only: the cell still reports clicks but can be neither selected nor edited
            // in place.
            item->setFlags(Qt::ItemIsEnabled);
            StrGridCorrection->setItem(r, c, item);
        }
    connect(StrGridCorrection, &QTableWidget::cellClicked, this, &TCorrectionDialog::StrGridCorrectionMouseDown);

    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    // The buttons sit evenly about the middle, x = 165: OK covers 69 to 157 and Cancel starts at
    // 173, a gap of 16.
    SbtnOk->setGeometry(kWidth / 2 - 96, kHeight - 45, 88, 33);
    SbtnCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnCancel->setGeometry(kWidth / 2 + 8, kHeight - 45, 88, 33);
    connect(SbtnOk, &TPictureButton::clicked, this, [this] { Ok(); });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { Cancel(); });
    GuiOperator().RegisterAsk(CorrectionDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// Withdraws the lambda that holds this, so no later question reaches a destroyed dialog.
TCorrectionDialog::~TCorrectionDialog() { GuiOperator().RegisterAsk(CorrectionDialogName, nullptr); }

CorrectionCells TCorrectionDialog::Cells() const {
    CorrectionCells cells;
    for (int r = 0; r < CorrectionRows; ++r)
        for (int c = 0; c < 3; ++c)
            cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = StrGridCorrection->item(r, c)->text().toStdString();
    return cells;
}

void TCorrectionDialog::SetCells(const CorrectionCells& cells) {
    for (int r = 0; r < CorrectionRows; ++r)
        for (int c = 0; c < 3; ++c)
            StrGridCorrection->item(r, c)->setText(
                QString::fromStdString(cells[static_cast<size_t>(r)][static_cast<size_t>(c)]));
}

// The edit works on a copy of the whole table, which is then written back, so a change to cells
// other than the clicked one shows too. setText does not raise cellClicked, so this does not call
// itself again.
void TCorrectionDialog::StrGridCorrectionMouseDown(int row, int column) {
    CorrectionCells cells = Cells();
    CorrectionCellEdit(cells, row, column);
    SetCells(cells);
}

// The argument is evaluated first, so CorrectionDialogOk gets the cells before done() runs
// CorrectionDialogClose.
void TCorrectionDialog::Ok() { done(CorrectionDialogOk(Cells())); }

void TCorrectionDialog::Cancel() { done(CorrectionDialogCancel()); }

Answer TCorrectionDialog::Ask(const Question&) { return Answer{exec(), {}}; }

void TCorrectionDialog::showEvent(QShowEvent* event) {
    if (QWidget* main = MainWindowOf(this)) CentreOnWindow(this, main);
    else CentreOnScreen(this);
    // Reloading at each show drops the texts left from the previous use, including cancelled
    // edits.
    SetCells(CorrectionDialogShow());
    QDialog::showEvent(event);
}

void TCorrectionDialog::keyPressEvent(QKeyEvent* event) {
    switch (CorrectionDialogKey(CoreKey(event))) {
        case CorrectionKey::Ok: Ok(); break;
        case CorrectionKey::Cancel: Cancel(); break;
        // Keys the logic does not claim keep Qt's own handling; there Escape rejects the dialog,
        // which still passes through done() but not through CorrectionDialogCancel.
        case CorrectionKey::None: QDialog::keyPressEvent(event); break;
    }
}

// Common exit for OK, Cancel and Qt's own reject, so the close hook runs whichever way the dialog
// is left.
void TCorrectionDialog::done(int result) {
    CorrectionDialogClose();
    QDialog::done(result);
}

}  // namespace tolvex
