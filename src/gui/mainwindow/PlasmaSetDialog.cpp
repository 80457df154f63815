/*
 * Builds the plasma panel's widgets and links them to the core in both directions. A cell click
 * goes to the core's handler, after which the grid is drawn again from `PlasmaGrid`; the core's
 * own updates arrive as text through callbacks registered with `GuiOperator()`. Those callbacks
 * hold plain pointers to the panel and its labels, so the constructor registers them once the
 * widgets exist and the destructor takes them back.
 */
#include "gui/mainwindow/PlasmaSetDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "gui/kit/QtOperator.h"
#include "gui/kit/FormStyle.h"
#include "mainwindow/plasma/PlasmaGrid.h"
#include "mainwindow/plasma/PlasmaPanel.h"

namespace tolvex {
namespace {

// Each name is both a display target and the object name of a label made in the constructor. The
// two must stay equal: the label is looked up by this name, and its callback uses the result
// without a null check.
constexpr const char* kMeasuredTargets[4] = {"LbThcheight", "LbThcMax", "LbThcMin", "LbThcVel"};

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

TPlasmaSetDialog::TPlasmaSetDialog(QWidget* parent) : QFrame(parent) {
    setObjectName("PlasmaSetDialog");
    auto* row = new QHBoxLayout(this);
    StrGridPlasmaSet = new QTableWidget(PlasmaGridRows, PlasmaGridCols, this);
    StrGridPlasmaSet->setObjectName("StrGridPlasmaSet");
    StrGridPlasmaSet->horizontalHeader()->hide();
    StrGridPlasmaSet->verticalHeader()->hide();
    // Cells can't be typed into; a click reaches the core's handler, and the texts come back
    // through ShowGrid.
    StrGridPlasmaSet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < PlasmaGridCols; ++c) StrGridPlasmaSet->setColumnWidth(c, PlasmaGridColWidth(c));
    row->addWidget(StrGridPlasmaSet);

    GrBoxPlasmaState = new QGroupBox("Stav", this);
    GrBoxPlasmaState->setObjectName("GrBoxPlasmaState");
    auto* state = new QGridLayout(GrBoxPlasmaState);
    LbTorchState = NewLabel(GrBoxPlasmaState, "LbTorchState", {});
    LbThcVel = NewLabel(GrBoxPlasmaState, "LbThcVel", {});
    LbThcheight = NewLabel(GrBoxPlasmaState, "LbThcheight", {});
    LbThcMax = NewLabel(GrBoxPlasmaState, "LbThcMax", {});
    LbThcMin = NewLabel(GrBoxPlasmaState, "LbThcMin", {});
    ImgIndepZUp = NewLabel(GrBoxPlasmaState, "ImgIndepZUp", QString::fromUtf8("▲"));
    ImgIndepZDn = NewLabel(GrBoxPlasmaState, "ImgIndepZDn", QString::fromUtf8("▼"));
    ImgIndepZOk = NewLabel(GrBoxPlasmaState, "ImgIndepZOk", QString::fromUtf8("●"));
    // Each value beside what it is: the three heights read alike otherwise.
    const struct {
        const char* name;
        const char* text;
        QLabel* value;
    } rows[] = {{"LabTorchState", "Hořák:", LbTorchState}, {"LabThcVel", "Rychlost:", LbThcVel},
                {"LabThcHeight", "Výška:", LbThcheight},   {"LabThcMax", "Max.:", LbThcMax},
                {"LabThcMin", "Min.:", LbThcMin}};
    // The five value rows take grid rows 0 to 4, so the THC caption and pictures in column 2, rows
    // 1 to 4, stand beside the speed and the heights.
    int r = 0;
    for (const auto& row : rows) {
        state->addWidget(NewLabel(GrBoxPlasmaState, row.name, QString::fromUtf8(row.text)), r, 0);
        state->addWidget(row.value, r++, 1);
    }
    // The height control's direction, a column beside the heights under its
    // caption: one of the three pictures shows.
    state->addWidget(NewLabel(GrBoxPlasmaState, "LabThcState", "THC:"), 1, 2);
    state->addWidget(ImgIndepZUp, 2, 2);
    state->addWidget(ImgIndepZDn, 3, 2);
    state->addWidget(ImgIndepZOk, 4, 2);
    row->addWidget(GrBoxPlasmaState);
    GrBoxPlasmaGraph = new QGroupBox(this);
    GrBoxPlasmaGraph->setObjectName("GrBoxPlasmaGraph");
    // The height-control graph's frame fills its box.
    auto* graph = new QVBoxLayout(GrBoxPlasmaGraph);
    ShThcGraph = new QFrame(GrBoxPlasmaGraph);
    ShThcGraph->setObjectName("ShThcGraph");
    ShThcGraph->setFrameShape(QFrame::Box);
    graph->addWidget(ShThcGraph);
    // Stretch 1 against the others' 0 gives the graph box the width left over.
    row->addWidget(GrBoxPlasmaGraph, 1);

