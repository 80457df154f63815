#pragma once
#include <array>
#include <string>
#include <vector>

namespace tolvex {

// The tool manager's picture of the magazine record: counts, the grid's
// rows, the buttons and lamps, each recomputed from Glob on every call.

// The dialog's texts (section "[ToolMagDg]" of the language file).
extern std::string StrToolPos, StrToolNum, StrToolPlace, StrToolOther, StrToolLive;
extern std::string StrToolManual, StrToolMagazine, StrFreePos, StrToolNoPos, StrToolMissing;
extern std::string StrToolRef, StrToolProbe, StrToolAkt, StrToolMagReady, StrToolMagBussy, StrToolMagMea;
extern std::string StrToolReturnErr, StrToolPickUpErr, StrToolRemove, StrToolInsert;
extern std::string StrBtnMeaToolAll1, StrBtnMeaToolAll2, StrBtnMeaToolAkt1, StrBtnMeaToolAkt2;
// Texts without a language key.
constexpr const char* StrToolFeedHeader = "Posuv";
constexpr const char* StrToolSpinHeader = "Otáčky";
constexpr const char* StrToolManMea = "Měřím korekci (ručně)";

int FreeMagPositions();
int MagazineToolCount();
int ManualToolCount();
// Per cent of the allowed life left, halves to even; 0 without an allowed
// life; negative once the used life passed it.
int ToolLifePercent(int tool);

int FirstMagazineTool();
int FirstManualTool();
// The first magazine tool, else the first manual tool, else 0.
int FirstTool();
// The place of the k-th occupied magazine place (1-based), 0 when fewer.
int NthMagazinePos(int k);
// The manual slot (manual) or magazine place holding abs(tool); tool 0 finds
// the first free one. 0 when none.
int FindToolSlot(int tool, bool manual);

constexpr int ToolGridColumns = 7;
using ToolGridRow = std::array<std::string, ToolGridColumns>;
constexpr std::array<int, ToolGridColumns> ToolGridWidths = {55, 70, 85, 260, 50, 50, 125};

// Header row first, then the missing tools, the magazine places and the
// manual tools. The missing-tool list is rebuilt first.
struct ToolGrid {
    std::vector<ToolGridRow> rows;
    int missingRows = 0;
};
ToolGrid BuildToolGrid();

// The number after the first character of column 1 ("T5": 5), and the
// number in column 0; 0 when not a number.
int RowTool(const std::string& column1);
int RowPos(const std::string& column0);

// Buttons, lamps (true = lime, false = red) and counters of the manager.
struct ToolManagerPanel {
    bool newTool = false, delTool = false, meaAll = false, meaAkt = false, changeTool = false;
    bool aktToolLamp = false, freePosLamp = false, usedToolsLamp = false, manToolsLamp = false;
    std::string aktCaption, aktTool, freePos, toolsUsed, toolsMan;
};
ToolManagerPanel ToolManagerPanelState();

enum class LifeBar { Green, Olive, Red, Grey };
// The bar of a life cell: its colour and its share of the cell (0..1; a life
// of 0 fills the cell).
LifeBar LifeBarColour(int life, int tool);
double LifeBarShare(int life);

}  // namespace tolvex
