#pragma once
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace tolvex {

// The touch-panel button of every form: a panel holding a picture and a
// transparent caption label on top of it. A click on the picture or on the
// label acts. The style swaps the picture between its normal and pressed
// bitmaps; without pictures the panel shows its caption on a plain frame.
//
// The panel carries the control's name (objectName, such as "SbtnOk"); its
// picture and label are named after it with "Img" and "Lab" appended, so the
// language file and the styles find them by name. A disabled button looks
// it: its picture greyed, its caption faded.
class TPictureButton : public QWidget {
    Q_OBJECT
public:
    explicit TPictureButton(const QString& name, const QString& caption = {}, QWidget* parent = nullptr);

    // Where a form's controls name the picture and label apart from the panel
    // (panel "SbtnOk", picture "ImgOk", label "LabOk"), those names win.
    void NameParts(const QString& picture, const QString& caption);

    void SetCaption(const QString& caption);
    QString Caption() const;

    // Normal and pressed pictures (empty: none). A file that does not load
    // keeps the picture as it was.
    void SetPictures(const QPixmap& normal, const QPixmap& pressed);
    // Replaces the normal picture only (a key's own swap between up and down).
    void SetPicture(const QPixmap& normal);
    bool HasPicture() const { return !normal_.isNull(); }

    // Shows the pressed picture, as while a finger is on the key.
    void SetDown(bool down);
    bool IsDown() const { return down_; }

    // Acts as a click (used by keyboard shortcuts of the forms): the cell
    // editor open in the window is committed first, as Enter would.
    void Click();

    // Keeps the picture and caption this many pixels inside the panel's
    // edge, so a bevel or border the style paints there stays visible.
    void SetFrameInset(int pixels);
    int FrameInset() const { return inset_; }

    QLabel* PictureLabel() const { return picture_; }
    QLabel* CaptionLabel() const { return caption_; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowPicture();

    QLabel* picture_;
    QLabel* caption_;
    QPixmap normal_;
    QPixmap pressed_;
    bool down_ = false;
    int inset_ = 0;
};

}  // namespace tolvex
