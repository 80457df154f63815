#pragma once
#include <QLabel>
#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QStatusBar;

namespace tolvex {

class TView2DWidget;

// The main window's status-bar fields beside the machine-state line: the
// one-tool indicator (StatbarOneTool), the machine and work positions
// (StatbarMCSPosX .. StatbarWCSPosA), the run times (StatbarTimeVal1), the
// 2D view's mouse position or the 3D view's angles (StatbarAnglePosVal1, StatBarAnglePosVal2). It answers
// the display "ViewPos" with the position display of the core (TViewPos),
// and moves the 2D view's dot through `view2D`.
class TPositionBar : public QObject {
    Q_OBJECT
public:
    TPositionBar(QStatusBar* bar, std::function<TView2DWidget*()> view2D);
    ~TPositionBar() override;

    QLabel* Field(const std::string& name) const;

private:
    std::vector<QLabel*> fields_;
    std::vector<std::string> targets_;
    std::function<TView2DWidget*()> view2D_;
};

}  // namespace tolvex
