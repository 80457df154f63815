#pragma once
#include <QLabel>
#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QHBoxLayout;
class QStatusBar;

namespace tolvex {

class TCellLayout;
class TFramePacer;
class TView2DWidget;

// The main window's status bar, two rows of cells (StatbarHi, StatBarLo): the
// work and machine positions (cells StatbarWcsX .., StatbarMcsX .. with
// their axis letters and values StatbarWCSPosX .., StatbarMCSPosX ..), the
// run time (StatbarTimeVal1), the 2D view's mouse position or the 3D view's
// angles (StatbarAnglePosVal1, StatBarAnglePosVal2), the one-tool indicator
// (StatbarOneTool) and the machine-state line in StatbarState. It answers
// the display "ViewPos" with the position display of the core (TViewPos),
// and moves the 2D view's dot through `view2D`.
class TPositionBar : public QObject {
    Q_OBJECT
public:
    // The state line, the main window's, goes into the cell StatbarState.
    TPositionBar(QStatusBar* bar, QLabel* stateLine, std::function<TView2DWidget*()> view2D);
    ~TPositionBar() override;

    QLabel* Field(const std::string& name) const;

private:
    QLabel* AddField(QWidget* cell, TCellLayout* layout, const char* name, int width);
    QLabel* AddCell(QHBoxLayout* row, const char* cell, const char* caption, const char* captionText,
                    const char* value, int width);
    TFramePacer* pacer_;
    std::vector<QLabel*> fields_;
    std::vector<std::string> targets_;
    std::function<TView2DWidget*()> view2D_;
};

}  // namespace tolvex
