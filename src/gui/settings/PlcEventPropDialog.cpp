/*
 * Shows the properties of one PLC event as check boxes and a pair of radio buttons, and hands the
 * answer back. EditPlcEventProps is the way in: it checks the event number, has ShowEvent fill the
 * controls from RPlc, runs the dialog and passes on what Props reads from them. The dialog writes
 * nothing to RPlc itself. One dialog may serve many events, so ShowEvent must set each control
 * anew.
 */
#include "gui/settings/PlcEventPropDialog.h"

#include <QVBoxLayout>

#include "gui/kit/FormStyle.h"
#include "lang/NamedTexts.h"
#include "plc/PlcEventEditor.h"

namespace tolvex {

TPlcEventPropDialog::TPlcEventPropDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("PlcEventPropDialog");
    setWindowTitle("Vlastnosti události");
    LabEventProp = new QLabel(this);
    LabEventProp->setObjectName("LabEventProp");
    LabEventProp->setTextFormat(Qt::PlainText);  // the event's name as the PLC file gives it
    ChBoxRetry = new QCheckBox("Zobrazit dialog opakování", this);
    ChBoxRetry->setObjectName("ChBoxRetry");
    ChBoxIgnore = new QCheckBox("Povolit ignorování chyby", this);
    ChBoxIgnore->setObjectName("ChBoxIgnore");
    RGrQuit = new QGroupBox("Chování při chybě", this);
    RGrQuit->setObjectName("RGrQuit");
    // Both radio buttons have the group box as parent, which makes them exclude each other.
    RbtnQuit = new QRadioButton(QString::fromStdString(StrPlcErrEnd), RGrQuit);
    RbtnQuit->setObjectName("RbtnQuit");
    RbtnIntr = new QRadioButton(QString::fromStdString(StrPlcErrInterupt), RGrQuit);
    RbtnIntr->setObjectName("RbtnIntr");
    auto* group = new QVBoxLayout(RGrQuit);
    group->addWidget(RbtnQuit);
    group->addWidget(RbtnIntr);
    ChBoxCtrlRepeat = new QCheckBox("Opakovat celé ovládání výstupu", this);
    ChBoxCtrlRepeat->setObjectName("ChBoxCtrlRepeat");
    ChBoxAlwaysRun = new QCheckBox("Spouštět událost vždy", this);
    ChBoxAlwaysRun->setObjectName("ChBoxAlwaysRun");
    LabAlwaysRun = new QLabel("(i když je výstup v žádaném stavu)", this);
    LabAlwaysRun->setObjectName("LabAlwaysRun");
    LabOk = new TPictureButton("SbtnOk", "OK", this);
    LabOk->NameParts("ImgOk", "LabOk");
    LabCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    LabCancel->NameParts("ImgCancel", "LabCancel");
    // Closes with the result that EditPlcEventProps compares; the controls keep their state for
    // Props.
    connect(LabOk, &TPictureButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(LabCancel, &TPictureButton::clicked, this, [this] { done(QDialog::Rejected); });

    // The controls sit on one panel, which carries the style's panel colour.
    auto* panel = new QWidget(this);
    // The controls were made as children of the dialog. Adding them to the panel's layout below
    // moves them onto the panel, in the order shown.
    panel->setObjectName("PlcEventproppanel");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    auto* layout = new QVBoxLayout(panel);
    for (QWidget* w : {static_cast<QWidget*>(LabEventProp), static_cast<QWidget*>(ChBoxRetry),
                       static_cast<QWidget*>(ChBoxIgnore), static_cast<QWidget*>(RGrQuit),
                       static_cast<QWidget*>(ChBoxCtrlRepeat), static_cast<QWidget*>(ChBoxAlwaysRun),
                       static_cast<QWidget*>(LabAlwaysRun), static_cast<QWidget*>(LabOk),
                       static_cast<QWidget*>(LabCancel)})
        layout->addWidget(w);
    // Comes after the panel is filled, so that the style reaches all the controls.
    ApplyStyle(this);
}

void TPlcEventPropDialog::ShowEvent(int event) {
    LabEventProp->setText(QString::fromStdString(PlcEventPropLabel(event)));
    // The choices are the dialog's named texts, which the language file read
    // after the dialog was made may have replaced.
    RbtnQuit->setText(QString::fromStdString(StrPlcErrEnd));
    RbtnIntr->setText(QString::fromStdString(StrPlcErrInterupt));
    TPlcEventProps p;
    // An event without a stored entry shows the defaults of TPlcEventProps instead of reading past
    // the end of the list.
    if (event >= 0 && static_cast<size_t>(event) < RPlc.EventProps.size()) p = RPlc.EventProps[event];
    ChBoxRetry->setChecked(p.Retry != 0);
    ChBoxIgnore->setChecked(p.Ignore != 0);
    RbtnQuit->setChecked(p.Quit != 0);
    // Both buttons are set because Qt does not let the checked button of an exclusive pair be
    // unticked directly. If RbtnQuit was on and Quit is 0, the line above has no effect, and
    // ticking RbtnIntr is what releases it.
    RbtnIntr->setChecked(p.Quit == 0);
    ChBoxCtrlRepeat->setChecked(p.CtrlRepeat != 0);
    ChBoxAlwaysRun->setChecked(p.AlwaysRun != 0);
}

// Gives back 0 or 1 for each property. A stored value such as 2 shows as ticked and comes back as
// 1.
TPlcEventProps TPlcEventPropDialog::Props() const {
    TPlcEventProps p;
    p.Retry = ChBoxRetry->isChecked() ? 1 : 0;
    p.Ignore = ChBoxIgnore->isChecked() ? 1 : 0;
    p.Quit = RbtnQuit->isChecked() ? 1 : 0;
    p.CtrlRepeat = ChBoxCtrlRepeat->isChecked() ? 1 : 0;
    p.AlwaysRun = ChBoxAlwaysRun->isChecked() ? 1 : 0;
    return p;
}

void EditPlcEventProps(TPlcEventPropDialog& dialog, int event) {
    // No event chosen (-1) or a number past the last name opens no dialog and reports no answer.
    if (event < 0 || static_cast<size_t>(event) >= RPlc.EventNames.size()) return;
    dialog.ShowEvent(event);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // A cancelled dialog is reported too, with ok false, so the receiver must look at ok before it
    // uses the properties.
    PlcEventPropsAnswer(event, ok, dialog.Props());
}

}  // namespace tolvex
