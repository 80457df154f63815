#pragma once
#include <string>

namespace tolvex {

// Named texts of the configuration dialog's grids (headings, units, row
// labels) and of its folder pickers, which the language file may replace.
// The dialog's opening writes the grids from them, so a replaced text shows
// at the next opening.

// The interpolators' input grids.
extern std::string StrInputsNum, StrInputsState, StrInputsName, StrInputsPolarity, StrInputsEnabled;
// The digital I/O units' input grids.
extern std::string StrIONum, StrIOState, StrIOName, StrIOPolarity, StrIOAlrm1, StrIOAlrm2;
// The mechanics grids and the A axis's grid: headings, then units.
extern std::string StrMechGear, StrMechLimit, StrMechRefLim, StrMechVRef, StrMechRefUse, StrMechRefDist, StrMechRefDep,
    StrMechVss, StrMechVmax, StrMechRefOrigin;
extern std::string StrMechGearUnits1, StrMechGearUnits2, StrMechDistUnits1, StrMechDistUnits2, StrMechVelUnits1,
    StrMechVelUnits2, StrMechRefUseUnits, StrMechRefOrigUnits;
// The park and magazine positions' grid (the axis headings keep two leading blanks).
extern std::string StrToolPosX, StrToolPosY, StrToolPosZ, StrToolPosA, StrToolPosPark;
// The magazine's tool numbers.
extern std::string StrAtcToolNumPos1, StrAtcToolNumPos2;
// The PLC variables.
extern std::string StrPlcParam, StrPlcValue, StrPlcNote;
// The independent Z axis's input grid.
extern std::string StrIndepZState, StrIndepZFunc, StrIndepZInNum, StrIndepZUnit, StrIndepZCalOk, StrIndepZCont,
    StrIndepZRef, StrIndepZAxisUp, StrIndepZAxisDn, StrIndepZDesc;
// The captions of the independent Z axis's last position and scatter.
extern std::string StrIndepZPos, StrIndepZScatter;
// The items of the lists and radio groups the dialog fills: the independent
// Z axis's control, buttons and port, the path modes, the probing cycles'
// corners, axes and origins, the magazine's pocket rule, the scale's
// correction, the speed modes and the A axis's kinds.
extern std::string StrIndepZControl1, StrIndepZControl2, StrIndepZMulCmd1, StrIndepZMulCmd2, StrIndepZPrimaryAdr;
extern std::string StrPathModeExact, StrPathModeSpeed;
extern std::string StrProbeNotSpecSel, StrProbeSelAx1, StrProbeSelAx2, StrProbeSelAx3, StrProbeSelAx4;
extern std::string StrProbePosSel1, StrProbePosSel2, StrProbePosSel3, StrProbePosSel4, StrProbePosSel5;
extern std::string StrProbeCornerSel1, StrProbeCornerSel2, StrProbeCornerSel3, StrProbeCornerSel4;
extern std::string StrAtcMagPosHandl1, StrAtcMagPosHandl2;
extern std::string StrPmonCorrType0, StrPmonCorrType1, StrPmonCorrType2;
extern std::string StrSpdMode1, StrSpdMode2;
extern std::string StrAxisAType0, StrAxisAType1, StrAxisAType2, StrAxisAType3, StrAxisAType4, StrAxisAType5,
    StrAxisAType6;
// The default file kinds' names: the dialog's copies of the main window's
// file-filter names, set by the same keys.
extern std::string StrCfgAll2DFiles, StrCfgPLTFiles, StrCfgIsoGcodeFiles, StrCfgFC16GcodeFiles, StrCfgIselFiles;

// The folder pickers' captions of the page "Různé".
extern std::string StrDirSelect2D, StrDirSelect3D;

// Registers the texts above under their language keys.
void RegisterConfigPageTexts();

}  // namespace tolvex
