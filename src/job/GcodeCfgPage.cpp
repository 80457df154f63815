/*
 * Carries the G-code settings between the global GcodeCfg and an edit page, with one function for
 * each direction. Multipliers travel as text and are parsed again on the way back, while the
 * strings are cut to short-string length before they are stored.
 */
#include "job/GcodeCfgPage.h"

#include "app/Numbers.h"
#include "job/GcodeCfg.h"
#include "job/NcLines.h"

namespace tolvex {
namespace {

// Parses into a local first, so text that ParseNumber does not answer with 1 leaves the old
// multiplier in place.
void TakeMultiplier(const std::string& text, long double& field) {
    long double v = 0;
    if (ParseNumber(text, v, 1, false) == 1) field = v;
}

std::string Short(const std::string& text) { return std::string(ShortStringPrefix(text)); }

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

// Writes field by field into the live settings: a rejected multiplier keeps its value while the
// remaining fields still change.
void EditToGcodeCfg(const GcodeCfgPage& page) {
    RGcodeCfg& c = GcodeCfg;
    TakeMultiplier(page.EditGCCoordMul, c.NasobitelSouradnic);
    TakeMultiplier(page.EditGCFeedMul, c.NasobitelRychlosti);
    TakeMultiplier(page.EditGCRpmMul, c.NasobitelOtacek);
    TakeMultiplier(page.EditGCDwellMul, c.NasobitelProdlev);
    c.LaserOn = Short(page.EditGCLaserOn);
    c.LaserOff = Short(page.EditGCLaserOff);
    c.OfukOn = Short(page.EditGCAirblowOn);
    c.OfukOff = Short(page.EditGCAirblowOff);
    c.Extenze = Short(page.EditGCExt);
    c.KontrolaPoVymene = page.ChBoxGCCheckFirstMove;
}

}  // namespace tolvex
