/*
 * Runs the parameter entry for the corner, hole and boss probing cycles, working on a pending copy
 * of the type's stored block. Open loads the block through the same setters that the operator's
 * choices use, so labels, forced axes and log lines come from one place. The setters change only
 * the pending copy and the display flags. Ok checks the edit texts, then writes the copy to the
 * block and the run state, while Cancel leaves both as they were. Open has to run before the
 * others, because it fills the pending values that Ok later stores.
 */
#include "probe/ProbeParamDialogs.h"

#include <cmath>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/runstate/ProbeRunState.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

constexpr const char* kNotChosen = "Není vybráno";
// Corner tables are read with corner - 1 and must keep the same order: corner 3 shows "Pravý
// horní" and logs "Right-Up".
constexpr const char* kCornerNames[] = {"Levý dolní", "Pravý dolní", "Pravý horní", "Levý horní"};
constexpr const char* kCornerLogs[] = {"Left-Down", "Right-Down", "Right-Up", "Left-Up"};
constexpr const char* kOriginLogs[] = {"Center", "Left", "Down", "Right", "Up"};
constexpr char kLetters[] = {'X', 'Y', 'Z'};

TRProbingSet& Block(int type) { return Glob.Probing[static_cast<size_t>(type)]; }

}  // namespace

const char* ProbeParamDialogName(int type) {
    if (type == 1) return Probe1ParamDialogName;
    if (type == 3) return Probe3ParamDialogName;
    return Probe4ParamDialogName;
}

// The count takes the first entries of the shared order edge, depth, diameter, height, so a hole's
// three edits leave out the height.
int ProbeParamEditCount(int type) { return type == 1 ? 2 : type == 3 ? 3 : 4; }

const char* ProbeParamEditCaption(int edit) {
    static constexpr const char* kCaptions[4] = {"K hraně (mm)", "Hloubka (mm)", "Průměr (mm)", "V. přesunu (mm)"};
    return edit >= 0 && edit < 4 ? kCaptions[edit] : "";
}

int AskProbeParams(int type, std::vector<std::string>& edits) {
    Question q{ProbeParamDialogName(type), ""};
    // Any result other than MrOk counts as a cancel, and the caller's edits then stay untouched.
    q.safeResult = MrCancel;
    const Answer a = Op().Ask(q);
    if (a.result != MrOk) return MrCancel;
    edits.clear();
    SplitLines(a.text, edits);
    // Pads missing lines with empty texts and drops surplus ones, so the caller can index every
    // edit of the type.
    edits.resize(static_cast<size_t>(ProbeParamEditCount(type)));
    return MrOk;
}

// Any type but 1 and 3 becomes 4, so Block is only ever indexed with 1, 3 or 4 from this class.
ProbeParamModel::ProbeParamModel(int type) : type_(type == 1 || type == 3 ? type : 4) {
    editTexts.resize(static_cast<size_t>(ProbeParamEditCount(type_)));
}

void ProbeParamModel::Open() {
    const TRProbingSet& b = Block(type_);
    Log.AddSysLog(type_ == 1 ? "Sys:ProbeparamDg Open" : type_ == 3 ? "Sys:Probe3ParamDg Open" : "Sys:Probe4ParamDg Open");
    // While this is set, EditChanged ignores text changes, so filling the edits does not mark them
    // as confirmed.
    loading_ = true;
    pending_ = {};
    pending_.dist = b.Dist, pending_.depth = b.Depth, pending_.dia = b.Dia, pending_.height = b.Height;
    pending_.around = b.Around;
    pending_.mea = {b.MeaX, b.MeaY, b.MeaZ};
    pending_.origin = b.Origin;
    // Same order as the edits; the loop stops at editTexts.size(), so a corner takes only distance
    // and depth.
    const long double values[4] = {b.Dist, b.Depth, b.Dia, b.Height};
    for (size_t i = 0; i < editTexts.size(); ++i) editTexts[i] = Trim(FormatFixed3(values[i]));
    SetTransfer(ProbeRun.ProbeTransferMode);
    if (type_ == 1) {
        // The values not yet confirmed in this opening; the measure, corner
        // and first-axis routines below give their own colours.
        editLabelSet = {};
        // SetTransfer above has just marked the group as confirmed; the stored mode must show as
        // not yet confirmed.
        transferGroupSet = false;
        // Indexing from MeaX relies on MeaX, MeaY and MeaZ lying next to each other in that order
        // with one type.
        for (int a = 0; a < 3; ++a) SetMea(a, (&b.MeaX)[a] != 0);
        SetCorner(b.Origin);
        // The first axis shown is the block's, and so is what OK stores when
        // the operator chooses none: the dialog never shows one axis and
        // stores another.
        pending_.firstAxis = 0;
        // A stored axis outside 1..3 logs error 6019 and leaves none chosen, which keeps OK
        // disabled until the operator picks one.
        SetFirstAxis(b.FirstAxis);
    } else {
        for (int a = 0; a < 3; ++a) SetMea(a, (&b.MeaX)[a] != 0);
        // Runs after the stored flags are loaded, so an axis the start position needs is switched
        // on even if the block had it off.
        SetOriginPos(b.Origin);
        if (type_ == 4) Log.AddSysLog(b.Around ? "Usr:Traverse=around" : "Usr:Traverse=over");
        editLabelSet = {};
        // The setters above raised these flags; clearing them last shows the loaded values as not
        // yet confirmed.
        meaGroupSet = transferGroupSet = originLabelSet = false;
    }
    loading_ = false;
}

