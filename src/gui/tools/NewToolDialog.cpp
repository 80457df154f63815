/*
 * Runs the new-tool form as a modal question and returns its values as answer items. Ask fills
 * form_ from the question, and Show paints that record into the widgets. A handler that applies a
 * rule first calls Take to read the widgets back, lets the form logic change the record, then
 * calls Show again. Without that Take, Show would put older values over what the user has just
 * entered. The dialog answers through GuiOperator, where it is registered for as long as it lives.
 */
#include "gui/tools/NewToolDialog.h"

#include <QEvent>
#include <QGroupBox>
#include <QSignalBlocker>

#include "gui/kit/QtOperator.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/ButtonImage.h"
#include "gui/kit/FormStyle.h"

namespace tolvex {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The field starts 155 pixels right of its label, so the default x of 10 puts it at 165 to 255. In
// the life frame x is 5, the field ends at 250, and the unit label fits in at 257.
QLineEdit* Edit(QWidget* parent, const char* name, const char* labelName, const char* caption, int y, int x = 10) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(labelName);
    label->setGeometry(x, y, 150, 24);
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(x + 155, y, 90, 24);
    return e;
}

QGroupBox* Group(QWidget* parent, const char* name, const char* caption, QRect place) {
    auto* g = new QGroupBox(QString::fromUtf8(caption), parent);
    g->setObjectName(name);
    g->setGeometry(place);
    return g;
}

}  // namespace

