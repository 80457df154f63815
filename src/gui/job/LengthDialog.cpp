/*
 * Shows the core's path length and time tables in two read-only grids, a main one and a single-row
 * one for the sums. Ask places the dialog, calls LengthDialogShow and only then copies LengthGrids
 * into the cells before running modally. OK, Enter and Escape take the same way out, and done()
 * tells the core through LengthDialogClose.
 */
#include "gui/job/LengthDialog.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "gui/kit/QtOperator.h"
#include "dialogs/EntryDialogs.h"
#include "gui/kit/FormKeys.h"
#include "gui/kit/FormPlace.h"
#include "job/estimate/PathLengths.h"
#include "gui/kit/FormStyle.h"
#include "mainwindow/jobfiles/MainMenuCommands.h"

namespace tolvex {
namespace {

QTableWidget* MakeGrid(QWidget* parent, const char* name, int rows) {
    auto* g = new QTableWidget(rows, LengthGridCols, parent);
    g->setObjectName(name);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    g->horizontalHeader()->setDefaultSectionSize(80);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every cell gets an item now, because item() returns null for an unset cell and ShowGrids
    // writes through it.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < LengthGridCols; ++c) g->setItem(r, c, new QTableWidgetItem);
    return g;
}

}  // namespace

TLengthDialog::TLengthDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("LengthDialog");
    setWindowTitle(QString::fromUtf8(LengthDialogTitle));
    setFixedWidth(600);
    setMinimumHeight(400);
    StrGrid = MakeGrid(this, "StrGrid", LengthGridRows);
    StrGridSum = MakeGrid(this, "StrGridSum", 1);
    StrGridSum->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    connect(SbtnOk, &TPictureButton::clicked, this, [this] {
        LengthDialogOk();
        done(MrOk);
    });
    resize(600, 520);
    GuiOperator().RegisterAsk(LengthDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TLengthDialog::~TLengthDialog() { GuiOperator().RegisterAsk(LengthDialogName, nullptr); }

Answer TLengthDialog::Ask(const Question&) {
    CentreOnWindow(this, MainWindowOf(this));
    LengthDialogShow();
    ShowGrids();
    return Answer{exec(), {}, {}};
}

void TLengthDialog::ShowGrids() {
    for (int r = 0; r < LengthGridRows; ++r)
        for (int c = 0; c < LengthGridCols; ++c)
            StrGrid->item(r, c)->setText(QString::fromStdString(LengthGrids.StrGrid[r][c]));
    for (int c = 0; c < LengthGridCols; ++c)
        StrGridSum->item(0, c)->setText(QString::fromStdString(LengthGrids.StrGridSum[c]));
}

void TLengthDialog::resizeEvent(QResizeEvent* event) {
    const int h = height();
    // At the starting height of 520 the main grid spans 4 to 449, the sums 452 to 476 and the
    // button 484 to 517; only the main grid grows with the window.
    StrGrid->setGeometry(4, 4, 592, h - 75);
    StrGridSum->setGeometry(4, h - 68, 592, 24);
    SbtnOk->setGeometry(256, h - 36, 88, 33);
    QDialog::resizeEvent(event);
}

void TLengthDialog::keyPressEvent(QKeyEvent* event) {
    const int key = CoreKey(event);
    // Escape presses OK as well, so LengthDialogOk runs for it; QDialog's own handling would
    // reject instead.
    if (key == KeyEnter || key == KeyEscape)
        SbtnOk->Click();
    else
        QDialog::keyPressEvent(event);
}

void TLengthDialog::done(int result) {
    // reject() also ends here, so closing by the title bar reaches LengthDialogClose too.
    LengthDialogClose();
    QDialog::done(result);
}

}  // namespace tolvex
