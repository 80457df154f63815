#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "platform/UsbDevice.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {

// A USB serial converter with the simulated units behind it, installed as the
// USB backend for the lifetime of the object. Lines written are answered at
// once (a delayed answer becomes readable once the program's clock has moved
// on by the delay), all in the calling thread.
class SimUsbDevice final : public UsbBackend {
public:
    SimUsbDevice(UnitSim& sim, std::string description);
    ~SimUsbDevice() override;

    // Makes an operation ("OpenEx", "SetBaudRate", "SetDataCharacteristics",
    // "SetFlowControl", "Write", "GetQueueStatus", "Read", "Close") return this status.
    void FailWith(const std::string& operation, FtStatus status) { failures_[operation] = status; }
    // Every operation as without faults again (a converter plugged in again).
    void ClearFailures() { failures_.clear(); }

    bool IsOpen() const { return open_; }
    uint32_t baud = 0;
    uint8_t dataBits = 0, stopBits = 255, parity = 255;
    uint16_t flow = 255;

    FtStatus OpenEx(const char* arg, uint32_t flags, FtHandle* handle) override;
    FtStatus SetBaudRate(FtHandle handle, uint32_t baud) override;
    FtStatus SetDataCharacteristics(FtHandle handle, uint8_t bits, uint8_t stopBits, uint8_t parity) override;
    FtStatus SetFlowControl(FtHandle handle, uint16_t flow, uint8_t xon, uint8_t xoff) override;
    FtStatus Write(FtHandle handle, const void* data, uint32_t size, uint32_t* written) override;
    FtStatus GetQueueStatus(FtHandle handle, uint32_t* waiting) override;
    FtStatus Read(FtHandle handle, void* data, uint32_t size, uint32_t* read) override;
    FtStatus Close(FtHandle handle) override;

private:
    FtStatus Check(const std::string& operation, FtHandle handle) const;
    uint32_t Readable() const;

    struct Chunk {
        uint64_t due;
        std::string bytes;
    };
    UnitSim& sim_;
    std::string description_;
    bool open_ = false;
    std::string lineBuffer_;
    std::deque<Chunk> incoming_;
    std::map<std::string, FtStatus> failures_;
};

}  // namespace tolvex::sim
