#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

// The parameter dialogs of the probe cycles: TProbe1ParamDialog (corner,
// type 1), TProbe3ParamDialog (hole, 3), TProbe4ParamDialog (boss, 4). Each
// edits its type's block of Glob.Probing and the transfer mode shared by all
// three on a pending copy, and writes nothing before OK.
constexpr const char* Probe1ParamDialogName = "TProbe1ParamDialog";
constexpr const char* Probe3ParamDialogName = "TProbe3ParamDialog";
constexpr const char* Probe4ParamDialogName = "TProbe4ParamDialog";
const char* ProbeParamDialogName(int type);

// The edits in the order the probe dialog reads them after OK: edge
// distance, depth, then the hole's and boss's diameter, then the boss's
// travel height.
enum ProbeParamEdit : int { EditEdgeValue = 0, EditDepthValue, EditDiaValue, EditHeightValue };
int ProbeParamEditCount(int type);
// The caption of an edit, as the dialogs show it and its box names it.
const char* ProbeParamEditCaption(int edit);

// Shows the type's dialog; MrOk or MrCancel (also the answer when no form
// shows it). On MrOk `edits` holds the edits' texts as the operator left
// them (the answer's text, one line each).
int AskProbeParams(int type, std::vector<std::string>& edits);

struct TProbeParamPending {
    uint8_t origin = 0;  // corner 0..4, or start position 0..5
    uint8_t firstAxis = 0;
    std::array<uint8_t, 3> mea{};  // X, Y, Z
    uint8_t transfer = 0;
    uint8_t around = 0;
    long double dist = 0, depth = 0, dia = 0, height = 0;
};

// What a dialog shows and its rules. Labels are "set" (their confirmed
// colour) or not (the not-set colour).
class ProbeParamModel {
public:
    explicit ProbeParamModel(int type);
    int Type() const { return type_; }

    // The opening: the stored block shown through the routines below, every
    // value then marked as not yet confirmed; the edits' texts with three
    // decimals.
    void Open();
    void Close();

    // Corner dialog: corners 1..4 (any other value none); first axis 1..3.
    void SetCorner(int corner);
    void SetFirstAxis(int axis);
    // Hole and boss dialogs: start positions 1..5 (any other value none).
    void SetOriginPos(int origin);
    // The toggle routine (axis 0 X, 1 Y, 2 Z) and a click on a toggle,
    // which calls it with the flag inverted unless the click is refused.
    // False when nothing changed.
    bool SetMea(int axis, bool on);
    bool ClickMea(int axis);
    void SetTransfer(int mode);
    // A change of an edit's text (outside the opening: its label confirmed).
    void EditChanged(int edit);
    // The keypad's entry for an edit: the readable number of 0 or more with
    // three decimals, trimmed; false (and message 74 shown) for any other.
    static bool KeypadValue(const std::string& typed, std::string& shown);

    bool OkEnabled() const;
    // OK: 0 while disabled, or (message 74 naming the edit) while an edit
    // holds no number of 0 or more; otherwise the edits' values into the
    // pending copy, the whole copy into the block, MrOk.
    int Ok(const std::vector<std::string>& edits);
    int Cancel();

    const TProbeParamPending& Pending() const { return pending_; }
    std::vector<std::string> editTexts;
    std::string cornerLabel, firstAxisLabel, originLabel;
    // Confirmed (true) or not-set (false) colours.
    std::array<bool, 4> editLabelSet{};
    bool meaGroupSet = false, transferGroupSet = false, originLabelSet = false;

private:
    int type_;
    bool loading_ = false;
    TProbeParamPending pending_;
};

}  // namespace tolvex
