#pragma once
#include <cstdint>

namespace tolvex {

// A USB serial converter reached through operations shaped like the ones the
// link layer was designed around: open by description, line settings, write,
// the count of bytes waiting, read, close. Each returns a status, 0 for
// success. The real device is driven through libftdi1; tests install a fake.

using FtHandle = void*;
using FtStatus = uint32_t;

enum : FtStatus {
    FtOk = 0,
    FtInvalidHandle = 1,
    FtDeviceNotFound = 2,
    FtDeviceNotOpened = 3,
    FtIoError = 4,
    FtInsufficientResources = 5,
    FtInvalidParameter = 6,
};

constexpr uint32_t FtOpenByDescription = 2;

class UsbBackend {
public:
    virtual ~UsbBackend() = default;
    virtual FtStatus OpenEx(const char* arg, uint32_t flags, FtHandle* handle) = 0;
    virtual FtStatus SetBaudRate(FtHandle handle, uint32_t baud) = 0;
    virtual FtStatus SetDataCharacteristics(FtHandle handle, uint8_t bits, uint8_t stopBits, uint8_t parity) = 0;
    virtual FtStatus SetFlowControl(FtHandle handle, uint16_t flow, uint8_t xon, uint8_t xoff) = 0;
    virtual FtStatus Write(FtHandle handle, const void* data, uint32_t size, uint32_t* written) = 0;
    virtual FtStatus GetQueueStatus(FtHandle handle, uint32_t* waiting) = 0;
    virtual FtStatus Read(FtHandle handle, void* data, uint32_t size, uint32_t* read) = 0;
    virtual FtStatus Close(FtHandle handle) = 0;
};

// nullptr puts the real (libftdi1) backend back.
void SetUsbBackend(UsbBackend* backend);

FtStatus FT_OpenEx(const char* arg, uint32_t flags, FtHandle* handle);
FtStatus FT_SetBaudRate(FtHandle handle, uint32_t baud);
FtStatus FT_SetDataCharacteristics(FtHandle handle, uint8_t bits, uint8_t stopBits, uint8_t parity);
FtStatus FT_SetFlowControl(FtHandle handle, uint16_t flow, uint8_t xon, uint8_t xoff);
FtStatus FT_Write(FtHandle handle, const void* data, uint32_t size, uint32_t* written);
FtStatus FT_GetQueueStatus(FtHandle handle, uint32_t* waiting);
FtStatus FT_Read(FtHandle handle, void* data, uint32_t size, uint32_t* read);
FtStatus FT_Close(FtHandle handle);

}  // namespace tolvex
