#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

struct TPlcRun;

// The command areas of the PLC fill their rows of the keyword dispatch.
void RegisterPlcSettingsCommands();   // ADR, SPEED, TIMEOUT, SLEEP, event calls, RUNPLC, user buttons
void RegisterPlcMessageCommands();    // the MSG family
void RegisterPlcConditionCommands();  // the IF family, CASE, ENDCASE
void RegisterPlcStateCommands();      // SETVALUE, SETSTATE., STACKDUMP
void RegisterPlcMoveCommands();       // MOVEABS, MOVEREL
void RegisterPlcAxisCommands();       // HOMEAXIS, SETYKCPOS
void RegisterPlcInputCommands();      // INPUT, M-INPUT, INPUTCNT, CNTEDGE, CLEARINTR, WAITSPINDLE*
void RegisterPlcInputMaskCommands();  // SETINPUTALARM1/2, SETINPUTPOLARITY, SETINPUTINTR
void RegisterPlcOutputCommands();     // OUTPUT
// All of them (the runtime's installation calls it).
void RegisterPlcCommands();

// A command of an event to a unit (address first) with the link's busy
// rule: a busy answer took nothing and is asked again, the window's events
// served between (machine/BusyResend.h); the send's result.
uint8_t PlcSendCommand(const std::string& command);

// ErrorText := text; false, the answer of a failed line.
bool PlcFail(const std::string& text);
// The argument as one number: false with ErrorText set, to the operand's own
// text or else to `notSet` when it gave no number.
bool PlcNumberArg(const std::string& argument, long double& value, std::string& valueText, TPlcRun& run,
                  const std::string& notSet);
// A whole number (truncated toward zero) in low..high: false with ErrorText
// set to `notSet` when none is given, or to `outOfRange` + the value +
// `rangeText` (`rangeText` alone when `outOfRange` is empty).
bool PlcIntArg(const std::string& argument, int& value, TPlcRun& run, const std::string& notSet,
               const std::string& outOfRange, int low, int high, const std::string& rangeText);
// The text with its PLC variables replaced by their values. A text that
// names no variable stays as it is; false (ErrorText set) when a variable
// cannot be read.
bool PlcExpandText(std::string& text);
// Run mode traces the line; test mode reports `report`.
void PlcTraceOrReport(const TPlcRun& run, const std::string& report);
// The running event's retry dialog after a failed event: true when the
// operator asked for a retry; `ended` tells an end from an ignore.
bool PlcAskRetry(int event, const std::string& heading, bool& ended);

}  // namespace tolvex
