// Rows of the page "Sonda": the probe's settings ("Nastavení") and the
// default parameters of the four probing cycles ("Polohy").
#include <cmath>

#include "config/Glob.h"
#include "settings/SettingPagesTools.h"

namespace tolvex {
namespace {

// The first three rows are radio buttons sharing the key ProbeUse, each standing for one of its
// values, 0 to 2.
TSettingRows MakeRows() {
    TSettingRows rows = {
        RadioRow("RBtnProbeNone", "ProbeUse", 0),
        RadioRow("RBtnProbeMan", "ProbeUse", 1),
        RadioRow("RBtnProbeAuto", "ProbeUse", 2),
        Row("ChBoxProbeWireless", "ProbeWireless", Shown::B),
        Row("ChBoxProbeExact", "ProbeExact", Shown::B),
        Row("ChBoxProbeNoSpindleStart", "ProbeProhibitSpindleStart", Shown::B),
    };
    // Control and key differ in more than the prefix, as in "EditProbeVmaxXY" and "ProbeVMaxXY",
    // so both are written out in full.
    const struct {
        const char *control, *key;
    } numbers[] = {{"EditProbeOverTravelXY", "ProbeoverTravelXY"}, {"EditProbeOverTravelZ", "ProbeOverTravelZ"},
                   {"EditProbeBallDia", "ProbeBallDia"},           {"EditProbeVMea1", "ProbeVMea1"},
                   {"EditProbeVMea2", "ProbeVMea2"},               {"EditProbeVSearch", "ProbeVSearch"},
                   {"EditProbeVmaxXY", "ProbeVMaxXY"},             {"EditProbeVmaxZ", "ProbeVMaxZ"},
                   {"EditProbeSafeDist", "ProbeSafeDist"}};
    for (const auto& n : numbers) rows.push_back(Row(n.control, n.key, Shown::F).Message());

    // A null firstAxis means the cycle has no such list, and the loop below then adds no row for
    // it.
    const struct {
        const char *origin, *firstAxis;
    } lists[] = {{"CBoxProbe1Corner", "CBoxProbe1FirstAxis"},
                 {"CboxProbe2corner", "CboxProbe2FirstAxis"},
                 {"CboxProbe3Origin", nullptr},
                 {"CBoxProbe4origin", nullptr}};
    // Counting starts at 1 because the number becomes part of the names; the table above is
    // therefore read at i - 1.
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        const std::string stem = "Probing" + n;
        rows.push_back(Row(lists[i - 1].origin, stem + "Origin", Shown::X));
        if (lists[i - 1].firstAxis) rows.push_back(Row(lists[i - 1].firstAxis, stem + "FirstAxis", Shown::X));
        // The cycles' distances keep the file's rule: any sign.
        rows.push_back(Row("EditProbe" + n + "Dist", stem + "Dist", Shown::F).Message().Sign(AnySign));
        rows.push_back(Row("EditProbe" + n + "Depth", stem + "Depth", Shown::F).Message().Sign(AnySign));
        // Cycles 3 and 4 have a diameter; the height and the "Around" switch belong to cycle 4
        // alone.
        if (i >= 3) rows.push_back(Row("EditProbe" + n + "Dia", stem + "Dia", Shown::F).Message().Sign(AnySign));
        if (i == 4) rows.push_back(Row("EditProbe4Height", stem + "Height", Shown::F).Message().Sign(AnySign));
        for (const char* axis : {"X", "Y", "Z"})
            rows.push_back(Row("ChBoxProbe" + n + "Mea" + axis, stem + "Mea" + axis, Shown::B));
        if (i == 4) rows.push_back(Row("ChBoxProbe4Around", stem + "Around", Shown::B));
    }
    return rows;
}

// The speed at which the machine still stops within `overtravel` at the
// acceleration `acc`, with a tenth in reserve.
long double StoppingSpeed(long double acc, long double overtravel) {
    // The square of the speed, from v² = 2as: an acceleration of 200 and an overtravel of 4 give
    // 1600, so 40, and 36 after the reserve.
    const long double squared = 2 * acc * overtravel;
    // Without acceleration or overtravel the speed is 0, which also keeps a negative number out of
    // the root.
    return squared > 0 ? 0.9L * std::sqrt(squared) : 0;
}

}  // namespace

const TSettingRows& ProbeRows() {
    static const TSettingRows rows = MakeRows();
    return rows;
}

// Call it once the acceleration and both overtravels hold their new values. The speeds are only
// ever lowered: a longer overtravel entered later does not bring back the earlier speed.
void CapProbeSpeeds() {
    // The main unit's rapid acceleration serves for XY and Z alike.
    const long double acc = Glob.AkceleraceG0[0];
    const long double xy = StoppingSpeed(acc, Glob.ProbeOverTravelXY);
    const long double z = StoppingSpeed(acc, Glob.ProbeOverTravelZ);
    if (Glob.ProbeVMaxXY > xy) Glob.ProbeVMaxXY = xy;
    if (Glob.ProbeVMaxZ > z) Glob.ProbeVMaxZ = z;
}

}  // namespace tolvex
