/*
 * Builds the HPGL import dialog and carries its values to and from HpglImportSettings. Each
 * showing loads the settings into the widgets; OK passes what Fields gathers from them to
 * HpInputDialogOk, and Cancel closes with the code from HpInputDialogCancel. Other code reaches
 * the dialog through the operator's registry, where Ask runs it modally and answers with the
 * result of exec.
 */
#include "job/forms/HPInputDialog.h"

#include "dialogs/forms/FormPlace.h"
#include "app/forms/QtOperator.h"
#include "lang/forms/FormStyle.h"

namespace tolvex {

THPInputDialog::THPInputDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("HPInputDialog");
    setWindowTitle("Vstup HPGL");
    // CustomizeWindowHint drops the default title-bar hints, so only the title is asked for and no
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    GroupZero = new QGroupBox("Lokální 0,0 je:", this);
    GroupZero->setObjectName("GroupZero");
    GroupZero->setGeometry(8, 8, 224, 72);
    ZachovatPolohu = new QRadioButton("0,0 HPGL souřadnic", GroupZero);
    ZachovatPolohu->setObjectName("ZachovatPolohu");
    ZachovatPolohu->setGeometry(12, 20, 200, 20);
    BottomLeft = new QRadioButton("Levý,spodní roh", GroupZero);
    BottomLeft->setObjectName("BottomLeft");
    BottomLeft->setGeometry(12, 44, 200, 20);

    GroupScale = new QGroupBox("Měřítko (kroků / mm)", this);
    GroupScale->setObjectName("GroupScale");
    GroupScale->setGeometry(8, 88, 224, 76);
    // One axis's scale: its caption and its field, `y` down the group.
    auto scaleRow = [this](QChar axis, int y) {
        auto* label = new QLabel(QString("osa ") + axis, GroupScale);
        label->setObjectName(QString("Lab") + axis + "scale");
        label->setGeometry(12, y + 2, 60, 20);
        auto* edit = new QLineEdit(GroupScale);
        edit->setObjectName(QString("Edit") + axis + "scale");
        edit->setGeometry(80, y, 130, 22);
        return edit;
    };
    // Each field is 22 high, so rows at 20 and 46 leave a gap of 4 and end at 68, inside the
    // group's 76.
    EditXscale = scaleRow('X', 20);
    EditYscale = scaleRow('Y', 46);

    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnOk->setGeometry(20, 176, 88, 33);
    SbtnCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnCancel->setGeometry(132, 176, 88, 33);
    connect(SbtnOk, &TPictureButton::clicked, this, [this] {
        // A result of 0 keeps the dialog open with the typed text; any other value closes it and
        // becomes the result of exec.
        if (int r = HpInputDialogOk(Fields(), HpglImportSettings); r != 0) done(r);
    });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { done(HpInputDialogCancel()); });
    GuiOperator().RegisterAsk("THPInputDialog", [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// The registered handler captures this dialog's pointer, so it must be replaced before the object
// goes.
THPInputDialog::~THPInputDialog() { GuiOperator().RegisterAsk("THPInputDialog", nullptr); }

HpInputFields THPInputDialog::Fields() const {
    return {BottomLeft->isChecked(), EditXscale->text().toStdString(), EditYscale->text().toStdString()};
}

Answer THPInputDialog::Ask(const Question&) { return Answer{exec(), {}}; }

void THPInputDialog::showEvent(QShowEvent* event) {
    setFixedSize(240, 220);
    CentreOnScreen(this);
    // Refilling at each showing overwrites whatever text a cancelled one left in the fields.
    const HpInputFields f = HpInputDialogShow(HpglImportSettings);
    (f.bottomLeft ? BottomLeft : ZachovatPolohu)->setChecked(true);
    EditXscale->setText(QString::fromStdString(f.xScale));
    EditYscale->setText(QString::fromStdString(f.yScale));
    QDialog::showEvent(event);
}

}  // namespace tolvex
