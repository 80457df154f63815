/*
 * Shows the common machining parameters as rows of labelled edits and returns the operator's
 * choice as an Answer. Ask fills the edits from GenParamShow and runs the dialog modally; OK
 * collects the texts for GenParamOk, while Cancel, Esc and closing go through reject to
 * GenParamCancel. GenParamClose follows in both cases, once exec has returned.
 */
#include "gui/cam/GenParamDialog.h"

#include <QGridLayout>

#include "gui/kit/QtOperator.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/FormStyle.h"

namespace tolvex {
namespace {

// Ties a GenParamShown value to its control names and caption. The value, not the row's position,
// selects the slot in edits, so rows can be reordered on the form without touching the rest.
struct Row {
    GenParamShown edit;
    const char* editName;
    const char* labelName;
    const char* caption;
};
// In the order the form shows them.
constexpr Row kRows[] = {
    {GpRapidFeed, "EditRychloposuv", "LabRapid", "Max. rychloposuv (mm/s)"},
    {GpHeightOverMaterial, "EditVyskaMat", "LabRapidHeight", "V. přejezdu nad materálem (mm)"},
    {GpHeightOverClamps, "EditVyskaUpin", "LabClampHeight", "V. přejezdu nad upínkami/mezi nástroji (mm)"},
    {GpOriginNote, "EditPocatekXY", "LabOriginNote", "Počátek X,Y na polotovaru (v přípravku a pod.)"},
    {GpStockSize, "EditRozmerPolotovaru", "LabStockNote", "Rozměr polotovaru (mm)"},
    {GpStockMaterial, "EditMatPolotovaru", "LabMatNote", "Materiál polotovaru"},
    {GpNote, "EditPoznamka", "LabGeneralNote", "Poznámka"},
    {GpDefaultFeed, "EditDefaultPosuv", "LabDefSpeed", "Defaultní posuv (mm/s)"},
    {GpDefaultSpeed, "EditDefaultOtacky", "LabDefSpindleRpm", "Defaultní otáčky (ot/min)"},
    {GpSpindleDelay, "EditDefSpinDelay", "LabSpindleDelay", "Prodleva roztočení vřetene po přerušení (s)"},
    {GpApproachDistance, "EditAproachDist", "LabApproachDist", "Vzdálenost přiblížení (mm)"},
};

}  // namespace

TGenParamDialog::TGenParamDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("GenParamDialog");
    setWindowTitle(QString::fromUtf8("Společné parametry obrábění"));
    auto* outer = new QGridLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName("PanelSpolpar");
    outer->addWidget(panel, 0, 0, 1, 2);
    auto* grid = new QGridLayout(panel);
    int r = 0;
    for (const Row& row : kRows) {
        auto* label = new QLabel(QString::fromUtf8(row.caption), panel);
        label->setObjectName(row.labelName);
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(row.editName);
        // Texts are short strings of the set files.
        edit->setMaxLength(255);
        edits[row.edit] = edit;
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1);
        ++r;
        // The note takes a grid row of its own: the default feed sits in row 7, the note in row 8,
        // and the default speed moves to row 9.
        if (row.edit == GpDefaultFeed) {
            auto* note = new QLabel(QString::fromUtf8("(Uplatní se pro G-kódy s neurčenou rychlostí)"), panel);
            note->setObjectName("LabDefSpeedNote");
            grid->addWidget(note, r++, 0, 1, 2);
        }
    }
    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnCancel = new TPictureButton("SbtnCancel", QString::fromUtf8("Zrušit"), this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnOk->setMinimumSize(88, 33);
    SbtnCancel->setMinimumSize(88, 33);
    outer->addWidget(SbtnOk, 1, 0);
    outer->addWidget(SbtnCancel, 1, 1);
    connect(SbtnOk, &TPictureButton::clicked, this, [this] {
        GenParamTexts texts;
        // Each value below GenParamCount needs a row in kRows, or its pointer in edits stays null
        // and is dereferenced here and in Ask.
        for (int i = 0; i < GenParamCount; ++i) texts[static_cast<size_t>(i)] = edits[static_cast<size_t>(i)]->text().toStdString();
        GenParamOk(texts);
        done(MrYes);
    });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { reject(); });
    GuiOperator().RegisterAsk(GenParamDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// Calls done rather than the base reject, so that exec returns MrClosed as the result.
void TGenParamDialog::reject() {
    GenParamCancel();
    done(MrClosed);
}

// The registered handler captures this, so it has to be withdrawn before the object goes.
TGenParamDialog::~TGenParamDialog() { GuiOperator().RegisterAsk(GenParamDialogName, nullptr); }

Answer TGenParamDialog::Ask(const Question&) {
    const GenParamTexts texts = GenParamShow();
    // Refilled on every Ask, so texts left over from a cancelled round are overwritten.
    for (int i = 0; i < GenParamCount; ++i) edits[static_cast<size_t>(i)]->setText(QString::fromStdString(texts[static_cast<size_t>(i)]));
    CentreOnScreen(this);
    const int result = exec();
    GenParamClose();
    return Answer{result, {}};
}

}  // namespace tolvex
