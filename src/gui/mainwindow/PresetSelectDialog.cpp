/*
 * Serves a registered question with a modal list dialog. The constructor registers Ask under
 * PresetSelectDialogName; each question refills the list from its items, runs the dialog and
 * returns a result code with the selected row as text. The buttons pass the list's current row, or
 * just the event, to the PresetSelect functions, which do the work, and then end the dialog with
 * their own code.
 */
#include "gui/mainwindow/PresetSelectDialog.h"

#include <QGridLayout>

#include "gui/kit/QtOperator.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/FormStyle.h"
#include "mainwindow/plasma/PlasmaGrid.h"
#include "mainwindow/plasma/PlasmaPanel.h"

namespace tolvex {

TPresetSelectDialog::TPresetSelectDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("PresetSelectDialog");
    setWindowTitle(QString::fromUtf8("Nastavení"));
    auto* grid = new QGridLayout(this);
    LboxPresets = new QListWidget(this);
    LboxPresets->setObjectName("LboxPresets");
    grid->addWidget(LboxPresets, 0, 0, 1, 4);
    // The preset is taken ("Načíst") by the OK button.
    SbtnOk = new TPictureButton("SbtnOk", QString::fromUtf8("Načíst"), this);
    SbtnSave = new TPictureButton("SbtnSave", QString::fromUtf8("Uložit"), this);
    SbtnDelete = new TPictureButton("SbtnDelete", "Smazat", this);
    SbtnCancel = new TPictureButton("SbtnCancel", QString::fromUtf8("Zrušit"), this);
    int col = 0;
    for (TPictureButton* b : {SbtnOk, SbtnSave, SbtnDelete, SbtnCancel}) {
        // mid(4) drops the prefix "Sbtn": SbtnOk gives "Ok", so its parts are named ImgOk and
        // LabOk.
        const QString part = b->objectName().mid(4);
        b->NameParts("Img" + part, "Lab" + part);
        b->setMinimumSize(88, 33);
        grid->addWidget(b, 1, col++);
    }
    connect(SbtnOk, &TPictureButton::clicked, this, [this] {
        // The dialog stays open when the load returns false. With no current row the index passed
        // is -1.
        if (PresetSelectLoad(LboxPresets->currentRow())) done(MrOk);
    });
    connect(SbtnSave, &TPictureButton::clicked, this, [this] {
        PresetSelectSave();
        done(PresetSaveResult);
    });
    connect(SbtnDelete, &TPictureButton::clicked, this, [this] {
        PresetSelectDelete(LboxPresets->currentRow());
        done(PresetDeleteResult);
    });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] {
        PresetSelectCancel();
        done(MrCancel);
    });
    GuiOperator().RegisterAsk(PresetSelectDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// The registered handler captures this, so it is replaced before the object goes.
TPresetSelectDialog::~TPresetSelectDialog() { GuiOperator().RegisterAsk(PresetSelectDialogName, nullptr); }

Answer TPresetSelectDialog::Ask(const Question& q) {
    PresetSelectShow();
    LboxPresets->clear();
    for (const std::string& name : q.items) LboxPresets->addItem(QString::fromStdString(name));
    LboxPresets->setCurrentRow(-1);
    LboxPresets->clearSelection();
    CentreOnScreen(this);
    Answer a;
    a.result = exec();
    // Escape and the window's close button end exec() with Rejected; mapped here, the asker sees a
    // single cancel code.
    if (a.result == QDialog::Rejected) a.result = MrCancel;
    // Rows count from 0: the third preset gives "2", and no selection gives "-1".
    a.items = {std::to_string(LboxPresets->selectedItems().isEmpty() ? -1 : LboxPresets->currentRow())};
    PresetSelectClose();
    return a;
}

}  // namespace tolvex
