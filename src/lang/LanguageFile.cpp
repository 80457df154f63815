#include "lang/LanguageFile.h"

#include <exception>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/TextHelpers.h"
#include "lang/LanguageLines.h"
#include "lang/LanguageSections.h"
#include "platform/FileNoCase.h"
#include "platform/FileOps.h"

namespace tolvex {

LanguageApplyResult ApplyLanguageLines(const std::vector<std::string>& lines) {
    LanguageApplyResult result;
    std::string section;
    // A key's first line in its section (sections compared upper-cased, as
    // they are found). Lines before the first section set nothing.
    KeyFirstLines firsts;
    for (const std::string& raw : lines) {
        // An applier reaches the forms and the tables; whatever it throws ends
        // the reading here, as a failed read would, and keeps what went before.
        try {
            const LangLine line = ReadLangLine(raw);
            if (IsSectionKey(line.key)) section = line.key;
            const size_t n = result.applied + 1;
            // A key stands before an "=" that no comment hides.
            const size_t eq = raw.substr(0, raw.find(';')).find('=');
            if (eq != std::string::npos && !section.empty() && !IsSectionKey(line.key)) {
                if (const size_t first = firsts.Seen(UpperCaseStr(section) + "\n" + line.key, n); first != 0) {
                    const LangLine kept = ReadLangLine(lines[first - 1]);
                    result.twice.push_back(KeyWrittenTwice(n, raw, Trim(raw.substr(0, eq)), kept.value, first,
                                                           lines[first - 1]));
                    ++result.applied;
                    continue;
                }
            }
            ApplySectionLine(section, line.key, line.value);
        } catch (const std::exception& e) {
            result.failure = "line " + std::to_string(result.applied + 1) + ": " + e.what();
            return result;
        }
        ++result.applied;
    }
    return result;
}

namespace {

std::string LineCause(int message, size_t line, const std::string& what) {
    return Msg(message) + " " + std::to_string(line) + (what.empty() ? "" : ": " + what);
}

// The first line a language file cannot hold: bytes of no text (a garbled
// copy, another file in its place). The lines before it are the file's;
// `cause` is empty when every line is. A last line without its end is how
// many editors save a file, and the program never writes this one: it is
// read to its end and applied.
size_t WholeLines(const std::vector<std::string>& lines, std::string& cause) {
    if (lines.empty()) {
        cause = Msg(508);
        return 0;
    }
    for (size_t n = 0; n < lines.size(); ++n)
        if (!IsTextLine(lines[n])) {
            cause = Msg(484) + " " + std::to_string(n + 1) + ")";
            return n;
        }
    return lines.size();
}

}  // namespace

LanguageFileResult LoadLanguageFile(const std::string& progDir, LanguageFileFailure* failure) {
    const auto failed = [failure](const std::string& path, const std::string& cause, size_t applied) {
        if (failure) *failure = {path, cause, applied};
        return LanguageFileResult::Failed;
    };
    const std::string path = FindPathNoCase(progDir + LanguageFileName);
    if (path.empty()) {
        Log.AddSysLog("Sys:No ext. language file", 0);
        return LanguageFileResult::Missing;
    }
    Log.AddSysLog("Sys:Load ext. language file", 0);
    std::vector<std::string> lines;
    if (const int error = ReadTextLines(path, lines, nullptr, kStoredFileMaxBytes); error != 0) {
        Log.AddSysLog("Err:Language read FAILED ErCode:" + SystemErrorText(error), 5136);
        return failed(path, SystemErrorMsg(error), 0);
    }
    std::string damage;
    lines.resize(WholeLines(lines, damage));
    const LanguageApplyResult applied = ApplyLanguageLines(lines);
    if (!applied.failure.empty()) {
        Log.AddSysLog("Err:Language read FAILED ErCode:" + applied.failure + " (" + std::to_string(applied.applied) +
                          " lines applied)",
                      5136);
        const size_t at = applied.failure.find(": ");
        return failed(path, LineCause(455, applied.applied + 1, applied.failure.substr(at + 2)), applied.applied);
    }
    if (!damage.empty()) {
        Log.AddSysLog("Err:Language file damaged (" + path + "): " + damage + " (" + std::to_string(applied.applied) +
                          " lines applied)",
                      5136);
        return failed(path, damage, applied.applied);
    }
    if (!applied.twice.empty()) {
        LogDamagedValues(path, applied.twice, 5136);
        failed(path, DamagedValuesCause(applied.twice), applied.applied);
        if (failure) failure->goesOn = DamagedValuesGoOn(applied.twice);
        return LanguageFileResult::Failed;
    }
    return LanguageFileResult::Loaded;
}

}  // namespace tolvex
