/*
 * Lets the operator pick one of two origins for a loaded drawing, by clicking a picture button or
 * by using the keys. The constructor registers Ask under DxfInputDialogName; each question runs
 * the dialog modally and answers with its result code. showEvent takes the starting selection from
 * DxfInputDialogShow, the key handler passes selection_ to the core's functions, and the button
 * pictures are redrawn from it. Clicks and deciding keys end in done(), which reports to
 * DxfInputDialogClose before the modal loop ends.
 */
#include "gui/job/DxfInputDialog.h"

#include <QKeyEvent>

#include "gui/kit/FormKeys.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/QtOperator.h"
#include "job/readers/DrawingLoadOptions.h"
#include "config/StylePaths.h"
#include "gui/kit/ButtonImage.h"
#include "gui/kit/FormStyle.h"

namespace tolvex {

TDxfInputDialog::TDxfInputDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("DxfInputDialog");
    setWindowTitle("Vstup YDF a DXF");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(218, 108);
    // The form takes the arrow keys and Enter itself.
    setFocusPolicy(Qt::StrongFocus);

    GrBoxLocRefZero = new QGroupBox("Lokální 0,0 je:", this);
    GrBoxLocRefZero->setObjectName("GrBoxLocRefZero");
    GrBoxLocRefZero->setGeometry(8, 4, 202, 96);
    Btn00 = new TPictureButton("Btn00", "0,0 DYF/DXF dat", GrBoxLocRefZero);
    Btn00->NameParts("Img00", "Lab00");
    Btn00->setGeometry(8, 20, 186, 33);
    BtnBottomLeft = new TPictureButton("BtnBottomLeft", "Levý spodní roh", GrBoxLocRefZero);
    BtnBottomLeft->NameParts("ImgBottomleft", "LabBottomleft");
    BtnBottomLeft->setGeometry(8, 57, 186, 33);
    // A click decides at once, without going through selection_, which only serves the keys and
    // the pictures.
    connect(Btn00, &TPictureButton::clicked, this, [this] { done(DxfInputOwnZero()); });
    connect(BtnBottomLeft, &TPictureButton::clicked, this, [this] { done(DxfInputBottomLeft()); });

    RGroupPlane = new QGroupBox("Rovina", this);
    RGroupPlane->setObjectName("RGroupPlane");
    RGroupPlane->setGeometry(8, 120, 202, 44);
    PlaneItems = new QButtonGroup(RGroupPlane);
    const char* names[3] = {"XY", "XZ", "YZ"};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(names[i], RGroupPlane);
        item->setGeometry(8 + i * 64, 18, 56, 20);
        // The id is the loop index, so checkedId() in done() gives 0 for XY, 1 for XZ and 2 for
        // YZ.
        PlaneItems->addButton(item, i);
    }
    PlaneItems->button(0)->setChecked(true);
    RGroupPlane->setEnabled(false);
    ChBoxGlobPlaneRapid = new QCheckBox("Včetně roviny rychloposuvů", this);
    ChBoxGlobPlaneRapid->setObjectName("ChBoxGlobPlaneRapid");
    ChBoxGlobPlaneRapid->setGeometry(8, 168, 202, 20);
    ChBoxGlobPlaneRapid->setEnabled(false);
    // The plane is not offered: both lie below the form's edge, out of
    // reach; they stay for the language file's captions.
    RGroupPlane->hide();
    ChBoxGlobPlaneRapid->hide();

    GuiOperator().RegisterAsk(DxfInputDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// The registered lambda holds this, so it must be replaced before the form is gone.
TDxfInputDialog::~TDxfInputDialog() { GuiOperator().RegisterAsk(DxfInputDialogName, nullptr); }

Answer TDxfInputDialog::Ask(const Question&) { return Answer{exec(), {}}; }

void TDxfInputDialog::ShowSelection() {
    LoadButtonImage(Btn00, StylePicturePath(DxfButtonPicture(DxfSelOwnZero, selection_)));
    LoadButtonImage(BtnBottomLeft, StylePicturePath(DxfButtonPicture(DxfSelBottomLeft, selection_)));
}

void TDxfInputDialog::showEvent(QShowEvent* event) {
    selection_ = DxfInputDialogShow();
    ShowSelection();
    CentreOnWindow(this, MainWindowOf(this));
    QDialog::showEvent(event);
    // Focus goes to the form itself so that the keys arrive in keyPressEvent and not at a child.
    setFocus();
}

void TDxfInputDialog::keyPressEvent(QKeyEvent* event) {
    // CoreKey gives 0 for the arrows, so they are translated here; 0 stands for any other key.
    const int vk = event->key() == Qt::Key_Up ? VkUp : event->key() == Qt::Key_Down ? VkDown : 0;
    if (DxfInputKeyDown(selection_, vk)) {
        ShowSelection();
        return;
    }
    // A zero result means the key decided nothing, and it goes on to QDialog.
    if (int r = DxfInputKeyPress(selection_, CoreKey(event)); r != 0) {
        done(r);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDxfInputDialog::done(int result) {
    DxfInputDialogClose(PlaneItems->checkedId(), ChBoxGlobPlaneRapid->isChecked());
    QDialog::done(result);
}

}  // namespace tolvex
