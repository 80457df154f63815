#pragma once
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <array>

#include "gui/kit/PictureButton.h"

class QKeyEvent;

namespace tolvex {

class TPanelMill;

// The YLP operator screen on the main window (GUItype 1): the twelve action
// buttons, the tool table, the key-positions table, the entry with its file
// list and the state lines, laid over the window's client area; and the
// layer strip on the milling panel during a run. It draws the core's `Ylp`
// (mainwindow/ylp/YlpScreen.h) and hands its keys to the core.
class TPanelYlp : public QFrame {
    Q_OBJECT
public:
    // `millPanel` carries the layer strip over its program-text strip
    // (nullptr: the strip stays on this panel).
    TPanelYlp(QWidget* mainForm, TPanelMill* millPanel);
    ~TPanelYlp() override;

    // YlpSpdBtnRefer .. YlpSpdBtnSave in the order of the actions.
    std::array<TPictureButton*, 12> Buttons{};
    QTableWidget* YlpStrGridParam;
    QTableWidget* YlpStrGridPosition;
    QTableWidget* YLPStrGridLayer;
    QLineEdit* YlpEdit;
    QPlainTextEdit* YlpMemoFile;
    QLabel* YlpLblPopis;
    QLabel* YLPLblFile;
    QLabel* YLPLblPositions;
    QLabel* YLPLblSet;
    QLabel* YlpLblDirectory;
    QLabel* YlpLblSpojeni;
    QLabel* YlpLblMereni;
    QLabel* YlpLblVyskaPrejezdu;
    QLabel* YlpLblStepKey;
    QLabel* YlpLblKeyInfo;
    QLabel* YLPLblSetKey;
    QFrame* YLPShpTool;

    // The main window's keys (YlpKeyDown, YlpKeyPress): true when taken.
    bool MainFormKey(QKeyEvent* event);
    // Over the main window's client area less its bars.
    void PlaceOnWindow();
    // Draws the core's screen again.
    void FromCore();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildActionButtons();
    void BuildGrids();
    void SetCellKinds();
    void BuildLayerGrid(QWidget* millPanel);
    void BuildLabels();
    void RegisterDisplays();
    void PositionToCore();
    bool ParamKey(QKeyEvent* key, bool inEditor);
    bool PositionKey(QKeyEvent* key, bool inEditor);
    void FocusActive();
    void PlaceLayerStrip();
    QWidget* mainForm_;
    // Kept as widgets: their events reach the filter while they are taken down.
    QWidget* millPanel_;
    QWidget* gcodeStrip_;
};

}  // namespace tolvex
