#pragma once
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <map>
#include <string>

#include "gui/kit/PictureButton.h"

namespace tolvex {

// The communication statistics window ("ComStat", always on top): the
// start-up's response times and the link's running counters, refreshed
// every 200 ms while it is shown. It follows the seam's display
// "TComStatDialog" (shown with "1", hidden with "").
class TComStatDialog : public QDialog {
    Q_OBJECT
public:
    explicit TComStatDialog(QWidget* owner = nullptr);
    ~TComStatDialog() override;

    // A label of the window by its object name (nullptr when there is none).
    QLabel* Label(const std::string& name) const;
    QTimer* ComStatTimer;
    // Closes the window (as Esc does): a window manager's title bar may not be there.
    TPictureButton* SbtnClose;

    void ComStatTimerTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    QLabel* AddLabel(const QString& name, const QString& text, int x, int y, int width);
    void SetText(const std::string& name, const std::string& text) const;

    std::map<std::string, QLabel*> labels_;
    bool open_ = false;
};

}  // namespace tolvex
