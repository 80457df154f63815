/*
 * Defines the global configuration record and hands its log-related fields, together with
 * DebugMode, to the logging code as a TLogSettings.
 */
#include "config/Glob.h"

#include "base/LogSettings.h"
#include "config/GlobLogSettings.h"
#include "base/runstate/Diagnostics.h"

namespace tolvex {

TGlob::TGlob() = default;
TGlob::TGlob(const TGlob&) = default;
TGlob::TGlob(TGlob&&) = default;
TGlob& TGlob::operator=(const TGlob&) = default;
TGlob& TGlob::operator=(TGlob&&) = default;
TGlob::~TGlob() = default;

TGlob Glob;

const TLogSettings& GlobLogSettings() {
    // Callers share this one object, refilled on each call; a kept reference shows a change in
    // Glob only after the next call.
    static TLogSettings s;
    s.progDir = Glob.ProgDir;
    s.controllerId = Glob.ControllerId;
    s.sysSave = Glob.ImedSysLogSave;
    s.sysFlush = Glob.ImedSysLogFlush;
    s.plcSave = Glob.ImedPlcLogSave;
    s.plcFlush = Glob.ImedPlcLogFlush;
    s.debugMode = DebugMode != 0;
    return s;
}

}  // namespace tolvex
