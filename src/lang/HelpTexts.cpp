/*
 * Keeps the lines of the help memos in one map by memo name and fills it from the translated
 * files. LoadLanguageHelpTexts walks a fixed list of file and memo pairs and stores each file it
 * reads through SetHelpText, and HelpText hands the lines out. A memo whose file is missing keeps
 * the text it had.
 */
#include "lang/HelpTexts.h"

#include <map>
#include <utility>

#include "base/Log.h"
#include "platform/FileNoCase.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

struct HelpFile {
    const char* file;
    const char* memo;  // of the configuration dialog, but the last: the view dialog's
};

// In the order they are loaded.
constexpr HelpFile kLanguageHelpFiles[] = {
    {"HelpView.txt", "MemoHelpView"},           {"HelpZobrazeni.txt", "MemoHelpZobrazeni"},
    {"HelpKomunikace.txt", "MemoHelpKomunikace"}, {"HelpVstupy.txt", "MemoHelpVstupy"},
    {"HelpOvladani.txt", "MemoHelpControl"},    {"HelpVystupy.txt", "MemoHelpVystupy"},
    {"HelpMechanika.txt", "MemoHelpMechanika"}, {"HelpOsaA.txt", "MemoHelpOsaA"},
    {"HelpPresnost.txt", "MemoHelpPresnost"},   {"HelpSensory.txt", "MemoHelpSensory"},
    {"HelpVymena.txt", "MemoHelpVymena"},       {"HelpDIO.txt", "MemoHelpExtDIO"},
    {"HelpATC.txt", "MemoHelpAutomatika"},      {"HelpPlc.txt", "MemoHelpPlc"},
    {"HelpScale.txt", "MemoHelpScale"},         {"ViewDg.txt", "MemoViewDg"},
};

std::map<std::string, std::vector<std::string>>& Texts() {
    static std::map<std::string, std::vector<std::string>> texts;
    return texts;
}

}  // namespace

const std::vector<std::string>& HelpText(const std::string& memo) {
    // The result is a reference, so the empty case needs an object that outlives the call.
    static const std::vector<std::string> none;
    const auto it = Texts().find(memo);
    return it == Texts().end() ? none : it->second;
}

void SetHelpText(const std::string& memo, std::vector<std::string> lines) { Texts()[memo] = std::move(lines); }

void ClearHelpTexts() { Texts().clear(); }

bool LoadLanguageHelpTexts(const std::string& progDir) {
    for (const HelpFile& help : kLanguageHelpFiles) {
        // The folder is joined as it stands, so progDir has to end with its slash.
        const std::string path = FindPathNoCase(progDir + "Language/" + help.file);
        if (path.empty()) continue;
        // Fresh for each file and stored only after the read succeeded, so a failed file leaves
        // its memo's old text in place.
        std::vector<std::string> lines;
        if (const int error = ReadTextLines(path, lines); error != 0) {
            Log.AddSysLog("Err:Help files read FAILED ErCode:" + SystemErrorText(error) + " (" + help.file + ")", 5137);
            return false;
        }
        SetHelpText(help.memo, std::move(lines));
    }
    return true;
}

}  // namespace tolvex
