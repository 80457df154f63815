#pragma once
#include <QWidget>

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

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void ShowRows();

    TSplashRows rows_;
    QLabel* picture_;
    QLabel* labTolvVer_;
    QLabel* labSplashVer_;
    QLabel* labRows_[TSplashRows::kRows];
    QProgressBar* prBar_;
};

}  // namespace tolvex
