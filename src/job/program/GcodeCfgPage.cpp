#include "job/program/GcodeCfgPage.h"

#include "job/program/GcodeCfg.h"
#include "job/program/NcLines.h"

namespace tolvex {
namespace {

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

void EditToGcodeCfg(const GcodeCfgPage& page) {
    RGcodeCfg& c = GcodeCfg;
    TakeGcfgMultiplier(page.EditGCCoordMul, c.NasobitelSouradnic);
    TakeGcfgMultiplier(page.EditGCFeedMul, c.NasobitelRychlosti);
    TakeGcfgMultiplier(page.EditGCRpmMul, c.NasobitelOtacek);
    TakeGcfgMultiplier(page.EditGCDwellMul, c.NasobitelProdlev);
    c.LaserOn = Short(page.EditGCLaserOn);
    c.LaserOff = Short(page.EditGCLaserOff);
    c.OfukOn = Short(page.EditGCAirblowOn);
    c.OfukOff = Short(page.EditGCAirblowOff);
    c.Extenze = Short(page.EditGCExt);
    c.KontrolaPoVymene = page.ChBoxGCCheckFirstMove;
}

}  // namespace tolvex