void ProbeParamModel::Close() {
    if (type_ == 3) Log.AddSysLog("Sys:Probe3ParamDg Close");
    if (type_ == 4) Log.AddSysLog("Sys:Probe4ParamDg Close");
}

void ProbeParamModel::SetCorner(int corner) {
    // An out-of-range corner becomes 0, none chosen, which also disables OK.
    if (corner < 1 || corner > 4) corner = 0;
    pending_.origin = static_cast<uint8_t>(corner);
    if (corner == 0) {
        cornerLabel = std::string("Hledaný roh: ") + kNotChosen;
        originLabelSet = false;
        return;
    }
    Log.AddSysLog(std::string("Usr:Corner=") + kCornerLogs[corner - 1]);
    cornerLabel = std::string("Hledaný roh: ") + kCornerNames[corner - 1];
    originLabelSet = true;
}

void ProbeParamModel::SetFirstAxis(int axis) {
    if (axis < 1 || axis > 3) {
        pending_.firstAxis = 0;
        firstAxisLabel = std::string("Výchozí osa: ") + kNotChosen;
        Log.AddSysLog("Err:Probe first axis not recognized", 6019);
        return;
    }
    Log.AddSysLog(std::string("Usr:FirstAxis=") + kLetters[axis - 1]);
    // Must come before firstAxis is stored: SetMea refuses X once X is the pending first axis, so
    // the reverse order would leave X unmeasured.
    SetMea(axis - 1, true);
    pending_.firstAxis = static_cast<uint8_t>(axis);
    firstAxisLabel = std::string("Výchozí osa: ") + kLetters[axis - 1];
}

void ProbeParamModel::SetOriginPos(int origin) {
    if (origin < 1 || origin > 5) origin = 0;
    pending_.origin = static_cast<uint8_t>(origin);
    if (origin == 0) {
        originLabel = "Výchozí poloha: Není vybrána";
        originLabelSet = false;
        return;
    }
    if (type_ == 3) Log.AddSysLog(std::string("Usr:Origin=") + kOriginLogs[origin - 1]);
    originLabel = "Výchozí poloha:";
    originLabelSet = true;
    // Positions 2 and 4 lie left and right and need X; 3 and 5 lie down and up and need Y.
    const bool sideX = origin == 2 || origin == 4;
    // A hole started off its centre needs Z as well as the side axis: position 4 switches on Z and
    // X. A boss needs Z only from the centre and one side axis otherwise. Axes are only switched
    // on here, so one forced by an earlier position stays on.
    if (type_ == 3) {
        if (origin == 1) return;
        SetMea(2, true);
        SetMea(sideX ? 0 : 1, true);
    } else {
        SetMea(origin == 1 ? 2 : sideX ? 0 : 1, true);
    }
}

bool ProbeParamModel::SetMea(int axis, bool on) {
    if (axis < 0 || axis > 2) return false;
    if (type_ == 1) {
        // The first axis is always measured.
        const int first = axis == 0 ? pending_.firstAxis : ProbeRun.ProbeAxes[0];
        if (first == axis + 1) return false;
    }
    pending_.mea[static_cast<size_t>(axis)] = on;
    Log.AddSysLog(std::string("Usr:") + kLetters[axis] + (on ? " enabled" : " disabled"));
    meaGroupSet = true;
    return true;
}

