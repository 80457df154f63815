/*
 * Edits the parameters of the drilling cycle held in DrillParamView. Opening the window has the
 * core fill the view, and Refresh copies it into the fields; typing, the keypad and the choice
 * buttons go the other way, through a DrillParam function and then Refresh again. Ask runs the
 * window modally, and OK or Cancel calls its core function before the window closes. Fields,
 * labels and view entries share one index, so their order has to stay the same throughout.
 */
#include "gui/manual/DrillParamDialog.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/StyledParts.h"
#include "lang/ColourSet.h"
#include "gui/kit/ButtonImage.h"
#include "gui/kit/FormStyle.h"
#include "gui/kit/StyleAppliers.h"
#include "base/Log.h"
#include "manual/DrillPanel.h"

namespace tolvex {
namespace {

// These three tables run in parallel and follow the indices of DrillParamView.edits: entry 2 is
// EditDrillFirstDepth, LabFirstDepth and "První hloubka". Moving an entry in one table alone would
// put a value under the wrong caption.
constexpr const char* kEditNames[8] = {"EditDrillTraverseZ", "EditDrillSafeZ", "EditDrillFirstDepth",
                                       "EditDrillIncrement", "EditDrillDepth", "EditDrillSpindleSpeed",
                                       "EditDrillFeed",      "EditDrillDwell"};
constexpr const char* kLabelNames[8] = {"LabTraverseZ", "LabSafeZ",        "LabFirstDepth", "Labincrement",
                                        "LabDepth",     "LabSpindleSpeed", "LabFeed",       "LabDwell"};
constexpr const char* kCaptions[8] = {"Výška výjezdu",   "Výška přejezdu",  "První hloubka", "Přírůstek hloubky",
                                      "Koncová hloubka", "Otáčky (ot/min)", "Posuv",         "Prodleva (s)"};

// Builds one button of a two-way choice. Its 118 by 33 size matches the pictures Refresh loads;
// the parent owns it, and the caller connects the click.
TPictureButton* Choice(QWidget* parent, const char* name, const char* picture, const char* label, const char* caption,
                       int x, int y) {
    auto* b = new TPictureButton(name, caption, parent);
    b->NameParts(picture, label);
    b->setGeometry(x, y, 118, 33);
    return b;
}

}  // namespace

TDrillParamDialog::TDrillParamDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("DrillParamDialog");
    setWindowTitle("Vrtání - nastavení");
    setFixedSize(560, 420);
    for (int i = 0; i < 8; ++i) {
        auto* l = new QLabel(kCaptions[i], this);
        l->setObjectName(kLabelNames[i]);
        l->setGeometry(12, 12 + 40 * i, 160, 28);
        labels[static_cast<size_t>(i)] = l;
        auto* e = new QLineEdit(this);
        e->setObjectName(kEditNames[i]);
        e->setGeometry(176, 12 + 40 * i, 100, 28);
        e->installEventFilter(this);
        // textEdited is raised by the user's typing but not by setText, so the writes in Refresh
        // do not come back as edits.
        connect(e, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            // The text has to be in the view first, because DrillParamEdited is given just the
            // index.
            DrillParamView.edits[static_cast<size_t>(i)] = text.toStdString();
            DrillParamEdited(i);
            Refresh();
        });
        edits[static_cast<size_t>(i)] = e;
    }
    ImgDrill = new QLabel(this);
    ImgDrill->setObjectName("ImgDrill");
    ImgDrill->setGeometry(300, 12, 240, 200);
    auto* endAt = new QLabel("Skončit na", this);
    endAt->setObjectName("GrBoxEndHeight");
    endAt->setGeometry(300, 220, 240, 20);
    LabEndRetract = Choice(this, "SbtnEndRetract", "ImgEndRetract", "LabEndRetract", "Výjezdu", 300, 242);
    LabEndTraverse = Choice(this, "SbtnEndtraverse", "ImgEndtraverse", "LabEndTraverse", "Přejezdu", 422, 242);
    auto* units = new QLabel("Jednotky", this);
    units->setObjectName("GrbFeedUnit");
    units->setGeometry(300, 284, 240, 20);
    LabMms = Choice(this, "SbtnMmS", "ImgMmS", "LabMms", "(mm/s)", 300, 306);
    LabMmOt = Choice(this, "SbtnMmOt", "ImgMmOt", "LabMmOt", "(mm/ot)", 422, 306);
    BackPanel(this, "DrillParPanel1", {4, 4, 284, 330});
    BackPanel(this, "DrillParPanel2", {292, 4, 264, 212});
    BackPanel(this, "DrillParPanel3", {292, 216, 264, 130});
    // Each pair of buttons sets one flag to true or false, so exactly one of the two is drawn
    // pressed after Refresh.
    connect(LabEndRetract, &TPictureButton::clicked, this, [this] { DrillParamEndAt(true); Refresh(); });
    connect(LabEndTraverse, &TPictureButton::clicked, this, [this] { DrillParamEndAt(false); Refresh(); });
    connect(LabMms, &TPictureButton::clicked, this, [this] { DrillParamFeedUnits(true); Refresh(); });
    connect(LabMmOt, &TPictureButton::clicked, this, [this] { DrillParamFeedUnits(false); Refresh(); });
    LabOk = new TPictureButton("SbtnOk", "OK", this);
    LabOk->NameParts("ImgOk", "LabOk");
    LabOk->setGeometry(300, 360, 118, 40);
    LabCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    LabCancel->NameParts("ImgCancel", "LabCancel");
    LabCancel->setGeometry(422, 360, 118, 40);
    connect(LabOk, &TPictureButton::clicked, this, [this] {
        // DrillParamOk returns nothing that could hold the window open, so pressing OK closes it
        // with MrOk.
        DrillParamOk();
        done(MrOk);
    });
    connect(LabCancel, &TPictureButton::clicked, this, [this] {
        DrillParamCancel();
        done(MrCancel);
    });
    GuiOperator().RegisterAsk(DrillParamDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// The registered handler captures this and must not outlive the window.
TDrillParamDialog::~TDrillParamDialog() { GuiOperator().RegisterAsk(DrillParamDialogName, nullptr); }

Answer TDrillParamDialog::Ask(const Question&) {
    const int result = exec();
    // Written after exec has returned, so the entry appears for OK and Cancel alike.
    Log.AddSysLog("Sys:DrillParamDg Close");
    return Answer{result == MrOk ? MrOk : MrCancel, {}};
}

void TDrillParamDialog::showEvent(QShowEvent* event) {
    // Fills the view before it is read below, both for the picture and in Refresh.
    DrillParamOpen();
    // Cycle 4 has no picture of its own: it is drawn like cycle 3.
    const int cycle = DrillParamView.cycle == 4 ? 3 : DrillParamView.cycle;
    ImgDrill->setPixmap(QPixmap(QString::fromStdString(StylePicturePath("ImgDrill" + std::to_string(cycle) + ".bmp"))));
    // If the picture cannot be loaded, the label names the cycle instead. The view's own number is
    // used: cycle 4 looks for ImgDrill3.bmp but falls back to "Cyklus 4".
    if (ImgDrill->pixmap().isNull()) ImgDrill->setText(QString("Cyklus %1").arg(DrillParamView.cycle));
    Refresh();
    QDialog::showEvent(event);
}

void TDrillParamDialog::Refresh() {
    const TDrillParamView& v = DrillParamView;
    for (size_t i = 0; i < 8; ++i) {
        // The first depth and the increment can be edited only when the view says that the cycle
        // pecks; the other six fields stay enabled.
        const bool peckField = i == DrillEditFirstDepth || i == DrillEditIncrement;
        edits[i]->setEnabled(!peckField || v.pecks);
        labels[i]->setEnabled(!peckField || v.pecks);
        // setText moves the cursor to the end and clears the undo history. As Refresh runs after
        // each typed character, an unchanged field is left alone.
        if (edits[i]->text().toStdString() != v.edits[i]) edits[i]->setText(QString::fromStdString(v.edits[i]));
        // A field marked as changed shows it by the colour of its label, not of its text.
        SetFontColour(labels[i], CsValue(Glob.ColourSet, v.changed[i] ? CsField::TextNotSetCol : CsField::LabNormCol));
    }
    const std::array<std::pair<TPictureButton*, bool>, 4> choices{{{LabEndRetract, v.EndAtRetractChoice},
                                                                   {LabEndTraverse, !v.EndAtRetractChoice},
                                                                   {LabMms, v.FeedPerSecondChoice},
                                                                   {LabMmOt, !v.FeedPerSecondChoice}}};
    for (const auto& [button, down] : choices)
        LoadButtonImage(button, StylePicturePath(down ? "Btn_down118x33.bmp" : "Btn118x33.bmp"));
}

void TDrillParamDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter goes through the button so that DrillParamOk runs just as for a mouse click.
        LabOk->Click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own handling of Escape would close the window without calling
        // DrillParamCancel.
        LabCancel->Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TDrillParamDialog::eventFilter(QObject* watched, QEvent* event) {
    // With a touch panel, a press on a field opens the keypad for its index. The event ends here,
    // so the press does not also place the cursor. Without a touch panel it goes on to the edit
    // for normal typing.
    if (event->type() == QEvent::MouseButtonPress && Glob.TouchPanel)
        for (size_t i = 0; i < 8; ++i)
            if (watched == edits[i]) {
                DrillParamKeypad(static_cast<int>(i));
                Refresh();
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tolvex
