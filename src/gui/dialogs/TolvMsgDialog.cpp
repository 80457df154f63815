#include "gui/dialogs/TolvMsgDialog.h"

#include <algorithm>
#include <utility>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "mainwindow/common/MsgUserButtons.h"
#include "gui/kit/PictureButton.h"
#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "gui/kit/FormStyle.h"

namespace tolvex {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TTolvMsgDialog::TTolvMsgDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("TolvMsgDialog");
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(376, 231);
    setModal(true);

    auto* top = new QWidget(this);
    top->setObjectName("PanelMsg");
    top->setGeometry(0, 0, 376, 160);
    msgImg_ = new QLabel(top);
    msgImg_->setObjectName("MsgImg");
    msgImg_->setGeometry(8, 8, 80, 80);
    msgImg_->setScaledContents(true);
    labMsgText_ = new QLabel(top);
    labMsgText_->setObjectName("LabMsgText");
    labMsgText_->setGeometry(104, 8, 257, 142);
    labMsgText_->setWordWrap(true);
    // Messages come from the language file and carry file names and unit
    // answers: shown as they are, never read as markup.
    labMsgText_->setTextFormat(Qt::PlainText);
    labMsgText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgHw_ = new QLabel(top);
    imgHw_->setObjectName("ImgHw");
    imgHw_->setGeometry(104, 40, 220, 110);
    imgHw_->setScaledContents(true);
    imgHw_->hide();
    msgImgWarn_ = new QLabel(top);
    msgImgWarn_->setObjectName("MsgImgWarn");
    msgImgWarn_->setGeometry(8, 100, 40, 40);
    msgImgWarn_->setScaledContents(true);
    msgImgWarn_->hide();
    labMsgWarn_ = new QLabel(top);
    labMsgWarn_->setObjectName("LabMsgWarn");
    labMsgWarn_->setGeometry(8, 142, 360, 16);
    labMsgWarn_->setStyleSheet("color: red;");
    labMsgWarn_->setTextFormat(Qt::PlainText);
    labMsgWarn_->setWordWrap(true);
    labMsgWarn_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labMsgWarn_->hide();

    auto* labCnt = new QLabel(Q(StrMsgCount), this);
    labCnt->setObjectName("LabMsg");
    labCnt->setGeometry(8, 190, 44, 20);
    labMsgCnt_ = new QLabel(this);
    labMsgCnt_->setObjectName("LabMsgCnt");
    labMsgCnt_->setGeometry(54, 190, 30, 20);

    sbtnYes_ = new TPictureButton("SbtnYes", "Ano", this);
    sbtnNo_ = new TPictureButton("SbtnNo", "Ne", this);
    sbtnOk_ = new TPictureButton("SbtnOk", "Ok", this);
    sbtnYes_->NameParts("ImgYes", "LabYes");
    sbtnNo_->NameParts("ImgNo", "LabNo");
    sbtnOk_->NameParts("ImgOk", "LabOk");
    sbtnYes_->setGeometry(96, 168, 86, 56);
    sbtnNo_->setGeometry(188, 168, 86, 56);
    sbtnOk_->setGeometry(280, 168, 86, 56);
    connect(sbtnYes_, &TPictureButton::clicked, this, [this] { Acknowledge(MrYes); });
    connect(sbtnNo_, &TPictureButton::clicked, this, [this] { Acknowledge(MrNo); });
    connect(sbtnOk_, &TPictureButton::clicked, this, [this] { Acknowledge(MrOk); });

    msgTimer_ = new QTimer(this);
    msgTimer_->setObjectName("MsgTimer");
    msgTimer_->setInterval(30);
    connect(msgTimer_, &QTimer::timeout, this, [this] {
        msgTimer_->stop();
        // The timer stays off while a user button's event runs, and after a halt.
        if (MsgTimerTimer()) msgTimer_->start();
    });

    GuiOperator().RegisterAsk(MsgDialogName, [this](const Question& q) { return Ask(q); });
    GuiOperator().RegisterShow(Display::MessageBoxText, [this](const std::string&) { Refresh(); });
    GuiOperator().RegisterShow(Display::MessageBoxWarning, [this](const std::string& text) { ShowWarnLine(Q(text)); });
    GuiOperator().RegisterShow(Display::MessageBoxClose, [this](const std::string&) {
        if (isVisible()) done(MrClosed);
    });
    ApplyStyle(this);
}

TTolvMsgDialog::~TTolvMsgDialog() {
    GuiOperator().RegisterAsk(MsgDialogName, nullptr);
    GuiOperator().RegisterShow(Display::MessageBoxText, nullptr);
    GuiOperator().RegisterShow(Display::MessageBoxWarning, nullptr);
    GuiOperator().RegisterShow(Display::MessageBoxClose, nullptr);
}

