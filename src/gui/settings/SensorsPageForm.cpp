// The page "Sensory": the movable and the fixed sensor and which are used.
#include <algorithm>

#include "gui/settings/builder/ConfigPageBuilder.h"
#include "gui/settings/ToolPagesForm.h"

namespace tolvex {
namespace {

// One sensor's start position, each axis with its use switch.
void StartLines(Column& c, const std::string& use, const std::string& start) {
    // The axis letter ends both names: the movable sensor's X line is ChBoxSenzMobUseX with
    // EditPohybSensStartX. The box takes 0 to 40 and the field 45 to 135 of the same line, so
    // NextLine comes after both.
    for (const char* axis : {"X", "Y", "Z", "A"}) {
        c.CheckAt((use + axis).c_str(), axis, 0, 40);
        c.EditAt((start + axis).c_str(), 45, 90);
        c.NextLine();
    }
}

}  // namespace

// The columns start at 8 and 300, so a heading 285 wide ends at 293 and leaves 7 before the fixed
// sensor's column.
constexpr int kMovableWidth = 285;

void BuildSensorsPage(const TWidgetMap& pages, TWidgetMap& controls) {
    QWidget* page = pages.at("TabSheetSensory");
    Column movable(page, controls, 8, 150);
    // The headings end where the fixed setter's column starts.
    movable.Title("Pobyblivý sensor", "LabHeadSens1")->setFixedWidth(kMovableWidth);
    movable.Title("Start měření (strojní souř.)", "LabHeadSens1Start")->setFixedWidth(kMovableWidth);
    StartLines(movable, "ChBoxSenzMobUse", "EditPohybSensStart");
    BuildRows(movable, {{W::Edit, "EditPohybSensThick", "Tloušťka (mm)", 80},
                        {W::Edit, "EditPohybVsens", "Rychlost najetí (mm/s)", 80},
                        {W::Edit, "EditPohybLim", "Limita Z (mm)", 80},
                        {W::Check, "ChBoxPohybTlac", "Použít tlačítko"},
                        {W::Check, "ChBoxPohybAutoPos", "Najet na pozici automaticky"},
                        {W::Label, "LabSens1MeaCnt"},
                        {W::Label, "LabSens1Date"},
                        {W::Check, "ChBoxDoNotSaveSens1Pos", "Neukládat změny polohy sensoru"}});

    // A Column of its own, rather than movable.Next, keeps the end of each column readable: the
    // group below is placed under the longer of the two.
    Column fixed(page, controls, 300, 150);
    fixed.Title("Pevný sensor", "LabHeadSens2");
    fixed.Title("Start měření (strojní souř.)", "LabHeadSens2Start");
    StartLines(fixed, "ChBoxSenzStatUse", "EditPevnySensStart");
    BuildRows(fixed, {{W::Edit, "EditPevnyLim", "Limita Z (mm)", 80},
                      {W::Edit, "EditPevnyVsens", "Rychlost najetí (mm/s)", 80},
                      {W::Check, "ChBoxPevnyTlac", "Použít tlačítko"},
                      {W::Check, "ChBoxPevnyAutoMea", "Měřit automaticky"},
                      {W::Check, "ChBoxPevnyvzasobniku", "Sensor v zásobníku nástrojů"},
                      {W::Label, "LabSens2MeaCnt"},
                      {W::Label, "LabSens2Date"}});

    // The lock disables the group with its buttons.
    auto* use = new QGroupBox(QString::fromUtf8("Použití sensorů"), page);
    // The group is made by hand, without the builder, so its object name and its entry in the
    // register are set here as well. WriteControls reaches it through that entry.
    use->setObjectName("GrBoxSensUse");
    use->setGeometry(8, std::max(movable.Y(), fixed.Y()) + 4, 560, 72);
    controls["GrBoxSensUse"] = use;
    // Positions now count from the group's own corner, and the top of 18 leaves room for its
    // title.
    Column buttons(use, controls, 8, 130, 18);
    buttons.Radio("RBtnNoSensor", "Bez sensoru");
    buttons.Radio("RBtnPohybSens", "Pohyblivý sensor");
    buttons.Next(280, 130);
    buttons.Radio("RBtnPevnySens", "Pevný sensor");
    buttons.Radio("RBtnObaSens", "Oba sensory (automatická výměna)");
}

}  // namespace tolvex
