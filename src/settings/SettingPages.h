#pragma once
#include <map>
#include <string>
#include <vector>

#include "settings/SettingBinding.h"

namespace tolvex {

// The settings tables of the general pages, one table per group in the
// order the filling walks them.
const TSettingRows& NoteRows();          // below the pages
const TSettingRows& ViewColourRows();    // "Zobrazení": swatches and the grid spacing
const TSettingRows& GeneralRows();       // "Různé"
const TSettingRows& View3DRows();        // "Zobrazení": the 3D view and the GUI type
const TSettingRows& PanelRows();         // "Vzhled": main panel and reference-point panel
const TSettingRows& LinkRows();          // "Komunikace": port, baud rate, unit addresses
const TSettingRows& SpeedValueRows();    // "Komunikace": Ip1's speed values
const TSettingRows& TimingRows();        // "Ostatní", "Systémové 1": link timing
const TSettingRows& PmonRows();          // "Pravitka"
const TSettingRows& PacketRows();        // "Komunikace": link switches and packet length
const TSettingRows& LogRows();           // "Ostatní", "Systémové 2": log and view sizes
const TSettingRows& DetectRows();        // "Autodetekce"

// The fixed items of these pages' combo boxes, by control.
std::map<std::string, std::vector<std::string>> FixedItems();

// The unit-address combo boxes with the shape beside each, in the order the
// communication page fills them.
struct TAddressBox {
    const char* box;
    const char* shape;
    bool optional;  // has the not-used item
};
const std::vector<TAddressBox>& AddressBoxes();

// Colours of a unit's shape (0x00BBGGRR).
constexpr uint32_t ShapeSilver = 0xC0C0C0;  // not used
constexpr uint32_t ShapeRed = 0x0000FF;     // configured, no answer
constexpr uint32_t ShapeLime = 0x00FF00;    // answered

// The not-used item's position in an optional unit's address box.
constexpr int NotUsedItem = 8;

}  // namespace tolvex