TNewToolDialog::TNewToolDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("NewToolDialog");
    setWindowTitle(QString::fromUtf8("Nový nástroj"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setFixedSize(380, 470);

    // Where the tool stays, and how long it lives, each in its frame.
    QGroupBox* place = Group(this, "GrBoxToolLoc", "Umístění", {5, 2, 370, 88});
    // The two placement buttons start without a caption; Ask sets it at each opening.
    SBtnToolAuto = new TPictureButton("SBtnToolAuto", {}, place);
    SBtnToolAuto->NameParts("ImgToolAuto", "LabToolAuto");
    SBtnToolAuto->setGeometry(5, 20, 95, 40);
    SBtnToolManual = new TPictureButton("SBtnToolManual", {}, place);
    SBtnToolManual->NameParts("ImgToolManual", "LabToolManual");
    SBtnToolManual->setGeometry(110, 20, 95, 40);
    connect(SBtnToolAuto, &TPictureButton::clicked, this, [this] { ToolPlaceSet(ToolPlacement::Magazine); });
    connect(SBtnToolManual, &TPictureButton::clicked, this, [this] { ToolPlaceSet(ToolPlacement::Manual); });

    auto* posLabel = new QLabel(QString::fromUtf8("Pozice v zásobníku"), place);
    posLabel->setObjectName("LabMagPos");
    posLabel->setGeometry(215, 18, 150, 18);
    CboxToolmagPos = new QComboBox(place);
    CboxToolmagPos->setObjectName("CboxToolmagPos");
    CboxToolmagPos->setGeometry(215, 38, 150, 24);
    ChBoxRefTool = new QCheckBox(QString::fromUtf8("Referenční nástroj"), this);
    ChBoxRefTool->setObjectName("ChBoxRefTool");
    ChBoxRefTool->setGeometry(10, 92, 360, 24);
    ChBoxToolIsProbe = new QCheckBox(QString::fromUtf8("Sonda (zakázat pro obrábění)"), this);
    ChBoxToolIsProbe->setObjectName("ChBoxToolIsProbe");
    ChBoxToolIsProbe->setGeometry(10, 116, 360, 24);
    // The clicked signal comes from the user and not from setChecked, so the Show at the end of
    // the handler cannot start it again.
    connect(ChBoxRefTool, &QCheckBox::clicked, this, [this] {
        Take();
        NewToolRefToolClick(form_);
        Show();
    });
    connect(ChBoxToolIsProbe, &QCheckBox::clicked, this, [this] {
        Take();
        NewToolProbeClick(form_);
        Show();
    });

    QGroupBox* life = Group(this, "GrBoxToolLive", "Životnost", {5, 144, 370, 80});
    EditToolMaxLive = Edit(life, "EditToolMaxLive", "LabMaxLive", "Max. životnost", 20, 5);
    LbMaxLiveUnit = new QLabel(QString::fromUtf8("(m v řezu)"), life);
    LbMaxLiveUnit->setObjectName("LabToolLiveUnit");
    LbMaxLiveUnit->setGeometry(257, 20, 108, 24);
    EditToolWarnlive = Edit(life, "EditToolWarnlive", "LabWarn", "Upozornení", 48, 5);
    LbWarnLiveUnit = new QLabel(QString::fromUtf8("(%) ze životnosti"), life);
    LbWarnLiveUnit->setObjectName("LabWarnUnit");
    LbWarnLiveUnit->setGeometry(257, 48, 108, 24);
    EditFeedOver = Edit(this, "EditFeedOver", "LabFeedOver", "Posuv z NC (%)", 230);
    EditSpindleOver = Edit(this, "EditSpindleOver", "LabSpindleOver", "Otáčky z NC (%)", 258);
    EditWear = Edit(this, "EditWear", "LabWear", "Opotřebení (mm)", 290);
    auto* noteLabel = new QLabel(QString::fromUtf8("Poznámka"), this);
    noteLabel->setObjectName("labother");
    noteLabel->setGeometry(10, 318, 100, 24);
    EditToolOther = new QLineEdit(this);
    EditToolOther->setObjectName("EditToolOther");
    EditToolOther->setMaxLength(255);
    EditToolOther->setGeometry(10, 342, 360, 24);
    // textEdited reports typing but not setText, so Show may write into these fields without
    // calling the handler again. Wear and note have no rule to run while typing; the next Take
    // picks them up.
    for (QLineEdit* e : {EditToolMaxLive, EditFeedOver, EditSpindleOver, EditToolWarnlive}) {
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            Take();
            // The warning limit has its own rule; the life and the two overrides share the other
            // one.
            if (e == EditToolWarnlive) NewToolWarnKeyUp(form_);
            else NewToolLifeKeyUp(form_);
            Show();
        });
    }
    // All six fields are watched, so that on a touch panel a press can open an entry dialog; see
    // eventFilter.
    for (QLineEdit* e : {EditToolMaxLive, EditToolWarnlive, EditFeedOver, EditSpindleOver, EditWear, EditToolOther})
        e->installEventFilter(this);

    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnOk->setGeometry(10, 400, 170, 55);
    SbtnCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnCancel->setGeometry(200, 400, 170, 55);
    connect(SbtnOk, &TPictureButton::clicked, this, [this] {
        Log.AddSysLog("Usr:Ok");
        // Wear, note and magazine position may have changed since the last handler ran, so the
        // record is read once more before Ask builds the answer from it.
        Take();
        done(NewToolOkResult);
    });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] {
        Log.AddSysLog("Usr:Cancel");
        done(MrClosed);
    });
    GuiOperator().RegisterAsk(NewToolDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// The registered function holds this pointer, so it has to be withdrawn before the dialog is gone.
TNewToolDialog::~TNewToolDialog() { GuiOperator().RegisterAsk(NewToolDialogName, nullptr); }

// Replaces the whole record, so nothing typed at an earlier opening is carried over. The form
// logic prepares the record before Show paints it, and exec then blocks until a button or the
// window's close ends it.
Answer TNewToolDialog::Ask(const Question& question) {
    form_ = NewToolFormFrom(question.items, question.value, question.text);
    NewToolFormShow(form_);
    SBtnToolAuto->SetCaption(Q(StrToolAuto1 + "\r\n" + StrToolAuto2));
    SBtnToolManual->SetCaption(Q(StrToolMan1 + "\r\n" + StrToolMan2));
    Show();
    CentreOnScreen(this);
    const int r = exec();
    Log.AddSysLog("Sys:NewToolDg Close");
    // Any result other than OK goes back without items, so the caller gets no half-edited values.
    if (r != NewToolOkResult) return Answer{r, {}};
    return Answer{r, {}, NewToolAnswerItems(form_)};
}

// Copies just what the user can enter. Placement, the enabled flags and the red marks stay as the
// form logic left them. With an empty position list the index is -1.
void TNewToolDialog::Take() {
    form_.positionIndex = CboxToolmagPos->currentIndex();
    form_.refTool = ChBoxRefTool->isChecked();
    form_.isProbe = ChBoxToolIsProbe->isChecked();
    form_.maxLive = EditToolMaxLive->text().toStdString();
    form_.warnLive = EditToolWarnlive->text().toStdString();
    form_.feedOver = EditFeedOver->text().toStdString();
    form_.spinOver = EditSpindleOver->text().toStdString();
    form_.wear = EditWear->text().toStdString();
    form_.note = EditToolOther->text().toStdString();
}

void TNewToolDialog::Show() {
    const NewToolForm& f = form_;
    {
        // Clearing and refilling the list moves its current index, to -1 and then to the first
        // item added, so the signals are held back until the record's own index is set, which must
        // come last.
        const QSignalBlocker block(CboxToolmagPos);
        CboxToolmagPos->clear();
        for (const std::string& p : f.positions) CboxToolmagPos->addItem(Q(p));
        CboxToolmagPos->setCurrentIndex(f.positionIndex);
    }
    CboxToolmagPos->setEnabled(f.listEnabled);
    const bool magazine = f.placement == ToolPlacement::Magazine;
    const bool manual = f.placement == ToolPlacement::Manual;
    SBtnToolAuto->setEnabled(f.magazineEnabled);
    SBtnToolManual->setEnabled(f.manualEnabled);
    SBtnToolAuto->SetDown(magazine);
    SBtnToolManual->SetDown(manual);
    LoadButtonImage(SBtnToolAuto, StylePicturePath(magazine ? "Btn_down95x40.bmp" : "Btn95x40.bmp"));
    LoadButtonImage(SBtnToolManual, StylePicturePath(manual ? "Btn_down95x40.bmp" : "Btn95x40.bmp"));
    ChBoxRefTool->setChecked(f.refTool);
    ChBoxToolIsProbe->setChecked(f.isProbe);
    ChBoxToolIsProbe->setEnabled(f.probeEnabled);
    auto set = [](QLineEdit* e, const std::string& text) {
        // setText moves the cursor to the end, so a field that already holds the text is left
        // alone. Typing 5 inside "10" gives "150"; Take has stored "150", the texts match, and the
        // cursor stays behind the 5.
        if (e->text().toStdString() != text) e->setText(Q(text));
    };
    set(EditToolMaxLive, f.maxLive);
    set(EditToolWarnlive, f.warnLive);
    set(EditFeedOver, f.feedOver);
    set(EditSpindleOver, f.spinOver);
    set(EditWear, f.wear);
    set(EditToolOther, f.note);
    LbMaxLiveUnit->setStyleSheet(f.lifeBad ? "color: red;" : "");
    LbWarnLiveUnit->setStyleSheet(f.warnBad ? "color: red;" : "");
    SbtnOk->setEnabled(NewToolOkEnabled(f));
}

void TNewToolDialog::ToolPlaceSet(ToolPlacement clicked) {
    Take();
    NewToolPlace(form_, clicked);
    Show();
}

// The press is not consumed: after the entry dialog it goes on to the field as usual. The note
// gets the text entry, the other five fields the number entry.
bool TNewToolDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && Glob.TouchPanel) {
        if (watched == EditToolOther) EditToolOtherClick();
        else if (auto* e = qobject_cast<QLineEdit*>(watched)) EditWearClick(e);
    }
    return QDialog::eventFilter(watched, event);
}

