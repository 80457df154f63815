#pragma once
#include <string>

#include "platform/UsbDevice.h"

namespace tolvex {

// The USB link: one converter opened by its description.
extern FtHandle UsbHandle;

// While set, a failing step is not shown: the attempts to connect again
// that the supervision makes, over and over while the converter is away.
extern bool UsbErrorsQuiet;

// A read or write of the open converter failed: it was pulled out (or its
// link otherwise broke), and its handle reaches nothing until it is opened
// again. Cleared by the open and the close.
extern bool UsbDeviceGone;

// Opens the converter with Glob.Baud, 8 data bits, one stop bit, no parity and
// no flow control. A failing step shows its error box and ends the open.
bool UsbOpen(const std::string& description);
// Closes the open converter (nothing when none is open); the handle is
// released even when the close fails, which shows its error box (not for a
// converter found gone by a failure the operator is shown, which told it).
void UsbClose();
// Throws away what the converter received and was not read (answers to
// earlier lines; logged as dropped; an unfinished line with its rest, once
// that comes), then writes the text.
bool UsbWrite(const std::string& text);
// One line ending in CR within timeoutMs, without the CR; lines that arrive
// together are read one by one. On a time-out or a failing call the text is
// empty and what arrived of the line begins the next read.
bool UsbReadLine(int timeoutMs, std::string& text);
// Shows step + the status text as an error; status 0, or UsbErrorsQuiet,
// shows nothing.
void UsbError(const std::string& step, FtStatus status);

}  // namespace tolvex
