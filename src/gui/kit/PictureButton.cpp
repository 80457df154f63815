#include "gui/kit/PictureButton.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include "gui/kit/OpenEditor.h"

namespace tolvex {
namespace {

constexpr qreal kDisabledCaptionOpacity = 0.35;

}  // namespace

TPictureButton::TPictureButton(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent), picture_(new QLabel(this)), caption_(new QLabel(caption, this)) {
    setObjectName(name);
    picture_->setObjectName(name + "Img");
    caption_->setObjectName(name + "Lab");
    picture_->setScaledContents(true);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setTextFormat(Qt::PlainText);  // captions may come from the language file
    // A caption longer than its key ("Souřadnicové vrtání", or a language
    // file's) goes on two lines rather than losing its ends.
    caption_->setWordWrap(true);
    caption_->setAttribute(Qt::WA_TranslucentBackground);
    // The widget itself takes the mouse: the picture and label are only looks,
    // so a click on either acts the same.
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    setMinimumSize(40, 30);
    setCursor(Qt::PointingHandCursor);
}

void TPictureButton::NameParts(const QString& picture, const QString& caption) {
    picture_->setObjectName(picture);
    caption_->setObjectName(caption);
}

void TPictureButton::SetPicture(const QPixmap& normal) {
    normal_ = normal;
    ShowPicture();
}

void TPictureButton::SetCaption(const QString& caption) { caption_->setText(caption); }

QString TPictureButton::Caption() const { return caption_->text(); }

void TPictureButton::SetPictures(const QPixmap& normal, const QPixmap& pressed) {
    normal_ = normal;
    pressed_ = pressed;
    ShowPicture();
}

void TPictureButton::SetDown(bool down) {
    down_ = down;
    ShowPicture();
}

void TPictureButton::Click() {
    if (!isEnabled()) return;
    // What the operator typed into a cell counts: a button that takes no
    // focus would otherwise act on the cell's old text.
    CommitOpenEditor(this);
    emit clicked();
}

void TPictureButton::ShowPicture() {
    const QPixmap& p = (down_ && !pressed_.isNull()) ? pressed_ : normal_;
    if (isEnabled() || p.isNull()) {
        picture_->setPixmap(p);
    } else {
        QStyleOption option;
        option.initFrom(this);
        picture_->setPixmap(style()->generatedIconPixmap(QIcon::Disabled, p, &option));
    }
    picture_->setVisible(!p.isNull());
    // Without a picture the frame shows the pressed state.
    setBackgroundRole(down_ ? QPalette::Dark : QPalette::Button);
}

void TPictureButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled()) SetDown(true);
}

void TPictureButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !down_) return;
    SetDown(false);
    if (rect().contains(event->position().toPoint())) Click();
}

void TPictureButton::SetFrameInset(int pixels) {
    inset_ = pixels < 0 ? 0 : pixels;
    resizeEvent(nullptr);
}

void TPictureButton::resizeEvent(QResizeEvent*) {
    const QRect inner = rect().adjusted(inset_, inset_, -inset_, -inset_);
    picture_->setGeometry(inner);
    caption_->setGeometry(inner);
}

void TPictureButton::paintEvent(QPaintEvent*) {
    // A key with neither picture nor a frame of the style's would be bare
    // text on the form's ground: its own bevel shows it can be pressed,
    // sunk while it is.
    const bool pictured = !normal_.isNull() || (down_ && !pressed_.isNull());
    if (pictured || inset_ > 0) return;
    QPainter p(this);
    qDrawShadePanel(&p, rect(), palette(), down_, 1);
}

void TPictureButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        caption_->setEnabled(isEnabled());
        // The style gives the caption one colour for every state, so a
        // disabled key fades its caption and greys its picture instead: a
        // key that does nothing must not look as if it would act.
        if (isEnabled()) {
            caption_->setGraphicsEffect(nullptr);
        } else if (!caption_->graphicsEffect()) {
            auto* fade = new QGraphicsOpacityEffect(caption_);
            fade->setOpacity(kDisabledCaptionOpacity);
            caption_->setGraphicsEffect(fade);
        }
        ShowPicture();
    }
    QWidget::changeEvent(event);
}

}  // namespace tolvex
