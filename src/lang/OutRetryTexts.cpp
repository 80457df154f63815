/*
 * Maps language file keys to the heading strings they replace and writes new texts through that
 * map. The table holds addresses, not texts, so an assignment changes the global string itself.
 * ApplyOutRetryTextLine handles one line at a time and remembers nothing between calls, so lines
 * may come in any order, and when a key comes twice the later value stands.
 */
#include "lang/OutRetryTexts.h"

#include "base/TextHelpers.h"
#include "lang/NamedTexts.h"

namespace tolvex {

// The list is const but the strings it points to are not: a caller may change a text, never a row.
// The returned reference stays valid until static destruction at program exit.
const std::vector<std::pair<const char*, std::string*>>& OutRetryHeadings() {
    // Built once, on the first call. Each key repeats the name of the variable beside it; a key
    // paired with another heading's address would still compile and send the text to the wrong
    // heading.
    static const std::vector<std::pair<const char*, std::string*>> headings = {
        {"StrOutIntSpindleCtrl", &StrOutIntSpindleCtrl},
        {"StrOutIntCoolanCtrl", &StrOutIntCoolanCtrl},
        {"StrOutIntLaserCtrl", &StrOutIntLaserCtrl},
        {"StrOutIntAirBlowCtrl", &StrOutIntAirBlowCtrl},
        {"StrOutIntMCoverCtrl", &StrOutIntMCoverCtrl},
        {"StrOutIntTClampCtrl", &StrOutIntTClampCtrl},
        {"StrOutIntTCoverCtrl", &StrOutIntTCoverCtrl},
        {"StrOutIntM90Ctrl", &StrOutIntM90Ctrl},
        {"StrOutIntM91Ctrl", &StrOutIntM91Ctrl},
        {"StrOutIntM92Ctrl", &StrOutIntM92Ctrl},
        {"StrOutIntM93Ctrl", &StrOutIntM93Ctrl},
        {"StrOutIntM94Ctrl", &StrOutIntM94Ctrl},
        {"StrOutIntM95Ctrl", &StrOutIntM95Ctrl},
        {"StrOutIntM96Ctrl", &StrOutIntM96Ctrl},
        {"StrOutIntM97Ctrl", &StrOutIntM97Ctrl},
        {"StrOutIntM98Ctrl", &StrOutIntM98Ctrl},
        {"StrOutIntM99Ctrl", &StrOutIntM99Ctrl},
        {"StrOutIntTolvEnd", &StrOutIntTolvEnd},
        {"StrOutIntTolvStart", &StrOutIntTolvStart},
        {"StrOutIntCycleStart", &StrOutIntCycleStart},
        {"StrOutIntCycleEnd", &StrOutIntCycleEnd},
        {"StrOutIntUserEvent", &StrOutIntUserEvent},
        {"StrOutIntReadyStateCtrl", &StrOutIntReadyStateCtrl},
        {"StrOutIntWaitStateCtrl", &StrOutIntWaitStateCtrl},
        {"StrOutIntBussyStateCtrl", &StrOutIntBussyStateCtrl},
        {"StrOutIntLubOn", &StrOutIntLubOn},
        {"StrOutIntABrakeOn", &StrOutIntABrakeOn},
        {"StrOutIntClampAutoCtrl", &StrOutIntClampAutoCtrl},
        {"StrOutIntClampManCtrl", &StrOutIntClampManCtrl},
        {"StrOutIntRefCtrl", &StrOutIntRefCtrl},
        {"StrOutIntMTCCtrl", &StrOutIntMTCCtrl},
        {"StrOutIntRapidCtrl", &StrOutIntRapidCtrl},
        {"StrOutIntWorkCtrl", &StrOutIntWorkCtrl},
        {"StrOutIntParkCtrl", &StrOutIntParkCtrl},
        {"StrOutIntStartBtnEnabCtrl", &StrOutIntStartBtnEnabCtrl},
        {"StrOutIntStopBtnEnabCtrl", &StrOutIntStopBtnEnabCtrl},
        {"StrOutintKeyTestEnabCtrl", &StrOutintKeyTestEnabCtrl},
        {"StrOutIntMCoverBtnEnabCtrl", &StrOutIntMCoverBtnEnabCtrl},
        {"StrOutIntTClampBtnEnabCtrl", &StrOutIntTClampBtnEnabCtrl},
        {"StrOutIntRefBtnEnabCtrl", &StrOutIntRefBtnEnabCtrl},
        {"StrOutIntPlcBtnEnabCtrl", &StrOutIntPlcBtnEnabCtrl},
        {"StrOutIntIndepZCal", &StrOutIntIndepZCal},
        {"StrOutIntIndepZReach", &StrOutIntIndepZReach},
        {"StrOutIntCycleIntrStart", &StrOutIntCycleIntrStart},
        {"StrOutIntCycleIntrStop", &StrOutIntCycleIntrStop},
        {"StrOutIntCycleIntrPark", &StrOutIntCycleIntrPark},
        {"StrOutIntCycleIntrRef", &StrOutIntCycleIntrRef},
        {"StrOutIntCycleIntrCont", &StrOutIntCycleIntrCont},
        {"StrOutIntCycleIntrDiag", &StrOutIntCycleIntrDiag},
        {"StrOutIntCycleIntrNewGlobZ", &StrOutIntCycleIntrNewGlobZ},
        {"StrOutIntCycleIntrSnsMea", &StrOutIntCycleIntrSnsMea},
        {"StrOutIntAtcRetryStart", &StrOutIntAtcRetryStart},
        {"StrOutIntAtcRetryRepeat", &StrOutIntAtcRetryRepeat},
        {"StrOutIntAtcRetryEndWPlc", &StrOutIntAtcRetryEndWPlc},
        {"StrOutIntAtcRetryEndNoPlc", &StrOutIntAtcRetryEndNoPlc},
        {"StrOutIntNotesDg", &StrOutIntNotesDg},
        {"StrOutIntToolManNew", &StrOutIntToolManNew},
        {"StrOutIntToolManMea", &StrOutIntToolManMea},
        {"StrOutIntToolManDel", &StrOutIntToolManDel},
        {"StrOutIntAtcLoad", &StrOutIntAtcLoad},
        {"StrOutIntAtcUnload", &StrOutIntAtcUnload},
        {"StrOutIntUsrPlcBtnEnab", &StrOutIntUsrPlcBtnEnab},
        {"StrOutIntUsrPlcBtnDisab", &StrOutIntUsrPlcBtnDisab},
    };
    return headings;
}

// Stores the value exactly as given, so an empty value blanks the heading. An unknown key changes
// nothing and is not reported. For example, key STROUTINTLUBON with value "Lubrication" matches
// the row StrOutIntLubOn and makes that string "Lubrication".
void ApplyOutRetryTextLine(const std::string& key, const std::string& value) {
    // The table's names are in mixed case, so both sides go through the same conversion before
    // they are compared.
    const std::string wanted = UpperCaseStr(key);
    // The scan does not stop at a match, but the keys stay distinct without regard to case, so one
    // call sets at most one heading.
    for (const auto& [name, text] : OutRetryHeadings())
        if (UpperCaseStr(name) == wanted) *text = value;
}

}  // namespace tolvex
