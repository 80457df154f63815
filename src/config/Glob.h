#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// The configuration record: every machine, unit, axis, input, output, spindle,
// sensor, probe, tool, magazine and panel setting, the SETUP values and some
// run-time state of the link. Read in place by every area; written by the
// configuration reader, the configuration dialog and the operations that
// store captured positions.
struct TGlob {
    // Program folder with its trailing separator ("/"); every file of the
    // program is addressed relative to it.
    std::string ProgDir;

    // Identification and version of the connected main unit; "00000000" and
    // empty while none answered. Ends the name of every per-controller file.
    std::string ControllerId = "00000000";
    std::string ControllerVer;

    // Log save and flush policies (0..3) and ring sizes.
    uint8_t ImedSysLogSave = 3;
    uint8_t ImedSysLogFlush = 3;
    uint8_t ImedPlcLogSave = 3;
    uint8_t ImedPlcLogFlush = 3;
    int32_t MaxSysLogCount = 5000;
    int32_t MaxPlcLogCount = 5000;
    int32_t MaxComLogCount = 100000;

    // Diagnostics: the communication log is also appended to "Test-<id>.log".
    uint8_t DebugMode = 0;

    // SETUP: the vector filter length (mm): input points closer than it to
    // the previous point are merged when drawings and programs are read.
    long double InputFiltr = 0;

    // The link to the control units ([COM]). ComTransport follows ComPort:
    // 1 serial ("COM1".."COM8"), 2 "USB", 3 "LAN"; any other value links nothing.
    std::string ComPort = "COM1";
    uint8_t ComTransport = 1;
    int32_t Baud = 115200;
    std::string UsbDescriptor;
    std::string LanNameIP;
    int32_t LanPort = 0;
    bool CheckSum = false;
    int32_t TimeoutHalt = 3000;
    int32_t TimeoutExchange = 500;
    int32_t TimeoutPosition = 300;
    int32_t TimeoutCmd = 300;
    int32_t PositionSleep = 5;
    int32_t ErrorMaxAtempts = 3;
    int32_t ErrorSleep = 40;

    // Unit address characters; 'N' marks a unit that is not used.
    char IpAdr = '0';
    char CntAdr = '0';
    char FrekvAdr = 'N';
    char Ip2Adr = 'N';
    char Ip3Adr = 'N';
    char DIo1Adr = 'N';
    char DIo2Adr = 'N';
    char DIo3Adr = 'N';

    // Connect only to the main unit whose identity the configuration stores.
    bool AutoDetectIdLock = false;
    std::string UnitID = "00000000";

    // Run-time switches of the link: report failures to the operator, keep
    // the main unit's error log.
    uint8_t ComErrReport = 0;
    uint8_t LogComErrors = 0;
};

extern TGlob Glob;

}  // namespace tolvex
