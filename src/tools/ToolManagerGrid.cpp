/*
 * Turns the tool-change record into what the tool manager shows, and reads tool and place numbers
 * back out of the grid's cell texts. The count and search functions walk the record's place and
 * slot arrays, which are used from index 1; the panel state is put together from those counts and
 * the spindle tool. BuildToolGrid calls BuildManualToolList before it reads MissingTools and the
 * manual slots. No result is cached, so a caller that holds a grid or panel must build it again
 * after the record changes.
 */
#include "tools/ToolManagerGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "config/Glob.h"
#include "tools/JobTools.h"
#include "tools/SpindleTool.h"

namespace tolvex {

// Default texts, kept as writable globals because RegisterToolsLanguageKeys registers their
// addresses under their language keys.
std::string StrToolPos = "Pozice";
std::string StrToolNum = "Č.nástroje";
std::string StrToolPlace = "Výměna";
std::string StrToolOther = "Poznámka";
std::string StrToolLive = "Životnost";
std::string StrToolManual = "Ručně";
std::string StrToolMagazine = "Zásobník";
std::string StrFreePos = "volné";
std::string StrToolNoPos = "není";
std::string StrToolMissing = "chybí";
std::string StrToolRef = "[Ref.nást.]";
std::string StrToolProbe = "[Sonda]";
std::string StrToolAkt = "Aktuální nástroj";
std::string StrToolMagReady = "Připraven";
std::string StrToolMagBussy = "Pracuji";
std::string StrToolMagMea = "Měřím korekci (zásobník)";
std::string StrToolReturnErr = "Chyba, do zásobníu nelze vrátit T";
std::string StrToolPickUpErr = "Chyba, ze zásobníu nelze vyzvednout T";
std::string StrToolRemove = "Odebrat nástroj T";
std::string StrToolInsert = "Nový nástroj T";
std::string StrBtnMeaToolAll1 = "Přeměřit";
std::string StrBtnMeaToolAll2 = "všechny";
std::string StrBtnMeaToolAkt1 = "Změřit";
std::string StrBtnMeaToolAkt2 = "aktuální";

namespace {

const TRVymenaNastroje& Rec() { return Glob.RVymenaNastroje; }

// MaxToolPos is clamped to 0..MagazineSize, so a setting of -1 gives no places and one above
// MagazineSize cannot carry the loops past it.
int Places() { return std::max(0, std::min(Glob.MaxToolPos, MagazineSize)); }

bool InTable(int tool) { return tool >= 1 && tool <= MagazineSize; }

size_t At(int i) { return static_cast<size_t>(i); }

std::string Percent(int32_t v) { return std::to_string(v) + "%"; }

// Column 3: the note, behind the reference tool's marker.
std::string NoteCell(int tool) {
    const std::string& note = Rec().ToolsNotes[At(tool)];
    if (tool != Glob.ReferenceToolNum) return note;
    return (Glob.ReferenceToolIsProbe ? StrToolProbe : StrToolRef) + " " + note;
}

// The tool must already be known to lie in 1..MagazineSize, as it indexes the note and override
// arrays unchecked.
ToolGridRow ToolRow(const std::string& pos, int tool, const std::string& place) {
    return {pos,
            "T" + std::to_string(tool),
            place,
            NoteCell(tool),
            Percent(Rec().ToolsFeedOvr[At(tool)]),
            Percent(Rec().ToolsSpinOvr[At(tool)]),
            std::to_string(ToolLifePercent(tool))};
}

// A whole number (with an optional sign), else 0.
int WholeNumber(const std::string& s) {
    // At most nine characters, sign included, keep the value within a 32-bit int for atoi. Failure
    // also gives 0, so callers cannot tell it from a real zero.
    if (s.empty() || s.size() > 9) return 0;
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size()) return 0;
    for (size_t j = i; j < s.size(); ++j)
        if (s[j] < '0' || s[j] > '9') return 0;
    return std::atoi(s.c_str());
}

}  // namespace

int FreeMagPositions() {
    int used = 0;
    for (int p = 1; p <= Places(); ++p)
        if (InTable(Rec().ToolsInMag[At(p)])) ++used;
    return Places() - used;
}

int MagazineToolCount() {
    int n = 0;
    for (int p = 1; p <= Places(); ++p)
        if (Rec().ToolsInMag[At(p)] > 0) ++n;
    return n;
}

// Negative entries count too, though FirstManualTool skips them; the result matches the number of
// rows BuildToolGrid makes for manual slots.
int ManualToolCount() {
    int n = 0;
    for (int s = 1; s <= MagazineSize; ++s)
        if (Rec().ToolsMan[At(s)] != 0) ++n;
    return n;
}

// The used life is divided by 1000 to reach the unit of the allowed life: with 200 allowed and
// 50000 used, (200 - 50) / 2 gives 75, and with 250000 used it gives -25. An allowed life of 0
// must leave early, since it is part of the divisor.
int ToolLifePercent(int tool) {
    if (!InTable(tool)) return 0;
    const long double max = Rec().ToolsMaxLive[At(tool)];
    if (max == 0) return 0;
    return static_cast<int>(std::nearbyint((max - Rec().ToolsUsedLive[At(tool)] / 1000) / (max / 100)));
}

