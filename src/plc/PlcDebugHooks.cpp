/*
 * Routes each PlcDebug() call to the installed debugger, or to a do-nothing one, so callers need
 * no null check.
 */
#include "plc/PlcDebugHooks.h"

#include "config/records/PlcRecord.h"

namespace tolvex {
namespace {

PlcDebugger silent;
PlcDebugger* installed = nullptr;

}  // namespace

void InstallPlcDebugger(PlcDebugger* debugger) { installed = debugger; }

PlcDebugger& PlcDebug() { return installed ? *installed : silent; }

bool PlcStepping() { return RPlc.PlcDebug && RPlc.PlcDebugStep; }

}  // namespace tolvex
