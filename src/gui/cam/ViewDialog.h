#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <array>

#include "base/Operator.h"
#include "cam/LayerView.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// A colour swatch that reports a click.
class TColourShape : public QFrame {
    Q_OBJECT
public:
    TColourShape(const QString& name, QWidget* parent);
    void SetColour(int32_t colour);  // 0x00BBGGRR
    int32_t Colour() const { return colour_; }
signals:
    void clicked();
protected:
    void mousePressEvent(QMouseEvent* event) override;
private:
    int32_t colour_ = 0;
};

// "Hladiny": the layers' show and machine boxes, colours and machining
// parameters, the view elements' colours and show boxes. It answers
// "TViewDialog" (AskViewDialog) with Yes after OK stored the layers.
class TViewDialog : public QDialog {
    Q_OBJECT
public:
    explicit TViewDialog(QWidget* owner = nullptr);
    ~TViewDialog() override;

    Answer Ask(const Question& question);

    QScrollArea* ScrollBox;
    std::array<QLabel*, ToolLayerCount + 1> labels{};          // Label1..64
    std::array<TColourShape*, ToolLayerCount + 1> shapes{};    // Shape1..64
    std::array<TPictureButton*, ToolLayerCount + 1> descs{};   // Panel1..64 with Image1.., Desc1..
    std::array<QCheckBox*, 2 * ToolLayerCount + 1> boxes{};    // CheckBox1..128
    std::array<TColourShape*, ViewElementCount> viewShapes{};  // ShColorMat, ShColorUpin, ShColorKoty, ShColorOrig
    std::array<QCheckBox*, ViewElementCount> viewBoxes{};      // ChBoxShowMat ..
    QPlainTextEdit* MemoViewDg;
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;
    TPictureButton* SbtnSpolpar;

    TLayerViewState state;

    // The widgets from the state.
    void ShowState();
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Ok();
    void BoxToggled(int row, bool isShow, bool checked);
    void PickColour(TColourShape* shape, bool preset);
};

}  // namespace tolvex
