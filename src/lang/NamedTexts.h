#pragma once
#include <string>

namespace tolvex {

// Named texts of the forms that the language file may replace.

// The configuration dialog's entry for a unit that is not fitted; its first
// character is the not-used marker of the unit addresses.
extern std::string StrCBoxUnused;
// Heading of the output retry dialog after a failed A-axis brake event.
extern std::string StrOutIntABrakeOn;
// Heading of the output retry dialog after a failed spindle event.
extern std::string StrOutIntSpindleCtrl;
// Heading of the output retry dialog after a failed calibration event of the independent Z unit.
extern std::string StrOutIntIndepZCal;
// Headings of the output retry dialog after a failed event of an output.
extern std::string StrOutIntCoolanCtrl;
extern std::string StrOutIntLaserCtrl;
extern std::string StrOutIntAirBlowCtrl;
extern std::string StrOutIntMCoverCtrl;
extern std::string StrOutIntTClampCtrl;
extern std::string StrOutIntTCoverCtrl;
extern std::string StrOutIntClampAutoCtrl;
extern std::string StrOutIntClampManCtrl;
// Heading of the output retry dialog after a failed event 166 (the
// interruption dialog's opening).
extern std::string StrOutIntCycleIntrStart;
// Heading of the output retry dialog after a failed user-button event (the
// event's number follows).
extern std::string StrOutIntUserEvent;
// "Chyba PLC kódu M90" .. "Chyba PLC kódu M99", and the ten by index 0..9.
extern std::string StrOutIntM90Ctrl, StrOutIntM91Ctrl, StrOutIntM92Ctrl, StrOutIntM93Ctrl, StrOutIntM94Ctrl;
extern std::string StrOutIntM95Ctrl, StrOutIntM96Ctrl, StrOutIntM97Ctrl, StrOutIntM98Ctrl, StrOutIntM99Ctrl;
extern std::string* const StrOutIntMCtrl[10];
// Headings of the output retry dialog after a failed event of the program's
// start (event 0) and end (event 1), of the machining cycle's start (2) and
// end (3), of the independent Z axis reaching its limit, of the
// interruption dialog's choices, of the notes window, of the tool manager's
// actions and of the user PLC buttons' arming and disarming.
extern std::string StrOutIntTolvEnd;
extern std::string StrOutIntTolvStart;
extern std::string StrOutIntCycleStart;
extern std::string StrOutIntCycleEnd;
extern std::string StrOutIntIndepZReach;
extern std::string StrOutIntCycleIntrStop;
extern std::string StrOutIntCycleIntrPark;
extern std::string StrOutIntCycleIntrRef;
extern std::string StrOutIntCycleIntrCont;
extern std::string StrOutIntCycleIntrDiag;
extern std::string StrOutIntCycleIntrNewGlobZ;
extern std::string StrOutIntCycleIntrSnsMea;
extern std::string StrOutIntNotesDg;
extern std::string StrOutIntToolManNew;
extern std::string StrOutIntToolManMea;
extern std::string StrOutIntToolManDel;
extern std::string StrOutIntUsrPlcBtnEnab;
extern std::string StrOutIntUsrPlcBtnDisab;
// Headings of the output retry dialog after a failed event of a machine
// mode (Ready, Wait, Busy), of the lubrication, of the rapid and the work
// feed and of the parking.
extern std::string StrOutIntReadyStateCtrl;
extern std::string StrOutIntWaitStateCtrl;
extern std::string StrOutIntBussyStateCtrl;
extern std::string StrOutIntLubOn;
extern std::string StrOutIntRapidCtrl;
extern std::string StrOutIntWorkCtrl;
extern std::string StrOutIntParkCtrl;
// The state line's tool-in-spindle tag before the tool's number; the main
// window's text of the same key keeps it (mainwindow/common/MainTexts.h).
extern std::string StrSpinStateAktT;
// Heading of the output retry dialog after a failed homing event.
extern std::string StrOutIntRefCtrl;
// Headings of the output retry dialog after a failed event of a machine
// button's lamp: start, stop, key test, cover test, tool clamp, reference,
// user PLC buttons.
extern std::string StrOutIntStartBtnEnabCtrl;
extern std::string StrOutIntStopBtnEnabCtrl;
extern std::string StrOutintKeyTestEnabCtrl;
extern std::string StrOutIntMCoverBtnEnabCtrl;
extern std::string StrOutIntTClampBtnEnabCtrl;
extern std::string StrOutIntRefBtnEnabCtrl;
extern std::string StrOutIntPlcBtnEnabCtrl;
// Headings of the output retry dialog in the tool change: the manual
// change, the ATC retry dialog's opening and buttons, the magazine's load
// and unload.
extern std::string StrOutIntMTCCtrl;
extern std::string StrOutIntAtcRetryStart;
extern std::string StrOutIntAtcRetryRepeat;
extern std::string StrOutIntAtcRetryEndWPlc;
extern std::string StrOutIntAtcRetryEndNoPlc;
extern std::string StrOutIntAtcLoad;
extern std::string StrOutIntAtcUnload;
// The ATC retry dialog's phase values and the unload and load rows' prefixes.
extern std::string StrPhaseOk;
extern std::string StrPhaseErr;
extern std::string StrPhaseSkip;
extern std::string StrPhaseWait;
extern std::string StrATCUnload;
extern std::string StrATCLoad;
// The homing states of the main window's axis labels (RefStatX .. RefStatA).
extern std::string StrRefOk;
extern std::string StrRefErr1;  // the switch did not open
extern std::string StrRefErr2;  // the switch was not found
extern std::string StrRefHalt;
extern std::string StrRefWait;
extern std::string StrRefSearch;
extern std::string StrRefHoming;
extern std::string StrRefDeparture;
extern std::string StrRefNA;
// The configuration dialog's axis-origin lists (the reference switch at the
// axis's origin or at its limit) and the user PLC inputs' no-event entry.
extern std::string StrMechRefOrig1;
extern std::string StrMechRefOrig2;
extern std::string StrNoInUsrPlcEvent;
// A unit that did not answer the identification poll.
extern std::string StrUnknown;
// The configuration dialog's caption while the settings lock is on and off,
// and the file filter's name of its configuration files.
extern std::string StrYarvilConfigDialogLock;
extern std::string StrYarvilConfigDialogUnlock;
extern std::string StrMachineCfgFiles;
// Texts of the job-interruption dialog: its caption, the level word of the
// caption, the cause prefix, the software cause and an unknown cause.
extern std::string StrIntrCaption;
extern std::string StrIntrLevel;
extern std::string StrIntrCause;
extern std::string StrIntrSoftware;
extern std::string StrIntrUnknown;
// The configuration dialog's sensor labels: production date, height, count
// of measurements.
extern std::string StrSensProdDate;
extern std::string StrSensHeight;
extern std::string StrSensMeaCount;
// The PLC page: the editor's label, the file dialogs' filter names and the
// line of the message window during a test run.
extern std::string StrPlcMakro;
extern std::string StrPlcCfgFilter;
extern std::string StrPlcMacroFilter;
extern std::string StrPlcEventRunning;
// The PLC event properties dialog: what an error in the event does.
extern std::string StrPlcErrInterupt;
extern std::string StrPlcErrEnd;

// The run-time cell of the status bar: "<n> minut (z <estimate> minut)"
// for the tool and for the job ("[MainForm]" StrRunMinutes, StrRunMinutesOf).
extern std::string StrRunMinutes;
extern std::string StrRunMinutesOf;

}  // namespace tolvex
