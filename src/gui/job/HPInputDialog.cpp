/*
 * Collects the HPGL origin choice and the two axis scales and passes them to the core as a flag
 * and two texts. On each showing the controls are filled from HpglImportSettings through
 * HpInputDialogShow; OK sends Fields() with the same settings object to HpInputDialogOk, and its
 * result decides whether the dialog closes. Ask, registered with the GUI operator, runs the dialog
 * modally and returns the result code.
 */
#include "gui/job/HPInputDialog.h"

#include "gui/kit/FormPlace.h"
#include "gui/kit/QtOperator.h"
#include "gui/kit/FormStyle.h"

namespace tolvex {

THPInputDialog::THPInputDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("HPInputDialog");
    setWindowTitle("Vstup HPGL");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // Two panels, each headed by its caption label.
    HPinPanelWCS = new QWidget(this);
    HPinPanelWCS->setObjectName("HPinPanelWCS");
    HPinPanelWCS->setGeometry(8, 8, 224, 72);
    Lab00 = new QLabel("Lokální 0,0 je:", HPinPanelWCS);
    Lab00->setObjectName("Lab00");
    Lab00->setGeometry(8, 2, 208, 18);
    // Both radio buttons share this panel as parent, which makes Qt keep them exclusive; Fields()
    // therefore needs to read only BottomLeft.
    ZachovatPolohu = new QRadioButton("0,0 HPGL souřadnic", HPinPanelWCS);
    ZachovatPolohu->setObjectName("ZachovatPolohu");
    ZachovatPolohu->setGeometry(12, 22, 200, 20);
    BottomLeft = new QRadioButton("Levý,spodní roh", HPinPanelWCS);
    BottomLeft->setObjectName("BottomLeft");
    BottomLeft->setGeometry(12, 46, 200, 20);

    HPinPanelGear = new QWidget(this);
    HPinPanelGear->setObjectName("HPinPanelGear");
    HPinPanelGear->setGeometry(8, 88, 224, 76);
    LabScale = new QLabel("Měřítko (kroků / mm)", HPinPanelGear);
    LabScale->setObjectName("LabScale");
    LabScale->setGeometry(8, 2, 208, 18);
    // One axis's scale: its caption and its field, `y` down the panel.
    auto scaleRow = [this](QChar axis, int y) {
        // For axis X this makes the caption "osa X" and the objects LabScaleX and EditXscale.
        auto* label = new QLabel(QString("osa ") + axis, HPinPanelGear);
        label->setObjectName(QString("LabScale") + axis);
        label->setGeometry(12, y + 2, 60, 20);
        auto* edit = new QLineEdit(HPinPanelGear);
        edit->setObjectName(QString("Edit") + axis + "scale");
        edit->setGeometry(80, y, 130, 22);
        return edit;
    };
    EditXscale = scaleRow('X', 22);
    EditYscale = scaleRow('Y', 48);

    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnOk->setGeometry(20, 176, 88, 33);
    SbtnCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnCancel->setGeometry(132, 176, 88, 33);
    connect(SbtnOk, &TPictureButton::clicked, this, [this] {
        // Zero keeps the dialog open with the entries as typed.
        if (int r = HpInputDialogOk(Fields(), HpglImportSettings); r != 0) done(r);
    });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { done(HpInputDialogCancel()); });
    GuiOperator().RegisterAsk("THPInputDialog", [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// Ends the registration whose lambda uses this form.
THPInputDialog::~THPInputDialog() { GuiOperator().RegisterAsk("THPInputDialog", nullptr); }

HpInputFields THPInputDialog::Fields() const {
    // The scales leave as raw text; nothing is parsed or range-checked here.
    return {BottomLeft->isChecked(), EditXscale->text().toStdString(), EditYscale->text().toStdString()};
}

Answer THPInputDialog::Ask(const Question&) { return Answer{exec(), {}}; }

void THPInputDialog::showEvent(QShowEvent* event) {
    // The size must be fixed first, because CentreOnScreen computes the position from the form's
    // width and height.
    setFixedSize(240, 220);
    CentreOnScreen(this);
    const HpInputFields f = HpInputDialogShow(HpglImportSettings);
    (f.bottomLeft ? BottomLeft : ZachovatPolohu)->setChecked(true);
    EditXscale->setText(QString::fromStdString(f.xScale));
    EditYscale->setText(QString::fromStdString(f.yScale));
    QDialog::showEvent(event);
}

}  // namespace tolvex
