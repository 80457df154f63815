#pragma once
#include <string>

namespace tolvex {

// The record files of the feed and position monitors, written once when
// the monitor stops. A name without a folder is taken in ProgDir; a
// backslash counts as a separator.
std::string MonitorRecordPath(const std::string& name);

// Logs "Sys:<monitor> FileSave=<name>" and replaces the file with `text`.
// A failure logs "Err:<monitor> write FAILED (<name>) ErCode:<system text>"
// with `code` and shows message `msg` and the name; the text stays in memory.
void SaveMonitorRecord(const std::string& monitor, const std::string& name, const std::string& text, int code,
                       int msg);

}  // namespace tolvex
