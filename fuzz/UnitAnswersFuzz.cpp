// Any bytes as a unit's answers: the position, status, input-word, SR6 and
// analog readings must end (bounded retries, Halted on failure) without a
// crash or undefined behaviour, whatever comes back over the link.
//
// Input: the first byte chooses the reading; the rest are the answers, one
// per line the program sends, separated by LF (each is sent back with the CR
// that ends an answer). When they run out the unit stays silent.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>

#include "FuzzSupport.h"
#include "comm/link/LinkState.h"
#include "comm/link/UsbLink.h"
#include "config/Glob.h"
#include "machine/InputWords.h"
#include "machine/MachineFlags.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/moves/StatusRegister6.h"
#include "platform/UsbDevice.h"

namespace {

using namespace tolvex;

// A USB converter whose unit answers each written line with the next answer
// of the input.
class FakeUnit final : public UsbBackend {
public:
    std::deque<std::string> answers;
    std::string pending;

    FtStatus OpenEx(const char*, uint32_t, FtHandle* handle) override {
        *handle = this;
        return FtOk;
    }
    FtStatus SetBaudRate(FtHandle, uint32_t) override { return FtOk; }
    FtStatus SetDataCharacteristics(FtHandle, uint8_t, uint8_t, uint8_t) override { return FtOk; }
    FtStatus SetFlowControl(FtHandle, uint16_t, uint8_t, uint8_t) override { return FtOk; }
    FtStatus Write(FtHandle, const void*, uint32_t size, uint32_t* written) override {
        *written = size;
        if (!answers.empty()) {
            pending += answers.front() + "\r";
            answers.pop_front();
        }
        return FtOk;
    }
    FtStatus GetQueueStatus(FtHandle, uint32_t* waiting) override {
        *waiting = static_cast<uint32_t>(pending.size());
        return FtOk;
    }
    FtStatus Read(FtHandle, void* data, uint32_t size, uint32_t* read) override {
        const size_t n = std::min<size_t>(size, pending.size());
        std::memcpy(data, pending.data(), n);
        pending.erase(0, n);
        *read = static_cast<uint32_t>(n);
        return FtOk;
    }
    FtStatus Close(FtHandle) override { return FtOk; }
};

FakeUnit& Unit() {
    static FakeUnit unit;
    return unit;
}

void ConfigureLink() {
    fuzz::ResetConfig();
    Glob.ComTransport = 2;
    Glob.IpAdr = Glob.CntAdr = '0';
    Glob.Ip2Adr = '1';
    Glob.Ip3Adr = '2';
    Glob.DIo1Adr = '3';
    Glob.DIo2Adr = '4';
    Glob.DIo3Adr = '5';
    Glob.AIo1Adr = '6';
    Glob.AIo2Adr = '7';
    Glob.IndepZPosAdr = '7';
}

void RunReading(uint8_t which) {
    std::array<int32_t, 8> analog{};
    bool bit7 = false, bit6 = false;
    AxisSteps4 steps{};
    switch (which % 16) {
        case 0: ReadPositionIp1(); break;
        case 1: PollPositionIp1(); break;
        case 2: ReadPositionIp2(); break;
        case 3: ReadPositionIp3(); break;
        case 4: ReadPositionIndepZ(); break;
        case 5: ReadStatusIp1(); break;
        case 6: ReadPositionAtAddress('1', steps); break;
        case 7: ReadInputsIp1(); break;
        case 8: ReadInputsIp2(); break;
        case 9: ReadDioInputs(1 + which / 16 % 3); break;
        case 10: ReadInputsIndepZ(); break;
        case 11: {
            uint16_t inputs = 0, levels = 0;
            ReadUnitInputsAndLevels(which / 16 % 6, inputs, levels);
            break;
        }
        case 12: TestSR6Bit6("7"); break;
        case 13: ReadSR6Bits("1", bit7, bit6); break;
        case 14: ReadAnalogInput(1 + which / 16 % 2, which / 32 % 8); break;
        case 15: ReadAnalogInputs(1, 7, analog); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const bool ready = [] {
        fuzz::InstallFakeClock();
        SetUsbBackend(&Unit());
        return true;
    }();
    (void)ready;
    ConfigureLink();
    FakeUnit& unit = Unit();
    unit.answers.clear();
    unit.pending.clear();
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        unit.answers.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (!UsbOpen("FUZZ")) fuzz::Fail("the fake converter did not open");
    LinkOpen = true;
    Halted = HaltRequest = MoveStopped = false;
    IntrPending = IntrPendingIp2 = IntrPendingIp3 = false;
    RunReading(data[0]);
    UsbClose();
    LinkOpen = false;
    return 0;
}
