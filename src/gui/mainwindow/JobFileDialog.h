#pragma once
#include <QStringList>
#include <string>

#include "base/Operator.h"

namespace tolvex {

// The main window's open and save dialogs ("TOpenDialog", "TSaveDialog"),
// answered by Qt's file dialogs.
void RegisterJobFileDialogs();
void UnregisterJobFileDialogs();

// The core's filter ("caption|mask;mask|caption|mask...") as Qt's name
// filters ("caption (mask MASK mask MASK)", one per type).
QStringList QtNameFilters(const std::string& filter);

}  // namespace tolvex
