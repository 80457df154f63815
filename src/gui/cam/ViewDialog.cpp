/*
 * Shows the layer and view-element settings as a modal dialog and keeps each edit in one shared
 * `state`. Ask fills that state, sizes and places the window, paints the widgets through ShowState
 * and then blocks in exec. Clicks on a layer row change the state through the layer routines and
 * repaint from it, so the widgets follow the state and not the other way round. OK hands the state
 * to LayerViewOk, while leaving through reject calls LayerViewCancel. LayerViewClose runs after
 * either way out.
 */
#include "gui/cam/ViewDialog.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>

#include "gui/kit/FormRegistry.h"
#include "gui/kit/FormTexts.h"
#include "gui/kit/QtOperator.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/FormPlace.h"
#include "job/view/LayersInUse.h"
#include "gui/kit/FormStyle.h"
#include "mainwindow/jobfiles/MainMenuCommands.h"

namespace tolvex {

TColourShape::TColourShape(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::Box);
    setFixedSize(40, 18);
    setAutoFillBackground(true);
}

// Red sits in the lowest byte, so 0x00FF8000 gives red 0, green 128 and blue 255. The raw value is
// kept so that Colour() returns exactly what was set, without reading it back from the palette.
void TColourShape::SetColour(int32_t colour) {
    colour_ = colour;
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    setPalette(p);
}

// The click is reported on press, not on release, and for the left button only.
void TColourShape::mousePressEvent(QMouseEvent* event) {
    QFrame::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit clicked();
}

namespace {

// One line per view element: object names of the swatch, the check box and the label. The index
// must match kViewCaptions and the element index of state.viewColours and state.viewShow.
constexpr const char* kViewNames[ViewElementCount][3] = {{"ShColorMat", "ChBoxShowMat", "LabMat"},
                                                          {"ShColorUpin", "ChBoxShowUpin", "LabClamp"},
                                                          {"ShColorKoty", "ChBoxShowKoty", "LabDim"},
                                                          {"ShColorOrig", "ChBoxShowOrig", "LabOrig"}};
constexpr const char* kViewCaptions[ViewElementCount] = {"Materiál", "Upínky", "Kóty", "Počátek"};

}  // namespace