    connect(StrGridPlasmaSet, &QTableWidget::cellClicked, this, [this](int r, int c) {
        StrGridPlasmaSetMouseDown(r, c);
        ShowGrid();
    });
    QtOperator& op = GuiOperator();
    op.RegisterShow(Display::PlasmaGrid, [this](const std::string&) { ShowGrid(); });
    // The state comes as decimal text: "-1" becomes -1 and shows the down picture. Text that isn't
    // a number becomes 0, as "0" does.
    op.RegisterShow(Display::PlasmaAxis, [this](const std::string& s) { ShowAxis(std::atoi(s.c_str())); });
    op.RegisterShow(Display::TorchOn, [this](const std::string& on) {
        // Only the exact text "1" counts as on.
        LbTorchState->setText(QString::fromStdString(TorchStateText(on == "1")));
    });
    for (const char* target : kMeasuredTargets) {
        QLabel* label = findChild<QLabel*>(target);
        op.RegisterShow(target, [label](const std::string& text) { label->setText(QString::fromStdString(text)); });
    }
    FormShow();
    ApplyStyle(this);
}

// The callbacks are cleared here, before the base class destroys the child labels they point to.
TPlasmaSetDialog::~TPlasmaSetDialog() {
    QtOperator& op = GuiOperator();
    for (const char* target : {ControlOf(Display::PlasmaGrid), ControlOf(Display::PlasmaAxis), ControlOf(Display::TorchOn)}) op.RegisterShow(target, nullptr);
    for (const char* target : kMeasuredTargets) op.RegisterShow(target, nullptr);
}

// PlasmaFormShow runs before ShowGrid, which copies whatever `PlasmaGrid` holds at that moment.
// The measured labels go back to their initial texts, and the torch reads as off until the next
// update.
void TPlasmaSetDialog::FormShow() {
    PlasmaFormShow();
    LbTorchState->setText(QString::fromStdString(TorchStateText(false)));
    LbThcVel->setText(ThcVelInitial);
    for (QLabel* l : {LbThcheight, LbThcMax, LbThcMin}) l->setText(ThcHeightInitial);
    ShowGrid();
}

// Items are created on the first pass and then belong to the table. Later passes write only the
// cells whose text differs, so unchanged cells cause no change signals or repaints.
void TPlasmaSetDialog::ShowGrid() {
    for (int r = 0; r < PlasmaGridRows; ++r)
        for (int c = 0; c < PlasmaGridCols; ++c) {
            const QString text = QString::fromStdString(PlasmaGrid[static_cast<size_t>(r)][static_cast<size_t>(c)]);
            QTableWidgetItem* item = StrGridPlasmaSet->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                StrGridPlasmaSet->setItem(r, c, item);
            }
            if (item->text() != text) item->setText(text);
        }
}

// 1 shows up, -1 down and 0 the dot; for any other value, such as 2, all three are hidden.
void TPlasmaSetDialog::ShowAxis(int state) {
    ImgIndepZUp->setVisible(state == 1);
    ImgIndepZDn->setVisible(state == -1);
    ImgIndepZOk->setVisible(state == 0);
}

}  // namespace tolvex
