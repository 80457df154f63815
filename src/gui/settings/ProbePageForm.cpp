// The page "Sonda": the probe's settings and the probing cycles' defaults.
#include "gui/settings/builder/ConfigPageBuilder.h"
#include "gui/settings/ToolPagesForm.h"

namespace tolvex {
namespace {

// The pointers are to string literals, so the table owns nothing. The lists' names are given whole
// because their spelling varies from cycle to cycle (CBoxProbe1Corner, CboxProbe2corner), while
// the edits' names follow a pattern and are put together from the cycle's number.
struct Cycle {
    const char* caption;
    const char* origin;
    const char* originCaption;
    const char* firstAxis;  // cycles 1 and 2
};

// One cycle's defaults: its lists, distances and the axes it measures.
void CycleColumn(Column& c, int n, const Cycle& cycle) {
    // The digit becomes part of the object names: n = 3 gives EditProbe3Dist, EditProbe3Depth and
    // EditProbe3Dia.
    const std::string k = std::to_string(n);
    c.Title(cycle.caption, ("LabHeadProbe" + k).c_str());
    c.Combo(cycle.origin, cycle.originCaption, 120);
    if (cycle.firstAxis) c.Combo(cycle.firstAxis, "První osa", 120);
    c.Edit(("EditProbe" + k + "Dist").c_str(), "Vzdálenost (mm)", 70);
    c.Edit(("EditProbe" + k + "Depth").c_str(), "Hloubka (mm)", 70);
    if (n >= 3) c.Edit(("EditProbe" + k + "Dia").c_str(), "Průměr (mm)", 70);
    if (n == 4) c.Edit("EditProbe4Height", "Výška přejezdu (mm)", 70);
    // The three boxes share one line at offsets 0, 45 and 90; each is 40 wide, which leaves 5
    // between them. NextLine then closes the line, so that cycle 4's last check box does not land
    // on it.
    int dx = 0;
    for (const char* axis : {"X", "Y", "Z"}) {
        c.CheckAt(("ChBoxProbe" + k + "Mea" + axis).c_str(), axis, dx, 40);
        dx += 45;
    }
    c.NextLine();
    if (n == 4) c.Check("ChBoxProbe4Around", "Objet nálitek");
}

}  // namespace

void BuildProbePage(const TWidgetMap& pages, TWidgetMap& controls) {
    Column use(pages.at("TabProbeSetting"), controls, 8, 150);
    BuildRows(use, {{W::Title, "LabHeadProbe", "Sonda"},
                    {W::Radio, "RBtnProbeNone", "Bez sondy"},
                    {W::Radio, "RBtnProbeMan", "Ruční a ze souboru"},
                    {W::Radio, "RBtnProbeAuto", "Automatická"},
                    {W::Skip},
                    {W::Check, "ChBoxProbeWireless", "Bezdrátová (IR) sonda"},
                    {W::Check, "ChBoxProbeExact", "Přesné (dvojí) měření"},
                    {W::Check, "ChBoxProbeNoSpindleStart", "Zákaz startu vřetena"}});
    // The heading ends where the right column starts.
    use.Page()->findChild<QLabel*>("LabHeadProbe")->setFixedWidth(265);
    use.Next(280, 190);
    BuildRows(use, {{W::Edit, "EditProbeOverTravelXY", "Max. přejezd XY (mm)", 70},
                    {W::Edit, "EditProbeOverTravelZ", "Max. přejezd Z (mm)", 70},
                    {W::Edit, "EditProbeBallDia", "Průměr kuličky (mm)", 70},
                    {W::Edit, "EditProbeVMea1", "Rychlost 1. měření (mm/s)", 70},
                    {W::Edit, "EditProbeVMea2", "Rychlost 2. měření (mm/s)", 70},
                    {W::Edit, "EditProbeVSearch", "Rychlost 2. najetí (mm/s)", 70},
                    {W::Edit, "EditProbeVmaxXY", "Max. rychlost XY (mm/s)", 70},
                    {W::Edit, "EditProbeVmaxZ", "Max. rychlost Z (mm/s)", 70},
                    {W::Edit, "EditProbeSafeDist", "Bezpečná vzdálenost (mm)", 70}});

    QWidget* positions = pages.at("TabProbeParamSetting");
    // Entry i describes cycle i + 1. The null firstAxis of the two circular cycles leaves out the
    // list of the first axis; CycleColumn adds their diameter by the number instead.
    const Cycle cycles[4] = {{"Vnější roh", "CBoxProbe1Corner", "Roh", "CBoxProbe1FirstAxis"},
                             {"Vnitřní roh", "CboxProbe2corner", "Roh", "CboxProbe2FirstAxis"},
                             {"Střed kruh. otvoru", "CboxProbe3Origin", "Start", nullptr},
                             {"Střed kruh. nálitku", "CBoxProbe4origin", "Start", nullptr}};
    Column top(positions, controls, 8, 130);
    CycleColumn(top, 1, cycles[0]);
    top.Next(295, 130);
    CycleColumn(top, 2, cycles[1]);
    // The lower pair starts below the upper one by a fixed count, not by the upper column's end.
    // Cycles 1 and 2 take six lines (title, two lists, two distances, the axes), so seven rows
    // clear them; more lines there need a larger factor.
    Column bottom(positions, controls, 8, 130, 8 + 7 * ConfigRowHeight);
    CycleColumn(bottom, 3, cycles[2]);
    bottom.Next(295, 130);
    CycleColumn(bottom, 4, cycles[3]);
}

}  // namespace tolvex
