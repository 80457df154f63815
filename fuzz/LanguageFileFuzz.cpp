// The language file on every input, read as the start-up reads it, with the
// sections the program registers. Whatever the bytes, every text the file
// reaches stays valid UTF-8 within its table's capacity in characters, every
// line's key and value keep the grammar's shape, and reading the same file
// twice gives the same tables (each line sets a text whole; the last one wins).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "base/MsgTable.h"
#include "base/Utf8Text.h"
#include "comm/link/UnitCaptions.h"
#include "config/Glob.h"
#include "lang/CzechLanguage.h"
#include "lang/DioFuncNames.h"
#include "lang/LanguageFile.h"
#include "lang/LanguageLines.h"
#include "lang/LanguageSections.h"
#include "lang/MStatNames.h"
#include "platform/FileOps.h"
#include "platform/TextDecode.h"
#include "mainwindow/common/MainTexts.h"

namespace {

using namespace tolvex;

void CheckText(const std::string& text, size_t capacity, const char* table) {
    if (!IsValidUtf8(text)) fuzz::Fail(table);
    if (Utf8ToChars(text).size() > capacity) fuzz::Fail(table);
}

// Every text the file can reach, in one list, for the comparison of two reads.
std::vector<std::string> Snapshot() {
    std::vector<std::string> all;
    for (int n = 1; n <= MsgTableSize; ++n) all.push_back(Msg(n));
    all.insert(all.end(), MStatNames.begin(), MStatNames.end());
    all.insert(all.end(), DioFuncNames.begin(), DioFuncNames.end());
    all.insert(all.end(), MainTexts.begin(), MainTexts.end());
    for (char a = '0'; a <= '9'; ++a) {
        Glob.IpAdr = a;
        all.push_back(UnitCaption(a));
    }
    return all;
}

void CheckTables() {
    for (int n = 1; n <= MsgTableSize; ++n) CheckText(Msg(n), MsgCapacity, "a message broke its capacity or UTF-8");
    for (const std::string& s : MStatNames) CheckText(s, MStatCapacity, "a state name broke its capacity or UTF-8");
    for (const std::string& s : DioFuncNames) CheckText(s, DioFuncCapacity, "a DIO name broke its capacity or UTF-8");
    for (const std::string& s : MainTexts) CheckText(s, kMainTextCapacity, "a main text broke its capacity or UTF-8");
}

bool Blank(char c) { return static_cast<unsigned char>(c) <= 32; }

void CheckLine(const std::string& raw) {
    const LangLine line = ReadLangLine(raw);
    if (line.key.find(';') != std::string::npos || line.value.find(';') != std::string::npos)
        fuzz::Fail("a comment reached a key or value");
    if (!line.key.empty() && (Blank(line.key.front()) || Blank(line.key.back())))
        fuzz::Fail("a key kept blanks at its ends");
    if (!line.value.empty() && Blank(line.value.back())) fuzz::Fail("a value kept blanks at its end");
    if (Utf8ToChars(line.key).size() + Utf8ToChars(line.value).size() > 255)
        fuzz::Fail("a line counted more than 255 characters");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        RegisterLanguageSection("[MainForm]", ApplyMainTextLine);
        RegisterLanguageSection("[YarvilConfigDg]", ApplyAddressCaptionLine);
        std::filesystem::create_directories(fuzz::FuzzDir() + "Language");
        return true;
    }();
    (void)registered;
    fuzz::ResetConfig();
    ResetTextTables();
    InitMainTexts();
    ResetAddressLabelCaptions();
    const std::string path =
        fuzz::WriteFuzzFile(LanguageFileName, std::string(reinterpret_cast<const char*>(data), size));

    // A damaged file (empty, bytes of no text, cut in a line) fails with the
    // lines before the damage applied; either way the tables stay whole and
    // a second read gives the same.
    const LanguageFileResult result = LoadLanguageFile(Glob.ProgDir);
    if (result == LanguageFileResult::Missing) fuzz::Fail("an existing language file was taken as missing");
    CheckTables();
    const std::vector<std::string> first = Snapshot();
    if (LoadLanguageFile(Glob.ProgDir) != result) fuzz::Fail("the second read ended otherwise");
    if (Snapshot() != first) fuzz::Fail("reading the file twice gave other texts");

    // The lines as the reader decodes them (UTF-8, else Windows-1250).
    std::vector<std::string> lines;
    if (ReadTextLines(path, lines) != 0) fuzz::Fail("the language file could not be read again");
    for (const std::string& line : lines) CheckLine(line);
    return 0;
}
