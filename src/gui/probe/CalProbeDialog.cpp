/*
 * Lets the operator enter the settings of a probe measurement and keeps them in the global
 * CalProbeFields. The constructor registers Ask with the GUI operator; Ask loads the fields into
 * the widgets, runs the dialog modally and reduces the result to MrYes or MrCancel. A mouse press
 * on an edit or on the colour spot is caught by the event filter, which opens the matching entry
 * function or the colour chooser. Closing goes through done, which stores the widgets back into
 * CalProbeFields before the dialog ends.
 */
#include "gui/probe/CalProbeDialog.h"

#include <QColorDialog>
#include <QEvent>

#include "gui/kit/QtOperator.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/StyledParts.h"
#include "gui/kit/FormStyle.h"
#include "probe/ProbeDialogs.h"
#include "settings/TouchEdits.h"

namespace tolvex {
namespace {

// The colours are kept as 0xBBGGRR.
QColor ToQColor(unsigned c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// Inverse of ToQColor, with red in the lowest byte: red 255, green 128, blue 0 gives 0x0080FF.
// Alpha is dropped.
unsigned FromQColor(const QColor& c) {
    return static_cast<unsigned>(c.red()) | static_cast<unsigned>(c.green()) << 8 | static_cast<unsigned>(c.blue()) << 16;
}

// Places a caption and its edit on the same line at height y and returns the edit; the parent owns
// both.
QLineEdit* Edit(QWidget* parent, const char* name, const char* labelName, const char* caption, int y) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(labelName);
    label->setGeometry(12, y, 170, 24);
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(190, y, 110, 24);
    return e;
}

// Runs an entry function on a copy of the edit's text. The edit changes only when the function
// returns true, so an abandoned entry leaves the old text.
bool Edit(bool (*entry)(std::string&), QLineEdit* edit) {
    std::string text = edit->text().toStdString();
    if (!entry(text)) return false;
    edit->setText(QString::fromStdString(text));
    return true;
}

}  // namespace

TCalProbeDialog::TCalProbeDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("CalProbeDialog");
    setWindowTitle("Měření/kalibrace");
    setFixedSize(320, 330);

    EditName = Edit(this, "EditName", "LabProbeCalName", "Jméno měření", 12);
    EditPtNum = Edit(this, "EditPtNum", "LabProbeCalPtCnt", "Počet bodů", 44);
    EditCalD = Edit(this, "EditCalD", "LabProbeCalDia", "Průměr etalonu (mm)", 76);
    auto* colourLabel = new QLabel("Barva grafu", this);
    colourLabel->setObjectName("LabProbeCalColor");
    colourLabel->setGeometry(12, 108, 170, 24);
    ShGraphColor = new QFrame(this);
    ShGraphColor->setObjectName("ShGraphColor");
    ShGraphColor->setGeometry(190, 106, 28, 28);
    ChBoxSpread = new QCheckBox("Měřit rozptyl hodnot", this);
    ChBoxSpread->setObjectName("ChBoxSpread");
    ChBoxSpread->setGeometry(12, 140, 290, 24);
    EditSpreadCnt = Edit(this, "EditSpreadCnt", "LabSpreadPassCnt", "Počet měření rozptylu", 172);
    ImgPchar = new QLabel(this);
    ImgPchar->setObjectName("ImgPchar");
    ImgPchar->setGeometry(12, 204, 120, 70);
    BackPanel(this, "CalProbeImgPanel", {8, 200, 128, 78});
    BackPanel(this, "CalProbePanel", {4, 4, 312, 196});

    LabOk = new TPictureButton("SbtnOk", "OK", this);
    LabOk->NameParts("ImgOk", "LabOk");
    LabOk->setGeometry(150, 285, 75, 36);
    LabCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    LabCancel->NameParts("ImgCancel", "LabCancel");
    LabCancel->setGeometry(233, 285, 75, 36);
    // The click function supplies the result code, and done stores the fields whichever button was
    // pressed.
    connect(LabOk, &TPictureButton::clicked, this, [this] { done(CalProbeOkClick()); });
    connect(LabCancel, &TPictureButton::clicked, this, [this] { done(CalProbeCancelClick()); });

