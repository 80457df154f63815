#pragma once
#include <string>

namespace tolvex {

// The main window's open and save dialogs, asked through the seam. The
// question carries the title in `text`, the proposed name in `value` and, in
// `items`, the folder, the filter ("caption|mask|caption|mask...") and the
// preselected filter's number (from 1). The answer is MrOk with the chosen
// file's path in `text` and the filter used in `items[0]`; anything else is
// a cancel.
constexpr const char* OpenDialogName = "TOpenDialog";
constexpr const char* SaveDialogName = "TSaveDialog";

struct FileDialogRequest {
    std::string title;
    std::string folder;
    std::string fileName;
    std::string filter;
    int filterIndex = 1;
};

struct FileDialogChoice {
    bool chosen = false;
    std::string file;
    int filterIndex = 1;
};

FileDialogChoice AskOpenFile(const FileDialogRequest& request);
FileDialogChoice AskSaveFile(const FileDialogRequest& request);

// The filters' captions; the language file may replace them.
extern std::string StrAllUsableFiles;   // "Všechny použitelné soubory"
extern std::string StrYdfFiles;         // "Yarvil Data Format"
extern std::string StrHpglFiles;        // "HPGL"
extern std::string StrDrillFiles;       // "Excellon drill"
extern std::string StrIsoGcodes;        // "Iso G-kódy"
extern std::string StrFc16Gcodes;       // "FC16 G-kódy"
extern std::string StrNcpFiles;         // "Isy CAM"
extern std::string StrNcDataFiles;      // "NC data (G-code)"
// The captions back to the program's own (tests).
void ResetFileFilterTexts();

// The filters of the four dialogs; `mask` is the G-code settings' extension mask.
std::string Open2DFilter();
std::string Open3DFilter(const std::string& mask);
std::string Save2DFilter();
std::string Save3DFilter();

// The dialogs' folder: the configured one, else the program's folder.
std::string DataFolder(const std::string& configured);

}  // namespace tolvex
