/*
 * Drives the USB link through the FTDI D2XX calls on one shared handle. UsbOpen obtains and
 * configures the handle that the write, read and close functions use, so it has to come first.
 * Failures to open, configure or close are shown to the user through UsbError; write and read
 * failures are only returned.
 */
#include "comm/UsbLink.h"

#include "app/MessageBox.h"
#include "config/Glob.h"
#include "platform/Clock.h"

namespace tolvex {

FtHandle UsbHandle = nullptr;

namespace {

const char* StatusText(FtStatus status) {
    switch (status) {
        case 1: return " - Invalid Handle...";
        case 2: return " - Device Not Found....";
        case 3: return " - Device Not Opened...";
        case 4: return " - General IO Error...";
        case 5: return " - Insufficient Resources...";
        case 6: return " - Invalid Parameter ...";
        // Any other status adds nothing, so the message then shows just the name of the step.
        default: return "";
    }
}

bool Step(const char* name, FtStatus status) {
    if (status == FtOk) return true;
    UsbError(name, status);
    return false;
}

bool EndsInCr(const std::string& s) { return !s.empty() && s.back() == '\r'; }

}  // namespace

bool UsbOpen(const std::string& description) {
    // The device description is at most 49 characters and NUL-terminated.
    char buffer[50] = {};
    // std::string::copy writes no terminator; the zero-filled last byte of the buffer supplies it.
    description.copy(buffer, 49);
    // The steps run in this order because the later ones need the handle from the open. The first
    // failure shows its message and skips the rest.
    if (!Step("Open_USB", FT_OpenEx(buffer, FtOpenByDescription, &UsbHandle))) return false;
    if (!Step("SetBaudRate", FT_SetBaudRate(UsbHandle, static_cast<uint32_t>(Glob.Baud)))) return false;
    if (!Step("SetDataCharacteristics", FT_SetDataCharacteristics(UsbHandle, 8, 0, 0))) return false;
    return Step("SetFlowControl", FT_SetFlowControl(UsbHandle, 0, 0, 0));
}

void UsbClose() {
    FtStatus status = FT_Close(UsbHandle);
    // The handle is cleared only after a successful close, so a failed close can be tried again.
    if (status == FtOk) UsbHandle = nullptr;
    else UsbError("Close_USB", status);
}

bool UsbWrite(const std::string& text) {
    uint32_t written = 0;
    FtStatus status = FT_Write(UsbHandle, text.data(), static_cast<uint32_t>(text.size()), &written);
    // A short write counts as a failure even when the status is good.
    return status == FtOk && written == text.size();
}

bool UsbReadLine(int timeoutMs, std::string& text) {
    text.clear();
    const uint64_t start = GetTickCount64ms();
    for (;;) {
        uint32_t waiting = 0;
        if (FT_GetQueueStatus(UsbHandle, &waiting) != FtOk) return false;
        std::string chunk(waiting, '\0');
        uint32_t got = 0;
        // Only bytes already queued are requested, so fewer than that is treated as an error.
        if (waiting > 0 && (FT_Read(UsbHandle, chunk.data(), waiting, &got) != FtOk || got < waiting)) return false;
        text.append(chunk.c_str());  // up to the first NUL byte
        if (GetTickCount64ms() - start > static_cast<uint64_t>(timeoutMs)) break;
        if (EndsInCr(text)) break;
    }
    // A time-out still succeeds if the text ends in CR; otherwise the last character received is
    // dropped as well.
    bool ok = EndsInCr(text);
    if (!text.empty()) text.pop_back();
    return ok;
}

void UsbError(const std::string& step, FtStatus status) {
    if (status == FtOk) return;
    ShowMsg(step + StatusText(status), MkError, MbOk);
}

}  // namespace tolvex
