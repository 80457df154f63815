#pragma once
#include <QGroupBox>
#include <QScrollArea>
#include <functional>
#include <utility>
#include <vector>

#include "config/Glob.h"
#include "config/records/UsrPanelShape.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// A user panel's button: a picture button that also reports the mouse
// going down and up on it (the Btn functions hold an output while pressed).
class TUsrPanelButton : public TPictureButton {
    Q_OBJECT
public:
    TUsrPanelButton(const QString& name, const QString& caption, QWidget* parent) : TPictureButton(name, caption, parent) {}
    int tag = 0;

signals:
    void down();
    void up();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The panel's buttons built on `box` (BuildUsrButtons): the previous ones
// freed first (FreeUsrButtons), then one per button of every line, placed by
// the core, with its caption and its icon when the file exists; their tags
// count from `firstTag`.
void FreeUsrButtons(std::vector<TUsrPanelButton*>& list);
void BuildUsrButtons(QWidget* box, int boxWidth, const TRTolvUsrPanel& settings, const TUsrLineSizes& sizes,
                     std::vector<TUsrPanelButton*>& list, int firstTag = 0);
// The main window's handlers on the built buttons (TolvUsrPanSbtnClick,
// ..MouseDown, ..MouseUp); a PLC function's button is dark while it runs.
void ConnectUsrButtons(QObject* context, const std::vector<TUsrPanelButton*>& list);

// The idle panel on the settings panel: GrBoxTolvUsrPanel with its scroll
// box ScrBoxTolvUsrpanelIdle, shown by the display "TMainForm.GrBoxTolvUsrPanel".
// `room` gives the bottom of the boxes stacked from the top and the top of
// those stacked from the bottom.
class TUsrPanelBox : public QGroupBox {
    Q_OBJECT
public:
    TUsrPanelBox(QWidget* parent, std::function<std::pair<int, int>()> room);
    ~TUsrPanelBox() override;

    QScrollArea* ScrBoxTolvUsrpanelIdle;
    std::vector<TUsrPanelButton*> buttons;

    // Placed in the room; the buttons are built again when asked or when
    // the box's width changed, so that a layout pass does not drop a button
    // held down (its release switches its output off).
    void Place(bool rebuild = false);

private:
    QWidget* content_;
    int builtWidth_ = -1;
    std::function<std::pair<int, int>()> room_;
};

// The run panel on the milling panel: GrBoxTolvUsrPanelRun with its scroll
// box ScrBoxTolvUsrpanelRun, built by the display
// "TMainForm.GrBoxTolvUsrPanelRun" as high as the core says; `placed` gets
// the new height (0 hidden) so that the milling panel moves what lies below.
class TUsrRunPanelBox : public QGroupBox {
    Q_OBJECT
public:
    TUsrRunPanelBox(QWidget* parent, int width, std::function<void(int height)> placed);
    ~TUsrRunPanelBox() override;

    QScrollArea* ScrBoxTolvUsrpanelRun;
    std::vector<TUsrPanelButton*> buttons;

    void Place();

private:
    QWidget* content_;
    std::function<void(int)> placed_;
};

}  // namespace tolvex
