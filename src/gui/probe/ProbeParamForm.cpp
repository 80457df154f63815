/*
 * Builds one parameter dialog for a probe cycle, its controls chosen by the type number, and keeps
 * it in step with a ProbeParamModel. Data runs in a circle: a click or a typed text goes to the
 * model, then Refresh redraws pictures, colours, labels and the OK button from what the model
 * holds. Ask runs the dialog modally and returns the edits' texts; showEvent opens the model and
 * loads the edits before the operator sees them, and done closes it again.
 */
#include "gui/probe/ProbeParamForm.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/FormKeys.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/StyledParts.h"
#include "lang/ColourSet.h"
#include "gui/kit/ButtonImage.h"
#include "gui/kit/FormStyle.h"
#include "gui/kit/StyleAppliers.h"

namespace tolvex {
namespace {

// Indexed like the model's edit texts, so the order here must match ProbeParamEditCaption and
// EditChanged. The corner dialog names its first edit EditEdgeDist instead.
constexpr const char* kEditNames[4] = {"EditEdge", "EditDepth", "EditDia", "EditTravHeight"};
constexpr const char* kEditLabelNames[4] = {"LabEdge", "LabDepth", "LabDia", "LabTravHeight"};
// Corners 1..4 (left bottom, right bottom, right top, left top) and start
// positions 1..5 (centre, left, bottom, right, top).
constexpr const char* kCornerNames[4] = {"SbtnLtBt", "SbtnRtBt", "SbtnRtTp", "SbtnLtTp"};
// The model's number is the index plus one: SbtnBot at index 2 is start position 3.
constexpr const char* kOriginNames[5] = {"SbtnCen", "SbtnLt", "SbtnBot", "SbtnRt", "SbtnTop"};

// Makes an empty picture holder owned by the parent. No picture is loaded here; whatever pixmap it
// is given later is stretched to the rectangle.
QLabel* Sketch(QWidget* parent, const char* name, const QRect& r) {
    auto* holder = new QLabel(parent);
    holder->setObjectName(name);
    holder->setGeometry(r);
    holder->setScaledContents(true);
    return holder;
}

int32_t Colour(CsField field) { return CsValue(Glob.ColourSet, field); }

}  // namespace

// The model is constructed before the body runs, because each Build step asks it for the type.
// Type 1 is the corner dialog; the others share the start position layout and also stay on top of
// other windows.
TProbeParamForm::TProbeParamForm(int type, QWidget* owner) : QDialog(owner), model(type) {
    const bool corner = model.Type() == 1;
    setObjectName(corner ? "Probe1ParamDialog" : model.Type() == 3 ? "Probe3ParamDialog" : "Probe4ParamDialog");
    setWindowTitle("Měření sondou - nastavení");
    if (!corner) setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(420, 400);

    BuildEdits();
    BuildAxisAndTransfer();
    BuildPositions();
    BuildBackPanels();

    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnOk->setGeometry(256, 350, 78, 36);
    SbtnCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnCancel->setGeometry(338, 350, 78, 36);
    connect(SbtnOk, &TPictureButton::clicked, this, [this] { SbtnOkClick(); });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { SBtnCancelClick(); });

