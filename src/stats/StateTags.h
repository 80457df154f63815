#pragma once
#include <functional>
#include <string>

namespace tolvex {

// The states of the state line by their entry in MStatNames.
enum StateName : int {
    StScales = 1, StSpindleCW = 2, StSpindleCCW = 3, StCoolant = 4, StLaser = 5, StAirBlow = 6, StDwell = 7,
    StManualToolChange = 8, StHoming = 9, StReady = 10, StJog = 11, StMpg = 12, StRapid = 13, StWorkFeed = 14,
    StClampAuto = 15, StClampManual = 16, StM90 = 17, StM92 = 18, StM94 = 19, StM96 = 20, StM98 = 21, StPlc = 22,
    StToolReleased = 23, StToolCover = 25, StParking = 26, StToolManager = 27, StMeasureMovableSensor = 28,
    StMeasureFixedSensor = 29, StStartupError = 31, StHeightControl = 34, StCoolant2 = 37, StCoolant3 = 38,
    StLaser2 = 39, StLaser3 = 40, StAirBlow2 = 41, StAirBlow3 = 42, StToolReleased2 = 43, StToolReleased3 = 44,
    StToolCover2 = 47, StToolCover3 = 48, StNotHomed = 49, StLinkLost = 50,
};

// The plain tags of the state line. A set appends its tag unless the line
// shows it; the sets of the outputs first drop the ready tag, and that runs
// even when the tag is shown already. A clear deletes the tag's first
// occurrence. The activities that switch the machine mode or run PLC events
// (homing, jog, hand wheel, tool manager, rapid feed, parking, the return
// to idle) are the machine's: machine/states/ActivityStates.h.
void SetStateScales();
void ClearStateScales();
void SetStateSpindleCW();
void ClearStateSpindleCW();
// Drops the ready and the clockwise tag first.
void SetStateSpindleCCW();
void ClearStateSpindleCCW();
void SetStateCoolant();
void ClearStateCoolant();
void SetStateCoolant2();
void ClearStateCoolant2();
void SetStateCoolant3();
void ClearStateCoolant3();
void SetStateLaser();
void ClearStateLaser();
void SetStateLaser2();
void ClearStateLaser2();
void SetStateLaser3();
void ClearStateLaser3();
void SetStateAirBlow();
void ClearStateAirBlow();
void SetStateAirBlow2();
void ClearStateAirBlow2();
void SetStateAirBlow3();
void ClearStateAirBlow3();
void SetStateToolReleased();
void ClearStateToolReleased();
void SetStateToolReleased2();
void ClearStateToolReleased2();
void SetStateToolReleased3();
void ClearStateToolReleased3();
void SetStateToolCover();
void ClearStateToolCover();
void SetStateToolCover2();
void ClearStateToolCover2();
void SetStateToolCover3();
void ClearStateToolCover3();
void SetStateManualToolChange();
void ClearStateManualToolChange();
void SetStateClampAuto();
void ClearStateClampAuto();
void SetStateClampManual();
void ClearStateClampManual();
void SetStateM90();
void ClearStateM90();
void SetStateM92();
void ClearStateM92();
void SetStateM94();
void ClearStateM94();
void SetStateM96();
void ClearStateM96();
void SetStateM98();
void ClearStateM98();
void SetStateMeasureMovableSensor();
void ClearStateMeasureMovableSensor();
void SetStateMeasureFixedSensor();
void ClearStateMeasureFixedSensor();
void SetStateHeightControl();
void ClearStateHeightControl();
// Stays until the program ends.
void SetStateStartupError();
void ClearStateReady();
void ClearStateHoming();
void ClearStateJog();
void ClearStateToolManager();
void ClearStateMpg();

// The work-feed tag's end: when the tag was shown, it goes and the
// installed hook ends the work feed on the machine (the program's wiring
// installs the end of the torch's height control,
// machine/indepz/IndepZControl.h: EndHeightControlAfterFeed; none by default).
void ClearStateWorkFeed();
void InstallWorkFeedEnd(std::function<void()> hook);

// The dwell countdown: "[" + name + "=" + seconds with two decimals + "s]".
// Setting a different value replaces the tag of the previous one; clearing
// lets window messages through once so the line repaints during the wait.
void SetStateDwell(long double seconds);
void ClearStateDwell();
// The text the dwell tag shows for these seconds.
std::string DwellTag(long double seconds);

// The tag of a running PLC event: "[" + name + event name + "]". Nested
// events show one tag each; two runs of one event share one.
void SetStatePlc(const std::string& eventName);
void ClearStatePlc(const std::string& eventName);

// The tool in the spindle at the front of the line (when showSpinState):
// the tags of aktTool and lastTool go first, then the absolute aktTool's is
// put in front.
void UpdateToolInSpindleTag(int aktTool, int lastTool, bool showSpinState);

}  // namespace tolvex
