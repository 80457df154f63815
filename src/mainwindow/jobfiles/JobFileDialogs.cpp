/*
 * Builds the file filters and puts the open and save questions to the operator. Both dialogs go
 * through AskFile, which packs the request into a Question and turns the Answer into a
 * FileDialogChoice. The captions are replaceable globals, read each time a filter is built, so a
 * changed language takes effect at the next dialog.
 */
#include "mainwindow/jobfiles/JobFileDialogs.h"

#include <cstdlib>

#include "base/Operator.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"

namespace tolvex {

namespace {

// The built-in captions are kept apart from the variables below so that a reset can restore them;
// a new caption needs its line in all three places.
constexpr const char* kAllUsableFiles = "Všechny použitelné soubory";
constexpr const char* kYdfFiles = "Yarvil Data Format";
constexpr const char* kHpglFiles = "HPGL";
constexpr const char* kDrillFiles = "Excellon drill";
constexpr const char* kIsoGcodes = "Iso G-kódy";
constexpr const char* kFc16Gcodes = "FC16 G-kódy";
constexpr const char* kNcpFiles = "Isy CAM";
constexpr const char* kNcDataFiles = "NC data (G-code)";

}  // namespace

std::string StrAllUsableFiles = kAllUsableFiles;
std::string StrYdfFiles = kYdfFiles;
std::string StrHpglFiles = kHpglFiles;
std::string StrDrillFiles = kDrillFiles;
std::string StrIsoGcodes = kIsoGcodes;
std::string StrFc16Gcodes = kFc16Gcodes;
std::string StrNcpFiles = kNcpFiles;
std::string StrNcDataFiles = kNcDataFiles;

void ResetFileFilterTexts() {
    StrAllUsableFiles = kAllUsableFiles;
    StrYdfFiles = kYdfFiles;
    StrHpglFiles = kHpglFiles;
    StrDrillFiles = kDrillFiles;
    StrIsoGcodes = kIsoGcodes;
    StrFc16Gcodes = kFc16Gcodes;
    StrNcpFiles = kNcpFiles;
    StrNcDataFiles = kNcDataFiles;
}

namespace {

FileDialogChoice AskFile(const char* dialog, const FileDialogRequest& request) {
    Question q{dialog, request.title};
    q.value = request.fileName;
    q.items = {request.folder, request.filter, std::to_string(request.filterIndex)};
    q.safeResult = MrCancel;
    const Answer a = Op().Ask(q);
    FileDialogChoice choice;
    // Filled before the early return, so a cancelled dialog reports the filter it was asked with.
    choice.filterIndex = request.filterIndex;
    if (a.result != MrOk || a.text.empty()) return choice;
    choice.chosen = true;
    choice.file = a.text;
    if (!a.items.empty()) {
        // atoi gives 0 for text that is no number, and the requested filter then stays.
        const int index = std::atoi(a.items[0].c_str());
        if (index > 0) choice.filterIndex = index;
    }
    return choice;
}

}  // namespace

FileDialogChoice AskOpenFile(const FileDialogRequest& request) { return AskFile(OpenDialogName, request); }
FileDialogChoice AskSaveFile(const FileDialogRequest& request) { return AskFile(SaveDialogName, request); }

// The order fixes the filter numbers: 1 all usable files, 2 YDF, 3 PLT, 4 DRL.
std::string Open2DFilter() {
    return StrAllUsableFiles + "|*.ydf;*.plt|" + StrYdfFiles + " (*.YDF)|*.ydf|" + StrHpglFiles + " (*.PLT)|*.plt|" +
           StrDrillFiles + " (*.DRL)|*.drl|";
}

// The first two entries share one mask, so only the filter's number tells ISO from FC16 code.
std::string Open3DFilter(const std::string& mask) {
    return StrIsoGcodes + " (" + mask + ")|" + mask + "|" + StrFc16Gcodes + " (" + mask + ")|" + mask + "|" +
           StrNcpFiles + " (*.NCP)|*.ncp";
}

std::string Save2DFilter() { return StrYdfFiles + " (*.ydf)|*.ydf"; }
std::string Save3DFilter() { return StrNcDataFiles + " (*.nc)|*.nc"; }

std::string DataFolder(const std::string& configured) { return configured.empty() ? Glob.ProgDir : configured; }

}  // namespace tolvex