    // Each type registers under its own name, so the dialogs can exist side by side. The
    // destructor clears the same name, since the handler holds this.
    GuiOperator().RegisterAsk(ProbeParamDialogName(model.Type()), [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// The parameters' edits under their captions.
void TProbeParamForm::BuildEdits() {
    const bool corner = model.Type() == 1;
    const int count = ProbeParamEditCount(model.Type());
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(ProbeParamEditCaption(i), this);
        label->setObjectName(kEditLabelNames[i]);
        label->setGeometry(12, 12 + 34 * i, 130, 26);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(corner && i == 0 ? "EditEdgeDist" : kEditNames[i]);
        edit->setGeometry(150, 12 + 34 * i, 90, 26);
        edit->installEventFilter(this);
        // setText emits textChanged as well, so loading_ keeps the texts filled in by showEvent
        // from being reported to the model as the operator's changes. A keypad entry comes through
        // here with loading_ false and does count.
        connect(edit, &QLineEdit::textChanged, this, [this, i] {
            if (!loading_) model.EditChanged(i);
            Refresh();
        });
        editLabels.push_back(label);
        edits.push_back(edit);
    }
}

// The "Měřit v" and "Přesun" groups.
void TProbeParamForm::BuildAxisAndTransfer() {
    GrBoxMeaAxis = new QGroupBox("Měřit v", this);
    GrBoxMeaAxis->setObjectName("GrBoxMeaAxis");
    GrBoxMeaAxis->setGeometry(260, 8, 150, 150);
    const char* meaNames[3] = {"LabMeaX", "LabMeaY", "LabMeaZ"};
    const char* meaCaptions[3] = {"V ose X", "V ose Y", "V ose Z"};
    for (int a = 0; a < 3; ++a) {
        auto* b = new TPictureButton(QString("SbtnMea") + "XYZ"[a], meaCaptions[a], GrBoxMeaAxis);
        b->NameParts(QString("ImgMea") + "XYZ"[a], meaNames[a]);
        b->setGeometry(16, 24 + 40 * a, 118, 33);
        // The axis goes to the model counted from 0, unlike the first axis and the positions,
        // which count from 1. The button never changes its own picture: Refresh draws what the
        // model made of the click.
        connect(b, &TPictureButton::clicked, this, [this, a] {
            model.ClickMea(a);
            Refresh();
        });
        meaButtons[static_cast<size_t>(a)] = b;
    }

    GrBoxTransfer = new QGroupBox("Přesun", this);
    GrBoxTransfer->setObjectName("GrBoxTransfer");
    GrBoxTransfer->setGeometry(260, 164, 150, 110);
    LabSafeTransfer = new TPictureButton("SbtnSafeTransfer", "Bezpečně", GrBoxTransfer);
    LabSafeTransfer->NameParts("ImgSafeTransfer", "LabSafeTransfer");
    LabSafeTransfer->setGeometry(16, 24, 118, 33);
    LabRapidTransfer = new TPictureButton("SbtnRapidTransfer", "Rychloposuvem", GrBoxTransfer);
    LabRapidTransfer->NameParts("ImgRapidTransfer", "LabRapidTransfer");
    LabRapidTransfer->setGeometry(16, 64, 118, 33);
    // Transfer 0 is the safe move and 1 the rapid one. Refresh compares with the same numbers, so
    // with another value neither button is drawn pressed.
    connect(LabSafeTransfer, &TPictureButton::clicked, this, [this] {
        model.SetTransfer(0);
        Refresh();
    });
    connect(LabRapidTransfer, &TPictureButton::clicked, this, [this] {
        model.SetTransfer(1);
        Refresh();
    });
}

// The corners or start positions and, in the corner dialog, the first axis.
void TProbeParamForm::BuildPositions() {
    const bool corner = model.Type() == 1;
    const int positions = corner ? 4 : 5;
    for (int p = 0; p < positions; ++p) {
        const char* name = corner ? kCornerNames[p] : kOriginNames[p];
        auto* b = new TPictureButton(name, {}, this);
        // The part names derive from the button's: SbtnLtBt gives ImgLtBt for the picture and
        // SbtnLtBtLab for the caption.
        b->NameParts(QString(name).replace("Sbtn", "Img"), QString(name) + "Lab");
        b->setGeometry(12 + 40 * p, 160, 33, 33);
        connect(b, &TPictureButton::clicked, this, [this, p, corner] {
            if (corner) model.SetCorner(p + 1);
            else model.SetOriginPos(p + 1);
            Refresh();
        });
        positionButtons.push_back(b);
    }
    positionLabel = new QLabel(corner ? "Hledaný roh není vybrán" : "Výchozí poloha není vybrána", this);
    positionLabel->setObjectName(corner ? "LabCorner" : "LabOriginPoint");
    positionLabel->setGeometry(12, 200, 240, 24);

    if (corner) {
        const char* names[3] = {"SbtnXFirst", "SbtnYFirst", "SbtnZFirst"};
        const char* pictures[3] = {"ImgXfirst", "ImgYfirst", "ImgZFirst"};
        for (int a = 0; a < 3; ++a) {
            auto* b = new TPictureButton(names[a], QString("XYZ"[a]), this);
            b->NameParts(pictures[a], QString(names[a]) + "Lab");
            b->setGeometry(12 + 40 * a, 236, 33, 33);
            connect(b, &TPictureButton::clicked, this, [this, a] {
                model.SetFirstAxis(a + 1);
                Refresh();
            });
            firstAxisButtons[static_cast<size_t>(a)] = b;
        }
        // Made for the corner dialog only; elsewhere the pointer stays null and firstAxisButtons
        // stays empty, so code using them must check the type first, as Refresh does.
        LabFirstAxis = new QLabel("Výchozí osa není vybrána", this);
        LabFirstAxis->setObjectName("LabFirstAxis");
        LabFirstAxis->setGeometry(12, 276, 240, 24);
    }
}

void TProbeParamForm::BuildBackPanels() {
    const bool corner = model.Type() == 1;
    // The sketches of what is measured, and the panels behind the groups.
    if (corner) {
        Sketch(this, "ImgProbeCorner", {12, 306, 100, 75});
        Sketch(this, "ImgProbe", {120, 306, 100, 75});
        BackPanel(this, "Probe1PanelAxis", {4, 230, 248, 156});
        BackPanel(this, "Probe1PanelCorner", {4, 154, 248, 74});
        BackPanel(this, "Probe1panelPar", {4, 4, 248, 148});
    } else {
        Sketch(this, "ImgProbe", {12, 232, 160, 120});
        BackPanel(this, "Probepanelstart", {4, 154, 248, 74});
        // The panel grows with the edits, which stand 34 pixels apart. With 3 edits the height is
        // 12 + 34 * 3 = 114, so from y 4 it reaches 118, below the last edit's end at 12 + 68 + 26
        // = 106.
        const int editsBottom = 12 + 34 * ProbeParamEditCount(model.Type());
        BackPanel(this, model.Type() == 3 ? "Probe3PanelPar" : "Probe4PanelPar", {4, 4, 248, editsBottom});
        if (model.Type() == 3) BackPanel(this, "Probe3panelopt", {254, 4, 162, 276});
    }
}

TProbeParamForm::~TProbeParamForm() { GuiOperator().RegisterAsk(ProbeParamDialogName(model.Type()), nullptr); }

// The texts are read after exec returns, from edits that live on while the dialog is hidden, and
// they are sent on Cancel too. Each one ends with a line break, so an empty edit still takes up
// its line and the later ones keep their places.
Answer TProbeParamForm::Ask(const Question&) {
    const int result = exec() == MrOk ? MrOk : MrCancel;
    std::string texts;
    for (const QLineEdit* e : edits) texts += e->text().toStdString() + "\n";
    return Answer{result, texts};
}

// Open must come first, as the edits are filled from the model's texts, which need an entry for
// each edit. The Refresh after loading is needed because setText emits nothing when the text is
// unchanged, and the button states may differ from the last opening.
void TProbeParamForm::showEvent(QShowEvent* event) {
    loading_ = true;
    model.Open();
    for (size_t i = 0; i < edits.size(); ++i) edits[i]->setText(QString::fromStdString(model.editTexts[i]));
    loading_ = false;
    Refresh();
    CentreOnWindow(this, parentWidget());
    QDialog::showEvent(event);
}

void TProbeParamForm::Picture(TPictureButton* button, bool down, const char* normal, const char* pressed) {
    // Loaded only when the state changes, so that a missing picture is
    // reported once rather than on every refresh.
    const QVariant was = button->property("probeDown");
    // The property is not valid until the first call, so that call loads a picture whatever the
    // state is.
    if (was.isValid() && was.toBool() == down) return;
    button->setProperty("probeDown", down);
    LoadButtonImage(button, StylePicturePath(down ? pressed : normal));
}

// Brings the whole form in line with the model and changes nothing in it, so it can run after any
// event. Colours tell the operator what is still missing: a part not yet set is drawn in
// TextNotSetCol.
void TProbeParamForm::Refresh() {
    const TProbeParamPending& p = model.Pending();
    const bool corner = model.Type() == 1;
    for (size_t i = 0; i < editLabels.size(); ++i)
        SetFontColour(editLabels[i], Colour(model.editLabelSet[i] ? CsField::LabDescCol : CsField::TextNotSetCol));
    const CsField chosen = corner ? CsField::LabDescCol : CsField::GrBoxTextCol;
    SetFontColour(GrBoxMeaAxis, Colour(model.meaGroupSet ? chosen : CsField::TextNotSetCol));
    SetFontColour(GrBoxTransfer, Colour(model.transferGroupSet ? chosen : CsField::TextNotSetCol));
    for (size_t a = 0; a < 3; ++a) {
        Picture(meaButtons[a], p.mea[a] != 0, "Btn118x33.bmp", "Btn_down118x33.bmp");
        if (model.meaGroupSet) SetFontColour(meaButtons[a]->CaptionLabel(), Colour(CsField::BtnTextCol));
    }
    Picture(LabSafeTransfer, p.transfer == 0, "Btn118x33.bmp", "Btn_down118x33.bmp");
    Picture(LabRapidTransfer, p.transfer == 1, "Btn118x33.bmp", "Btn_down118x33.bmp");
    // Corners and start positions share the pending origin field, counted from 1, so a value of 0
    // leaves all the buttons up.
    for (size_t i = 0; i < positionButtons.size(); ++i)
        Picture(positionButtons[i], p.origin == i + 1, "ProbeSelBtn33x33.bmp", "ProbeSelBtn_down33x33.bmp");
    positionLabel->setText(QString::fromStdString(corner ? model.cornerLabel : model.originLabel));
    SetFontColour(positionLabel, Colour(model.originLabelSet ? CsField::LabDescCol : CsField::TextNotSetCol));
    if (corner) {
        for (size_t a = 0; a < 3; ++a)
            Picture(firstAxisButtons[a], p.firstAxis == a + 1, "ProbeSelBtn33x33.bmp", "ProbeSelBtn_down33x33.bmp");
        LabFirstAxis->setText(QString::fromStdString(model.firstAxisLabel));
        SetFontColour(LabFirstAxis, Colour(CsField::LabDescCol));
    }
    SbtnOk->setEnabled(model.OkEnabled());
}

// A zero from the model's Ok keeps the dialog open; any other value closes it. Enter comes here
// directly, without regard to whether the button is enabled, so the model's answer is what
// decides.
void TProbeParamForm::SbtnOkClick() {
    std::vector<std::string> texts;
    for (const QLineEdit* e : edits) texts.push_back(e->text().toStdString());
    if (const int r = model.Ok(texts)) done(r);
}

void TProbeParamForm::SBtnCancelClick() { done(model.Cancel()); }

// The edit keeps its text unless the keypad was confirmed and KeypadValue accepted the number.
// What is shown then is the text KeypadValue produced, not the raw entry, and setting it informs
// the model through textChanged.
void TProbeParamForm::EditClick(QLineEdit* edit) {
    if (!Glob.TouchPanel) return;
    const std::string text = edit->text().toStdString();
    const Answer a = AskNumber(text, text);
    std::string shown;
    if (a.result == MrOk && ProbeParamModel::KeypadValue(a.text, shown)) edit->setText(QString::fromStdString(shown));
}

// Enter and Escape are handled before QDialog sees them, so both go through the model instead of
// QDialog's default button and reject handling.
void TProbeParamForm::keyPressEvent(QKeyEvent* event) {
    const int key = CoreKey(event);
    if (key == KeyEnter) return SbtnOkClick();
    if (key == KeyEscape) return SBtnCancelClick();
    QDialog::keyPressEvent(event);
}

// The press is not consumed: once the keypad has closed, the edit still handles it and places its
// cursor.
bool TProbeParamForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        for (QLineEdit* e : edits)
            if (watched == e) EditClick(e);
    return QDialog::eventFilter(watched, event);
}

// OK, Cancel and the window's close button all pass here, so each opening of the model is matched
// by a Close. The model's Ok or Cancel, where called, has already run by then.
void TProbeParamForm::done(int result) {
    model.Close();
    // The window's close button is a Cancel.
    QDialog::done(result == MrOk ? MrOk : MrCancel);
}

}  // namespace tolvex
