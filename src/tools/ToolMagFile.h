#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config/Glob.h"
#include "config/records/StaticCorrections.h"
#include "tools/SpindleTool.h"

namespace tolvex {

// One magazine state file as read: which of its keys were found complete,
// and the values. Tools are indexed 1..64.
struct RToolMagStatus {
    enum Key {
        KToolsUsed, KToolsMan, KNotes, KMaxLive, KUsedLive, KWarnLive, KFeedOvr, KSpinOvr,
        KAktTool, KLastTool, KRefTool, KWIndex, KStatic, KDynamic, KeyCount
    };
    std::array<bool, KeyCount> has{};
    int32_t AktTool = 0;
    int32_t LastTool = 0;
    int32_t RefTool = 0;
    uint8_t WIndex = 0;
    // "SpindleUnknown": a key of its own that files written before it lack,
    // so it is no part of a file's validity; missing, the spindle's tool is
    // known.
    uint8_t SpindleUnknown = 0;
    std::array<int32_t, MagazineSize + 1> ToolsUsed{};
    std::array<int32_t, MagazineSize + 1> ToolsMan{};
    std::array<long double, MagazineSize + 1> MaxLive{};
    std::array<long double, MagazineSize + 1> UsedLive{};
    std::array<int32_t, MagazineSize + 1> WarnLive{};
    std::array<std::string, MagazineSize + 1> Notes{};
    std::array<int32_t, MagazineSize + 1> FeedOvr = TRVymenaNastroje::Filled(100);
    std::array<int32_t, MagazineSize + 1> SpinOvr = TRVymenaNastroje::Filled(100);
    TStaticCorrections Dynamic{};
    TStaticCorrections Static{};
    std::string cause;  // the first fault of a file that is not valid

    bool Valid() const;
};

// The file names, and the folder they live in: the configuration file's
// folder, the program folder when none was named.
extern const std::array<const char*, 3> ToolMagFileNames;  // "ToolMag1.tmp" ..
std::string CfgDir();

// The texts the tool manager adds to a note to mark the probe and the
// reference tool; the reader takes them out of a note again.
extern std::string ToolNoteProbeMarker;  // "[Sonda]"
extern std::string ToolNoteRefMarker;    // "[Ref.nást.]"

void InitToolMagStatus(RToolMagStatus& r);

// The file's text for the running state (CR LF lines).
std::string ToolMagFileText(const TGlob& g, const TSpindleTool& spindle, const TStaticCorrections& st,
                            const TStaticCorrections& dyn);
// Writes one state file in CfgDir through a temporary file; 0 or the
// system's error number.
int WriteToolMagFile(const std::string& name);

// Reads and validates the lines of one file (`name` is the bare file name,
// used in the log lines); `maxToolPos` items of the magazine list are needed.
bool ReadToolMagLines(const std::vector<std::string>& lines, const std::string& name, int maxToolPos,
                      RToolMagStatus& r);
// Reads one state file of CfgDir; true when valid.
bool ReadToolMagFile(const std::string& name, RToolMagStatus& r);
bool CompareToolMagStatus(const RToolMagStatus& a, const RToolMagStatus& b);
// All three files valid and equal.
bool ReadToolMagFiles(RToolMagStatus& f1, RToolMagStatus& f2, RToolMagStatus& f3);
// Takes a verified record into Glob and the correction tables.
void ApplyToolMagStatus(const RToolMagStatus& r);

}  // namespace tolvex