TViewDialog::TViewDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("ViewDialog");
    setWindowTitle("Hladiny");
    // The dialog is still hidden here, so Qt holds back the resize event until it is shown.
    // resizeEvent uses child widgets that do not exist yet at this point.
    resize(520, 600);
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName("ScrollBox1");
    ScrollBox->setWidgetResizable(true);
    // Created without a parent; setWidget below passes ownership to the scroll area.
    auto* rows = new QWidget;
    auto* grid = new QGridLayout(rows);
    grid->setVerticalSpacing(2);
    // Rows count from 1, which leaves index 0 of the arrays null and grid row 0 free for the
    // headings. Each row owns two boxes: show at 2n-1 and machine at 2n, so row 3 has boxes 5 and
    // 6.
    for (int n = 1; n <= ToolLayerCount; ++n) {
        const QString k = QString::number(n);
        auto* label = new QLabel("T" + k, rows);
        label->setObjectName("Label" + k);
        auto* shape = new TColourShape("Shape" + k, rows);
        // the row's panel, carrying its picture and description
        auto* desc = new TPictureButton("Panel" + k, {}, rows);
        desc->NameParts("Image" + k, "Desc" + k);
        desc->setFixedSize(245, 23);
        auto* show = new QCheckBox(rows);
        show->setObjectName("CheckBox" + QString::number(2 * n - 1));
        auto* machine = new QCheckBox(rows);
        machine->setObjectName("CheckBox" + QString::number(2 * n));
        grid->addWidget(label, n, 0);
        grid->addWidget(shape, n, 1);
        grid->addWidget(desc, n, 2);
        grid->addWidget(show, n, 3);
        grid->addWidget(machine, n, 4);
        labels[static_cast<size_t>(n)] = label;
        shapes[static_cast<size_t>(n)] = shape;
        descs[static_cast<size_t>(n)] = desc;
        boxes[static_cast<size_t>(2 * n - 1)] = show;
        boxes[static_cast<size_t>(2 * n)] = machine;
        connect(shape, &TColourShape::clicked, this, [this, shape] { PickColour(shape, true); });
        connect(desc, &TPictureButton::clicked, this, [this, n] { LayerToolButton(state, n); ShowState(); });
        connect(show, &QCheckBox::toggled, this, [this, n](bool checked) { BoxToggled(n, true, checked); });
        connect(machine, &QCheckBox::toggled, this, [this, n](bool checked) { BoxToggled(n, false, checked); });
    }
    for (auto [name, caption, column] : {std::tuple{"LabColor", "Barva", 1}, {"LabShow", "Zobr.", 3}, {"LabUse", "Obráb.", 4}}) {
        auto* l = new QLabel(QString::fromUtf8(caption), rows);
        l->setObjectName(name);
        grid->addWidget(l, 0, column);
    }
    ScrollBox->setWidget(rows);
    auto* views = new QGridLayout;
    for (int e = 0; e < ViewElementCount; ++e) {
        auto* l = new QLabel(QString::fromUtf8(kViewCaptions[e]), this);
        l->setObjectName(kViewNames[e][2]);
        viewShapes[static_cast<size_t>(e)] = new TColourShape(kViewNames[e][0], this);
        viewBoxes[static_cast<size_t>(e)] = new QCheckBox(this);
        viewBoxes[static_cast<size_t>(e)]->setObjectName(kViewNames[e][1]);
        // Checked before the signal is connected, so this first value does not write into the
        // state.
        viewBoxes[static_cast<size_t>(e)]->setChecked(true);
        views->addWidget(l, 0, e);
        views->addWidget(viewShapes[static_cast<size_t>(e)], 1, e);
        views->addWidget(viewBoxes[static_cast<size_t>(e)], 2, e);
        TColourShape* shape = viewShapes[static_cast<size_t>(e)];
        connect(shape, &TColourShape::clicked, this, [this, shape] { PickColour(shape, false); });
        // A view element's box affects nothing else in the dialog, so it writes its flag directly
        // and needs no repaint.
        connect(viewBoxes[static_cast<size_t>(e)], &QCheckBox::toggled, this,
                [this, e](bool checked) { state.viewShow[static_cast<size_t>(e)] = checked; });
    }
    MemoViewDg = new QPlainTextEdit(this);
    MemoViewDg->setObjectName("MemoViewDg");
    MemoViewDg->setReadOnly(true);
    MemoViewDg->setPlainText(QString::fromUtf8("Skrytou hladinu nelze obrábět: zrušení zobrazení zruší obrábění, "
                                               "zapnutí obrábění zapne zobrazení."));
    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnCancel = new TPictureButton("SbtnCancel", QString::fromUtf8("Zrušit"), this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnSpolpar = new TPictureButton("SbtnSpolpar", QString::fromUtf8("Společné parametry"), this);
    SbtnSpolpar->NameParts("ImgSpolpar", "LabSpolpar");
    connect(SbtnOk, &TPictureButton::clicked, this, [this] { Ok(); });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { reject(); });
    connect(SbtnSpolpar, &TPictureButton::clicked, this, [] { LayerGeneralParams(); });
    auto* below = new QWidget(this);
    below->setObjectName("PanelViewElements");
    below->setLayout(views);
    views->setContentsMargins(0, 0, 0, 0);
    views->setVerticalSpacing(2);
    // resizeEvent only moves this panel, so the 320 by 60 size set here stays.
    below->setGeometry(8, 0, 320, 60);
    GuiOperator().RegisterAsk(ViewDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// The registered handler captures `this`, so it has to be withdrawn before the dialog is gone.
TViewDialog::~TViewDialog() { GuiOperator().RegisterAsk(ViewDialogName, nullptr); }

// The question's content is not used. The state must be filled before ShowState paints it, and the
// drawing check is made once so that both layer calls work from the same answer.
Answer TViewDialog::Ask(const Question&) {
    const bool drawing = DrawingInMemory();
    LayerViewShow(state, drawing, LayersInUse(drawing));
    if (const QWidget* main = FormByName("TMainForm")) {
        // Only the height follows the main window; the width stays as it is.
        resize(width(), LayerViewHeight(main->height()));
        CentreOnWindow(this, main);
    } else {
        CentreOnScreen(this);
    }
    ShowState();
    ShowLanguageHelp(MemoViewDg);
    const int result = exec();
    LayerViewClose(state);
    return Answer{result, {}};
}

// Signals are blocked around each setChecked. Otherwise painting a changed box would emit toggled,
// enter BoxToggled, apply the layer rules as if the operator had clicked, and call ShowState again
// from inside itself.
void TViewDialog::ShowState() {
    for (int n = 1; n <= ToolLayerCount; ++n) {
        const TLayerRow& row = state.rows[static_cast<size_t>(n)];
        QCheckBox* show = boxes[static_cast<size_t>(2 * n - 1)];
        QCheckBox* machine = boxes[static_cast<size_t>(2 * n)];
        for (QCheckBox* b : {show, machine}) {
            const QSignalBlocker quiet(b);
            b->setEnabled(row.enabled);
        }
        {
            const QSignalBlocker quiet(show);
            show->setChecked(row.show);
        }
        {
            const QSignalBlocker quiet(machine);
            machine->setChecked(row.machine);
        }
        shapes[static_cast<size_t>(n)]->SetColour(row.colour);
        descs[static_cast<size_t>(n)]->SetCaption(QString::fromStdString(row.desc));
        descs[static_cast<size_t>(n)]->setEnabled(row.descEnabled);
    }
    for (int e = 0; e < ViewElementCount; ++e) {
        viewShapes[static_cast<size_t>(e)]->SetColour(state.viewColours[static_cast<size_t>(e)]);
        const QSignalBlocker quiet(viewBoxes[static_cast<size_t>(e)]);
        viewBoxes[static_cast<size_t>(e)]->setChecked(state.viewShow[static_cast<size_t>(e)]);
    }
}

// The layer routine gets the whole state and may alter more than the clicked box, such as its
// partner in the row. The full repaint brings the widgets in line with the result.
void TViewDialog::BoxToggled(int row, bool isShow, bool checked) {
    if (isShow)
        LayerShowClicked(state, row, checked);
    else
        LayerMachineClicked(state, row, checked);
    ShowState();
}

// With `preset` the colour picker opens on the swatch's present colour, as for layers; view
// elements start from white. Cancelling gives an invalid colour and leaves state and swatch
// untouched.
void TViewDialog::PickColour(TColourShape* shape, bool preset) {
    const int32_t c = shape->Colour();
    const QColor initial = preset ? QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) : QColor(Qt::white);
    const QColor chosen = QColorDialog::getColor(initial, this);
    if (!chosen.isValid()) return;
    // Packs in the order SetColour unpacks: red 255, green 128, blue 0 becomes 0x000080FF.
    const int32_t colour = chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
    // The swatch's owner is found by pointer. A swatch belongs to one of the two arrays, so at
    // most one state entry changes.
    for (int n = 1; n <= ToolLayerCount; ++n)
        if (shapes[static_cast<size_t>(n)] == shape) state.rows[static_cast<size_t>(n)].colour = colour;
    for (int e = 0; e < ViewElementCount; ++e)
        if (viewShapes[static_cast<size_t>(e)] == shape) state.viewColours[static_cast<size_t>(e)] = colour;
    shape->SetColour(colour);
}

