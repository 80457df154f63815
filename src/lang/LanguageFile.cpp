#include "lang/LanguageFile.h"

#include <exception>

#include "base/Log.h"
#include "lang/LanguageLines.h"
#include "lang/LanguageSections.h"
#include "platform/FileNoCase.h"
#include "platform/FileOps.h"

namespace tolvex {

LanguageApplyResult ApplyLanguageLines(const std::vector<std::string>& lines) {
    LanguageApplyResult result;
    std::string section;
    for (const std::string& raw : lines) {
        // An applier reaches the forms and the tables; whatever it throws ends
        // the reading here, as a failed read would, and keeps what went before.
        try {
            const LangLine line = ReadLangLine(raw);
            if (IsSectionKey(line.key)) section = line.key;
            ApplySectionLine(section, line.key, line.value);
        } catch (const std::exception& e) {
            result.failure = "line " + std::to_string(result.applied + 1) + ": " + e.what();
            return result;
        }
        ++result.applied;
    }
    return result;
}

LanguageFileResult LoadLanguageFile(const std::string& progDir, std::string* failure) {
    const auto failed = [failure](const std::string& path, const std::string& cause) {
        if (failure) *failure = path + " (" + cause + ")";
        return LanguageFileResult::Failed;
    };
    const std::string path = FindPathNoCase(progDir + LanguageFileName);
    if (path.empty()) {
        Log.AddSysLog("Sys:No ext. language file", 0);
        return LanguageFileResult::Missing;
    }
    Log.AddSysLog("Sys:Load ext. language file", 0);
    std::vector<std::string> lines;
    if (const int error = ReadTextLines(path, lines); error != 0) {
        Log.AddSysLog("Err:Language read FAILED ErCode:" + SystemErrorText(error), 5136);
        return failed(path, SystemErrorText(error));
    }
    const LanguageApplyResult applied = ApplyLanguageLines(lines);
    if (!applied.failure.empty()) {
        Log.AddSysLog("Err:Language read FAILED ErCode:" + applied.failure + " (" + std::to_string(applied.applied) +
                          " lines applied)",
                      5136);
        return failed(path, applied.failure);
    }
    return LanguageFileResult::Loaded;
}

}  // namespace tolvex
