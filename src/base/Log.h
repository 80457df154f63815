#pragma once
#include <functional>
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
    // The slot the next line takes, for the caller to write over, the index
    // moved on past it; nullptr for a ring of no slots.
    std::string* Take();
    // The lines oldest first, empty slots left out.
    std::vector<std::string> InOrder() const;
    // n slots. A ring that never wrapped keeps its slots and index as they
    // are; otherwise its newest lines are laid out again from slot 0, so the
    // index stays inside the ring and no kept line is overwritten early.
    void Resize(int n);
    void Clear();
};

// When a line makes the log rewrite its file, and whether that write is
// flushed to the disk. `save` and `flush` are the policy bytes (0..3).
struct LogSaveDecision {
    bool write = false;
    bool flush = false;
};
LogSaveDecision DecideLogSave(int save, int flush, bool cycleLine, bool endLine);

// The program-wide log: the system, PLC and communication rings, their files
// under Logs/ and their save policies. All state is program-wide and exists
// from program start, so it may be used before CreateLog.
class TLog {
public:
    void CreateLog();
    // The start-up asks the unit who it is after it has logged for a while:
    // from its first line until LoadSysLog/LoadPlcLog the policies keep the
    // lines in the rings, so that no file is written for "no controller"
    // that a unit then answers (a start that stops before asking saves by
    // its own call).
    // No unit's file is joined before it answers, whatever an earlier start
    // of the same process joined.
    void AwaitController() {
        awaitingController_ = true;
        sysJoined_ = plcJoined_ = false;
    }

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
    // Without a name: Logs/List-<id>.log, the previous one kept as .bak. A
    // name is the full path of the file.
    void SaveComLog(const std::string& fileName = {});

    void LoadSysLog();
    void LoadPlcLog();

    LogRing& SysRing() { return sys_; }
    LogRing& PlcRing() { return plc_; }
    LogRing& ComRing() { return com_; }

    // Told of every log file written (its path, and whether it was flushed).
    using SaveObserver = std::function<void(const std::string& path, bool flushed)>;
    void SetSaveObserver(SaveObserver observer) { saveObserver_ = std::move(observer); }

private:
    void Report(const std::string& line, int code, int message);
    void ReportOnce(bool& reported, const std::string& failure, const char* lead, int code, int message);
    void RefreshViewer();
    bool WriteRing(const LogRing& ring, const std::string& path, bool flush, int& error);
    bool LoadRing(LogRing& ring, const std::string& path, const char* which, int readMsg);

    LogRing sys_;
    LogRing plc_;
    LogRing com_;
    SaveObserver saveObserver_;

    // Re-entrancy: a save's failure report adds lines whose policy would
    // start the same failing save again; a failed add would report itself.
    bool savingSys_ = false;
    bool savingPlc_ = false;
    bool savingCom_ = false;
    bool reportingSysAdd_ = false;
    bool reportingPlcAdd_ = false;
    bool reportingComAdd_ = false;
    bool refreshing_ = false;
    // A failing policy save (or diagnostics append) was reported; no more
    // reports until one works again.
    bool sysSaveFailed_ = false;
    bool plcSaveFailed_ = false;
    bool diagFailed_ = false;
    // The files of a known controller are not rewritten by the policies
    // before the start-up has put the previous runs' lines in front.
    bool sysJoined_ = false;
    bool plcJoined_ = false;
    bool awaitingController_ = false;
};

extern TLog Log;

// "hh:nn:ss.zzz" of the local time now.
std::string LogStamp();

// The log files of the current controller (LogSettings) under the program folder;
// a character of the identity that a file name cannot hold becomes "_".
std::string SysLogPath();
std::string PlcLogPath();
std::string ComLogPath();
std::string DiagLogPath();

}  // namespace tolvex