    // These widgets have no click signal of their own, so their presses are picked up in
    // eventFilter. The check box is left out because it toggles by itself.
    for (QWidget* w : {static_cast<QWidget*>(EditName), static_cast<QWidget*>(EditPtNum),
                       static_cast<QWidget*>(EditCalD), static_cast<QWidget*>(EditSpreadCnt),
                       static_cast<QWidget*>(ShGraphColor)})
        w->installEventFilter(this);
    Fill();
    // The handler holds this, so the destructor must take it back.
    GuiOperator().RegisterAsk(CalProbeDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TCalProbeDialog::~TCalProbeDialog() { GuiOperator().RegisterAsk(CalProbeDialogName, nullptr); }

// Refills on each call, because CalProbeFields may have changed since the constructor filled the
// widgets. exec blocks until done; a result other than MrYes, such as that of Escape, comes back
// as MrCancel.
Answer TCalProbeDialog::Ask(const Question&) {
    Fill();
    return Answer{exec() == MrYes ? MrYes : MrCancel, {}};
}

// Counterpart of Take: a field added to one must be added to the other. Numbers stay text here and
// are not parsed. The colour goes into colour_, since the frame shows it only through its style
// sheet.
void TCalProbeDialog::Fill() {
    const TCalProbeFields& f = CalProbeFields;
    EditName->setText(QString::fromStdString(f.name));
    EditPtNum->setText(QString::fromStdString(f.points));
    EditCalD->setText(QString::fromStdString(f.diameter));
    ChBoxSpread->setChecked(f.spread);
    EditSpreadCnt->setText(QString::fromStdString(f.spreadCount));
    colour_ = f.colour;
    PaintColour();
}

// Stores the entries as they stand, without checking or converting them.
void TCalProbeDialog::Take() {
    TCalProbeFields& f = CalProbeFields;
    f.name = EditName->text().toStdString();
    f.points = EditPtNum->text().toStdString();
    f.diameter = EditCalD->text().toStdString();
    f.spread = ChBoxSpread->isChecked();
    f.spreadCount = EditSpreadCnt->text().toStdString();
    f.colour = colour_;
}

void TCalProbeDialog::PaintColour() {
    // The selector limits the style to this frame. A radius of 14 on a 28 pixel square draws a
    // circle.
    ShGraphColor->setStyleSheet(QString("#ShGraphColor { background: %1; border-radius: 14px; }")
                                    .arg(ToQColor(colour_).name()));
}

// The tolvex:: prefix is needed because the member of the same name hides the free function. The
// returned bool is not used: on false the edit simply keeps its text.
void TCalProbeDialog::TouchEditText(QLineEdit* edit) { Edit(tolvex::TouchEditText, edit); }
void TCalProbeDialog::TouchEditint(QLineEdit* edit) { Edit(tolvex::TouchEditInt, edit); }
void TCalProbeDialog::TouchEditFloat(QLineEdit* edit) { Edit(tolvex::TouchEditFloat, edit); }

void TCalProbeDialog::ShGraphColorMouseDown() {
    const QColor c = QColorDialog::getColor(ToQColor(colour_), this);
    // An invalid colour means the chooser was cancelled, so the old colour stays. A chosen one
    // reaches CalProbeFields only when done calls Take.
    if (!c.isValid()) return;
    colour_ = FromQColor(c);
    PaintColour();
}

bool TCalProbeDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == EditName) TouchEditText(EditName);
        else if (watched == EditPtNum) TouchEditint(EditPtNum);
        else if (watched == EditSpreadCnt) TouchEditint(EditSpreadCnt);
        else if (watched == EditCalD) TouchEditFloat(EditCalD);
        else if (watched == ShGraphColor) ShGraphColorMouseDown();
    }
    // The press is not consumed here, so the base class decides and the clicked widget can still
    // receive it once the entry has returned.
    return QDialog::eventFilter(watched, event);
}

void TCalProbeDialog::showEvent(QShowEvent* event) {
    CalProbeFormShow();
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

// Every way out keeps what was entered for the next opening; only the
// caller decides on the result whether a measurement runs.
void TCalProbeDialog::done(int result) {
    // Has to come before QDialog::done, which ends exec: the caller reads CalProbeFields as soon
    // as Ask returns.
    Take();
    CalProbeFormClose();
    QDialog::done(result);
}

}  // namespace tolvex
