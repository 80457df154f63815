/*
 * Asks the operator how to settle a spindle check and answers the question registered under
 * SpindleCheckDialogName. Ask enables the offered actions, runs the dialog modally and returns
 * result_, not the code from exec(). The action buttons go through Act, which closes the dialog
 * when the handler returns true; only the ignore button changes result_ from SpindleCheckAgain.
 */
#include "gui/mainwindow/SpindleCheckDialog.h"

#include <string>

#include "gui/kit/QtOperator.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/FormStyle.h"
#include "mainwindow/supervision/SpindleCheck.h"

namespace tolvex {
namespace {

constexpr int kWidth = 260;
constexpr int kButtonHeight = 40;
constexpr int kStep = 46;

// Rows are 46 pixels apart from 12 down: row 2 starts at 104. The picture part's name comes from
// the button's, so SbtnToolFree gives ImgToolFree.
TPictureButton* MakeButton(QWidget* parent, const char* name, const char* label, const char* caption, int row) {
    auto* b = new TPictureButton(name, QString::fromUtf8(caption), parent);
    b->NameParts(QString(name).replace("Sbtn", "Img").replace("BitBtn", "Img"), label);
    b->setGeometry(12, 12 + row * kStep, kWidth - 24, kButtonHeight);
    return b;
}

}  // namespace

TSpindleCheckDialog::TSpindleCheckDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("SpindleCheckDialog");
    setWindowTitle("Tolvex");
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Six rows with a margin of 12 above and below: 24 + 276 - 6 = 294. The last button starts at
    // 242 and ends at 282.
    setFixedSize(kWidth, 24 + 6 * kStep - (kStep - kButtonHeight));

    SbtnToolFree = MakeButton(this, "SbtnToolFree", "LabToolFree", "Vyndat nástroj z vřetene", 0);
    SbtnSetSpindleEmpty = MakeButton(this, "SbtnSetSpindleEmpty", "LabSetSpindleEmpty", "Nastavit vřeteno prázdné", 1);
    SbtnSetToolInSpindle =
        MakeButton(this, "SbtnSetToolInSpindle", "LabSetToolinSpindle", "Nastavit číslo T ve vřeteni", 2);
    // Replaces the derived name ImgSetToolInSpindle, as this part is spelt with a small "in".
    SbtnSetToolInSpindle->NameParts("ImgSetToolinSpindle", "LabSetToolinSpindle");
    SbtnMagControl = MakeButton(this, "SbtnMagControl", "LabMagControl", "Otevřít zásobník", 3);
    SbtnIgnoreSpinCheckErr = MakeButton(this, "SbtnIgnoreSpinCheckErr", "LabIgnoreSpinCheckErr", "Ignorovat", 4);
    BitBtnOk = MakeButton(this, "SbtnOk", "LabOk", "OK", 5);

    connect(SbtnToolFree, &TPictureButton::clicked, this, [this] { Act(SbtnToolFreeClick); });
    connect(SbtnSetSpindleEmpty, &TPictureButton::clicked, this, [this] { Act(SbtnSetSpindleEmptyClick); });
    connect(SbtnSetToolInSpindle, &TPictureButton::clicked, this, [this] { Act(SbtnSetToolInSpindleClick); });
    // Does not close the dialog; the caption follows the state the click returns.
    connect(SbtnMagControl, &TPictureButton::clicked, this,
            [this] { SbtnMagControl->SetCaption(QString::fromStdString(MagControlCaption(SbtnMagControlClick()))); });
    connect(SbtnIgnoreSpinCheckErr, &TPictureButton::clicked, this, [this] {
        // When the handler returns false, the dialog stays open and result_ is unchanged.
        if (!SbtnIgnoreSpinCheckErrClick()) return;
        result_ = SpindleCheckIgnored;
        done(result_);
    });
    connect(BitBtnOk, &TPictureButton::clicked, this, [this] { Act(BitBtnOkClick); });

    GuiOperator().RegisterAsk(SpindleCheckDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TSpindleCheckDialog::~TSpindleCheckDialog() { GuiOperator().RegisterAsk(SpindleCheckDialogName, nullptr); }

Answer TSpindleCheckDialog::Ask(const Question& question) {
    // Compares label names, not captions, so the asker's items must match these strings exactly.
    const auto offered = [&question](const char* label) {
        for (const std::string& item : question.items)
            if (item == label) return true;
        return false;
    };
    SbtnToolFree->setEnabled(offered("LabToolFree"));
    SbtnSetToolInSpindle->setEnabled(offered("LabSetToolinSpindle"));
    SbtnSetSpindleEmpty->setEnabled(offered("LabSetSpindleEmpty"));
    // Set before exec(), so Escape or closing the window also answers "check again".
    result_ = SpindleCheckAgain;
    exec();
    return Answer{result_, {}};
}

// The code given to done() only ends exec(); Ask returns result_, which still holds
// SpindleCheckAgain.
void TSpindleCheckDialog::Act(bool (*handler)()) {
    if (handler()) done(SpindleCheckAgain);
}

// Runs before the dialog appears, so the magazine button's caption is current each time it is
// shown.
void TSpindleCheckDialog::showEvent(QShowEvent* event) {
    SbtnMagControl->SetCaption(QString::fromStdString(MagControlCaption(SpindleCheckFormShow())));
    SbtnIgnoreSpinCheckErr->setEnabled(true);
    CentreOnWindow(this, MainWindowOf(this));
    QDialog::showEvent(event);
}

}  // namespace tolvex
