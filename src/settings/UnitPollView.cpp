/*
 * Carries the result of the unit poll over to the controls of the configuration dialog.
 * PollAndShowUnits asks the units and hands the answers to ShowUnitPoll, which writes the version
 * texts, colours the shapes of the units that answered, and last applies what depends on the main
 * unit's model. Nothing is reset here: a shape without an answer and a property without a value
 * keep what they had before.
 */
#include "settings/UnitPollView.h"

#include "settings/SettingPages.h"

namespace tolvex {
namespace {

// The version is written whether the unit answered or not, but the colour only on an answer.
void ShowUnit(const TUnitAnswer& unit, const char* box, const char* shape, TConfigControls& controls) {
    controls[box].text = unit.version;
    if (unit.answered) controls[shape].color = ShapeLime;
}

template <class T>
void Put(const std::optional<T>& value, T TControlValue::*field, const char* control, TConfigControls& controls) {
    // An empty optional means the poll decides nothing about this property. That differs from a
    // value of false, which is written and does disable, hide or untick.
    if (value) controls[control].*field = *value;
}

void ShowModel(const TUnitVersionControls& c, TConfigControls& controls) {
    Put(c.driverPageVisible, &TControlValue::visible, "TabSheetYkc33", controls);
    Put(c.driverAxisAEnabled, &TControlValue::enabled, "GrboxYkc33AxisA", controls);
    Put(c.useMpgEnabled, &TControlValue::enabled, "ChBoxUseMpg", controls);
    Put(c.useMpgChecked, &TControlValue::checked, "ChBoxUseMpg", controls);
    Put(c.mpgMulEnabled, &TControlValue::enabled, "EditMpgMul", controls);
    Put(c.mpgMulText, &TControlValue::text, "EditMpgMul", controls);
    Put(c.jerkEditEnabled, &TControlValue::enabled, "EditJerk", controls);
    Put(c.useJerkEnabled, &TControlValue::enabled, "ChBoxUseJerk", controls);
}

}  // namespace

void ShowUnitPoll(const TUnitPollResult& poll, TConfigControls& controls) {
    // Ip1's shape tells that it answered "Q"; its version may still be unknown.
    controls["EditIpID"].text = poll.ip1.id;
    // Ip1 has two separate answers: idAnswered colours the shape, while PollAndShowUnits returns
    // `answered`.
    if (poll.ip1.idAnswered) controls["ShStateIp"].color = ShapeLime;
    controls[Ip1VersionBox].text = poll.ip1.version;
    ShowUnit(poll.cnt, "EditVerCnt", "ShStatePosCnt", controls);
    ShowUnit(poll.ip2, "EditVerIp2", "ShStateIp2", controls);
    ShowUnit(poll.ip3, "EditVerIp3", "ShStateIp3", controls);
    const char* freqBoxes[] = {"EditVerFrekv", "EditVerFrekv2", "EditVerFrekv3"};
    const char* freqShapes[] = {"ShStateSpin1", "ShStateSpin2", "ShStateSpin3"};
    const char* dioBoxes[] = {"EditVerDIO1", "EditVerDIO2", "EditVerDIO3"};
    const char* dioShapes[] = {"ShStateDIO1", "ShStateDIO2", "ShStateDIO3"};
    const char* aioBoxes[] = {"EditVerAIO1", "EditVerAIO2", "EditVerAIO3"};
    const char* aioShapes[] = {"ShStateAIO1", "ShStateAIO2", "ShSTateAIO3"};
    // The name arrays run parallel to the poll's arrays: index 0 is the first unit of its kind, so
    // a new name must keep its place in both the boxes and the shapes.
    for (size_t k = 0; k < 3; ++k) {
        ShowUnit(poll.freq[k], freqBoxes[k], freqShapes[k], controls);
        ShowUnit(poll.dio[k], dioBoxes[k], dioShapes[k], controls);
        ShowUnit(poll.aio[k], aioBoxes[k], aioShapes[k], controls);
    }
    ShowUnit(poll.indepZPos, "EditVerIndepZPos", "ShStateIndepZPos", controls);
    ShowUnit(poll.indepZHgt, "EditVerIndepZHgt", "ShStateIndepZHgt", controls);
    ShowModel(poll.controls, controls);
}

bool PollAndShowUnits(TConfigControls& controls) {
    const TUnitPollResult poll = PollUnitIdentities();
    ShowUnitPoll(poll, controls);
    return poll.ip1.answered;
}

}  // namespace tolvex
