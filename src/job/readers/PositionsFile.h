#pragma once
#include <array>
#include <string>
#include <vector>

#include "config/Glob.h"
#include "base/AxisTypes.h"

namespace tolvex {

// A machine's key positions kept apart from its configuration: the two
// tool-length sensors, the global reference point, the park position and the
// tool-change positions of tools 1 .. 64, machine coordinates. The file and
// the configuration meet only through this staging block.
struct TPositionsBlock {
    static constexpr int Sens1 = 0;
    static constexpr int Sens2 = 1;
    static constexpr int RefBodGlob = 2;
    static constexpr int Park = 3;
    static constexpr int FirstTool = 4;  // tool n at FirstTool + n − 1
    static constexpr int Count = FirstTool + MagazineSize;

    std::array<AxisPos4, Count> Pos{};
};

extern TPositionsBlock PositionsBlock;

// Reads a file into PositionsBlock. A missing or unreadable file is logged
// and shown and leaves the block as it was: false.
bool LoadPositions(const std::string& fileName);
// Writes PositionsBlock, replacing an existing file; false (logged and shown)
// when it cannot be written.
bool SavePositions(const std::string& fileName);
void PositionsToCfg(TGlob& g);
void CfgToPositions(const TGlob& g);

// The operator screen's load and save: the file into the configuration
// (nothing changes when the read fails; a position the file does not name
// keeps the configuration's value), and the configuration into a file.
bool LoadPositionsToCfg(const std::string& fileName, TGlob& g);
bool SaveCfgPositions(const std::string& fileName, const TGlob& g);

// The file's lines into a block: known keys in any order, each value that
// parses and keeps its sign rule; anything else leaves the entry.
void ReadPositionsLines(const std::vector<std::string>& lines, TPositionsBlock& block);
// The file's text of a block, CR LF line ends.
std::string PositionsText(const TPositionsBlock& block);

}  // namespace tolvex