int FirstMagazineTool() {
    for (int p = 1; p <= Places(); ++p)
        if (Rec().ToolsInMag[At(p)] > 0) return Rec().ToolsInMag[At(p)];
    return 0;
}

int FirstManualTool() {
    for (int s = 1; s <= MagazineSize; ++s)
        if (Rec().ToolsMan[At(s)] > 0) return Rec().ToolsMan[At(s)];
    return 0;
}

int FirstTool() {
    const int t = FirstMagazineTool();
    return t != 0 ? t : FirstManualTool();
}

// With tools in places 1 and 3 and place 2 empty, k = 2 gives 3. A k below 1 matches nothing and
// gives 0.
int NthMagazinePos(int k) {
    int seen = 0;
    for (int p = 1; p <= MagazineSize; ++p)
        if (Rec().ToolsInMag[At(p)] > 0 && ++seen == k) return p;
    return 0;
}

int FindToolSlot(int tool, bool manual) {
    const int t = std::abs(tool);
    if (manual) {
        for (int s = 1; s <= MagazineSize; ++s)
            if (std::abs(Rec().ToolsMan[At(s)]) == t) return s;
        return 0;
    }
    for (int p = 1; p <= Places(); ++p)
        if (Rec().ToolsInMag[At(p)] == t) return p;
    return 0;
}

ToolGrid BuildToolGrid() {
    BuildManualToolList();
    ToolGrid g;
    g.rows.push_back({StrToolPos, StrToolNum, StrToolPlace, StrToolOther, StrToolFeedHeader, StrToolSpinHeader,
                      StrToolLive});
    g.missingRows = std::max(0, std::min(MissingToolCount, MagazineSize));
    for (int i = 1; i <= g.missingRows; ++i) {
        const RMissingTool& m = MissingTools[At(i)];
        g.rows.push_back({StrToolMissing, "T" + std::to_string(m.Tool), StrToolMissing, m.Name, "", "", ""});
    }
    // One row per place, whatever its entry, keeps place p at row missingRows + p: with two
    // missing tools, place 3 is row 5.
    for (int p = 1; p <= Places(); ++p) {
        const int t = Rec().ToolsInMag[At(p)];
        if (t == 0) g.rows.push_back({std::to_string(p), StrFreePos, "", "", "", "", "0"});
        else if (InTable(t)) g.rows.push_back(ToolRow(std::to_string(p), t, StrToolMagazine));
        else g.rows.push_back({});  // a damaged entry keeps its row empty
    }
    int emptyTail = 0;
    for (int s = 1; s <= MagazineSize; ++s) {
        const int t = Rec().ToolsMan[At(s)];
        if (t >= 1 && t <= MagazineSize) g.rows.push_back(ToolRow(StrToolNoPos, t, StrToolManual));
        else if (t != 0) ++emptyTail;  // counted in the rows, shown as none
    }
    for (int i = 0; i < emptyTail; ++i) g.rows.push_back({});
    return g;
}

// Short texts are answered first because substr(1) throws on an empty string, which blank rows
// hold. The free-place text "volné" gives 0, as what follows its first character is not digits.
int RowTool(const std::string& column1) { return column1.size() < 2 ? 0 : WholeNumber(column1.substr(1)); }

int RowPos(const std::string& column0) { return WholeNumber(column0); }

ToolManagerPanel ToolManagerPanelState() {
    ToolManagerPanel s;
    const int mag = MagazineToolCount();
    const int man = ManualToolCount();
    const int free = FreeMagPositions();
    s.delTool = mag + man > 0;
    s.meaAll = (mag > 0 || man > 0) && Glob.RSens[SensFixed].Use;
    s.changeTool = mag > 0;
    s.newTool = free > 0 || Rec().AllowManTools;
    s.meaAkt = SpindleTool.AktTool != 0;
    s.aktToolLamp = SpindleTool.AktTool > 0;
    s.freePosLamp = free > 0;
    s.usedToolsLamp = mag > 0;
    s.manToolsLamp = man > 0;
    s.aktCaption = StrToolAkt;
    if (IsToolInMagazine(SpindleTool.AktTool)) s.aktCaption += " (" + StrToolMagazine + ")";
    else if (IsManualTool(SpindleTool.AktTool)) s.aktCaption += " (" + StrToolManual + ")";
    s.aktTool = "T" + std::to_string(SpindleTool.AktTool);
    s.freePos = std::to_string(free);
    s.toolsUsed = std::to_string(mag);
    s.toolsMan = std::to_string(man);
    return s;
}

// The tool's warning limit is tested before the split at 50, so a life of 55 with a limit of 60 is
// Red, not Green. Above the limit, 50 is still Olive and 51 is Green.
LifeBar LifeBarColour(int life, int tool) {
    if (life <= 0) return LifeBar::Grey;
    if (InTable(tool) && life <= Rec().ToolsWarnLive[At(tool)]) return LifeBar::Red;
    return life > 50 ? LifeBar::Green : LifeBar::Olive;
}

double LifeBarShare(int life) {
    if (life <= 0) return 1.0;
    return std::min(life, 100) / 100.0;
}

}  // namespace tolvex
