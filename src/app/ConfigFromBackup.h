#pragma once
#include <string>

namespace tolvex {

// Something stands in the configuration file's place that cannot be read (a
// folder of its name, a file no one may read) while its backup, the last
// good copy, lies beside it: the operator is told the file and the cause and
// asked whether to start with the backup. Yes keeps the unreadable one aside
// as "<file>.damaged" and puts a copy of the backup in its place, whose
// backup then stays held (base/StoredFile.h). True when the configuration
// file is now there to read; false (the start stops) when nothing stands in
// its place, there is no readable backup, the operator says no, or the swap
// failed (told).
bool TakeConfigFromBackup();
// Why the configuration file that stands in its place cannot be read (the
// system's text); empty when nothing stands there or it reads.
std::string WhyConfigUnreadable();

}  // namespace tolvex
