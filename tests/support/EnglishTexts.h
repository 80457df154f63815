#pragma once
// The shipped English language file put over the text tables for one test,
// as the start-up puts it; the built-in Czech texts come back at the end.
#include <string>
#include <vector>

#include "lang/CzechLanguage.h"
#include "lang/LanguageFile.h"
#include "platform/FileOps.h"
#include "support/ShippedData.h"

namespace tolvex::test {

struct ShippedEnglish {
    ShippedEnglish() {
        std::vector<std::string> lines;
        SplitLines(ShippedFile("languages/en/LangTolvMill.ini"), lines);
        loaded = lines.size() > 1000 && ApplyLanguageLines(lines).failure.empty();
    }
    ~ShippedEnglish() { ResetTextTables(); }
    ShippedEnglish(const ShippedEnglish&) = delete;
    ShippedEnglish& operator=(const ShippedEnglish&) = delete;
    bool loaded = false;
};

}  // namespace tolvex::test
