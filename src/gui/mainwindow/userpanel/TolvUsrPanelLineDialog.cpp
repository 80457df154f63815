/*
 * Asks for the height, button count and spacing of a new panel line. Ask fills the three fields
 * from the question's items and, on OK, returns their texts in the same order: height, count,
 * spacing. UsrLineDialogShow and UsrLineDialogClose bracket the modal run.
 */
#include "gui/mainwindow/userpanel/TolvUsrPanelLineDialog.h"

#include <QGridLayout>

#include "gui/kit/QtOperator.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/FormStyle.h"
#include "mainwindow/userpanel/UsrPanelEditor.h"

namespace tolvex {

TTolvUsrPanelLineDialog::TTolvUsrPanelLineDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("TolvUsrPanelLineDialog");
    setWindowTitle(QString::fromUtf8("Řádek"));
    auto* panel = new QWidget(this);
    panel->setObjectName("TolvusrLinepanel");
    auto* outer = new QGridLayout(this);
    outer->addWidget(panel, 0, 0, 1, 2);
    auto* grid = new QGridLayout(panel);
    // Makes one label and field pair. The two pointers are taken by reference, so the call also
    // sets the dialog's members.
    auto row = [this, grid](int r, const char* labelName, const char* caption, const char* editName, QLabel*& label,
                            QLineEdit*& edit) {
        label = new QLabel(QString::fromUtf8(caption), this);
        label->setObjectName(labelName);
        edit = new QLineEdit(this);
        edit->setObjectName(editName);
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1);
    };
    row(0, "LabLineHeight", "Výška řádku (px)", "EditLineHeight", LabLineHeight, EditLineHeight);
    row(1, "LabBtnCnt", "Počet tlačítek (1-9)", "EditBtnCnt", LabBtnCnt, EditBtnCnt);
    row(2, "LabBtnSpace", "Mezi tlačítky (px)", "EditBtnSpace", LabBtnSpace, EditBtnSpace);
    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnCancel = new TPictureButton("SbtnCancel", QString::fromUtf8("Zrušit"), this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnOk->setMinimumSize(88, 33);
    SbtnCancel->setMinimumSize(88, 33);
    outer->addWidget(SbtnOk, 1, 0);
    outer->addWidget(SbtnCancel, 1, 1);
    connect(SbtnOk, &TPictureButton::clicked, this, [this] { done(MrOk); });
    // Ends with MrClosed, which Ask answers without any texts.
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { done(MrClosed); });
    GuiOperator().RegisterAsk(UsrPanelLineDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TTolvUsrPanelLineDialog::~TTolvUsrPanelLineDialog() { GuiOperator().RegisterAsk(UsrPanelLineDialogName, nullptr); }

Answer TTolvUsrPanelLineDialog::Ask(const Question& q) {
    // Items that were not given read as empty text: with two items the height and count are filled
    // and the spacing is blank. This also clears what an earlier question left in the field.
    auto item = [&q](size_t i) { return QString::fromStdString(i < q.items.size() ? q.items[i] : std::string()); };
    EditLineHeight->setText(item(0));
    EditBtnCnt->setText(item(1));
    EditBtnSpace->setText(item(2));
    UsrLineDialogShow();
    CentreOnScreen(this);
    const int result = exec();
    // Called for every result, so that the show call above always has its match; the flag tells OK
    // from the rest.
    UsrLineDialogClose(result == MrOk);
    Answer a{result, {}};
    // The texts go back as typed, with no conversion to numbers here. After any other result items
    // stays empty, so a reader must check the result first.
    if (result == MrOk)
        a.items = {EditLineHeight->text().toStdString(), EditBtnCnt->text().toStdString(),
                   EditBtnSpace->text().toStdString()};
    return a;
}

}  // namespace tolvex
