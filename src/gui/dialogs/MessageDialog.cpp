/*
 * Shows a modeless message window that other code drives by text through two registered displays.
 * Text for the first display is decoded into a setup and given to Open, which adjusts the one
 * reused window, while empty text hides it; the second display only moves the progress bar.
 * Because the window is reused, Open and Emphasis must undo or overwrite what the previous message
 * left behind.
 */
#include "gui/dialogs/MessageDialog.h"

#include "gui/kit/FormPlace.h"
#include "dialogs/LoadMessage.h"
#include "gui/kit/QtOperator.h"
#include "gui/kit/FormStyle.h"

namespace tolvex {

TMessageDialog::TMessageDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("MessageDialog");
    setWindowTitle(QString::fromStdString(StrWarning));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    resize(192, 147);
    PrBarLoad = new QProgressBar(this);
    PrBarLoad->setObjectName("PrBarLoad");
    PrBarLoad->setRange(0, 100);
    PrBarLoad->setTextVisible(false);
    PrBarLoad->setGeometry(4, 4, 184, 16);
    PrBarLoad->hide();
    MemoMessage = new QPlainTextEdit(this);
    MemoMessage->setObjectName("MemoMessage");
    MemoMessage->setReadOnly(true);
    MemoMessage->setFocusPolicy(Qt::NoFocus);
    MemoMessage->setGeometry(4, 24, 184, 80);
    SbtnCancel = new TPictureButton("SbtnCancel", "Ok", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnCancel->setGeometry(52, 108, 88, 33);
    // Only hides the window; the dialog and its handlers live on for the next message.
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] {
        MessageDialogOk();
        hide();
    });
    GuiOperator().RegisterShow(Display::MessageWindow, [this](const std::string& text) {
        if (text.empty())
            hide();
        else
            Open(DecodeMessageWindow(text));
    });
    GuiOperator().RegisterShow(Display::LoadProgress, [this](const std::string& text) {
        // Text that isn't a whole number counts as 0.
        PrBarLoad->setValue(QString::fromStdString(text).toInt());
    });
    ApplyStyle(this);
}

TMessageDialog::~TMessageDialog() {
    GuiOperator().RegisterShow(Display::MessageWindow, nullptr);
    GuiOperator().RegisterShow(Display::LoadProgress, nullptr);
}

// Zero or negative sizes and positions mean "leave as it is", so a message without them takes over
// the previous one's. The size is set before show(), since showEvent centres the window by it.
void TMessageDialog::Open(const MessageWindowSetup& s) {
    setWindowTitle(QString::fromStdString(s.caption));
    if (s.width > 0) resize(s.width, height());
    if (s.height > 0) resize(width(), s.height);
    PrBarLoad->setVisible(s.progressVisible);
    PrBarLoad->setValue(0);
    MemoMessage->setVisible(s.memoVisible);
    MemoMessage->clear();
    for (const auto& line : s.memo) MemoMessage->appendPlainText(QString::fromStdString(line));
    Emphasis(s);
    // Takes 4 pixels off each side: a window 192 wide gives a memo of 184.
    if (s.memoHeight > 0) MemoMessage->resize(width() - 8, s.memoHeight);
    SbtnCancel->setVisible(s.okVisible);
    if (s.okTop > 0) SbtnCancel->move(SbtnCancel->x(), s.okTop);
    show();
    raise();
}

void TMessageDialog::Emphasis(const MessageWindowSetup& s) {
    // The plain look must be restored before it is saved again below. Otherwise a second
    // emphasised message in a row would store the first one's font and colours as the plain ones.
    if (emphasised_) {
        MemoMessage->setFont(plainFont_);
        MemoMessage->setPalette(plainPalette_);
        emphasised_ = false;
    }
    if (s.fontHeight <= 0 && !s.bold && s.background.empty()) return;
    plainFont_ = MemoMessage->font();
    plainPalette_ = MemoMessage->palette();
    emphasised_ = true;
    QFont font = plainFont_;
    if (s.fontHeight > 0) font.setPixelSize(s.fontHeight);
    font.setBold(s.bold);
    MemoMessage->setFont(font);
    const QColor colour(QString::fromStdString(s.background));
    // Without a valid colour only the font is emphasised and the palette stays plain.
    if (!colour.isValid()) return;
    QPalette palette = plainPalette_;
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Window, colour);
    MemoMessage->setPalette(palette);
}

void TMessageDialog::showEvent(QShowEvent* event) {
    // Runs when the window appears, so a new message for a window already open leaves it where the
    // operator moved it.
    CentreOnWindow(this, MainWindowOf(this));
    QDialog::showEvent(event);
}

}  // namespace tolvex
