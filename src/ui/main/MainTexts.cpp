/*
 * Keeps the main window's texts in one array that is filled from a constant table and can be
 * overwritten afterwards. InitMainTexts copies the whole table, so it has to run before the texts
 * are read and before a language file replaces them; a later call brings the Czech texts back.
 */
#include "ui/main/MainTexts.h"

namespace tolvex {

// The entries are empty strings until InitMainTexts has run.
std::array<std::string, kMainTextCount> MainTexts;

namespace {

// A text is known only by its position, so an insertion in the middle shifts the texts behind it.
// The table and kMainTextCount must change together: too many entries do not compile, while too
// few leave null pointers, which InitMainTexts cannot assign to a std::string.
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

}  // namespace

void InitMainTexts() {
    for (int i = 0; i < kMainTextCount; ++i) MainTexts[static_cast<size_t>(i)] = kBuiltIn[i];
}

}  // namespace tolvex
