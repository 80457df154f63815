#pragma once
#include <QDialog>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <map>
#include <string>

#include "gui/kit/PictureButton.h"
#include "plc/PlcDebugView.h"

namespace tolvex {

// The PLC debugger window. It draws the program's debugger core
// (ProgramPlcDebugger) and registers its display with it while it exists;
// the core opens it when the runtime steps a line, and the operator lets
// each line run with "Další".
class TPlcDebugDialog : public QDialog {
    Q_OBJECT
public:
    explicit TPlcDebugDialog(QWidget* owner = nullptr);
    ~TPlcDebugDialog() override;

    TPlcDebugView& View() { return view_; }
    // Draws what the view holds.
    void Render();

    QTabWidget* PageDbg;
    std::map<std::string, QLabel*> Values;  // "LbState", "LbDepth", ... by name
    QTableWidget* StrGridVars;
    QTableWidget* StrGridPosIp[3];
    QLabel* LbInUnit;
    TPictureButton* SbtnPrevInUnit;
    TPictureButton* SbtnNextInUnit;
    QTableWidget* strGridIn;
    QTableWidget* StrGridOut;
    QTableWidget* StrGridPrevEvents;
    QTableWidget* StrGridActEvent;
    TPictureButton* SbtnPlcStep;
    QTimer* TimerPlcDebug;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TPlcDebugView& view_;
};

}  // namespace tolvex
