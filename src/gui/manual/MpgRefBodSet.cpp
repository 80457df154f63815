/*
 * Asks for a new reference point on one axis, with a correction for the tool diameter or for the
 * height of a pad. Ask reads the question, sets up RefAxisDlg through RefAxisOpen and blocks in
 * exec() until the user ends the dialog. Meanwhile buttons, keys and clicks on the entries go to
 * the RefAxis functions, and Refresh redraws the form from RefAxisDlg. The dialog ends through
 * done, which calls RefAxisClose before exec() returns, and Ask answers MrYes or MrCancel.
 */
#include "gui/manual/MpgRefBodSet.h"

#include <QKeyEvent>

#include "gui/kit/FormRegistry.h"
#include "gui/kit/QtOperator.h"
#include "base/AppState.h"
#include "base/Numbers.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/FormKeys.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/StyledParts.h"
#include "gui/kit/ButtonImage.h"
#include "gui/kit/FormStyle.h"
#include "gui/kit/StyleAppliers.h"
#include "manual/RefAxis.h"
#include "manual/RefAxisDialog.h"

namespace tolvex {

namespace {

// kSideOf, kSideNames and the sides array share one index. kWorkpieces follows the same order but
// stops before the centre, so a new side has to be added in step.
constexpr int kSideOf[5] = {SideLeft, SideRight, SideUp, SideDown, SideCentre};
constexpr const char* kSideNames[5] = {"SbtnLt", "SbtnRt", "SbtnUp", "SbtnDn", "SbtnCen"};
constexpr const char* kWorkpieces[4] = {"ImgWpLt", "ImgWpRt", "ImgWpUp", "ImgWpDn"};

}  // namespace

// Builds both correction panels once; Refresh chooses between them for each question. The form
// then registers itself under MpgRefBodSetDialogName, and that is how a question reaches Ask.
TMpgRefBodSet::TMpgRefBodSet(QWidget* owner) : QDialog(owner) {
    setObjectName("MpgRefBodSet");
    setWindowTitle("Nastavení Ref. Bodu");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(603, 337);
    auto* positions = new QWidget(this);
    positions->setObjectName("RefbodSetPanelpos");
    positions->setGeometry(2, 2, 300, 270);
    PlacedLabel(positions, "LabRefbodSetPos", "POLOHY", 8, 4, 120, 22);
    MpgSetRefBodAxis = PlacedLabel(positions, "MpgSetRefBodAxis", "X", 240, 4, 40, 30);
    PlacedLabel(positions, "LabAktPos", " Akt. poloha", 8, 50, 116, 24);
    MpgPos = PlacedLabel(positions, "MpgPos", "", 130, 50, 110, 24);
    PlacedLabel(positions, "RefBodsetpanelAkt", " Akt. ref. Bod", 8, 90, 116, 24);
    AktRefBod = PlacedLabel(positions, "AktRefBod", "", 130, 90, 110, 24);
    PlacedLabel(positions, "LabNewRefBod", " Nový ref. Bod", 8, 130, 116, 24);
    NewRefBod = PlacedLabel(positions, "NewRefBod", "", 130, 130, 110, 24);
    // Refresh recolours the labels in this list together. The loop below adds the three units, at
    // y = 50, 90 and 130, level with the values they belong to.
    positionValues = {MpgSetRefBodAxis, MpgPos, AktRefBod, NewRefBod};
    for (int i = 0; i < 3; ++i)
        positionValues.push_back(
            PlacedLabel(positions, QString("LabUnit%1").arg(i + 1).toUtf8(), "mm", 246, 50 + 40 * i, 40, 24));
    DisplayBack(positions, "refbodsetpanelAktpos", "ImgAktPos", {126, 46, 160, 32});
    DisplayBack(positions, "MpgpanelposY", "ImgRefBod", {126, 86, 160, 32});
    DisplayBack(positions, "RefBodSetpanelnew", "ImgNewRef", {126, 126, 160, 32});
    // Always machine coordinates here: the display switch stays hidden.
    auto* coordSet = new TPictureButton("SbtnMpgCoordSet", "MCS", positions);
    coordSet->NameParts("ImgMpgCoordSet", "LabMpgCoordSet");
    coordSet->setGeometry(8, 180, 88, 28);
    coordSet->hide();

    PanelXY = new QWidget(this);
    PanelXY->setObjectName("RefBodSetpanelXYCorr");
    PanelXY->setGeometry(306, 2, 295, 270);
    PlacedLabel(PanelXY, "LabToolCorrXY", "Korekce na nástroj", 8, 4, 200, 22);
    PlacedLabel(PanelXY, "LabToolDia", "Pr. nástroje", 8, 30, 100, 22);
    PlacedLabel(PanelXY, "ImgEndMillXY", {}, 214, 4, 72, 54)->setScaledContents(true);
    ToolDia = PlacedLabel(PanelXY, "ToolDia", "0.000", 110, 30, 80, 22);
    ToolDia->setToolTip("Průměr nástroje na který se provede korekce");
    ToolDia->setAutoFillBackground(true);
    // A QLabel has no clicked signal, so presses on the two entries are caught in eventFilter.
    ToolDia->installEventFilter(this);
    // The buttons form a cross around the centre one at (110, 130): left at x = 20, right at x =
    // 200, up at y = 62 and down at y = 200.
    const int sx[5] = {20, 200, 110, 110, 110}, sy[5] = {130, 130, 62, 200, 130};
    for (int i = 0; i < 5; ++i) {
        auto* b = new TPictureButton(kSideNames[i], {}, PanelXY);
        b->NameParts(QString(kSideNames[i]).replace("Sbtn", "Img"), QString(kSideNames[i]) + "Lab");
        b->setGeometry(sx[i], sy[i], 33, 33);
        // i is captured by value, because the click comes long after the loop has ended. kSideOf
        // turns it into the side code the logic uses.
        connect(b, &TPictureButton::clicked, this, [this, i] {
            RefAxisSetSide(kSideOf[i]);
            Refresh();
        });
        sides[static_cast<size_t>(i)] = b;
    }
    const int wx[4] = {60, 150, 100, 100}, wy[4] = {110, 110, 100, 170};
    for (int i = 0; i < 4; ++i) {
        workpieces[static_cast<size_t>(i)] = PlacedLabel(PanelXY, kWorkpieces[i], "▮", wx[i], wy[i], 30, 30);
        workpieces[static_cast<size_t>(i)]->setScaledContents(true);
    }
    LabPosErrorXY = PlacedLabel(PanelXY, "LabPosErrorXY", "Mimo limity, nepoužito", 8, 240, 280, 22);
    LabPosErrorXY->hide();

    // This panel has the same place and size as PanelXY, so the two must not be shown together.
    // Refresh sees to that with opposite conditions on the axis.
    PanelZ = new QWidget(this);
    PanelZ->setObjectName("RefBodSetpanelZCorr");
    PanelZ->setGeometry(306, 2, 295, 270);
    PlacedLabel(PanelZ, "LabToolCorrZ", "Korekce na podložku", 8, 4, 200, 22);
    PlacedLabel(PanelZ, "LabToolHeight", "Výška (mm)", 8, 30, 100, 22);
    PlacedLabel(PanelZ, "ImgEndMillZ", {}, 68, 70, 160, 120)->setScaledContents(true);
    ToolHeight = PlacedLabel(PanelZ, "ToolHeight", "0.000", 110, 30, 80, 22);
    ToolHeight->setToolTip("Výška  podložky na kterou se provede korekce");
    ToolHeight->setAutoFillBackground(true);
    ToolHeight->installEventFilter(this);

    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnOk->setGeometry(8, 280, 110, 48);
    SbtnCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnCancel->setGeometry(130, 280, 110, 48);
    // RefAxisOk has to come before done, because done calls RefAxisClose. The same order holds for
    // Cancel below.
    connect(SbtnOk, &TPictureButton::clicked, this, [this] {
        RefAxisOk();
        done(MrYes);
    });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] {
        RefAxisCancel();
        done(MrCancel);
    });
    GuiOperator().RegisterAsk(MpgRefBodSetDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// The registered handler holds this pointer, so it is cleared before the object goes.
TMpgRefBodSet::~TMpgRefBodSet() { GuiOperator().RegisterAsk(MpgRefBodSetDialogName, nullptr); }

// Runs one question from start to finish. The text carries the position, the value the axis number
// and the subtype is passed on to RefAxisOpen. Axes count from 1, so "3" means Z, and an empty
// value means X.
Answer TMpgRefBodSet::Ask(const Question& question) {
    long double position = 0;
    ParseNumber(question.text, position, 0, false);
    const int axis = question.value.empty() ? 1 : std::atoi(question.value.c_str());
    RefAxisOpen(axis, position, static_cast<uint8_t>(question.subtype));
    const int mode = RefAxisDlg.mode;
    // Mode 1 has no correction panel. Those panels start at x = 306, so a width of 304 cuts the
    // form off just before them, while the other modes get the full 603.
    const int width = mode == 1 ? 304 : 603;
    setFixedSize(width, 337);
    // Over the panel that asked, which stays behind it.
    const char* panel = UiMode == UiJog ? "TJogDialog" : UiMode == UiHandWheel ? "TMpg" : nullptr;
    if (QWidget* under = panel ? FormByName(panel) : nullptr; under && under->isVisible()) move(under->pos());
    else CentreOnWindow(this, FormByName("TMainForm"));
    // The form is used again for later questions, so the values of the last one must be replaced
    // before exec() shows it.
    Refresh();
    // Everything but MrYes counts as a cancel. The close box, for example, ends with
    // QDialog::Rejected and is answered with MrCancel.
    return Answer{exec() == MrYes ? MrYes : MrCancel, {}};
}

// OK, Cancel, a closing key and the close box all pass through here, so RefAxisClose belongs here
// and not in the separate handlers.
void TMpgRefBodSet::done(int result) {
    RefAxisClose();
    QDialog::done(result);
}

// Redraws the whole form from RefAxisDlg and is called after each action that may have changed it.
void TMpgRefBodSet::Refresh() {
    const TRefAxisDialog& d = RefAxisDlg;
    const bool xy = d.axis == 1 || d.axis == 2;
    // The axis must be 1 to 4, as it indexes the four letters; 2 gives Y.
    MpgSetRefBodAxis->setText(QString("XYZA"[d.axis - 1]));
    MpgPos->setText(QString::fromStdString(d.mpgPos));
    AktRefBod->setText(QString::fromStdString(d.aktRefBod));
    NewRefBod->setText(QString::fromStdString(d.newRefBod));
    // In mode 0, X and Y get the tool diameter panel and the other axes the height panel. In any
    // other mode both stay hidden.
    PanelXY->setVisible(d.mode == 0 && xy);
    PanelZ->setVisible(d.mode == 0 && !xy);
    // X can be approached from the left or right, Y from above or below. The centre button,
    // sides[4], is not touched here and stays available for both.
    sides[0]->setVisible(d.axis == 1);
    sides[1]->setVisible(d.axis == 1);
    sides[2]->setVisible(d.axis == 2);
    sides[3]->setVisible(d.axis == 2);
    for (size_t i = 0; i < 5; ++i)
        LoadButtonImage(sides[i], StylePicturePath(d.side == kSideOf[i] ? "PointSelBtn_down33x33.bmp" : "PointSelBtn33x33.bmp"));
    // Only the workpiece picture for the chosen side is shown. The centre has no picture of its
    // own, so choosing it leaves all four hidden.
    for (size_t i = 0; i < 4; ++i) workpieces[i]->setVisible(d.side == kSideOf[i]);
    LabPosErrorXY->setVisible(d.posError);
    // The values on the display panels in the style's machine-coordinate
    // colour, the two entries in its edit colours while they are idle.
    for (QLabel* value : positionValues) SetFontColour(value, CsValue(Glob.ColourSet, CsField::AxisValText1GlobCol));
    const QString idle = QString("color: %1; background: %2;")
                             .arg(QtColour(CsValue(Glob.ColourSet, CsField::EditTextCol)).name(),
                                  QtColour(CsValue(Glob.ColourSet, CsField::EditBckCol)).name());
    // Both entries share the editing and armed flags, which does no harm since at most one of
    // their panels is visible. Editing wins over armed: red on yellow while typing, a yellow
    // background when only armed, the style's colours otherwise.
    for (QLabel* value : {ToolDia, ToolHeight}) {
        value->setText(QString::fromStdString(value == ToolDia ? d.toolDia : d.toolHeight));
        const QString style = d.editing ? "color: red; background: yellow;" : d.armed ? "background: yellow;" : idle;
        value->setStyleSheet(style);
    }
    // Both buttons are locked during editing, so the entry has to be finished before the dialog
    // can be confirmed or cancelled with them.
    SbtnOk->setEnabled(!d.editing);
    SbtnCancel->setEnabled(!d.editing);
}

// RefAxisKey takes a char, so only codes 1 to 127 are passed on and the rest go to QDialog. A
// result of 0 keeps the dialog open; any other value closes it and becomes its result, so a key
// must return MrYes to count as OK.
void TMpgRefBodSet::keyPressEvent(QKeyEvent* event) {
    const int key = CoreKey(event);
    if (key <= 0 || key > 127) return QDialog::keyPressEvent(event);
    const int result = RefAxisKey(static_cast<char>(key));
    Refresh();
    if (result != 0) done(result);
}

// A press on either entry goes to the same function, as RefAxisDlg already knows which axis is
// open. Returning true uses up the press, so the label does not handle it as well.
bool TMpgRefBodSet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && (watched == ToolDia || watched == ToolHeight)) {
        RefAxisValueClick();
        Refresh();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tolvex
