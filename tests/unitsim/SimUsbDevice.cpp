/*
 * Plays a USB converter in memory: written bytes are cut into lines at each CR, handed to the
 * simulator within the call, and the answers queued with the tick at which they become readable.
 * GetQueueStatus and Read look at that queue from the front, so an answer not yet due holds back
 * those behind it. Operations go through Check first, where an injected failure wins over the
 * handle test.
 */
#include "unitsim/SimUsbDevice.h"

#include <cstring>

#include "platform/Clock.h"

namespace tolvex::sim {

SimUsbDevice::SimUsbDevice(UnitSim& sim, std::string description)
    : sim_(sim), description_(std::move(description)) {
    SetUsbBackend(this);
}

SimUsbDevice::~SimUsbDevice() { SetUsbBackend(nullptr); }

FtStatus SimUsbDevice::Check(const std::string& operation, FtHandle handle) const {
    auto it = failures_.find(operation);
    if (it != failures_.end()) return it->second;
    // OpenEx is exempt because no handle exists before it; the only valid handle is this object's
    // address, and only while open.
    if (operation != "OpenEx" && (handle != this || !open_)) return FtInvalidHandle;
    return FtOk;
}

FtStatus SimUsbDevice::OpenEx(const char* arg, uint32_t flags, FtHandle* handle) {
    if (FtStatus s = Check("OpenEx", nullptr)) return s;
    if (flags != FtOpenByDescription || !arg || description_ != arg) return FtDeviceNotFound;
    open_ = true;
    *handle = this;
    return FtOk;
}

FtStatus SimUsbDevice::SetBaudRate(FtHandle h, uint32_t b) {
    if (FtStatus s = Check("SetBaudRate", h)) return s;
    baud = b;
    return FtOk;
}

FtStatus SimUsbDevice::SetDataCharacteristics(FtHandle h, uint8_t bits, uint8_t stop, uint8_t par) {
    if (FtStatus s = Check("SetDataCharacteristics", h)) return s;
    dataBits = bits;
    stopBits = stop;
    parity = par;
    return FtOk;
}

FtStatus SimUsbDevice::SetFlowControl(FtHandle h, uint16_t f, uint8_t, uint8_t) {
    if (FtStatus s = Check("SetFlowControl", h)) return s;
    flow = f;
    return FtOk;
}

FtStatus SimUsbDevice::Write(FtHandle h, const void* data, uint32_t size, uint32_t* written) {
    UnitSim::MeasuredScope timed(sim_);
    if (FtStatus s = Check("Write", h)) return s;
    // An unfinished line stays here for the next Write: "AB\rC" handles "AB" and keeps "C".
    lineBuffer_.append(static_cast<const char*>(data), size);
    if (written) *written = size;
    size_t cr;
    while ((cr = lineBuffer_.find('\r')) != std::string::npos) {
        Output out = sim_.HandleLine(lineBuffer_.substr(0, cr));
        lineBuffer_.erase(0, cr + 1);
        // A closing answer drops its own bytes and all unread ones; this Write still succeeds, and
        // the next call gets FtInvalidHandle.
        if (out.close) {
            open_ = false;
            incoming_.clear();
            break;
        }
        // Written at tick 1000 with delayMs 30 and restDelayMs 20, the first part is due at 1030
        // and the rest at 1050.
        const uint64_t due = GetTickCount64ms() + out.delayMs;
        if (!out.bytes.empty()) incoming_.push_back({due, out.bytes});
        if (!out.rest.empty()) incoming_.push_back({due + out.restDelayMs, out.rest});
    }
    return FtOk;
}

uint32_t SimUsbDevice::Readable() const {
    uint32_t n = 0;
    const uint64_t now = GetTickCount64ms();
    for (const auto& c : incoming_) {
        // Stops rather than skips, to count just what Read would hand out: with dues 1030 and 1000
        // at tick 1010, the result is 0.
        if (c.due > now) break;
        n += static_cast<uint32_t>(c.bytes.size());
    }
    return n;
}

FtStatus SimUsbDevice::GetQueueStatus(FtHandle h, uint32_t* waiting) {
    UnitSim::MeasuredScope timed(sim_);
    if (FtStatus s = Check("GetQueueStatus", h)) return s;
    std::string reports;
    sim_.TakeReports(reports);
    if (!reports.empty()) incoming_.push_back({GetTickCount64ms(), reports});
    uint32_t n = Readable();
    // A real converter hands data on in USB frames; an idle poll costs a millisecond.
    if (n == 0) SleepMs(1);
    if (waiting) *waiting = n;
    return FtOk;
}

FtStatus SimUsbDevice::Read(FtHandle h, void* data, uint32_t size, uint32_t* read) {
    UnitSim::MeasuredScope timed(sim_);
    if (FtStatus s = Check("Read", h)) return s;
    uint32_t done = 0;
    char* out = static_cast<char*>(data);
    const uint64_t now = GetTickCount64ms();
    // Never waits: it may return fewer bytes than asked. Reading 5 of an 8-byte chunk leaves 3 at
    // the front for the next call.
    while (done < size && !incoming_.empty() && incoming_.front().due <= now) {
        std::string& bytes = incoming_.front().bytes;
        uint32_t n = std::min<uint32_t>(size - done, static_cast<uint32_t>(bytes.size()));
        std::memcpy(out + done, bytes.data(), n);
        bytes.erase(0, n);
        done += n;
        if (bytes.empty()) incoming_.pop_front();
    }
    if (read) *read = done;
    return FtOk;
}

FtStatus SimUsbDevice::Close(FtHandle h) {
    // Checked before open_ is cleared, or a good close would report FtInvalidHandle.
    const FtStatus s = Check("Close", h);
    // As a real converter's: its handle is released whatever the close
    // reports (one pulled out fails it), and is never valid again.
    if (h == this) {
        open_ = false;
        incoming_.clear();
    }
    return s;
}

}  // namespace tolvex::sim
