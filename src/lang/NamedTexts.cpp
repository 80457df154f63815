/*
 * Defines the built-in Czech texts of the forms as plain global strings that can be overwritten
 * while the program runs. The headings that OutRetryHeadings lists are replaced through their
 * addresses, so code that reads such a string later gets the new text, while a copy taken earlier
 * keeps the old one. No second copy of a default is held here, so this code cannot restore an
 * overwritten text. The strings are constructed during static initialisation, whose order across
 * source files is not fixed, so another global's initialiser must not read or assign them.
 */
#include "lang/NamedTexts.h"

namespace tolvex {

std::string StrCBoxUnused = "Nepoužito";
std::string StrOutIntABrakeOn = "Chyba PLC brzdy osy A";
std::string StrOutIntSpindleCtrl = "Chyba PLC vřetene";
std::string StrOutIntIndepZCal = "Chyba nezav. osy:kalibrace";
std::string StrOutIntCoolant = "Chyba PLC chlazení";
std::string StrOutIntLaser = "Chyba PLC laseru";
std::string StrOutIntAirblow = "Chyba PLC ofuku";
std::string StrOutIntMCover = "Chyba PLC krytu stroje";
std::string StrOutIntTClamp = "Chyba PLC uvolnení nástroje";
std::string StrOutIntTCover = "Chyba PLC krytu nástrojů";
std::string StrOutIntClampAuto = "Chyba PLC auto. upínek";
std::string StrOutIntClamp = "Chyba PLC upínek";
std::string StrOutIntCycleIntrStart = "Chyba přerušení prac. cyklu";
// Ends without a space, so the code that appends the event's number supplies the separator.
std::string StrOutIntUserEvent = "Uživatelská událost";
// Indexed by the code less 90: M93 is element 3 and M99 is element 9, the last. An index outside
// 0..9 reads past the array.
std::string StrOutIntUserM[10] = {"Chyba PLC kódu M90", "Chyba PLC kódu M91", "Chyba PLC kódu M92", "Chyba PLC kódu M93",
                                  "Chyba PLC kódu M94", "Chyba PLC kódu M95", "Chyba PLC kódu M96", "Chyba PLC kódu M97",
                                  "Chyba PLC kódu M98", "Chyba PLC kódu M99"};
std::string StrOutIntReadyStateCtrl = "Chyba stavu Připraven";
std::string StrOutIntWaitStateCtrl = "Chyba stavu Čekám";
// The doubled s is also in the key that OutRetryHeadings holds. The key comparison forgives case
// but not spelling, so changing the key there would leave existing language lines without a match.
std::string StrOutIntBussyStateCtrl = "Chyba stavu Činnost";
std::string StrOutIntLubOn = "Chyba PLC mazání stroje";
std::string StrOutIntRapidCtrl = "Chyba rychloposuvu";
std::string StrOutIntWorkCtrl = "Chyba pracovního posuvu";
std::string StrOutIntParkCtrl = "Chyba parkování";
std::string StrSpinStateAktT = "T akt:";
std::string StrOutIntRefCtrl = "Chyba reference stroje";
std::string StrOutIntStartBtnEnabCtrl = "Chyba PLC tl.Start";
std::string StrOutIntStopBtnEnabCtrl = "Chyba PLC tl.Stop";
std::string StrOutintKeyTestEnabCtrl = "Chyba testu klíče seřizovače";
std::string StrOutIntMCoverBtnEnabCtrl = "Chyba kontroly krytu stroje";
std::string StrOutIntTClampBtnEnabCtrl = "Chyba PLC tl. Uvolnění nástroje";
std::string StrOutIntRefBtnEnabCtrl = "Chyba PLC tl.Reference";
std::string StrOutIntPlcBtnEnabCtrl = "Chyba PLC tl.UsrPlc";
std::string StrOutIntMTCCtrl = "Chyba ruční výměny";
std::string StrOutIntAtcRetryStart = "Chyba výměny: spuštění";
std::string StrOutIntAtcRetryRepeat = "Chyba výměny: Opakování";
std::string StrOutIntAtcRetryEndWPlc = "Chyba výměny: Ukončit s PLC";
std::string StrOutIntAtcRetryEndNoPlc = "Chyba výměny: Ukončit bez PLC";
std::string StrOutIntAtcLoad = "Chyba vyzvednutí nástroje ze zásobníku";
std::string StrOutIntAtcUnload = "Chyba vrácení nástroje do zásobníku";
std::string StrOutIntToolManNew = "Chyba Správce zásobníku:Nový";
std::string StrOutIntToolManMea = "Chyba Správce zásobníku:Měření";
std::string StrOutIntToolManDel = "Chyba Správce zásobníku:Odstranění";
std::string StrPhaseOk = "OK!";
std::string StrPhaseErr = "CHYBA";
std::string StrPhaseSkip = "Neproved.";
std::string StrPhaseWait = "Čeká";
std::string StrATCUnload = "Vrácení T";
std::string StrATCLoad = "Vyzvednutí T";
// Same wording as StrPhaseOk but a separate object, so replacing one text leaves the other alone.
std::string StrRefOk = "OK!";
std::string StrRefErr1 = "Neodjeto";
std::string StrRefErr2 = "Nenalezen";
std::string StrRefHalt = "Přerušeno";
std::string StrRefWait = "Čekám";
std::string StrRefSearch = "Hledám";
std::string StrRefHoming = "Referuji";
std::string StrRefDeparture = "Odjezd";
std::string StrRefNA = "N/A";
// Feminine form, where StrIntrUnknown is neuter; the Czech endings differ, so one string cannot
// serve both places.
std::string StrUnknown = "neznámá";
std::string StrYarvilConfigDialogLock = "Nastavení (stroje Yarvil) - částečně uzamčeno";
std::string StrYarvilConfigDialogUnlock = "Nastavení (stroje Yarvil) - vše přístupné";
std::string StrMachineCfgFiles = "Konfigurační parametry";
std::string StrIntrCaption = "Přerušení";
std::string StrIntrLevel = "úroveň";
std::string StrIntrCause = "Příčina:";
std::string StrIntrSoftware = "Software";
std::string StrIntrUnknown = "neznámé";
std::string StrSensProdDate = "Datum výroby";
std::string StrSensHeight = "Výška senzoru";
std::string StrSensMeaCount = "Počet měření";
std::string StrPlcMakro = "Makro:";
std::string StrPlcCfgFilter = "Konfigurační parametry PLC";
std::string StrPlcMacroFilter = "PLC makro";
std::string StrPlcEventRunning = "Probíhá událost PLC, čekejte";
// Ends in a colon and a space, unlike StrIntrCause, so a value can be appended directly.
std::string StrGcfgWordRefused = "Apostrof ani konec řádku nelze zapsat do Gcode.gcfg, ponechána původní hodnota: ";
std::string StrDrawingObjectsLost = "Výkres nebyl načten celý, vynechané nebo zkrácené objekty: ";

}  // namespace tolvex
