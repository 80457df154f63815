/*
 * Keeps the main window's texts in one array that the rest of the program reads by index.
 * InitMainTexts fills it from the built-in table, then ApplyMainTextLine overwrites single entries
 * as the language file's lines arrive, finding the index through the key table. The order matters:
 * filling again later would undo the replacements, and a replacement works from the text already
 * in place. Ten of the texts also exist as separate variables, and CoreCopy finds the one to
 * update along with the array.
 */
#include "mainwindow/common/MainTexts.h"

#include <utility>

#include "base/TextHelpers.h"
#include "lang/LanguageLines.h"
#include "lang/NamedTexts.h"

namespace tolvex {

// Every entry is an empty string until InitMainTexts has run.
std::array<std::string, kMainTextCount> MainTexts;

namespace {

// The position in this table is the text's index, which the key table and the header's constants
// repeat as plain numbers. Inserting or moving an entry shifts every later one, so those numbers
// must change with it. The count must match too: with fewer entries than kMainTextCount the
// remaining pointers would be null, and InitMainTexts would build strings from them.
constexpr const char* kBuiltIn[kMainTextCount] = {
    "Iso G-kódy", "NC data (G-code)", "FC16 G-kódy", "Isy CAM", "Všechny použitelné soubory",
    "Yarvil Data Format", "HPGL", "Excellon drill", "Mat", "Upin",
    "Koty", "Orig", "WCS", "MCS", "Otevřít 2D soubor",
    "Otevřít 3D soubor", "Načítám soubor", "Počítám minima a maxima (MCS)", "Počítám strojní dráhu, průchod:",
    "Počítám minima a maxima (WCS)",
    "Vytvářím kontrolní soubor", "Počítám délky strojních drah", "Uložit 2D jako", "Uložit 3D jako",
    "Vše jedním nástrojem",
    " Ref.bod", "  Měření", "Start/pokračovat", "Stop", "1 krok",
    "Konec", "OK!", "Neodjeto", "Nenalezen", "Přerušeno",
    "Čekám", "Hledám", "Referuji", "Odjezd", "N/A",
    " ", "Komunikace", "Reference", "Není PLC", "Chyba disku",
    "Kontrola vřetene", "Chyba korekce", "Stabilita vstupu", "Jiná jednotka", "Chybí nástroj",
    "Nastavení hladiny", "Chyba upínek", "JobList chyba", "Dráhy mimo limity", "Výchozí měření",
    "Nástroj opotřeben", "HDD (místo/zápis)", "Nedostatek RAM", "T posl:", "T akt:",
    "T další:", "Soubor: ", "Jméno souboru", "Polohy: ", "Set: ",
    "Adresář: ", "Spojit hladiny: ANO ", "Spojit hladiny: NE", "Měření výšky: ANO", "Měření výšky: NE",
    "Výška přejezdů: ", "Výška přejezdu (mm)", "Hloubka", "Jméno", "Posuv",
    "Zápich", "Rozděl.", "Motor", "Otáčky vřetene [ot/min]", "Výstupy",
    "Obráb.", "Aktivní", "nástroje", "výchozí", "konc.",
    "hloubky", "mm/s", "ot/min.", "OCLM", "Na místě",
    "Hladina", "Krok: 0,01mm ", "Krok: 0,1mm  ", "Krok: 1mm    ", "Krok: 10mm   ",
    "Krok: 100mm  ", "X (mm)", "Y (mm)", "Z (mm)", "Limity stolu",
    "Sensor1 (pohyblivý)", "Sensor2 (pevný)", "C_Nula obrobku", "Výměna nástroje", "Parkování",
    "MPG",
};

// The language file's keys of the texts (section "[MainForm]"); the texts
// without a key keep their built-in ones.
constexpr std::pair<const char*, int> kKeys[] = {
    {"StrIsoGcodeFiles", 0},
    {"Str2DGcodeFiles", 1},
    {"StrFC16GcodeFiles", 2},
    {"StrIselFiles", 3},
    {"StrAll2DFiles", 4},
    {"StrYDFFiles", 5},
    {"StrPLTFiles", 6},
    {"StrLayer65Name", 8},
    {"StrLayer66Name", 9},
    {"StrLayer67Name", 10},
    {"StrLayer68Name", 11},
    {"StrLoc", 12},
    {"StrGlob", 13},
    {"StrOpenDg2D", 14},
    {"StrOpenDg3D", 15},
    {"StrLoadingFile", 16},
    {"StrCreatingLoadLog", 20},
    {"StrSaveDg2D", 22},
    {"StrSaveDg3D", 23},
    {"StrAllOneTool", 24},
    {"StrRefBod", 25},
    {"StrMea", 26},
    {"StrStart", 27},
    {"StrStop", 28},
    {"Str1Step", 29},
    {"StrEnd", 30},
    {"StrRefOk", 31},
    {"StrRefErr1", 32},
    {"StrRefErr2", 33},
    {"StrRefHalt", 34},
    {"StrRefWait", 35},
    {"StrRefSearch", 36},
    {"StrRefHoming", 37},
    {"StrRefDeparture", 38},
    {"StrRefNA", 39},
    {"StrCntChar", 40},
    {"StrMLockCom", 41},
    {"StrMLockRef", 42},
    {"StrMlockPlc", 43},
    {"StrMlockMagStatus", 44},
    {"StrMlockSpinCheck", 45},
    {"StrMLockCorrection", 46},
    {"StrMlockInputStab", 47},
    {"StrMlockIpId", 48},
    {"StrMLockToolMissing", 49},
    // The causes after the limits' have keys of their own too: without
    // them the lock box read Czech in another language.
    {"StrMlockLayerTool", 50},
    {"StrMlockClamps", 51},
    {"StrMLockJobList", 52},
    {"StrMlockLimits", 53},
    {"StrMlockToolCheckFirst", 54},
    {"StrMlockToolWorn", 55},
    {"StrMlockDisk", 56},
    {"StrMlockRam", 57},
    {"StrSpinStateLastT", 58},
    {"StrSpinStateAktT", 59},
    {"StrSpinStateNextT", 60},
    {"YLPStrFile", 61},
    {"YLPStrFileName", 62},
    {"YLPStrPositions", 63},
    {"YLPStrDir", 65},
    {"YLPStrJoinYes", 66},
    {"YLPStrJoinNo", 67},
    {"YLPStrMeaYes", 68},
    {"YLPStrMeaNo", 69},
    {"YLPStrRapidHeight", 70},
    {"YLPStrRapidHeightSet", 71},
    {"YLPStrDepth", 72},
    {"YLPStrName", 73},
    {"YLPStrFeed", 74},
    {"YLPStrEngage", 75},
    {"YLPStrDivide", 76},
    {"YLPStrSpindle", 77},
    {"YLPStrSpindleRPMSet", 78},
    {"YLPStrOutputs", 79},
    {"YLPStrMachine", 80},
    {"YLPStrActive", 81},
    {"YLPStrStartDepth", 83},
    {"YLPStrEndDepth", 84},
    {"YLPStrDepths", 85},
    {"YLPStrFeedUnits1", 86},
    {"YLPStrSpindleUnits1", 87},
    {"YLPStrOutUse", 88},
    {"YLPStrDepthFirst", 89},
    {"YLPStrLayerLong", 90},
};

// The homing states and the tool-in-spindle tag are shown by the core too,
// from its own copies.
std::string* CoreCopy(int index) {
    // In index order from 31 to 39, because the position is computed by subtraction: index 35
    // gives copies[4], StrRefWait. The array holds addresses, so writing through the result
    // changes the variable itself.
    static std::string* const copies[] = {&StrRefOk,     &StrRefErr1,   &StrRefErr2,      &StrRefHalt, &StrRefWait,
                                          &StrRefSearch, &StrRefHoming, &StrRefDeparture, &StrRefNA};
    constexpr int first = 31;
    // Index 59 lies outside the run of nine and is matched by itself before the range test; an
    // index that fits neither gives null, meaning that MainTexts holds the only text to change.
    if (index == 59) return &StrSpinStateAktT;  // the state line's tool-in-spindle tag
    return index >= first && index < first + 9 ? copies[index - first] : nullptr;
}

}  // namespace

// The key must arrive in upper case, since only the table's name is converted before the
// comparison. An unknown key runs through the whole table without touching anything.
void ApplyMainTextLine(const std::string& key, const std::string& value) {
    for (const auto& [name, index] : kKeys) {
        if (UpperCaseStr(name) != key) continue;
        std::string& text = MainTexts[static_cast<size_t>(index)];
        // ReplacementText gets the current text as well as the new value, because the old one
        // decides whether a trailing blank is kept. The cut comes last, so the limit also covers
        // what the replacement adds.
        text = CutShort(ReplacementText(text, value), kMainTextCapacity);
        // The copy is taken from the finished entry, so both places show the same shortened text.
        if (std::string* copy = CoreCopy(index)) *copy = MainTexts[static_cast<size_t>(index)];
    }
}

// The names come back in the table's mixed case, unlike the keys ApplyMainTextLine accepts, so a
// caller must convert them before passing them on. Texts without a key, such as index 7, do not
// appear.
std::vector<std::pair<std::string, int>> MainTextKeys() {
    std::vector<std::pair<std::string, int>> keys;
    for (const auto& [name, index] : kKeys) keys.emplace_back(name, index);
    return keys;
}

// Resets only the array; the separate variables behind CoreCopy keep whatever they held.
void InitMainTexts() {
    for (int i = 0; i < kMainTextCount; ++i) MainTexts[static_cast<size_t>(i)] = kBuiltIn[i];
}

}  // namespace tolvex
