/*
 * Edits the lamp count, two sizes and 32 input lists in one dialog that is refilled at each
 * question. Ask loads the fields from the question's items, runs the dialog modally and packs the
 * fields into the answer in the same order. The count box decides which lists are visible, and OK,
 * cancel and Esc all pass through done().
 */
#include "gui/mainwindow/InputLedCfgDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <cstdlib>

#include "gui/kit/QtOperator.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/FormStyle.h"
#include "mainwindow/panel/InputLeds.h"

namespace tolvex {

TInputLedCfgDialog::TInputLedCfgDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("InputLedCfgDialog");
    setWindowTitle("Nastavení");
    auto* outer = new QGridLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName("PanelInputLedCfg");
    outer->addWidget(panel, 0, 0, 1, 2);
    auto* grid = new QGridLayout(panel);
    auto label = [panel](const char* name, const char* caption) {
        auto* l = new QLabel(QString::fromUtf8(caption), panel);
        l->setObjectName(name);
        return l;
    };
    CboxInputCnt = new QComboBox(panel);
    CboxInputCnt->setObjectName("CboxInputCnt");
    EditInputledHeight = new QLineEdit(panel);
    EditInputledHeight->setObjectName("EditInputledHeight");
    EditInputledWidth = new QLineEdit(panel);
    EditInputledWidth->setObjectName("EditInputledWidth");
    grid->addWidget(label("LabInputCnt", "Počet vstupů"), 0, 0);
    grid->addWidget(CboxInputCnt, 0, 1);
    grid->addWidget(label("LabInputLedHeight", "Výška řádku"), 0, 2);
    grid->addWidget(EditInputledHeight, 0, 3);
    grid->addWidget(label("LabInputLedWidth", "Šířka panelu"), 1, 2);
    grid->addWidget(EditInputledWidth, 1, 3);
    for (size_t i = 0; i < ComboBoxes.size(); ++i) {
        QComboBox* box = new QComboBox(panel);
        box->setObjectName(QString("ComboBox%1").arg(i + 1));
        // Sixteen lists to a column, each two grid cells wide, below the two rows of general
        // settings: i = 17 lands in row 3, column 2.
        grid->addWidget(box, 2 + static_cast<int>(i % 16), static_cast<int>(i / 16) * 2, 1, 2);
        ComboBoxes[i] = box;
    }
    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnCancel = new TPictureButton("SbtnCancel", QString::fromUtf8("Zrušit"), this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnOk->setMinimumSize(88, 33);
    SbtnCancel->setMinimumSize(88, 33);
    outer->addWidget(SbtnOk, 1, 0);
    outer->addWidget(SbtnCancel, 1, 1);
    connect(CboxInputCnt, &QComboBox::currentIndexChanged, this, [this] { ShowLists(); });
    // InputLedCfgOk runs before done(), so it comes ahead of the InputLedCfgClosed call made
    // there.
    connect(SbtnOk, &TPictureButton::clicked, this, [this] {
        InputLedCfgOk();
        done(MrYes);
    });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] {
        InputLedCfgCancel();
        done(MrClosed);
    });
    GuiOperator().RegisterAsk(InputLedCfgDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TInputLedCfgDialog::~TInputLedCfgDialog() { GuiOperator().RegisterAsk(InputLedCfgDialogName, nullptr); }

Answer TInputLedCfgDialog::Ask(const Question& q) {
    InputLedCfgOpened();
    // A missing item, or one that isn't a number, reads as 0, so a short question still fills all
    // fields.
    auto item = [&q](size_t i) { return i < q.items.size() ? std::atoi(q.items[i].c_str()) : 0; };
    // clear() and the first addItem change the current index; blocked signals keep ShowLists from
    // running on a half-filled box. It is called by hand once the lists are filled.
    CboxInputCnt->blockSignals(true);
    CboxInputCnt->clear();
    for (const std::string& n : InputLedCountItems()) CboxInputCnt->addItem(QString::fromStdString(n));
    CboxInputCnt->setCurrentIndex(item(0));
    CboxInputCnt->blockSignals(false);
    EditInputledHeight->setText(QString::number(item(1)));
    EditInputledWidth->setText(QString::number(item(2)));
    QStringList list;
    for (const std::string& entry : InputLedList()) list << QString::fromStdString(entry);
    for (size_t i = 0; i < ComboBoxes.size(); ++i) {
        ComboBoxes[i]->clear();
        ComboBoxes[i]->addItems(list);
        stored_[i] = item(3 + i);
        // InputLedSelection turns the stored value into a list position; the answer later carries
        // positions, not the stored values.
        ComboBoxes[i]->setCurrentIndex(InputLedSelection(stored_[i]));
    }
    ShowLists();
    CentreOnScreen(this);
    const int result = exec();
    Answer a{result, {}};
    // Any result but MrYes goes back without items, so the edits are dropped.
    if (result != MrYes) return a;
    a.items = {std::to_string(CboxInputCnt->currentIndex()), EditInputledHeight->text().toStdString(),
               EditInputledWidth->text().toStdString()};
    // Hidden lists are sent too, so the answer has 3 + 32 = 35 items whatever the count.
    for (QComboBox* box : ComboBoxes) a.items.push_back(std::to_string(box->currentIndex()));
    return a;
}

// Visibility goes by the count box's index, not by the number it shows.
void TInputLedCfgDialog::ShowLists() {
    for (size_t i = 0; i < ComboBoxes.size(); ++i)
        ComboBoxes[i]->setVisible(InputLedListShown(static_cast<int>(i), CboxInputCnt->currentIndex()));
}

// QDialog's own reject, as on Esc, comes here too, so InputLedCfgClosed also runs when neither
// button was clicked.
void TInputLedCfgDialog::done(int result) {
    InputLedCfgClosed();
    QDialog::done(result);
}

}  // namespace tolvex
