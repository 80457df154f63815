/*
 * Gives the user buttons of the idle and run panels their tags and places. InitTolvUsrPanel
 * rebuilds both indexes from Glob, and FindUsrButton then turns a tag back into panel, line and
 * button. Both panels share one run of tags, idle first, so the run panel's tags shift whenever
 * the idle index changes length. UsrPanelRoom finds the free strip between the stacked boxes in
 * the form PlaceUsrPanelBox takes. Lines and buttons count from 1, tags from 0.
 */
#include "mainwindow/userpanel/UsrPanel.h"

#include <algorithm>

#include "base/Operator.h"

namespace tolvex {

std::array<TUsrPanelRuntime, 2> UsrPanels;
TUsrPanelBoxPlace UsrPanelBox;

void ResetUsrPanels() {
    UsrPanels = {};
    UsrPanelBox = {};
}

TRTolvUsrPanel& UsrPanelSettings(int panel) { return panel == UsrPanelRunNo ? Glob.UsrPanelRun : Glob.UsrPanelIdle; }
TUsrLineSizes& UsrPanelSizes(int panel) { return UsrPanelShape.Sizes[panel == UsrPanelRunNo ? 1 : 0]; }

namespace {

// Held to the panel's size, so a larger or negative count in the settings does not lead the loops
// past the arrays.
int LineCount(const TRTolvUsrPanel& p) { return std::clamp(p.Lines, 0, UsrPanelLines); }
int ButtonCount(const TRTolvUsrPanel& p, int line) {
    return std::clamp(p.BtnCount[static_cast<size_t>(line)], 0, UsrPanelButtons);
}

}  // namespace

void BuildUsrButtonIndex(const TRTolvUsrPanel& settings, TUsrPanelRuntime& runtime) {
    runtime.Index.clear();
    for (int l = 1; l <= LineCount(settings); ++l)
        for (int b = 1; b <= ButtonCount(settings, l); ++b) runtime.Index.emplace_back(l, b);
}

TUsrButtonRef FindUsrButton(int tag) {
    if (tag < 0) return {};
    const int idleLength = static_cast<int>(UsrPanels[UsrPanelIdleNo].Index.size());
    const int panel = tag >= idleLength ? UsrPanelRunNo : UsrPanelIdleNo;
    // With five idle buttons, tag 6 is the run panel's position 1, its second button.
    const int at = panel == UsrPanelRunNo ? tag - idleLength : tag;
    const auto& index = UsrPanels[static_cast<size_t>(panel)].Index;
    if (at >= static_cast<int>(index.size())) return {};
    const auto& [line, button] = index[static_cast<size_t>(at)];
    return {panel, line, button};
}

std::vector<TUsrButtonPlace> UsrButtonPlaces(const TRTolvUsrPanel& p, const TUsrLineSizes& sizes, int boxWidth) {
    std::vector<TUsrButtonPlace> places;
    int top = 4;
    for (int l = 1; l <= LineCount(p); ++l) {
        const size_t li = static_cast<size_t>(l);
        if (l > 1) top += sizes.Height[li - 1] + 2;
        const int count = ButtonCount(p, l);
        const int spacing = sizes.Spacing[li];
        // Fewer than two buttons take the full width, which also keeps a count of 0 out of the
        // division. Three buttons in a box 308 wide with spacing 3 get 300 / 3 - 3 = 97 each.
        const int width = count < 2 ? boxWidth - 8 : (boxWidth - 8) / count - spacing;
        for (int b = 1; b <= count; ++b) {
            TUsrButtonPlace place;
            // Counts from 0 within this panel; a run panel button needs UsrRunPanelFirstTag added
            // before FindUsrButton can resolve it.
            place.tag = static_cast<int>(places.size());
            place.name = "UsrSbtn" + std::to_string(place.tag + 1);
            place.line = l;
            place.button = b;
            place.left = b == 1 ? 4 : (spacing + width + 4) * (b - 1);
            place.top = top;
            place.width = width;
            place.height = sizes.Height[li];
            const TRUsrButton& btn = p.Btn[li][static_cast<size_t>(b)];
            place.caption = btn.Capt;
            place.icon = btn.Ico;
            places.push_back(std::move(place));
        }
    }
    return places;
}

void PlaceUsrPanelBox(int topEnd, int bottomStart) {
    UsrPanelBox.top = topEnd;
    UsrPanelBox.height = std::max(0, bottomStart - topEnd);
    UsrPanels[UsrPanelIdleNo].Height = UsrPanelBox.height;
}

std::pair<int, int> UsrPanelRoom(const TMainPanelLayout& l, const std::array<int, MainPanelBoxCount>& heights,
                                 int panelHeight) {
    int topEnd = 2;
    // Both loops go by the order of the GrBox values. Hidden boxes are skipped; with none visible
    // the room is 2 to panelHeight - 5.
    for (int b = GrBoxRefBod; b <= GrBoxFileOpen; ++b)
        if (l.visible[static_cast<size_t>(b)]) topEnd = std::max(topEnd, l.top[static_cast<size_t>(b)] + heights[static_cast<size_t>(b)]);
    int bottomStart = panelHeight - 5;
    for (int b = GrBoxCycleCounterIdle; b <= GrBoxIntrs; ++b)
        if (l.visible[static_cast<size_t>(b)]) bottomStart = std::min(bottomStart, l.top[static_cast<size_t>(b)]);
    return {topEnd, bottomStart};
}

int UsrRunPanelBoxHeight(const TRTolvUsrPanel& p, const TUsrLineSizes& sizes) {
    const int lines = LineCount(p);
    if (lines == 0) return 0;
    int top = 4;
    // The same steps as in UsrButtonPlaces, so the two must change together. Two lines of 25 give
    // top 31, content 60 and a box of 78; ten such lines come to 294 and are held to 200.
    for (int l = 2; l <= lines; ++l) top += sizes.Height[static_cast<size_t>(l - 1)] + 2;
    // Below the last line the buttons' margin, above the first the box's caption.
    const int content = top + sizes.Height[static_cast<size_t>(lines)] + 4;
    return std::min(content + 18, UsrRunPanelMaxHeight);
}

int UsrRunPanelFirstTag() { return static_cast<int>(UsrPanels[UsrPanelIdleNo].Index.size()); }

void InitTolvUsrPanel() {
    UsrPanelBox.visible = Glob.UsrPanelIdle.Lines > 0 && UsrPanelShape.MainPanelTolvUsrPanel != 0;
    // Both are cleared first, because a hidden idle panel must hold no tags: the run panel's then
    // begin at 0.
    UsrPanels[UsrPanelIdleNo].Index.clear();
    UsrPanels[UsrPanelRunNo].Index.clear();
    if (UsrPanelBox.visible) BuildUsrButtonIndex(Glob.UsrPanelIdle, UsrPanels[UsrPanelIdleNo]);
    if (Glob.UsrPanelRun.Lines > 0) BuildUsrButtonIndex(Glob.UsrPanelRun, UsrPanels[UsrPanelRunNo]);
    Op().Show(Display::UsrPanel, UsrPanelBox.visible ? "1" : "0");
    Op().Show(Display::UsrRunPanel, Glob.UsrPanelRun.Lines > 0 ? "1" : "0");
}

}  // namespace tolvex
