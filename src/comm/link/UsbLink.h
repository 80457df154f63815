#pragma once
#include <string>

#include "platform/UsbDevice.h"

namespace tolvex {

// The USB link: one converter opened by its description.
extern FtHandle UsbHandle;

// Opens the converter with Glob.Baud, 8 data bits, one stop bit, no parity and
// no flow control. A failing step shows its error box and ends the open.
bool UsbOpen(const std::string& description);
void UsbClose();
// Throws away what the converter received and was not read (answers to
// earlier lines; logged as dropped; an unfinished line with its rest, once
// that comes), then writes the text.
bool UsbWrite(const std::string& text);
// One line ending in CR within timeoutMs, without the CR; lines that arrive
// together are read one by one. On a time-out or a failing call the text is
// empty and what arrived of the line begins the next read.
bool UsbReadLine(int timeoutMs, std::string& text);
// Shows step + the status text as an error; status 0 shows nothing.
void UsbError(const std::string& step, FtStatus status);

}  // namespace tolvex
