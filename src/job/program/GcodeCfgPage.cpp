#include "job/program/GcodeCfgPage.h"

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/TextHelpers.h"
#include "dialogs/MessageBox.h"
#include "config/ValueForms.h"
#include "job/program/GcodeCfg.h"
#include "lang/NamedTexts.h"
#include "job/program/NcLines.h"

namespace tolvex {
namespace {

// A word holds 255 characters, however many bytes each takes. The file
// cannot hold an apostrophe (it closes the word) nor a line break: such a
// word is refused with a message and the field keeps its value.
void TakeWord(const std::string& typed, std::string& field, const char* key) {
    if (typed.find_first_of("'\r\n") != std::string::npos) {
        ShowMsg(Msg(505) + " " + key, MkError, MbOk);
        return;
    }
    field = CutShort(typed);
}

// A multiplier of 0 would make every coordinate (feed, speed, dwell) of a
// loaded program 0, and a coordinate multiplier below one step would take
// its moves below a step: refused with a message, the value in force kept.
// Other text that is no number stays silent.
void TakeMultiplier(const std::string& typed, long double& field, const char* key) {
    if (IsRefusedGcfgMultiplier(key, typed)) {
        const std::string inForce = std::string(key) + "='" + GcfgNumberText(field) + "'";
        Log.AddSysLog("Err:Gcode multiplier " + (IsZeroGcfgMultiplier(typed) ? std::string("0") : Trim(typed)) + " refused (" + key + ")");
        ShowMsg(IsZeroGcfgMultiplier(typed) ? Msg(441) + " " + inForce : RefusedMultiplierText(inForce), MkError, MbOk);
        return;
    }
    TakeGcfgMultiplier(typed, field);
}

}  // namespace

void GcodeCfgToEdit(GcodeCfgPage& page) {
    const RGcodeCfg& c = GcodeCfg;
    page.EditGCCoordMul = GcfgNumberText(c.NasobitelSouradnic);
    page.EditGCFeedMul = GcfgNumberText(c.NasobitelRychlosti);
    page.EditGCRpmMul = GcfgNumberText(c.NasobitelOtacek);
    page.EditGCDwellMul = GcfgNumberText(c.NasobitelProdlev);
    page.EditGCLaserOn = c.LaserOn;
    page.EditGCLaserOff = c.LaserOff;
    page.EditGCAirblowOn = c.OfukOn;
    page.EditGCAirblowOff = c.OfukOff;
    page.EditGCExt = c.Extenze;
    page.ChBoxGCCheckFirstMove = c.KontrolaPoVymene;
}

void EditToGcodeCfg(const GcodeCfgPage& page) {
    RGcodeCfg& c = GcodeCfg;
    TakeMultiplier(page.EditGCCoordMul, c.NasobitelSouradnic, "NasobitelSouradnic");
    TakeMultiplier(page.EditGCFeedMul, c.NasobitelRychlosti, "NasobitelRychlosti");
    TakeMultiplier(page.EditGCRpmMul, c.NasobitelOtacek, "NasobitelOtacek");
    TakeMultiplier(page.EditGCDwellMul, c.NasobitelProdlev, "NasobitelProdlev");
    TakeWord(page.EditGCLaserOn, c.LaserOn, "LaserOn");
    TakeWord(page.EditGCLaserOff, c.LaserOff, "LaserOff");
    TakeWord(page.EditGCAirblowOn, c.OfukOn, "OfukOn");
    TakeWord(page.EditGCAirblowOff, c.OfukOff, "OfukOff");
    TakeWord(page.EditGCExt, c.Extenze, "Extenze");
    c.KontrolaPoVymene = page.ChBoxGCCheckFirstMove;
}

}  // namespace tolvex