void TTolvMsgDialog::Refresh() {
    const TMsgView& v = MsgView;
    setWindowTitle(Q(v.caption));
    labMsgText_->setText(Q(v.text));
    QPixmap icon(Q(v.iconFile));
    msgImg_->setPixmap(icon);
    if (icon.isNull()) Log.AddSysLog("Err:File not found (" + v.iconFile + ")", 5118);
    imgHw_->setVisible(!v.hwPicture.empty());
    if (!v.hwPicture.empty()) imgHw_->setPixmap(QPixmap(Q(v.hwPicture)));
    labMsgCnt_->setText(QString::number(v.count));
    // The language file is read after the box is made.
    if (QLabel* counted = findChild<QLabel*>("LabMsg")) counted->setText(Q(StrMsgCount));
    sbtnYes_->setVisible(v.buttons & MbYes);
    sbtnNo_->setVisible(v.buttons & MbNo);
    sbtnOk_->setVisible(v.buttons & MbOk);
    // The button Return takes stands out by its caption.
    const std::pair<const char*, int> captions[] = {{"LabYes", MrYes}, {"LabNo", MrNo}, {"LabOk", MrOk}};
    for (const auto& [name, result] : captions)
        if (QLabel* caption = findChild<QLabel*>(name)) {
            QFont font = caption->font();
            font.setBold(v.defaultResult == result);
            caption->setFont(font);
        }
    if (v.warnShown) ShowWarnLine(Q(v.warnText));
    else FitText();
    msgTimer_->start();
}

namespace {
// The height a label's text takes wrapped at the given width.
int WrappedHeight(const QLabel* label, int width) {
    const int flags = static_cast<int>(label->alignment()) | Qt::TextWordWrap;
    return label->fontMetrics().boundingRect(QRect(0, 0, width, 100000), flags, label->text()).height();
}
}  // namespace

// A long message (a damaged file's name, its cause, where it was kept) grows
// the box downwards instead of being cut at the text's frame, and so does a
// warning line longer than the box is wide (a language's texts run longer
// than the built-in ones): it wraps below the text, up to the screen's
// height. A short message gives the box its own size back.
void TTolvMsgDialog::FitText() {
    constexpr int kWidth = 376, kHeight = 231, kPanelHeight = 160, kTextTop = 8, kTextWidth = 257, kTextHeight = 142;
    constexpr int kWarnLeft = 8, kWarnTop = 142, kWarnWidth = 360, kWarnHeight = 16, kGap = 4;
    const int textNeeds = WrappedHeight(labMsgText_, kTextWidth);
    int textHeight = std::max(kTextHeight, textNeeds);
    int panelHeight = kPanelHeight + textHeight - kTextHeight;
    if (warnOn_) {
        const int warnTop = std::max(kWarnTop, kTextTop + textNeeds + kGap);
        const int warnHeight = std::max(kWarnHeight, WrappedHeight(labMsgWarn_, kWarnWidth));
        labMsgWarn_->setGeometry(kWarnLeft, warnTop, kWarnWidth, warnHeight);
        textHeight = warnTop - kGap - kTextTop;
        panelHeight = std::max(kPanelHeight, warnTop + warnHeight + kPanelHeight - kWarnTop - kWarnHeight);
    }
    // Never taller than the screen: its buttons stay in reach (a text that
    // needs more is cut at the screen's foot; the causes quote values short).
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const int most = std::max(0, screen->availableGeometry().height() - kHeight);
        panelHeight = std::min(panelHeight, kPanelHeight + most);
        textHeight = std::min(textHeight, kTextHeight + most);
    }
    const int grown = panelHeight - kPanelHeight;
    labMsgText_->resize(kTextWidth, textHeight);
    if (grown == grown_) return;
    const int delta = grown - grown_;
    grown_ = grown;
    setFixedSize(kWidth, kHeight + grown);
    labMsgText_->parentWidget()->resize(kWidth, panelHeight);
    QWidget* below[] = {findChild<QLabel*>("LabMsg"), labMsgCnt_, sbtnYes_, sbtnNo_, sbtnOk_};
    for (QWidget* w : below)
        if (w) w->move(w->x(), w->y() + delta);
}

void TTolvMsgDialog::ShowWarnLine(const QString& text) {
    msgImgWarn_->setPixmap(QPixmap(Q(Glob.ProgDir + "Img/Common/IcoMsgWarn.bmp")));
    msgImgWarn_->show();
    labMsgWarn_->setText(text);
    labMsgWarn_->show();
    warnOn_ = true;
    FitText();
}

Answer TTolvMsgDialog::Ask(const Question&) {
    Refresh();
    // Centred, but never above the screen's top: a box grown for a long text
    // keeps its caption and its first lines in view.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const QPoint at = area.center() - rect().center();
        move(std::max(at.x(), area.left()), std::max(at.y(), area.top()));
    }
    int result = exec();
    return Answer{result, {}};
}

void TTolvMsgDialog::Acknowledge(int result) {
    if (MsgAcknowledge())
        done(result);
    else
        Refresh();
}

void TTolvMsgDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Acknowledge(MsgView.defaultResult);
        return;
    }
    // The box has no cancel button: Escape does nothing.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

// The window's own close button.
void TTolvMsgDialog::reject() { done(MrClosed); }

void TTolvMsgDialog::done(int result) {
    msgTimer_->stop();
    msgImgWarn_->hide();
    labMsgWarn_->hide();
    warnOn_ = false;
    QDialog::done(result);
}

}  // namespace tolvex
