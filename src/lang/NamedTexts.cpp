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
std::string StrOutIntUserEvent = "Uživatelská událost";
std::string StrOutIntUserM[10] = {"Chyba PLC kódu M90", "Chyba PLC kódu M91", "Chyba PLC kódu M92", "Chyba PLC kódu M93",
                                  "Chyba PLC kódu M94", "Chyba PLC kódu M95", "Chyba PLC kódu M96", "Chyba PLC kódu M97",
                                  "Chyba PLC kódu M98", "Chyba PLC kódu M99"};
std::string StrOutIntRefCtrl = "Chyba reference stroje";
std::string StrOutIntStartBtnEnabCtrl = "Chyba PLC tl.Start";
std::string StrOutIntStopBtnEnabCtrl = "Chyba PLC tl.Stop";
std::string StrOutintKeyTestEnabCtrl = "Chyba testu klíče seřizovače";
std::string StrOutIntMCoverBtnEnabCtrl = "Chyba kontroly krytu stroje";
std::string StrOutIntTClampBtnEnabCtrl = "Chyba PLC tl. Uvolnění nástroje";
std::string StrOutIntRefBtnEnabCtrl = "Chyba PLC tl.Reference";
std::string StrOutIntPlcBtnEnabCtrl = "Chyba PLC tl.UsrPlc";
std::string StrRefOk = "OK!";
std::string StrRefErr1 = "Neodjeto";
std::string StrRefErr2 = "Nenalezen";
std::string StrRefHalt = "Přerušeno";
std::string StrRefWait = "Čekám";
std::string StrRefSearch = "Hledám";
std::string StrRefHoming = "Referuji";
std::string StrRefDeparture = "Odjezd";
std::string StrRefNA = "N/A";
std::string StrUnknown = "neznámá";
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
std::string StrGcfgWordRefused = "Apostrof ani konec řádku nelze zapsat do Gcode.gcfg, ponechána původní hodnota: ";
std::string StrDrawingObjectsLost = "Výkres nebyl načten celý, vynechané nebo zkrácené objekty: ";

}  // namespace tolvex
