#include "settings/dialog/ConfigApply.h"

#include <filesystem>

#include "base/runstate/ConfigDialogState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/StartVars.h"
#include "base/StoredFile.h"
#include "base/TextHelpers.h"
#include "comm/link/ComStats.h"
#include "comm/link/LinkConnect.h"
#include "machine/checks/CtrlInputCheck.h"
#include "machine/checks/MpgConfigCheck.h"
#include "comm/checks/Ykc33Drivers.h"
#include "comm/link/LinkState.h"
#include "config/ConfigFile.h"
#include "config/Glob.h"
#include "config/StyleStep.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "job/program/GcodeCfg.h"
#include "lang/StyleFile.h"
#include "machine/io/AioSetup.h"
#include "machine/io/DioSetup.h"
#include "machine/io/UnitCapabilities.h"
#include "machine/moves/VelocityLimits.h"
#include "platform/FileOps.h"
#include "plc/PlcCfgFile.h"
#include "config/records/PlcRecord.h"
#include "stats/StatsSeam.h"
#include "tools/JobTools.h"
#include "settings/ConfigWindowSteps.h"
#include "settings/dialog/ConfigDialogFrame.h"
#include "settings/GcodeSettingsPage.h"
#include "settings/dialog/ParamEdit.h"
#include "settings/UnitPollView.h"
#include "settings/style/StyleEdit.h"

