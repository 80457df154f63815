#include "comm/link/UsbLink.h"

#include "dialogs/MessageBox.h"
#include "comm/link/DroppedInput.h"
#include "comm/link/LineFramer.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "platform/Clock.h"

namespace tolvex {

FtHandle UsbHandle = nullptr;
bool UsbErrorsQuiet = false;
bool UsbDeviceGone = false;

namespace {

const char* StatusText(FtStatus status) {
    switch (status) {
        case 1: return " - Invalid Handle...";
        case 2: return " - Device Not Found....";
        case 3: return " - Device Not Opened...";
        case 4: return " - General IO Error...";
        case 5: return " - Insufficient Resources...";
        case 6: return " - Invalid Parameter ...";
        default: return "";
    }
}

bool Step(const char* name, FtStatus status) {
    if (status == FtOk) return true;
    UsbError(name, status);
    return false;
}

LineFramer usbLines;
// Each read takes all that has arrived; the bound only keeps a device that
// never stops sending from holding the write.
constexpr int kMaxDiscardReads = 64;

// A converter pulled out keeps its handle, which every call then fails:
// the link is gone as a TCP connection closed by the peer is, and no send
// after it will be answered.
bool Io(FtStatus status) {
    if (status != FtOk) UsbDeviceGone = true;
    return status == FtOk;
}

// What the converter has received, up to the first NUL byte; false when a call failed.
bool FetchUsb(std::string& got) {
    got.clear();
    uint32_t waiting = 0;
    if (!Io(FT_GetQueueStatus(UsbHandle, &waiting))) return false;
    if (waiting == 0) return true;
    std::string chunk(waiting, '\0');
    uint32_t read = 0;
    if (!Io(FT_Read(UsbHandle, chunk.data(), waiting, &read)) || read < waiting) return false;
    got.assign(chunk.c_str());
    return true;
}

}  // namespace

bool UsbOpen(const std::string& description) {
    // The device description is at most 49 characters and NUL-terminated.
    char buffer[50] = {};
    description.copy(buffer, 49);
    usbLines.Clear();
    ForgetOwedAnswers();
    UsbDeviceGone = false;
    if (!Step("Open_USB", FT_OpenEx(buffer, FtOpenByDescription, &UsbHandle))) return false;
    if (!Step("SetBaudRate", FT_SetBaudRate(UsbHandle, static_cast<uint32_t>(Glob.Baud)))) return false;
    if (!Step("SetDataCharacteristics", FT_SetDataCharacteristics(UsbHandle, 8, 0, 0))) return false;
    return Step("SetFlowControl", FT_SetFlowControl(UsbHandle, 0, 0, 0));
}

void UsbClose() {
    ForgetOwedAnswers();
    // Nothing open, nothing to close: a converter that never opened, or
    // one already closed when the link was lost.
    if (UsbHandle == nullptr) return;
    const FtStatus status = FT_Close(UsbHandle);
    // The handle is released whatever the close reports (a converter pulled
    // out fails it): used again, it would reach a device that is gone.
    UsbHandle = nullptr;
    // A converter already found gone fails its close too: a failure the
    // operator is shown told its loss already (one failure, one box). The
    // idle watch's quiet asking tells none: its close's box is the one.
    const bool told = UsbDeviceGone && ComErrReport;
    UsbDeviceGone = false;
    if (!told) UsbError("Close_USB", status);
}

bool UsbWrite(const std::string& text) {
    // Whatever waits now answered an earlier line (a unit that answered after
    // the program's time-out): it must not be taken for this line's answer,
    // nor the rest of an unfinished one when it comes.
    std::string got;
    for (int i = 0; i < kMaxDiscardReads && FetchUsb(got) && !got.empty(); ++i) usbLines.Feed(got);
    LogDroppedInput(usbLines.DropArrived());
    uint32_t written = 0;
    return Io(FT_Write(UsbHandle, text.data(), static_cast<uint32_t>(text.size()), &written)) &&
           written == text.size();
}

bool UsbReadLine(int timeoutMs, std::string& text) {
    return ReadFramedLine(usbLines, timeoutMs, text, [](int, std::string& got) { return FetchUsb(got); });
}

void UsbError(const std::string& step, FtStatus status) {
    if (status == FtOk || UsbErrorsQuiet) return;
    ShowMsg(step + StatusText(status), MkError, MbOk);
}

}  // namespace tolvex
