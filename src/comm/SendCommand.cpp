#include "comm/SendCommand.h"

#include "app/BitHelpers.h"
#include "app/Log.h"
#include "comm/Checksum.h"
#include "comm/LinkState.h"
#include "comm/Transports.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool TakesChecksum(char u) {
    const TGlob& g = Glob;
    return u == g.IpAdr || u == g.CntAdr || u == g.Ip2Adr || u == g.Ip3Adr || u == g.DIo1Adr || u == g.DIo2Adr ||
           u == g.DIo3Adr;
}

int TimeoutFor(char letter) {
    switch (letter) {
        case 'H': return Glob.TimeoutHalt;
        case 'P': return Glob.TimeoutPosition;
        case 'X': return Glob.TimeoutExchange;
        default: return Glob.TimeoutCmd;
    }
}

}  // namespace

uint8_t SendCommand(const std::string& command) {
    Halted = false;
    LastAnswer.clear();
    if (!LinkOpen) return 17;
    const char u = command.empty() ? '\0' : command[0];
    const char letter = command.size() > 1 ? command[1] : '\0';

    std::string line = "!" + command;
    if (Glob.CheckSum && TakesChecksum(u)) line += "," + LineChecksumHex(line + ",");
    ComWriteRaw(line + "\r");
    if (letter == 'P') SleepMs(static_cast<uint32_t>(Glob.PositionSleep));

    uint8_t result = 0;
    if (!ComReadLine(TimeoutFor(letter), LastAnswer) || LastAnswer.empty()) result = 17;
    if (LastAnswer.find('\n') != std::string::npos) LastAnswer.erase(0, 1);
    Log.AddComLog(" [MAIN] " + line + " (Ind=" + ByteToHex(CmdIndex) + ")" + LastAnswer);
    if (result == 17) return result;

    int status = LastAnswer.empty() ? -1 : HexValue(LastAnswer[0]);
    if (status < 0) return 16;
    const bool mainUnit = u == Glob.IpAdr || u == Glob.CntAdr;
    if (Glob.CheckSum && mainUnit) {
        size_t n = LastAnswer.size();
        int hi = n >= 2 ? HexValue(LastAnswer[n - 2]) : -1;
        int lo = n >= 2 ? HexValue(LastAnswer[n - 1]) : -1;
        if (hi < 0 || lo < 0 || LineChecksum(std::string_view(LastAnswer).substr(0, n - 2)) != hi * 16 + lo) return 18;
        LastAnswer.erase(n >= 3 ? n - 3 : 0);
    }
    if (mainUnit) IntrPending = (status & 8) != 0;
    result = static_cast<uint8_t>(status & ~8);
    if (result == 0 && (u == Glob.IpAdr || u == Glob.FrekvAdr) && letter != '@' && letter != '>') ++CmdIndex;
    return result;
}

}  // namespace tolvex