// The state is handed over before done ends the exec loop in Ask, because LayerViewClose follows
// right after it.
void TViewDialog::Ok() {
    LayerViewOk(state);
    done(MrYes);
}

// Qt also routes closing the window here, so that counts as a cancel and Ask answers MrClosed.
void TViewDialog::reject() {
    LayerViewCancel();
    done(MrClosed);
}

// Enter means OK whichever button is the default, provided the focused widget has not consumed the
// key.
void TViewDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return Ok();
    if (event->key() == Qt::Key_Escape) return reject();
    QDialog::keyPressEvent(event);
}

// Places everything by hand from the current size. At width 520 the scroll box is 504 wide and the
// right-hand button spans 352 to 512, leaving 8 pixels at the edge. The scroll box never gets
// lower than 40 pixels.
void TViewDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int h = height();
    ScrollBox->setGeometry(8, 8, width() - 16, std::max(40, LayerScrollHeight(h)));
    // Between the rows and the buttons: the view elements, then the memo.
    if (QWidget* below = findChild<QWidget*>("PanelViewElements")) below->move(8, LayerScrollHeight(h) + 8);
    MemoViewDg->setGeometry(8, LayerScrollHeight(h) + 70, width() - 16, 36);
    const int top = LayerButtonsTop(h);
    SbtnOk->setGeometry(8, top, 88, 33);
    SbtnCancel->setGeometry(104, top, 88, 33);
    SbtnSpolpar->setGeometry(width() - 168, top, 160, 33);
}

}  // namespace tolvex
