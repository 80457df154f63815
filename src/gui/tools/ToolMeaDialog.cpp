/*
 * Asks which tools to measure and passes the choice on in ToolMeaChoice. showEvent clears it at
 * each opening, a button sets it through Choose and ends the modal loop, and Ask returns it as the
 * result. Closing the window without a button therefore answers 0, as Cancel does.
 */
#include "gui/tools/ToolMeaDialog.h"

#include "gui/kit/QtOperator.h"
#include "base/Log.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/FormStyle.h"
#include "tools/NewToolDialogLogic.h"

namespace tolvex {

TToolMeaDialog::TToolMeaDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("ToolMeaDialog");
    setWindowTitle(QString::fromUtf8("Měření nástrojů"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setFixedSize(230, 250);
    LbToolsToMea = new QLabel(QString::fromUtf8("Nástroje k měření"), this);
    LbToolsToMea->setObjectName("LbToolsToMea");
    LbToolsToMea->setGeometry(10, 8, 210, 20);
    struct Button {
        // Refers to the dialog's member, so the loop fills the members through the table.
        TPictureButton*& button;
        const char* name;
        const char* caption;
        int choice;
        const char* log;
    };
    const Button buttons[] = {{SbtnAllTool, "AllTool", "Všechny", 1, "Usr:All Tools"},
                              {SbtnMagTool, "MagTool", "pouze v Zásobníku", 2, "Usr:Mag Tools"},
                              {SbtnManTool, "ManTool", "pouze Ručně", 3, "Usr:Man Tools"},
                              {SbtnCancel, "Cancel", "Cancel", 0, "Usr:Cancel"}};
    // Steps of 52 give 35, 87, 139 and 191; the last button ends at 236 of 250.
    int y = 35;
    for (const Button& b : buttons) {
        b.button = new TPictureButton(QString("Sbtn") + b.name, QString::fromUtf8(b.caption), this);
        b.button->NameParts(QString("Img") + b.name, QString("Lab") + b.name);
        // the manual one's panel and picture are spelled apart from its caption
        if (b.button == SbtnManTool) {
            b.button->setObjectName("SbtnmanTool");
            b.button->NameParts("ImgmanTool", "LabManTool");
        }
        b.button->setGeometry(10, y, 210, 45);
        y += 52;
        // Copied for the lambda, which outlives the table; the log text is a literal and stays
        // valid.
        const int choice = b.choice;
        const char* log = b.log;
        connect(b.button, &TPictureButton::clicked, this, [this, choice, log] { Choose(choice, log); });
    }
    GuiOperator().RegisterAsk(ToolMeaDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// The registered function holds this pointer and must not outlive the dialog.
TToolMeaDialog::~TToolMeaDialog() { GuiOperator().RegisterAsk(ToolMeaDialogName, nullptr); }

Answer TToolMeaDialog::Ask(const Question&) {
    exec();
    Log.AddSysLog("Sys:ToolsMeaDg Close");
    return Answer{ToolMeaChoice, {}};
}

void TToolMeaDialog::showEvent(QShowEvent* event) {
    Log.AddSysLog("Sys:ToolsMeaDg Open");
    ToolMeaChoice = 0;
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void TToolMeaDialog::Choose(int choice, const char* logLine) {
    ToolMeaChoice = choice;
    Log.AddSysLog(logLine);
    done(choice);
}

}  // namespace tolvex
