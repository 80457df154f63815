/*
 * Shows the progress of a port search in a small modeless window driven entirely by text sent
 * through the operator object. One display opens and hides the window, and two others fill its
 * port and baud lines. The constructor registers the three handlers and the destructor withdraws
 * them.
 */
#include "gui/comm/AutoDetectDialog.h"

#include "gui/kit/FormPlace.h"
#include "gui/kit/QtOperator.h"
#include "comm/units/PortSearch.h"
#include "gui/kit/FormStyle.h"

namespace tolvex {

TAutoDetectDialog::TAutoDetectDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("AutoDetectDialog");
    setWindowTitle("Autodetekce");
    // Naming the hints explicitly leaves a title bar without a close button, so the window
    // normally goes away when the search display is cleared.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    resize(220, 110);
    Panel = new QFrame(this);
    Panel->setObjectName("PanelAutoDetect");
    Panel->setFrameShape(QFrame::StyledPanel);
    Panel->setGeometry(4, 4, 212, 102);
    LabAutodetect = new QLabel("AUTODETEKCE", Panel);
    LabAutodetect->setObjectName("LabAutodetect");
    LabAutodetect->setGeometry(8, 8, 196, 24);
    LabAutodetect->setAlignment(Qt::AlignCenter);
    LabDetectPort = new QLabel(Panel);
    LabDetectPort->setObjectName(ControlOf(Display::DetectPort));
    LabDetectPort->setGeometry(8, 40, 196, 20);
    LabDetectPort->setTextFormat(Qt::PlainText);  // message texts and port names, never markup
    LabDetectbaud = new QLabel(Panel);
    LabDetectbaud->setObjectName(ControlOf(Display::DetectBaud));
    LabDetectbaud->setGeometry(8, 66, 196, 20);
    // The text acts as a switch and is not displayed: empty hides the window, anything else
    // centres it again and brings it to the front. show() returns at once, so the caller carries
    // on.
    GuiOperator().RegisterShow(Display::PortSearchWindow, [this](const std::string& text) {
        if (text.empty()) {
            hide();
            return;
        }
        CentreOnScreen(this);
        show();
        raise();
    });
    GuiOperator().RegisterShow(Display::DetectPort,
                               [this](const std::string& text) { LabDetectPort->setText(QString::fromStdString(text)); });
    GuiOperator().RegisterShow(Display::DetectBaud,
                               [this](const std::string& text) { LabDetectbaud->setText(QString::fromStdString(text)); });
    ApplyStyle(this);
}

// The handlers capture `this`; a text arriving after destruction would otherwise reach a dead
// window.
TAutoDetectDialog::~TAutoDetectDialog() {
    GuiOperator().RegisterShow(Display::PortSearchWindow, nullptr);
    GuiOperator().RegisterShow(Display::DetectPort, nullptr);
    GuiOperator().RegisterShow(Display::DetectBaud, nullptr);
}

}  // namespace tolvex