bool ProbeParamModel::ClickMea(int axis) {
    if (axis < 0 || axis > 2) return false;
    const int o = pending_.origin;
    // Mirrors the axes SetOriginPos switches on. For a hole at position 2, clicks on X and Z are
    // refused while Y still toggles.
    if (type_ == 3 || type_ == 4) {
        // The axes the start position needs stay on.
        if (axis == 0 && (o == 2 || o == 4)) return false;
        if (axis == 1 && (o == 3 || o == 5)) return false;
        if (axis == 2 && (type_ == 3 ? o > 1 : o == 1)) return false;
    }
    return SetMea(axis, !pending_.mea[static_cast<size_t>(axis)]);
}

void ProbeParamModel::SetTransfer(int mode) {
    // Any mode but 1 is stored as 0.
    pending_.transfer = mode == 1 ? 1 : 0;
    const bool corner = type_ == 1;
    Log.AddSysLog(mode == 1 ? (corner ? "Usr:Transfer=Rapid" : "Usr:Transfer=rapid")
                            : (corner ? "Usr:Transfer=Safe" : "Usr:Transfer=safe"));
    transferGroupSet = true;
}

void ProbeParamModel::EditChanged(int edit) {
    if (loading_ || edit < 0 || edit >= static_cast<int>(editLabelSet.size())) return;
    editLabelSet[static_cast<size_t>(edit)] = true;
}

bool ProbeParamModel::KeypadValue(const std::string& typed, std::string& shown) {
    long double v = 0;
    // An entry the number reader's arithmetic overflowed is no value.
    // The rule OK keeps (0 or more): a negative the keypad showed was then
    // dropped by OK without a word.
    if (ParseNumber(Trim(typed), v, 1, true) != 1 || !std::isfinite(v)) return false;
    // Only an accepted entry reaches the output, so a refused one leaves the shown text as it was;
    // 2.5 comes back as 2.500.
    shown = Trim(FormatFixed3(v));
    return true;
}

bool ProbeParamModel::OkEnabled() const {
    if (type_ == 1) return pending_.origin != 0 && pending_.firstAxis != 0;
    return pending_.origin != 0;
}

int ProbeParamModel::Ok(const std::vector<std::string>& edits) {
    if (!OkEnabled()) return 0;
    Log.AddSysLog("Usr:Ok");
    // Pointers follow the order of the edits and their captions, so one index serves text, caption
    // and field.
    long double* fields[4] = {&pending_.dist, &pending_.depth, &pending_.dia, &pending_.height};
    long double values[4] = {};
    // An entry that is no number of 0 or more used to be dropped without a
    // word, the dialog closing as if it had been stored: it is named, and
    // the dialog stays open on it.
    for (size_t i = 0; i < edits.size() && i < editTexts.size(); ++i)
        if (ParseNumber(Trim(edits[i]), values[i], 1, false) != 1 || !std::isfinite(values[i])) {
            ShowMsg(Msg(74) + ProbeParamEditCaption(static_cast<int>(i)) + ": " + edits[i], MkError, MbOk);
            return 0;
        }
    // Copied only after every text has passed, so a bad depth does not leave a new distance in the
    // pending copy. Edits the caller did not pass keep the value loaded by Open.
    for (size_t i = 0; i < edits.size() && i < editTexts.size(); ++i) *fields[i] = values[i];
    TRProbingSet& b = Block(type_);
    b.Dist = pending_.dist;
    b.Depth = pending_.depth;
    b.MeaX = pending_.mea[0], b.MeaY = pending_.mea[1], b.MeaZ = pending_.mea[2];
    b.Origin = pending_.origin;
    // Each type writes only the fields it edits; the corner's block keeps its Dia, and Height and
    // Around change for the boss alone.
    if (type_ == 1) {
        b.FirstAxis = pending_.firstAxis;
        ProbeRun.ProbeAxes[0] = pending_.firstAxis;
    } else {
        b.Dia = pending_.dia;
    }
    if (type_ == 4) {
        b.Height = pending_.height;
        b.Around = pending_.around;
    }
    // The transfer mode lives in the run state, not in the block, so the next Open of any type
    // starts from it.
    ProbeRun.ProbeTransferMode = pending_.transfer;
    return MrOk;
}

int ProbeParamModel::Cancel() {
    Log.AddSysLog("Usr:Cancel");
    return MrCancel;
}

}  // namespace tolvex
