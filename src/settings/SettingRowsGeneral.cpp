// Rows of the pages "Různé", "Zobrazení" and the panel sub-pages of "Vzhled".
#include <cmath>

#include "config/Glob.h"
#include "settings/SettingPages.h"

namespace tolvex {
namespace {

// Builds one check box row per pair, in list order. Callers either keep the result as their whole
// list, as PanelRows does, or append it to rows of other kinds, as GeneralRows does.
TSettingRows Checks(std::initializer_list<std::pair<const char*, const char*>> list) {
    TSettingRows rows;
    for (const auto& [control, key] : list) rows.push_back(Row(control, key, Shown::B));
    return rows;
}

// The view timer's interval: 0 keeps the interval in force, and every
// parsed entry sets the timer again (the key's own step shows it).
Taken TakeFrameInterval(const TControlValue& c) {
    long double v = 0;
    // A negative or unreadable entry does not come back as Stored, so it leaves here with the
    // parser's own result and the interval in force stays.
    const Taken t = ParseEntry(c.text, v, NotNegative, false);
    if (t != Taken::Stored) return t;
    // For an entry of 0 the block is skipped and the field keeps its value, yet the result is
    // still Stored, so the caller sees an accepted entry and not a refused one.
    if (v > 0) {
        // Rounds to a whole number; in the default rounding mode a half goes to the even
        // neighbour, so 16.5 becomes 16 and 17.5 becomes 18.
        const long double whole = std::nearbyint(v);
        // The test must come before the cast, because a value above the int32_t range has no
        // defined conversion. A refusal here leaves the interval unchanged.
        if (whole > 2147483647.0L) return Taken::Refused;
        Glob.GLFrameInterval = static_cast<int32_t>(whole);
    }
    return Taken::Stored;
}

}  // namespace

const TSettingRows& NoteRows() {
    static const TSettingRows rows = {Row("EditCfgNote", "CFGNOTE", Shown::T)};
    return rows;
}

// The controls can't be matched to their keys by name alone: "ShapeInLimColor" edits "BackColor".
// The grid distance is the one number among the colours.
const TSettingRows& ViewColourRows() {
    static const TSettingRows rows = {
        Row("ShapeInLimColor", "BackColor", Shown::C),
        Row("ShapeOutLimColor", "OutLimColor", Shown::C),
        Row("ShapeGLTCPosColor", "GLTCPosColor", Shown::C),
        Row("ShapeGLLimColor", "GLLimColor", Shown::C),
        Row("ShapeGLPosColor", "GLPosColor", Shown::C),
        Row("ShapeGLMinMaxColor", "GLMinMaxColor", Shown::C),
        Row("ShapeGLSymbColor", "GLSymbColor", Shown::C),
        Row("ShapeGLPathDoneColor", "GLPathDoneColor", Shown::C),
        Row("ShapeGridColor", "GridColor", Shown::C),
        Row("EditGridDist", "GridDist", Shown::F),
    };
    return rows;
}

// The last four check boxes come from Checks and are appended after the rows written out one by
// one. The feed unit box has its own filling but no taking step of its own.
const TSettingRows& GeneralRows() {
    static const TSettingRows rows = [] {
        TSettingRows r = {
            Row("EditZoomRatio", "ZoomInRatio", Shown::F),
            Row("EditPanRatio", "PanRatio", Shown::F),
            Row("EditWheelRatio", "WheelRatio", Shown::F),
            Row("CheckBoxWheel", "CheckBoxWheel", Shown::B),
            Row("CheckBoxVypisy", "CheckBoxVypis", Shown::B),
            Row("ChBoxAutoSaveCFGChange", "AutoSaveCfgChange", Shown::B),
            Row("ChBoxAutosaveCfgProgEnd", "AutoSaveCfgProgEnd", Shown::B),
            Row("ChBoxAutoSaveYDF", "AutoSaveYDF", Shown::B),
            Row("EditDataDir2D", "DataDir2D", Shown::T),
            Row("EditDataDir3D", "DataDir3D", Shown::T),
            Row("CboxDef2DFiles", "DefaultFileType2D", Shown::X),
            Row("CboxDef3DFiles", "DefaultFileType3D", Shown::X),
            Row("CkBoxOnLoadOn", "OnLoadOn", Shown::B),
            // Only 1 means mm/min; the box writes exactly 1 or 0 back.
            Row("ChBoxFeedUnitmmpm", "FeedUnitmmpm", Shown::B).FillBy([](TControlValue& c) {
                // Comparing with 1, and not merely testing for non-zero, means that a stored 2
                // shows as an unchecked box.
                c.checked = Glob.FeedUnitmmpm == 1;
            }),
        };
        // The list made by Checks is a temporary that the loop keeps alive until it ends, and
        // push_back copies each row out of it, so nothing refers to it afterwards.
        for (TSettingRow& row : Checks({{"ChBoxTouchPanel", "TouchPanel"},
                                        {"ChBoxDirMeas", "DirMeas"},
                                        {"ChBoxGcodeStep", "GcodeStep"},
                                        {"ChBoxReference", "OnStartRefer"}}))
            r.push_back(row);
        return r;
    }();
    return rows;
}

// Line widths are typed as numbers, while the transparencies are set with bars and carry
// KeepUnchanged. Two rows depart from the pattern: the frame interval is taken by
// TakeFrameInterval, because 0 has a special meaning there, and the GUI type names its field
// itself.
const TSettingRows& View3DRows() {
    static const TSettingRows rows = {
        Row("ChBoxUseGL", "UseGL", Shown::B),
        Row("ChBoxGLDrawLim3d", "GLDrawLim3d", Shown::B),
        Row("ChBoxGLDrawMinMax", "GLDrawMinMax", Shown::B),
        Row("ChBoxGLDrawPathDone", "GLDrawPathDone", Shown::B),
        Row("ChBoxGLDrawTCPos", "GLDrawTCPos", Shown::B),
        Row("EditGLPosPointSize", "GLPosPointSize", Shown::F),
        Row("EditGLLimThick", "GLLimWidth", Shown::F),
        Row("EditGLWorkFeedWidth", "GLWorkFeedWidth", Shown::F),
        Row("EditGLRapidFeedWidth", "GLRapidFeedWidth", Shown::F),
        Row("EditGLMinMaxWidth", "GLMinMaxWidth", Shown::F),
        Row("EditGLPathDoneWidth", "GLPathDoneWidth", Shown::F),
        Row("EditGLAktToolWidth", "GLAktToolWidth", Shown::F),
        // A bar shows tenths: an untouched bar keeps the finer stored value.
        Row("TrBGLLimAlpha", "GLLimAlpha", Shown::K).KeepUnchanged(),
        Row("TrBGLRapidAlpha", "GLRapidFeedAlpha", Shown::K).KeepUnchanged(),
        Row("TrBGLWorkAlpha", "GLWorkFeedAlpha", Shown::K).KeepUnchanged(),
        Row("TrBGLMinMaxAlpha", "GLMinMaxAlpha", Shown::K).KeepUnchanged(),
        Row("TrBGLPathDoneAlpha", "GLPathDoneAlpha", Shown::K).KeepUnchanged(),
        Row("TrBGLAktToolAlpha", "GLAktToolAlpha", Shown::K).KeepUnchanged(),
        Row("TrbGLTCPosAlpha", "GLTCPosAlpha", Shown::K).KeepUnchanged(),
        Row("EditGLFrameInterval", "GLFrameInterval", Shown::I).TakeBy(TakeFrameInterval),
        // The GUI type has no plain field in the key table (its file value is a word).
        Row("CBoxGuiType", "GUItype", Shown::X).Field(&Glob.GUItype).FillBy([](TControlValue& c) {
            // The box offers two items, so only 0 and 1 are valid positions. With a greater stored
            // value the index is left as it was before the filling, and no position outside the
            // list is selected.
            if (Glob.GUItype <= 1) c.index = Glob.GUItype;
        }),
    };
    return rows;
}

// The first twelve keys begin with "MainPanel", the other eight with "RefPtPanel". The control
// names don't show the border reliably: "ChBoxRefPt" belongs to the first group although it reads
// like the second. The spelling differs too, as in "ChBoxRefpanelToposMeaBtn" and
// "RefPtPanelToPosMea", so both names are written out.
const TSettingRows& PanelRows() {
    static const TSettingRows rows = Checks({
        {"ChBoxRefPt", "MainPanelRefPt"},
        {"ChBoxMinMax", "MainPanelMinMax"},
        {"ChBoxMachRefState", "MainPanelMachRefState"},
        {"ChBoxFileOpen", "MainPanelFileOpen"},
        {"ChBoxCycleCounter", "MainPanelCycleCounter"},
        {"ChBoxCycleStart", "MainPanelCycleStart"},
        {"ChBoxIntrLed", "MainPanelIntrLed"},
        {"ChBoxInputLed", "MainPanelInputLed"},
        {"ChBoxPlasmaSet", "MainPanelPlasmaSet"},
        {"ChBoxOverFro", "MainPanelOverFRO"},
        {"ChBoxOverSro", "MainPanelOverSRO"},
        {"ChBoxTolvUsrPanel", "MainPanelTolvUsrPanel"},
        {"ChBoxRefPanelCoords", "RefPtPanelCoords"},
        {"ChBoxRefpanelStepSelect", "RefPtPanelStepSelect"},
        {"ChBoxRefpanelJogKeys", "RefPtPanelJogKeys"},
        {"ChBoxRefPanelFeed", "RefPtPanelFeedSet"},
        {"ChBoxRefpanelToolChange", "RefPtPanelToolChange"},
        {"ChBoxRefpanelToposMeaBtn", "RefPtPanelToPosMea"},
        {"ChBoxRefpanelMpgJogBtn", "RefPtPanelMpgJog"},
        {"ChBoxRefpanelCoordDrillBtn", "RefPtPanelCoordDrill"},
    });
    return rows;
}

}  // namespace tolvex
