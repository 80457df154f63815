/*
 * Edits one button of a user panel in a modal dialog and writes it back on OK. Ask takes the
 * button to edit from the global UsrBtnCfgTarget, not from the question, shows its values through
 * UsrBtnCfgShow and stores them through UsrBtnCfgOk. Until then the input lives in the widgets
 * alone, so Cancel has nothing to undo. ShowIcon keeps the preview in step when the dialog opens
 * and when a file is picked.
 */
#include "gui/mainwindow/userpanel/TolvUsrPanelBtnCfgDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QPixmap>

#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/FormStyle.h"
#include "mainwindow/userpanel/UsrPanelEditor.h"

namespace tolvex {

TTolvUsrPanelBtnCfgDialog::TTolvUsrPanelBtnCfgDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("TolvUsrPanelBtnCfgDialog");
    setWindowTitle(QString::fromUtf8("Tlačítko"));
    auto* panel = new QWidget(this);
    panel->setObjectName("Tolvusrbtnpanel");
    auto* outer = new QGridLayout(this);
    outer->addWidget(panel, 0, 0, 1, 2);
    auto* grid = new QGridLayout(panel);
    auto label = [this](const char* name, const char* caption) {
        auto* l = new QLabel(QString::fromUtf8(caption), this);
        l->setObjectName(name);
        return l;
    };
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        return e;
    };
    LabBtnCapt = label("LabBtnCapt", "Popis");
    LabBtnIco = label("LabBtnIco", "Ikona");
    LabBtnVal = label("LabBtnVal", "Hodnota");
    LabBtnFunc = label("LabBtnFunc", "Funkce");
    EditBtnCapt = edit("EditBtnCapt");
    EditBtnIco = edit("EditBtnIco");
    EditBtnVal = edit("EditBtnVal");
    BitBtnPick2DDir = new TPictureButton("BitBtnPick2DDir", "...", this);
    BitBtnPick2DDir->NameParts("ImgPick2DDir", "LabPick2DDir");
    BitBtnPick2DDir->setFixedSize(33, 33);
    ImageBtnIco = new QLabel(this);
    ImageBtnIco->setObjectName("ImageBtnIco");
    ImageBtnIco->setFixedSize(33, 33);
    LBoxUsrFunc = new QListWidget(this);
    LBoxUsrFunc->setObjectName("LBoxUsrFunc");
    // The list's font is copied, changed and set back, because font() gives a read-only reference.
    QFont bold = LBoxUsrFunc->font();
    bold.setBold(true);
    LBoxUsrFunc->setFont(bold);
    LBoxUsrFunc->setMinimumSize(300, 260);
    grid->addWidget(LabBtnCapt, 0, 0);
    grid->addWidget(EditBtnCapt, 0, 1, 1, 2);
    grid->addWidget(LabBtnIco, 1, 0);
    grid->addWidget(EditBtnIco, 1, 1);
    grid->addWidget(BitBtnPick2DDir, 1, 2);
    grid->addWidget(ImageBtnIco, 1, 3);
    grid->addWidget(LabBtnVal, 2, 0);
    grid->addWidget(EditBtnVal, 2, 1, 1, 2);
    grid->addWidget(LabBtnFunc, 3, 0);
    grid->addWidget(LBoxUsrFunc, 3, 1, 1, 3);
    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnCancel = new TPictureButton("SbtnCancel", QString::fromUtf8("Zrušit"), this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnOk->setMinimumSize(88, 33);
    SbtnCancel->setMinimumSize(88, 33);
    outer->addWidget(SbtnOk, 1, 0);
    outer->addWidget(SbtnCancel, 1, 1);
    // A cancelled file dialog returns an empty name, and the icon then stays as it was. A new name
    // is put in the field first, since ShowIcon reads it from there.
    connect(BitBtnPick2DDir, &TPictureButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, {}, QString::fromStdString(Glob.ProgDir),
                                                          "Bitmap (*.bmp);;*.*");
        if (file.isEmpty() || !QFileInfo::exists(file)) return;
        EditBtnIco->setText(file);
        ShowIcon();
    });
    connect(SbtnOk, &TPictureButton::clicked, this, [this] { done(MrOk); });
    // Cancel ends with MrClosed, the same result Ask gives when there is no button to edit.
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { done(MrClosed); });
    GuiOperator().RegisterAsk(UsrPanelBtnCfgDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TTolvUsrPanelBtnCfgDialog::~TTolvUsrPanelBtnCfgDialog() { GuiOperator().RegisterAsk(UsrPanelBtnCfgDialogName, nullptr); }

// Loads whatever file the field names. An empty name, an absent file or one that cannot be read
// leaves the pixmap null, which clears the old picture. Typing in the field does not call this.
void TTolvUsrPanelBtnCfgDialog::ShowIcon() {
    const QString file = EditBtnIco->text();
    QPixmap picture;
    if (!file.isEmpty() && QFileInfo::exists(file)) picture.load(file);
    ImageBtnIco->setPixmap(picture);
}

Answer TTolvUsrPanelBtnCfgDialog::Ask(const Question&) {
    // Copied because exec() below runs an event loop in which the global could change; OK must
    // store to the button that was shown. The copy still points to the same settings, so they have
    // to outlive the dialog.
    const TUsrBtnCfgTarget target = UsrBtnCfgTarget;
    // With no settings there is nothing to show, so the answer comes back without opening the
    // dialog.
    if (!target.settings) return Answer{MrClosed, {}};
    const TUsrBtnCfg shown = UsrBtnCfgShow(*target.settings, target.line, target.button);
    EditBtnCapt->setText(QString::fromStdString(shown.caption));
    EditBtnIco->setText(QString::fromStdString(shown.icon));
    EditBtnVal->setText(QString::fromStdString(shown.value));
    LBoxUsrFunc->clear();
    for (const std::string& f : shown.functions) LBoxUsrFunc->addItem(QString::fromStdString(f));
    // The function is known by its row alone, here and when it is read back. Sorting or filtering
    // this list would therefore store a different function.
    LBoxUsrFunc->setCurrentRow(shown.function);
    ShowIcon();
    CentreOnScreen(this);
    const int result = exec();
    if (result == MrOk) {
        TUsrBtnCfg edited;
        edited.caption = EditBtnCapt->text().toStdString();
        edited.icon = EditBtnIco->text().toStdString();
        edited.value = EditBtnVal->text().toStdString();
        // With no row selected this is -1.
        edited.function = LBoxUsrFunc->currentRow();
        // The one place where the settings are written; any result but MrOk skips it.
        UsrBtnCfgOk(*target.settings, target.line, target.button, edited);
    }
    return Answer{result, {}};
}

}  // namespace tolvex
