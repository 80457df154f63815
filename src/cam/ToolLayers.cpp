#include "cam/ToolLayers.h"

#include "base/Log.h"
#include "config/Glob.h"

namespace tolvex {
namespace {

void InitPlunge(RToolPlunge& p) {
    p.Method = 0;
    p.FeedPercent = 1;
    p.FeedTime = 1;
    p.FeedPct = 20;
    p.RampAngle = 5;
    p.RampLength = 5;
    p.SpiralPitch = 1;
    p.SpiralRadPercent = 1;
    p.SpiralRad = 30;
    p.SpiralAngle = 5;
    p.SpiralLeft = 0;
    p.TangAngle = 45;
    p.TangRad = 5;
    p.TangRadPercent = 1;
    p.TangCenter = 0;
    p.TangEntry = 0;
    p.TangExit = 0;
}

void InitMaterial(TMaterial& m) {
    m.N = 8000;
    m.MaxN = 8000;
    m.MAXPWR = 1000;
    m.Vc = 100;
    m.Vf = 100;
    m.Fz = 0.01L;
    m.Fn = 0.01L;
    m.Ae = 25;
    m.Ap = 10;
    m.Method = 0;
    m.ApPercent = 1;
    m.Aepercent = 1;
    m.LaserUse = 0;
    m.LaserTime = 0;
    m.CoolantType = 0;
    m.CoolantTime = 0;
    m.CoolantRapid = 0;
    m.OfukUse = 0;
    m.OfukCount = 0;
    m.OfukTime = 0;
    for (RToolPlunge& p : m.Plunges) InitPlunge(p);
}

void InitLayer(TRTool& t, int n) {
    t.JmNastroje = "???";
    t.MatNastroje = "Slinutý karbid";
    // Every layer starts with a tool of its own size, so that the layers of a
    // fresh drawing tell apart in the view.
    t.SpodniPrumer = n * 0.2L;
    t.Radius = 0;
    t.UhelSpicky = 45;
    t.Vyska = 4;
    t.HorniPrumer = 3;
    t.DelkaBritu = 1;
    t.Poznamka.clear();
    t.HloubkaRychloposuvem = 0;
    t.VretTime = 2;
    t.LaserTime = 0;
    t.ChlazTime = 0;
    t.OfukTime = 0;
    t.Chlaz = 0;
    t.UseLaser = t.UseOfuk = t.VyjezdZapichem = t.UzavreneBezVyjezdu = 0;
    t.OfukCount = 1;
    t.Obrob = 1;
    t.CisloNastroje = 0;
    t.SpareValue = 0;
    t.PocetBritu = 1;
    for (int p = 1; p <= ToolPassCount; ++p) t.Passes[static_cast<size_t>(p)] = {-1, 1, 5, 10000};
    t.Passes[1].Hloubka = 0.2L;
    t.Angle = 0;
    InitMaterial(t.Material);
}

}  // namespace

void InitTool() {
    Log.AddSysLog("Sys:Init tools");
    for (int n = 1; n <= ToolLayerCount; ++n) InitLayer(Glob.RTool[static_cast<size_t>(n)], n);
}

}  // namespace tolvex
