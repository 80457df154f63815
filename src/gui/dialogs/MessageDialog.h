#pragma once
#include <QDialog>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "dialogs/SmallDialogs.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// The non-modal message and progress window that long operations show while
// they run. It follows the seam's displays "TMessageDialog" (open with a
// setup, close with an empty text) and "PrBarLoad" (progress 0..100).
class TMessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit TMessageDialog(QWidget* owner = nullptr);
    ~TMessageDialog() override;

    void Open(const MessageWindowSetup& setup);

    QProgressBar* PrBarLoad;
    QPlainTextEdit* MemoMessage;
    TPictureButton* SbtnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The memo's look for a message the operator must not miss; the next
    // plain message gets the memo's own look back.
    void Emphasis(const MessageWindowSetup& setup);
    bool emphasised_ = false;
    QFont plainFont_;
    QPalette plainPalette_;
};

}  // namespace tolvex