// Serves each numeric field, not just wear. setText does not raise textEdited, so the life and
// warning rules are called here by hand, after Take has read the new text.
void TNewToolDialog::EditWearClick(QLineEdit* edit) {
    const std::string text = edit->text().toStdString();
    const Answer a = AskNumber(text, text);
    long double v = 0;
    // A cancelled entry or a text that is no number leaves the field as it was.
    if (a.result != MrOk || !ParseNumber(a.text, v, 0, true)) return;
    std::string s = FormatFixed3(v);
    // Cuts leading blanks: "   0.250" has its first other character at 3, so three are erased and
    // "0.250" stays.
    s.erase(0, s.find_first_not_of(' '));
    edit->setText(Q(s));
    Take();
    NewToolLifeKeyUp(form_);
    NewToolWarnKeyUp(form_);
    Show();
}

// Changes the widget alone; the record gets the note at the next Take, at the latest on OK.
void TNewToolDialog::EditToolOtherClick() {
    TextEntry entry;
    entry.text = EditToolOther->text().toStdString();
    if (AskText(entry.text, entry) != MrOk) return;
    std::string s = entry.text;
    s.erase(0, s.find_first_not_of(' '));
    // The position after the last non-blank is where the cut starts: "ab " finds 1 and erases from
    // 2. For a note of blanks only, the line above has emptied the text, the search gives npos,
    // and adding 1 wraps to 0, which erases nothing.
    s.erase(s.find_last_not_of(' ') + 1);
    EditToolOther->setText(Q(s));
}

}  // namespace tolvex
