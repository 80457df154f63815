#pragma once
#include <string>
#include <vector>

#include "base/StoredFile.h"
#include "stats/StatsRecord.h"

namespace tolvex {

// The statistics file Int/<name>-<controller id>: a header and the sections
// [SYSTEM] .. [ERRORS] of key lines and lists.

// The whole file as it is written, lines ended by CR LF.
std::string StatisticText(const TRstatistic& r);

// Writes the file through a temporary one beside it, after a ".bak" copy of
// the previous one, so that a failed save leaves the previous file whole.
// A failure is logged with code 5106 and shown with message 322.
bool SaveStatistic(const TRstatistic& r, const std::string& fileName);

// Reads the file into the record; first brings the arrays to the capacities
// in force. A missing file is logged (5005) and leaves the record as it is.
// A damaged number keeps its field. A file that cannot be read, holds no
// section, ends inside one, or has a damaged error section or an unreadable
// date is logged and shown once (the line and its cause in the log); what
// was read before stays, the file is kept aside and its ".bak" held
// (ReportDamagedFile, base/StoredFile.h).
void ReadStatistic(TRstatistic& r, const std::string& fileName);

struct TStatsReadResult {
    bool damaged = false;
    bool shown = false;   // a message about it went to the operator already
    std::string cause;    // the first damage found
    std::string message;  // the first message about it (shown or not)
    // The numbers the writer never writes (no number, negative where the
    // field counts, beyond the field): each kept its value, the rest was read.
    std::vector<TDamagedValue> values;
};
// The reading itself, on the file's lines: logs and shows the damaged error
// section and the unreadable date; reports every damage it met.
TStatsReadResult ReadStatisticLines(TRstatistic& r, const std::vector<std::string>& lines);

// The last good copy a save keeps ("<file>.bak"); after a damaged read it is
// held while the damaged file lies beside (base/StoredFile.h).
std::string StatisticBackupName(const std::string& fileName);

}  // namespace tolvex
