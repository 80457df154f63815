/*
 * Lets the operator set the number and size of the input LEDs and choose an entry for each. The
 * dialog registers itself for its question when built; Ask then loads the controls from the
 * question's items, runs the dialog and returns the new values in the same order. The number
 * chosen decides which of the lists are visible.
 */
#include "ui/main/forms/InputLedCfgDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <cstdlib>

#include "app/forms/QtOperator.h"
#include "dialogs/MessageBox.h"
#include "dialogs/forms/FormPlace.h"
#include "lang/forms/FormStyle.h"
#include "ui/main/panel/InputLeds.h"

namespace tolvex {

TInputLedCfgDialog::TInputLedCfgDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("InputLedCfgDialog");
    setWindowTitle("Nastavení");
    auto* grid = new QGridLayout(this);
    CBoxLedCount = new QComboBox(this);
    CBoxLedCount->setObjectName("CBoxLedCount");
    EditLedHeight = new QLineEdit(this);
    EditLedHeight->setObjectName("EditLedHeight");
    EditLedWidth = new QLineEdit(this);
    EditLedWidth->setObjectName("EditLedWidth");
    grid->addWidget(CBoxLedCount, 0, 0);
    grid->addWidget(EditLedHeight, 0, 1);
    grid->addWidget(EditLedWidth, 0, 2);
    for (size_t i = 0; i < ComboBoxes.size(); ++i) {
        QComboBox* box = new QComboBox(this);
        box->setObjectName(QString("ComboBox%1").arg(i + 1));
        // Lists run down 16 rows, then continue two grid columns to the right: i = 17 is
        // ComboBox18 in row 2, column 2. Row 17 stays free for the buttons.
        grid->addWidget(box, 1 + static_cast<int>(i % 16), static_cast<int>(i / 16) * 2, 1, 2);
        ComboBoxes[i] = box;
    }
    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnCancel = new TPictureButton("SbtnCancel", "Zrušit", this);
    SbtnOk->setMinimumSize(88, 33);
    SbtnCancel->setMinimumSize(88, 33);
    grid->addWidget(SbtnOk, 17, 0);
    grid->addWidget(SbtnCancel, 17, 3);
    connect(CBoxLedCount, &QComboBox::currentIndexChanged, this, [this] { ShowLists(); });
    // InputLedCfgOk runs before done, whose override then calls InputLedCfgClosed; cancelling
    // follows the same order.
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

// The registered handler holds this pointer, so it must be removed before the dialog is gone.
TInputLedCfgDialog::~TInputLedCfgDialog() { GuiOperator().RegisterAsk(InputLedCfgDialogName, nullptr); }

Answer TInputLedCfgDialog::Ask(const Question& q) {
    InputLedCfgOpened();
    // The items are the count's index, the height, the width and then one value per list. A
    // missing or non-numeric item reads as 0.
    auto item = [&q](size_t i) { return i < q.items.size() ? std::atoi(q.items[i].c_str()) : 0; };
    // Clearing and refilling the box would fire ShowLists several times; signals stay blocked
    // meanwhile, and ShowLists is called once by hand after the lists are filled.
    CBoxLedCount->blockSignals(true);
    CBoxLedCount->clear();
    for (const std::string& n : InputLedCountItems()) CBoxLedCount->addItem(QString::fromStdString(n));
    CBoxLedCount->setCurrentIndex(item(0));
    CBoxLedCount->blockSignals(false);
    EditLedHeight->setText(QString::number(item(1)));
    EditLedWidth->setText(QString::number(item(2)));
    QStringList list;
    for (const std::string& entry : InputLedList()) list << QString::fromStdString(entry);
    for (size_t i = 0; i < ComboBoxes.size(); ++i) {
        ComboBoxes[i]->clear();
        ComboBoxes[i]->addItems(list);
        stored_[i] = item(3 + i);
        // The stored value is not used as a row directly; InputLedSelection turns it into the row
        // to select.
        ComboBoxes[i]->setCurrentIndex(InputLedSelection(stored_[i]));
    }
    ShowLists();
    CentreOnScreen(this);
    const int result = exec();
    Answer a{result, {}};
    // Any result other than MrYes goes back without items, so edits in the controls are dropped.
    if (result != MrYes) return a;
    a.items = {std::to_string(CBoxLedCount->currentIndex()), EditLedHeight->text().toStdString(),
               EditLedWidth->text().toStdString()};
    for (QComboBox* box : ComboBoxes) a.items.push_back(std::to_string(box->currentIndex()));
    return a;
}

void TInputLedCfgDialog::ShowLists() {
    for (size_t i = 0; i < ComboBoxes.size(); ++i)
        ComboBoxes[i]->setVisible(InputLedListShown(static_cast<int>(i), CBoxLedCount->currentIndex()));
}

// Esc and the window's close box also end in done, so InputLedCfgClosed runs for them as well as
// for the two buttons.
void TInputLedCfgDialog::done(int result) {
    InputLedCfgClosed();
    QDialog::done(result);
}

}  // namespace tolvex
