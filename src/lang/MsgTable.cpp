/*
 * Keeps the message texts in one table addressed by number, filled with the built-in Czech texts
 * and overwritten entry by entry. Msg, SetMsg and InitMsgTable all go through Table(), which
 * builds the table on its first use, so no call has to come first. The language file's lines
 * arrive through ApplyMessageLine, which reads the present text with Msg before it stores the new
 * one with SetMsg. InitMsgTable throws such replacements away, so it has to run before a language
 * file is applied, not after.
 */
#include "lang/MsgTable.h"

#include <array>
#include <utility>

namespace tolvex {
namespace {

// Built-in texts, by number. Entries not listed are empty.
constexpr std::pair<int, const char*> kBuiltIn[] = {
    {10, "Neexistuje"},
    {11, "Soubor"},
    {12, "již existuje, přepsat?"},
    {18, "Vstupní soubor není dostupný !"},
    {19, "Všechny fonty, které nejsou k dispozici"},
    {20, "    byly nahrazeny fontem YF01.SHP"},
    {21, "Špatný HPGL soubor"},
    {22, "Oblouky při rozdílném poměru os nelze načíst"},
    {23, "Gcode.gcfg nenalezen, použity výchozí hodnoty"},
    {24, "Nástroj T"},
    {25, " mimo povolený rozsah 1-64"},
    {26, "Chyba při načítání G-kódu"},
    {31, "Chyba komunikace: "},
    {32, "Příkaz nepřišel celý."},
    {33, "Neznámý příkaz."},
    {34, "Chyba syntaxe."},
    {35, "Parametr mimo rozsah."},
    {36, "Nelze spustit."},
    {37, "Za chodu nelze provést."},
    {38, "Přišla nesmyslná odpověď."},
    {39, "Nepřišla odpověď."},
    {40, "Chyba kontrolního součtu"},
    {63, "Došlo k chybě"},
    {64, "Chyba: DC-RC neni aktualni"},
    {65, "Chyba: DC neuvolněn"},
    {66, "Chyba: alokace pameti (WF)"},
    {67, "Chyba: alokace pameti (RF)"},
    {68, "Chyba: nedostatek  fyzické paměti"},
    {69, "Chyba: OpenGL verze: v1.1"},
    {70, "Potřeba je min.  v1.2"},
    {71, "PLC vypnuto"},
    {74, "Špatné číslo: "},
    {90, "Špatné zadání souřadnic"},
    {97, "Dotáčení vřetena"},
    {108, "Zpracovávám"},
    {112, "není v zásobníku nástrojů"},
    {124, "je použit jako sonda."},
    {129, "Obnovte ho ze zálohy"},
    {130, "Jednotka pro tlačítko Start není nastavena."},
    {132, "Jednotka pro kontrolu zavření krytu stroje není nastavena."},
    {133, "Jednotka pro tlačítko Stop není nastavena."},
    {134, "Jednotka pro kontrolu klíče seřizovače není nastavena"},
    {138, "Funkce bude vypnuta."},
    {143, "Strojem není možné hýbat dokud"},
    {153, "poškozen."},
    {154, "nelze uložit."},
    {155, "Není seznam událostí PLC."},
    {171, "Chyba: Kalibrace nezávislé osy Z selhala."},
    {172, "Chyba: Regulaci výšky nebylo možné zapnout."},
    {173, "Chyba: Inicializace nezávislé osy selhala."},
    {174, "Chyba: Stav vstupu Č.:"},
    {175, "na jednotce:"},
    {176, "není stabilní."},
    {177, "Zkontrolujte snímač a jeho zapojení."},
    {178, "Jednotka pro tlačítko UsrPlc"},
    {179, "Zachovat nastavení hladin?"},
    {196, "Seznam událostí PLC poškozen."},
    {197, "Nastavení proměnných PLC poškozeno."},
    {198, "Nastavení vlastností událostí PLC poškozeno."},
    {199, "Chyba: Verze souboru"},
    {200, "není kompatibilní s verzí Tolvex, nelze použít."},
    {201, "nebude sw PLC v pořádku,"},
    {203, "Makra událostí poškozeny"},
    {204, "Poškozená událost:"},
    {234, "Jednotka pro tlačítko Start nekomunikuje."},
    {235, "Jednotka pro tlačítko Stop nekomunikuje."},
    {236, "Jednotka pro kontrolu zavření krytu stroje nekomunikuje."},
    {237, "Jednotka pro kontrolu klíče seřizovače nekomunikuje."},
    {238, "Jednotka pro tlačítko Uvolnení nástroje nekomunikuje."},
    {239, "Jednotka pro tlačítko Spuštění reference stroje nekomunikuje."},
    {240, "Jednotka pro tlačítko Spuštění reference stroje není nastavena."},
    {241, "Jednotka pro tlačítko Uvolnění nástroje není nastavena."},
    {242, "Změňte nastavení polarity nebo funkci vypněte."},
    {243, "Tlačítko Start je stisknuté. Zkontrolujte jestli není zaseklé,"},
    {244, "Tlačítko Stop je stisknuté. Zkontrolujte jestli není zaseklé,"},
    {245, "Tlačítko Uvolnění nástroje je stisknuté. Zkontrolujte jestli není zaseklé,"},
    {246, "Tlačítko Spuštění reference je stisknuté. Zkontrolujte jestli není zaseklé,"},
    {247, "není nastavena."},
    {248, "Jednotka pro tlačítko UsrPlc"},
    {249, "nekomunikuje"},
    {250, "Tlačítko pro UsrPlc"},
    {251, "je stistknuté. Zkontrolujte jestli není zaseklé,"},
    {252, "nemá nastavenou událost PLC."},
    {253, "ID připojené jednotky se neshoduje s ID jednotky v konfiguraci."},
    {254, "Došlo k výměně jednotky za novější?"},
    {255, "Nastavení jednotky bylo aktualizováno."},
    {256, "Připojená jednotka je jiná než uložená v cfg stroje."},
    {257, "nepřipojíte původní jednotku"},
    {258, "Původní jednotka:"},
    {259, "Aktuální jednotka:"},
    {260, "Adresa:"},
    {261, "Jednotka:"},
    {281, "Neznámá chyba"},
    {288, "Na disku"},
    {289, "není dost místa nebo nelze zapisovat"},
    {291, "Chyba:Signál kalibrace je aktivní"},
    {292, "Chyba:Ve vřeteni je sonda a nelze spustit"},
    {298, "Dosažena limita"},
    {301, "Chyba mazání paměti, řetezce"},
    {305, "Chyba ulozeni YDF:"},
    {306, "Chyba načtení YDF:"},
    {311, "Chyba spuštění (mazání záznamů COM)"},
    {312, "Chyba spuštění (uložení záznamů SYS)"},
    {313, "Chyba spuštění (uložení záznamů PLC)"},
    {314, "Chyba spuštění (načtení záznamů SYS)"},
    {315, "Chyba spuštění (načtení záznamů PLC)"},
    {316, "Chyba spuštění (přidání záznamu COM):"},
    {317, "Chyba spuštění (uložení záznamů)"},
    {318, "Chyba spuštění (přidání záznamu SYS):"},
    {319, "Chyba spuštění (přidání záznamu PLC):"},
    {324, "Chyba počtu řádků souboru:"},
    {328, "Chyba spuštění (čtení posledního stavu)"},
    {330, "Chyba při spuštění (Cfg manažer)"},
    {334, "Chyba při čtení fontu:"},
    {335, "Chyba při čtení HPGL:"},
    {336, "Chyba při čtení Gcode.gcfg"},
    {337, "Chyba při čtení NCP:"},
    {338, "Chyba při čtení souboru nastavení:"},
    {339, "Chyba při čtení PlcCfg:"},
    {340, "Chyba při čtení FC16:"},
    {341, "Chyba při čtení Pos:"},
    {344, "Chyba při čtení DRL:"},
    {348, "Chyba při zápisu CFG:"},
    {350, "Chyba při zápisu posledního stavu"},
    {351, "Chyba při zápisu NC:"},
    {356, "Chyba při zápisu souboru chyb komunikace s Ip1"},
    {357, "Chyba při zápisu souboru chyb komunikace s Ip2"},
    {358, "Chyba při zápisu souboru chyb komunikace s Ip3"},
    {359, "Chyba při zápisu souboru chyb komunikace (pack) s Ip1"},
    {367, "Chyba při zápisu Plc Stack dump"},
    {369, "Chyba při zápisu PlcCfg:"},
    {370, "Chyba při zápisu Pos:"},
    {373, "Chyba vizuální styl nenalezen:"},
    {377, "Chyba při zápisu Gcode.gcfg"},
    {378, "Port:"},
    {379, "Baud:"},
    {381, "Chyba: příkaz G92 podporuje pouze osu A"},
    {389, "Chyba: seznam HW nebylo možné uložit"},
    {390, "Chyba: seznam HW nebylo možné načíst"},
    {391, "YKC34M300 připojena a nastavena"},
    {392, "YKC34M180 připojena a nastavena"},
    {393, "YKC34 připojena a nastavena"},
    {394, "YKC34M300 odpojena a odebrána"},
    {395, "YKC34M180 odpojena a odebrána"},
    {396, "YKC34 odpojena a odebrána"},
    {397, "YKC Interpolační jednotka připojena"},
    {398, "YKC Interpolační jednotka odpojena"},
    {399, "YKC DIO jednotka připojena"},
    {400, "YKC DIO jednotka odpojena"},
    {401, "YKC AIO jednotka připojena"},
    {402, "YKC AIO jednotka odpojena"},
    {403, "Senzor iYSN2 připojen a nastaven"},
    {404, "Senzor iYSN2 odpojen"},
    {405, "Senzor iYSN4 připojen a nastaven"},
    {406, "Senzor iYSN4 odpojen"},
    {407, "Sonda připojena a nastavena"},
    {408, "Sonda odpojena"},
    {409, "StartStop box připojen"},
    {410, "StartStop box odpojen"},
};

// Message n stands at index n, which is why the array has one entry more than MsgTableSize; entry
// 0 is out of reach for Msg and SetMsg. Being a static inside the function, the table is ready
// even for a caller that runs during the start-up of another file's static objects. The language
// lets the initializer run once, also when two threads arrive together, but that covers the
// building only and not later changes.
std::array<std::string, MsgTableSize + 1>& Table() {
    static std::array<std::string, MsgTableSize + 1> table = [] {
        std::array<std::string, MsgTableSize + 1> t;
        // The index is not checked here, so a number added to kBuiltIn must not exceed
        // MsgTableSize. If a number stood there twice, the later text would win. Texts are copied
        // with their blanks, and the one that closes message 74 has to stay: ReplacementText looks
        // for it to decide whether a translated text gets a blank too.
        for (const auto& [n, text] : kBuiltIn) t[n] = text;
        return t;
    }();
    return table;
}

}  // namespace

// The reference points into the table and stays valid, since the array does not move, but its text
// changes with the next SetMsg or InitMsgTable for that number. Copy the string to keep the old
// wording. An empty result does not tell why: Msg(0) is out of range and Msg(13) has no built-in
// text, yet both read as empty.
const std::string& Msg(int n) {
    // Static because a reference to it is returned; a local string would be gone by then.
    static const std::string empty;
    // The test also stops negative numbers, which would turn into huge unsigned indexes below.
    if (n < 1 || n > MsgTableSize) return empty;
    return Table()[n];
}

// The old text is overwritten and not remembered, so the built-in wording comes back only through
// InitMsgTable. An empty text is stored like any other and then reads the same as a number without
// a text.
void SetMsg(int n, const std::string& text) {
    if (n >= 1 && n <= MsgTableSize) Table()[n] = text;
}

void InitMsgTable() {
    // Has to be a reference: with a plain auto the loops would fill a copy and leave the table as
    // it was.
    auto& t = Table();
    // Clearing comes first because the next loop touches only the listed numbers. Without it a
    // text the language file gave to an unlisted number, 13 for example, would survive the reset.
    for (auto& s : t) s.clear();
    for (const auto& [n, text] : kBuiltIn) t[n] = text;
}

}  // namespace tolvex