namespace tolvex {

namespace {

// Without a style name that makes a file name there is no style file to
// write. A style refused at its reading gave the built-in colours: while the
// operator changed none of them there is nothing to write over its file.
void SaveStyleFile() {
    const std::string style = StyleFileOnDisk(Glob.GuiStyle);
    if (style.empty()) return;
    if (ReadDamagedThisRun(style) && Glob.ColourSet == ShippedColourSet()) {
        Log.AddSysLog("Sys:Visual style not written (" + style + "), the file was refused and no colour changed");
        return;
    }
    WriteStyleColours(Glob.GuiStyle, Glob.ColourSet);
}


void SaveChangedPlc() {
    if (!RPlc.PlcAutoSave || RPlc.PlcCfgName.empty()) return;
    // What was read of a damaged file would be written as a whole one, which
    // reads without a fault at the next start: only by the operator's choice.
    const std::string file = PlcCfgPath(RPlc.PlcCfgName);
    if (ReadDamagedThisRun(file) && !AskConfirm(Msg(507) + "\r\n" + file)) {
        Log.AddSysLog("Sys:Plc AutoSave not written (" + file + "), the file was read damaged");
        return;
    }
    Log.AddSysLog("Sys:Plc AutoSave");
    // It keeps the previous file as ".bak" and shows its own failures.
    SavePlcCfg(RPlc.PlcCfgName);
}

void ApplyToUnits() {
    for (char unit : {Glob.IpAdr, Glob.Ip2Adr, Glob.Ip3Adr, Glob.DIo1Adr, Glob.DIo2Adr, Glob.DIo3Adr})
        SetUnitChecksumMode(unit, Glob.CheckSum != 0);
    CheckMpgConfig();
    InitDio();
    InitAio();
    // A spindle unit chosen in the dialog drives the spindle from now on:
    // the speed goes out as its answer says, and to no unit once none is.
    IdentifyChangedSpindleUnits();
}

void ApplyToMainWindow() {
    const TConfigWindowSteps& w = ConfigWindowSteps();
    w.InitMainPanel();
    w.InitRefPtPanel();
    w.InitTolvUsrPanel();
    w.CorrectionMenu(Glob.InputTClamp != 0);
    if (StatsServices().SetStateReady) StatsServices().SetStateReady();
    if (Glob.GUItype == 1) w.YlpDirectory(Glob.DataDir2D.empty() ? Glob.ProgDir : Glob.DataDir2D);
    // The view is made or dropped only by a restart: every OK says so until then.
    if ((Glob.UseGL != 0) != w.ViewOnAtStart()) ShowMsg(Msg(60), MkInfo, MbOk);
    if (Glob.UseGL) w.GlApplyColours(true);
}

void TakeStyleEdit() {
    if (!ConfigStyleEdit.taken) return;
    Glob.ColourSet = ConfigStyleEdit.set;
    Glob.GuiStyle = ConfigStyleEdit.name;
}

void ApplyStyle() {
    if (StyleHooks().applyToAllForms) StyleHooks().applyToAllForms(Glob.ColourSet);
    ConfigWindowSteps().FormResize();
}

std::string TextOf(const TConfigControls& controls, const char* name) {
    const auto it = controls.find(name);
    return it == controls.end() ? std::string() : it->second.text;
}

bool NamesDefaultCfg(const std::string& fileName) {
    return UpperCaseStr(fileName).find("DEFAULT.CFG") != std::string::npos;
}

}  // namespace

std::string CurrentCfgFile() { return StartVars.CfgPath + StartVars.CfgName; }

bool SaveChangedConfiguration() {
    // The G-code reader reads its settings file again at every load: a change
    // of the G-code page kept only in memory would be gone at the operator's
    // next load, so that file is written whether or not the rest is.
    SaveGcodeCfg();
    if (!Glob.AutoSaveCfgChange) return true;
    Log.AddSysLog("Sys:MachineParam AutoSaveChange");
    // With DoNotSaveRefPt the writer puts the start-up's reference point back
    // first, into the running machine too.
    // A file read damaged is written only by the operator's choice; its
    // damaged copy and its backup stay either way.
    const std::string file = CurrentCfgFile();
    if (ReadDamagedThisRun(file) && !AskConfirm(Msg(439) + "\r\n" + file)) {
        Log.AddSysLog("Sys:MachineParam AutoSaveChange not written (" + file + "), the file was read damaged");
        return true;
    }
    if (!SaveConfigFile(file)) return false;
    SaveStyleFile();
    return true;
}

// Named, as every log is, after the controller that answered: after a swap
// the saved identity would file the set-up under the old controller.
std::string SetupLogFile() { return Glob.ProgDir + "Logs/Setup-" + FileNamePart(Glob.ControllerId) + ".log"; }

bool ApplyConfiguration(const TConfigControls& controls) {
    TakeStyleEdit();
    // Nothing reaches the units before the configuration is safely on disk:
    // a failed save leaves the machine as it runs now.
    if (!SaveChangedConfiguration()) return false;
    SaveChangedPlc();
    ApplyToUnits();
    // The loaded job's tools were judged by the tool change of its load: a
    // tool change switched on or off, or a magazine or a tool outside it
    // allowed, judges them again, so the lock follows the setting.
    BuildManualToolList();
    ApplyToMainWindow();
    if (LinkOpen) {
        SetVelocityLimits();
        SetVelocityLimitsIp2();
        SetVelocityLimitsIp3();
    }
    Log.SaveComLog(SetupLogFile());
    ApplyStyle();
    if (LinkOpen) {
        // Each failed check ends with the input switched off or the
        // operator's choice, so the loop ends as the start-up's does.
        while (!CheckCtrlInputs()) {
        }
        ProgramDriversIfYkc33(TextOf(controls, Ip1VersionBox));
    }
    return true;
}

int ConfigDialogOk(const TConfigControls& controls, std::vector<std::string>& refused) {
    ConfigDialogState.TimOn = false;
    // A refused entry would silently keep its old value: the operator puts it
    // right first, and nothing is taken back before every entry is good.
    refused = RefusedEntries(controls);
    if (!refused.empty()) return 0;
    EditToParam(controls);
    EditToGcodePage(controls);
    if (!ApplyConfiguration(controls)) return 0;
    Log.AddSysLog("Sys:MachineParamDg Close");
    return MrYes;
}

bool SaveConfigAs(const std::string& fileName, const TConfigControls& controls, std::vector<std::string>& refused) {
    refused.clear();
    // The whole path is searched: a folder of that name is refused too.
    if (ConfigDialogState.SettingsLocked && NamesDefaultCfg(fileName)) {
        Log.AddSysLog("Err:CfgLock", 6003);
        ShowMsg(Msg(61), MkError, MbOk);
        return false;
    }
    if (FileExists(fileName)) {
        const std::string name = std::filesystem::path(fileName).filename().string();
        if (!AskConfirm(Msg(11) + ":" + name + "\r\n\r\n" + Msg(12))) return false;
    }
    refused = RefusedEntries(controls);
    if (!refused.empty()) return false;
    EditToParam(controls);
    // The writer puts the start-up's reference point back with DoNotSaveRefPt.
    if (!SaveConfigFile(fileName)) return false;
    SaveGcodeCfg();
    Log.AddSysLog("Sys:MachineParam Save=" + fileName);
    return true;
}

void LoadConfigIntoDialog(const std::string& fileName, TConfigControls& controls) {
    Log.AddSysLog("Sys:MachineParam Load=" + fileName);
    // The link-load figure of the communication statistics: a file that names
    // it (a key the writer never writes) replaces the one shown, a file
    // without it leaves that one. The start-up's own read does not count: it
    // sets its figure after the file.
    Glob.MaxLinkLoad = ComStats.MaxLinkLoad;
    FileToParam(fileName);
    ComStats.MaxLinkLoad = Glob.MaxLinkLoad;
    ParamToEdit(controls);
    ConfigStyleEdit.set = Glob.ColourSet;
    CheckMpgConfig();
}

}  // namespace tolvex
