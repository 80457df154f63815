/*
 * Shows a table of times with a separate one-line sum below it, and offers OK as its only button.
 * The constructor makes the empty cells and registers Ask; each showing fills them from
 * ToolWorkTime, and resizeEvent divides the height between the grids and the button. Every close
 * that goes through done calls TimeDialogClose.
 */
#include "gui/dialogs/TimeDialog.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "dialogs/EntryDialogs.h"
#include "dialogs/SmallDialogs.h"
#include "gui/kit/FormKeys.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "gui/kit/FormStyle.h"
#include "machine/ProgramState.h"

namespace tolvex {

namespace {

QTableWidget* MakeGrid(QWidget* parent, const char* name, int rows) {
    auto* g = new QTableWidget(rows, 2, parent);
    g->setObjectName(name);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setColumnWidth(0, 196);
    g->setColumnWidth(1, 150);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each cell gets an item now, because item() returns null for an empty cell and showEvent uses
    // the result unchecked.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 2; ++c) g->setItem(r, c, new QTableWidgetItem);
    return g;
}

}  // namespace

TTimeDialog::TTimeDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("TimeDialog");
    setWindowTitle("Skutečný čas obrábění");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedWidth(380);
    setMinimumHeight(400);
    StrGrid = MakeGrid(this, "StrGrid", 65);
    StrGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StrGridSum = MakeGrid(this, "StrGridSum", 1);
    StrGridSum->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    connect(SbtnOk, &TPictureButton::clicked, this, [this] {
        TimeDialogOk();
        done(MrOk);
    });
    QWidget* main = MainWindowOf(this);
    // Without a main window the height is worked out from 0; the minimum of 400 set above still
    // holds.
    resize(380, TimeDialogHeight(main ? main->height() : 0));
    GuiOperator().RegisterAsk(TimeDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TTimeDialog::~TTimeDialog() {
    // The registered function captures this, so it is withdrawn here.
    GuiOperator().RegisterAsk(TimeDialogName, nullptr);
}

Answer TTimeDialog::Ask(const Question&) { return Answer{exec(), {}}; }

void TTimeDialog::showEvent(QShowEvent* event) {
    TimeDialogShow();
    CentreOnWindow(this, MainWindowOf(this));
    // TimeRows must not return more rows than the 65 made in the constructor, as there are no
    // items beyond them.
    auto rows = TimeRows(Glob, ToolWorkTime);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        StrGrid->item(r, 0)->setText(QString::fromStdString(rows[r].first));
        StrGrid->item(r, 1)->setText(QString::fromStdString(rows[r].second));
    }
    TimeRow sum = TimeSumRow(ToolWorkTime);
    StrGridSum->item(0, 0)->setText(QString::fromStdString(sum.first));
    StrGridSum->item(0, 1)->setText(QString::fromStdString(sum.second));
    QDialog::showEvent(event);
    SbtnOk->setFocus();
}

void TTimeDialog::resizeEvent(QResizeEvent* event) {
    // Only the height can vary, as the width is fixed at 380. The constants leave 8 pixels on both
    // sides of the grids and 146 on both sides of the button.
    TimeLayout l = TimeDialogLayout(height());
    StrGrid->setGeometry(8, 4, 364, l.gridHeight);
    StrGridSum->setGeometry(8, l.sumTop, 364, 24);
    SbtnOk->setGeometry(146, l.okTop, 88, 33);
    QDialog::resizeEvent(event);
}

void TTimeDialog::keyPressEvent(QKeyEvent* event) {
    int key = CoreKey(event);
    // Escape also presses OK; left to Qt it would reject the dialog and pass by TimeDialogOk.
    if (key == KeyEnter || key == KeyEscape)
        SbtnOk->Click();
    else
        QDialog::keyPressEvent(event);
}

void TTimeDialog::done(int result) {
    TimeDialogClose();
    QDialog::done(result);
}

}  // namespace tolvex
