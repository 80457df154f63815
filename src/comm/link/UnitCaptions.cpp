/*
 * Holds one table that ties each label name to a unit address member of Glob and to the caption
 * shown for it. UnitCaption searches it by address, the setters search it by label name and
 * overwrite the caption in place, and the reset copies the built-in texts back. All of them share
 * the one static table, so a caption set through either setter shows in the next lookup.
 */
#include "comm/link/UnitCaptions.h"

#include <array>

#include "base/TextHelpers.h"
#include "config/Glob.h"

namespace tolvex {
namespace {

struct AddressLabel {
    const char* label;
    // A pointer to member, not a copied address: the comparison reads Glob at each lookup, so a
    // changed unit address counts at once.
    char TGlob::*address;
    const char* builtIn;
    std::string caption;
};

std::array<AddressLabel, 15>& Labels() {
    static std::array<AddressLabel, 15> labels = {{
        {"LabIpAdr", &TGlob::IpAdr, "Interpolace 1 (hlavní)", {}},
        {"LabIp2Adr", &TGlob::Ip2Adr, "Interpolace 2", {}},
        {"LabIp3Adr", &TGlob::Ip3Adr, "Interpolace 3", {}},
        {"LabCntAdr", &TGlob::CntAdr, "Čítač polohy (hlavní)", {}},
        {"LabFrekvAdr", &TGlob::FrekvAdr, "Vřeteno (hlavní)", {}},
        {"LabFrekv2Adr", &TGlob::Frekv2Adr, "Vřeteno 2", {}},
        {"LabFrekv3Adr", &TGlob::Frekv3Adr, "Vřeteno 3", {}},
        {"LabIndepZPosAdr", &TGlob::IndepZPosAdr, "Nezv.osa Z (Poloha)", {}},
        {"LabIndepZHgtAdr", &TGlob::IndepZHgtAdr, "Nezv.osa Z (Výška)", {}},
        {"LabDIo1Adr", &TGlob::DIo1Adr, "Digital. I/O 1", {}},
        {"LabDIo2Adr", &TGlob::DIo2Adr, "Digital. I/O 2", {}},
        {"LabDIo3Adr", &TGlob::DIo3Adr, "Digital. I/O 3", {}},
        {"LabAIo1Adr", &TGlob::AIo1Adr, "Analog. I/O 1", {}},
        {"LabAIo2Adr", &TGlob::AIo2Adr, "Analog. I/O 2", {}},
        {"LabAIo3Adr", &TGlob::AIo3Adr, "Analog. I/O 3", {}},
    }};
    // Runs on the first call alone. Filling the captions at each call would wipe out those
    // replaced since.
    static bool filled = [] {
        for (AddressLabel& l : labels) l.caption = l.builtIn;
        return true;
    }();
    (void)filled;
    return labels;
}

}  // namespace

std::string UnitCaption(char address) {
    // Table order settles a shared address: with IpAdr and CntAdr both '0', the caption of IpAdr
    // is returned.
    for (const AddressLabel& l : Labels())
        if (Glob.*(l.address) == address) return l.caption;
    return {};
}

bool SetAddressLabelCaption(const std::string& label, const std::string& caption) {
    for (AddressLabel& l : Labels()) {
        if (label == l.label) {
            l.caption = caption;
            return true;
        }
    }
    return false;
}

void ApplyAddressCaptionLine(const std::string& key, const std::string& value) {
    // Only the label is turned to upper case, so the key must arrive that way: "LABIPADR" matches,
    // "LabIpAdr" does not.
    for (AddressLabel& l : Labels())
        if (UpperCaseStr(l.label) == key) l.caption = value;
}

std::vector<std::pair<std::string, std::string>> AddressLabelCaptions() {
    std::vector<std::pair<std::string, std::string>> captions;
    for (const AddressLabel& l : Labels()) captions.emplace_back(l.label, l.caption);
    return captions;
}

void ResetAddressLabelCaptions() {
    for (AddressLabel& l : Labels()) l.caption = l.builtIn;
}

}  // namespace tolvex
