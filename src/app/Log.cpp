/*
 * Holds the three log rings in memory and puts a time stamp before each added line. A ring without
 * slots drops what is added, so a ring must get its size, through CreateLog or the matching
 * Set...LogSize, before it keeps lines.
 */
#include "app/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tolvex {

TLog Log;

void LogRing::Add(const std::string& line) {
    if (lines.empty()) return;
    lines[writeIndex] = line;
    // With 3 slots the index runs 0, 1, 2, 0, so the next line overwrites the oldest.
    writeIndex = (writeIndex + 1) % Size();
}

std::string LogStamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec, ms);
    return buf;
}

void TLog::CreateLog() { com_ = LogRing{std::vector<std::string>(6000), 0}; }

void TLog::AddSysLog(const std::string& text, int) { sys_.Add("[" + LogStamp() + "] " + text); }
void TLog::AddPlcLog(const std::string& text) { plc_.Add("[" + LogStamp() + "] " + text); }
void TLog::AddComLog(const std::string& text) { com_.Add("[" + LogStamp() + "]" + text); }

static int Resize(LogRing& ring, int n) {
    ring.lines.resize(n > 0 ? n : 0);
    // Keeps the index inside the ring: index 8 after shrinking 10 slots to 5 becomes 0.
    if (ring.writeIndex >= ring.Size()) ring.writeIndex = 0;
    return n;
}
int TLog::SetSysLogSize(int n) { return Resize(sys_, n); }
int TLog::SetPlcLogSize(int n) { return Resize(plc_, n); }
int TLog::SetComLogSize(int n) { return Resize(com_, n); }
void TLog::ClearComLog() {
    // Empties the texts but keeps the slots, so the ring size stays.
    for (auto& l : com_.lines) l.clear();
    com_.writeIndex = 0;
}
void TLog::SaveSysLog(bool) {}
void TLog::SavePlcLog(bool) {}
void TLog::SaveComLog(const std::string&) {}
void TLog::LoadSysLog() {}
void TLog::LoadPlcLog() {}

}  // namespace tolvex
