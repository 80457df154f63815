#include "gui/tools/NewToolDialog.h"

#include <QEvent>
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

QLineEdit* Edit(QWidget* parent, const char* name, const char* labelName, const char* caption, int y) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(labelName);
    label->setGeometry(10, y, 150, 24);
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(165, y, 90, 24);
    return e;
}

}  // namespace

TNewToolDialog::TNewToolDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("NewToolDialog");
    setWindowTitle(QString::fromUtf8("Nový nástroj"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setFixedSize(380, 470);

    SBtnToolAuto = new TPictureButton("SBtnToolAuto", {}, this);
    SBtnToolAuto->NameParts("ImgToolAuto", "LabToolAuto");
    SBtnToolAuto->setGeometry(10, 10, 95, 40);
    SBtnToolManual = new TPictureButton("SBtnToolManual", {}, this);
    SBtnToolManual->NameParts("ImgToolManual", "LabToolManual");
    SBtnToolManual->setGeometry(115, 10, 95, 40);
    connect(SBtnToolAuto, &TPictureButton::clicked, this, [this] { ToolPlaceSet(ToolPlacement::Magazine); });
    connect(SBtnToolManual, &TPictureButton::clicked, this, [this] { ToolPlaceSet(ToolPlacement::Manual); });

    auto* posLabel = new QLabel(QString::fromUtf8("Pozice v zásobníku"), this);
    posLabel->setObjectName("LabMagPos");
    posLabel->setGeometry(220, 10, 150, 18);
    CboxToolmagPos = new QComboBox(this);
    CboxToolmagPos->setObjectName("CboxToolmagPos");
    CboxToolmagPos->setGeometry(220, 28, 150, 24);
    ChBoxRefTool = new QCheckBox(QString::fromUtf8("Referenční nástroj"), this);
    ChBoxRefTool->setObjectName("ChBoxRefTool");
    ChBoxRefTool->setGeometry(10, 60, 360, 24);
    ChBoxToolIsProbe = new QCheckBox(QString::fromUtf8("Sonda (zakázat pro obrábění)"), this);
    ChBoxToolIsProbe->setObjectName("ChBoxToolIsProbe");
    ChBoxToolIsProbe->setGeometry(10, 88, 360, 24);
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

    EditToolMaxLive = Edit(this, "EditToolMaxLive", "LabMaxLive", "Max. životnost", 125);
    LbMaxLiveUnit = new QLabel(QString::fromUtf8("(m v řezu)"), this);
    LbMaxLiveUnit->setObjectName("LabToolLiveUnit");
    LbMaxLiveUnit->setGeometry(262, 125, 110, 24);
    EditToolWarnlive = Edit(this, "EditToolWarnlive", "LabWarn", "Upozornení", 155);
    LbWarnLiveUnit = new QLabel(QString::fromUtf8("(%) ze životnosti"), this);
    LbWarnLiveUnit->setObjectName("LabWarnUnit");
    LbWarnLiveUnit->setGeometry(262, 155, 110, 24);
    EditFeedOver = Edit(this, "EditFeedOver", "LabFeedOver", "Posuv z NC (%)", 195);
    EditSpindleOver = Edit(this, "EditSpindleOver", "LabSpindleOver", "Otáčky z NC (%)", 225);
    EditWear = Edit(this, "EditWear", "LabWear", "Opotřebení (mm)", 265);
    auto* noteLabel = new QLabel(QString::fromUtf8("Poznámka"), this);
    noteLabel->setObjectName("labother");
    noteLabel->setGeometry(10, 305, 100, 24);
    EditToolOther = new QLineEdit(this);
    EditToolOther->setObjectName("EditToolOther");
    EditToolOther->setMaxLength(255);
    EditToolOther->setGeometry(10, 330, 360, 24);
    for (QLineEdit* e : {EditToolMaxLive, EditFeedOver, EditSpindleOver, EditToolWarnlive}) {
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            Take();
            if (e == EditToolWarnlive) NewToolWarnKeyUp(form_);
            else NewToolLifeKeyUp(form_);
            Show();
        });
    }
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

TNewToolDialog::~TNewToolDialog() { GuiOperator().RegisterAsk(NewToolDialogName, nullptr); }

Answer TNewToolDialog::Ask(const Question& question) {
    form_ = NewToolFormFrom(question.items, question.value, question.text);
    NewToolFormShow(form_);
    SBtnToolAuto->SetCaption(Q(StrToolAuto1 + "\r\n" + StrToolAuto2));
    SBtnToolManual->SetCaption(Q(StrToolMan1 + "\r\n" + StrToolMan2));
    Show();
    CentreOnScreen(this);
    const int r = exec();
    Log.AddSysLog("Sys:NewToolDg Close");
    if (r != NewToolOkResult) return Answer{r, {}};
    return Answer{r, {}, NewToolAnswerItems(form_)};
}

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

bool TNewToolDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && Glob.TouchPanel) {
        if (watched == EditToolOther) EditToolOtherClick();
        else if (auto* e = qobject_cast<QLineEdit*>(watched)) EditWearClick(e);
    }
    return QDialog::eventFilter(watched, event);
}

void TNewToolDialog::EditWearClick(QLineEdit* edit) {
    const std::string text = edit->text().toStdString();
    const Answer a = AskNumber(text, text);
    long double v = 0;
    if (a.result != MrOk || !ParseNumber(a.text, v, 0, true)) return;
    std::string s = FormatFixed3(v);
    s.erase(0, s.find_first_not_of(' '));
    edit->setText(Q(s));
    Take();
    NewToolLifeKeyUp(form_);
    NewToolWarnKeyUp(form_);
    Show();
}

void TNewToolDialog::EditToolOtherClick() {
    TextEntry entry;
    entry.text = EditToolOther->text().toStdString();
    if (AskText(entry.text, entry) != MrOk) return;
    std::string s = entry.text;
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    EditToolOther->setText(Q(s));
}

}  // namespace tolvex
