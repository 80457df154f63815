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
};

extern TGlob Glob;

}  // namespace tolvex
