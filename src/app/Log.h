#pragma once
#include <string>
#include <vector>

namespace tolvex {

// One ring of log lines: the write index names the slot the next line takes,
// so the ring always holds the latest `size` lines, the oldest at the index.
// An empty string is an empty slot.
struct LogRing {
    std::vector<std::string> lines;
    int writeIndex = 0;

    int Size() const { return static_cast<int>(lines.size()); }
    void Add(const std::string& line);
};

// The program-wide log: the system, PLC and communication rings, their files
// under Logs/ and their save policies. All state is program-wide and exists
// from program start, so it may be used before CreateLog.
class TLog {
public:
    void CreateLog();

    // `code` above 0 marks a numbered error: it also goes to the statistics.
    void AddSysLog(const std::string& text, int code = 0);
    void AddPlcLog(const std::string& text);
    void AddComLog(const std::string& text);

    int SetSysLogSize(int n);
    int SetPlcLogSize(int n);
    int SetComLogSize(int n);
    void ClearComLog();

    void SaveSysLog(bool flush);
    void SavePlcLog(bool flush);
    // Without a name: Logs/List-<id>.log, the previous one kept as .bak.
    void SaveComLog(const std::string& fileName = {});

    void LoadSysLog();
    void LoadPlcLog();

    LogRing& SysRing() { return sys_; }
    LogRing& PlcRing() { return plc_; }
    LogRing& ComRing() { return com_; }

private:
    LogRing sys_;
    LogRing plc_;
    LogRing com_;
};

extern TLog Log;

// "hh:nn:ss.zzz" of the local time now.
std::string LogStamp();

}  // namespace tolvex
