#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <array>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// The service dialog ("Použít akt. polohu"): one jog panel per interpolator
// on "JOG/POS", the I/O of every unit on "DIO/AIO". Asked as
// "TUsePosDialog"; the service moves refresh it through
// "TUsePosDialog.PosAktualize".
class TUsePosDialog : public QDialog {
    Q_OBJECT
public:
    explicit TUsePosDialog(QWidget* owner = nullptr);
    ~TUsePosDialog() override;

    Answer Ask(const Question& question);

    struct Panel {
        QWidget* PanelJog = nullptr;
        QLabel* LabJogPos = nullptr;
        std::array<QLabel*, 4> LabPos{};
        QLabel* LabSpeed = nullptr;
        QSlider* TrBarSpeed = nullptr;
        std::array<TPictureButton*, 6> Steps{};
        std::array<TPictureButton*, 8> Jog{};  // +X -X +Y -Y +Z -Z +A -A
        std::array<QCheckBox*, 4> ChBoxLim{};
        QComboBox* CBoxUseFor = nullptr;
        std::array<QCheckBox*, 4> ChBoxUse{};
        std::array<QLineEdit*, 4> EditPos{};
        TPictureButton* LabUsePos = nullptr;
        QTimer* Timer = nullptr;
    };
    std::array<Panel, 3> Panels;
    // Units 0..2 Ip1..Ip3, 3..5 DIO1..DIO3.
    std::array<QLabel*, 6> LabIo{};
    std::array<QTableWidget*, 6> StrGridIn{};
    std::array<QTableWidget*, 6> StrGridOut{};
    QTabWidget* PageControl1;
    QTimer* IoTimer;
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;

    void PosAktualize();
    void SpeedAktualize();
    void AktualizeIoTable();
    void IoTimerTimer();
    void JogTimerTimer(int panel);
    void StepClick(int panel, int button);
    void CaptureClick(int panel);
    void OutputMouseDown(int unit, int row);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakePanel(int p);
    void ShowIoCells();
    void ShowStepPictures(int panel, int button);
    void ShowLivePosition(int panel, const std::string& text);

    int closeResult_ = 0;
};

}  // namespace tolvex
