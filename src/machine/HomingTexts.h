#pragma once
#include <string>

namespace tolvex {

// The axis state texts of homing on the main window (RefStatX .. RefStatA)
// and the heading of its retry dialog.
struct THomingTexts {
    std::string StrRefWait = "Čekám";
    std::string StrRefNA = "N/A";
    std::string StrRefSearch = "Hledám";
    std::string StrRefHoming = "Referuji";
    std::string StrRefDeparture = "Odjezd";
    std::string StrRefOk = "OK!";
    std::string StrRefErr2 = "Nenalezen";
    std::string StrRefErr1 = "Neodjeto";
    std::string StrRefHalt = "Přerušeno";
    std::string StrOutIntRefCtrl = "Chyba reference stroje";
};
extern THomingTexts HomingTexts;

}  // namespace tolvex
