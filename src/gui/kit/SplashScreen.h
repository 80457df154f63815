#pragma once
#include <QWidget>

#include <optional>
#include <string>

#include "base/SplashRows.h"

class QLabel;
class QProgressBar;

namespace tolvex {

// The borderless start-up window that echoes the system log while the
// program starts (the log shows each line through "SplashUpdate").
class TSplashScreen : public QWidget {
    Q_OBJECT
public:
    // The picture is Img/Splash.jpg under `progDir`.
    explicit TSplashScreen(const std::string& progDir, QWidget* parent = nullptr);
    ~TSplashScreen() override;

    void SplashUpdate(const QString& line);
    const TSplashRows& Rows() const { return rows_; }

    // The program's one splash: created, shown and painted at once; released
    // when the start-up is over.
    static TSplashScreen* Open(const std::string& progDir);
    static void Release();

    // While one lives, a log line repaints the splash alone instead of
    // handling the pending events: code that Qt calls from inside a paint
    // or a resize (a GL view's set-up) must not be entered again by one.
    class OwnPaintOnly {
    public:
        OwnPaintOnly() { ++depth; }
        ~OwnPaintOnly() { --depth; }
        OwnPaintOnly(const OwnPaintOnly&) = delete;
        OwnPaintOnly& operator=(const OwnPaintOnly&) = delete;
        static bool Active() { return depth > 0; }

    private:
        static inline int depth = 0;
    };

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void ShowRows();

    TSplashRows rows_;
    // The colour each row's style sheet names (none before the first line).
    std::optional<TSplashRows::Colour> rowColours_[TSplashRows::kRows];
    QLabel* picture_;
    QLabel* labTolvVer_;
    QLabel* labSplashVer_;
    QLabel* labRows_[TSplashRows::kRows];
    QProgressBar* prBar_;
};

}  // namespace tolvex
