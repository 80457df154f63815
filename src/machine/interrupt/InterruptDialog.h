#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

// The job-interruption dialog "TYarvilIntrDialog", asked through the operator
// seam by the interrupt handler. The question carries the cause line
// (LbPricina) as its text, the caption as its value and the object names of
// the enabled items as its items; the form reads the rest from
// IntrDialogView. Its answer is the chosen item's IntrChoice; a form closed
// by other means answers Park, as the dialog's own default. A question no
// form answers gets Stop: ending without a move is the one choice that is
// always safe.
constexpr const char* IntrDialogName = "TYarvilIntrDialog";

enum IntrChoice : uint8_t {
    IntrStop = 0,         // LabExit
    IntrPark = 1,         // LabPark
    IntrReference = 2,    // LabReference
    IntrContinue = 3,     // LabCont
    IntrMeasureFixed = 4,  // LabMerpevnySens: only in tool-change mode
    IntrNewGlobZ = 5,     // LabNewGlobZ
};

// The operator's choice in the last dialog; Stop whenever no dialog was shown.
extern uint8_t IntrDialogChoice;

// What the dialog shows.
struct TIntrDialogView {
    std::string caption;  // "Přerušení  (n. úroveň)"
    std::string cause;    // LbPricina
    std::string note;     // MemoPozn
    bool parkEnabled = true;
    bool contEnabled = false;
    bool newGlobZEnabled = false;
    bool measureFixedEnabled = false;
    bool measureFixedWarnShown = false;  // ShMerPevnySensWarn
    bool colourShown = false;            // ShColor
    int32_t colour = 0;                  // ShColor's brush: the tool layer's colour
    int32_t warnColour = 0x00FFFF;       // ShWarnLed's pen: red 0x0000FF, yellow 0x00FFFF
    bool warnBlinking = false;           // TimLed
    bool toolChange = false;             // the manual tool change's mode
    // Object names of the enabled items, Stop and Reference first.
    std::vector<std::string> EnabledItems() const;
};
extern TIntrDialogView IntrDialogView;

// Fills IntrDialogView for the current interrupt (IntrDepth, the cause, the
// job's tool, the PLC), runs PLC event 166 and shows the dialog; the choice
// is in IntrDialogChoice. When the dialog is not shown (event 166 failed
// without a PLC configuration, or the operator ended in the retry dialog)
// the choice is Stop.
void ShowInterruptCause();

// Fills the view as ShowInterruptCause does, without the event and the dialog.
void FillInterruptDialogView(TIntrDialogView& view);

// Fills the view for the manual tool change to `tool`: caption "Výměna
// nástroje, měření", the tool's layer colour, name and notes, Measure on the
// fixed sensor offered while that sensor is in use (its warning lamp by the
// sensor's Warn flag), Continue only once the tool has been `measured`.
void FillToolChangeDialogView(TIntrDialogView& view, int tool, bool measured);

// Asks the dialog as IntrDialogView stands; the choice is in IntrDialogChoice.
void AskInterruptDialog();

// The choice an answer of the dialog stands for: an item the view did not
// enable, or any other value, is Stop.
uint8_t IntrChoiceFromAnswer(int result, const TIntrDialogView& view);

}  // namespace tolvex
