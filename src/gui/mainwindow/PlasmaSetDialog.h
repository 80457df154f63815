#pragma once
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>

namespace tolvex {

// The plasma panel: the layers' plasma parameters in StrGridPlasmaSet and
// the torch and height-control state ("Stav"). The grid's texts are the
// core's (mainwindow/plasma/PlasmaPanel.h); a click goes to the core's mouse
// handler. The main window docks it at its bottom with MainPanelPlasmaSet.
class TPlasmaSetDialog : public QFrame {
    Q_OBJECT
public:
    explicit TPlasmaSetDialog(QWidget* parent = nullptr);
    ~TPlasmaSetDialog() override;

    QTableWidget* StrGridPlasmaSet;
    QGroupBox* GrBoxPlasmaState;
    QGroupBox* GrBoxPlasmaGraph;
    QFrame* ShThcGraph;
    QLabel* LbTorchState;
    QLabel* LbThcVel;
    QLabel* LbThcheight;
    QLabel* LbThcMax;
    QLabel* LbThcMin;
    QLabel* ImgIndepZUp;
    QLabel* ImgIndepZDn;
    QLabel* ImgIndepZOk;

    // Headers, layer names and the state labels' first texts.
    void FormShow();
    // The grid's cells from the core.
    void ShowGrid();
    void ShowAxis(int state);
};

}  // namespace tolvex
