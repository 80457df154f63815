#pragma once
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"
#include "stats/GraphCanvas.h"
#include "stats/StatsPages.h"
#include "stats/StatsPlots.h"

namespace tolvex {

// The statistics dialog ("Statistiky"), asked as "TStatsDialog": nine
// pages chosen from the list at the left, everything computed when shown.
class TStatsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TStatsDialog(QWidget* owner = nullptr);
    ~TStatsDialog() override;

    Answer Ask(const Question& question);

    QListWidget* LBoxTabs;
    QTabWidget* PageControl;
    TPictureButton* SbtnOk;
    std::array<QRadioButton*, 12> ShowAxis{};  // ShowX .. ShowA3
    QLineEdit* EditFilter;
    QLabel* ImgGraphRef;
    QLabel* ImgSpinGraph;
    std::array<QLabel*, kIndepZImages> ImgIndepZ{};
    QLabel* LabIndepZOff;
    TPictureButton* SbtnIndepZoomIn;
    TPictureButton* SpeedButton1;
    QListWidget* ChListPChars;
    QLabel* ImgProbeGraph;
    TPictureButton* LabDelGraph;
    TPictureButton* ImgProbeZoomIn;
    TPictureButton* ImgProbeZoomOut;
    QTimer* GraphzoomTimer;
    QTableWidget* StrGridToolsUse;
    std::array<TPictureButton*, 4> SortButtons{};
    QTableWidget* StrGridErrList;

    // A value label by its name (nullptr when there is none).
    QLabel* Label(const std::string& name) const;

    void DrawRefHistoryGraphs();
    void DrawSpindleGraph();
    void DrawIndepZGraphs();
    void DrawProbeCharPlot();
    void FillProbeList();
    void FillToolGrid(ToolOrder order);
    void FillErrList();
    void GraphzoomTimerTimer();
    void IndepZoom(bool in);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One per page, in the order of the list at the left.
    void BuildSystemPage(QWidget* page, QGridLayout* grid);
    void BuildOutputsPage(QWidget* page, QGridLayout* grid);
    void BuildAxesPage(QWidget* page, QGridLayout* grid);
    void BuildReferencePage(QWidget* page, QGridLayout* grid);
    void BuildSpindlePage(QWidget* page, QGridLayout* grid);
    void BuildToolsPage(QWidget* page, QGridLayout* grid);
    void BuildIndepZPage(QWidget* page, QGridLayout* grid);
    void BuildProbePage(QWidget* page, QGridLayout* grid);
    void BuildErrorsPage(QWidget* page, QGridLayout* grid);
    // A value label with its caption; `keyed`: the caption is named ("Lab" +
    // the value's name) for the language file (an axis letter or a unit is not).
    QLabel* AddValue(QWidget* page, QGridLayout* grid, int row, int col, const QString& caption,
                     const std::string& name, bool keyed = true);
    void ShowLabels(const std::map<std::string, std::string>& labels);
    std::vector<int> CheckedEntries() const;

    std::map<std::string, QLabel*> labels_;
    std::vector<ProbeListItem> probeItems_;
    bool zoomIn_ = false;
};

}  // namespace tolvex
