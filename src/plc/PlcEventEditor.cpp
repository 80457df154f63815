/*
 * Carries the PLC event editor's actions between its window and the RPlc record: loading and
 * saving files, editing, importing, exporting and testing events, and editing parameters.
 * RPlc.SelectedEvent tells which event the memo belongs to, so a memo must be stored before
 * another event is selected. Event text enters RPlc through UsePlcEvent, which refuses text the
 * PLC file could not bring back. Edits change memory only, until PlcSaveChosenFile writes them.
 * Failures are shown in a message box and mostly logged as well.
 */
#include "plc/PlcEventEditor.h"

#include <algorithm>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Operator.h"
#include "dialogs/SmallDialogs.h"
#include "comm/link/CommandExchange.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "lang/NamedTexts.h"
#include "lang/WindowsColours.h"
#include "platform/FileOps.h"
#include "plc/PlcCfgFile.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "plc/PlcStatistics.h"

namespace tolvex {
namespace {

constexpr size_t kMaxCell = 255;

// The names set the number of events. EventBodies and EventProps may be shorter, so each access
// checks the size or grows them first.
int EventCount() { return static_cast<int>(RPlc.EventNames.size()); }

bool ValidEvent(int event) { return event >= 0 && event < EventCount(); }

void ErrorBox(const std::string& text) { ShowMsg(text, MkError, MbOk); }

// The memo's lines as a file or event text: every line ended by CR LF.
std::string WithCrLf(const std::string& memo) {
    std::vector<std::string> lines;
    SplitLines(memo, lines);
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An edit that the PLC file would not bring back is refused: logged and
// shown with what it is about.
void RefuseEdit(const std::string& what, const std::string& detail) {
    Log.AddSysLog("Err:Plc edit refused (" + what + ")");
    ErrorBox(what + ": " + Msg(154) + "\r\n" + Msg(504) + (detail.empty() ? "" : "\r\n" + detail));
}

// The line of a text that would end the event's block in the file.
std::string EndLineIn(const std::string& name, const std::string& text) {
    std::vector<std::string> lines;
    SplitLines(text, lines);
    // For an event named Start the line is "EndStart". The whole line must match, with the same
    // case and no indent.
    const std::string end = "End" + name;
    for (const std::string& line : lines)
        if (line == end) return "\"" + end + "\"";
    return {};
}

// The chosen file's name when it lies in the configuration folder, else
// empty (reported).
std::string NameInCfgFolder(const std::string& path) {
    const std::string name = FileNameOf(path).substr(0, kMaxCell);
    // Rebuilding the path from the bare name and comparing it proves the folder. A name longer
    // than kMaxCell is cut, no longer matches, and is refused too.
    if (!name.empty() && PlcCfgPath(name) == path) return name;
    Log.AddSysLog("Err:Plc file not in the configuration folder (" + path + ")");
    ErrorBox(Msg(10) + " " + PlcCfgPath(name.empty() ? "x" : name));
    return {};
}

}  // namespace

std::string PlcFileFolder() {
    // The folder is found by building the path of a one-letter name and cutting that letter off,
    // so whatever separator PlcCfgPath puts before the name is kept.
    const std::string probe = PlcCfgPath("x");
    return probe.substr(0, probe.size() - 1);
}

bool PlcLoadChosenFile(const std::string& path) {
    const std::string name = NameInCfgFolder(path);
    if (name.empty()) return false;
    RPlc.PlcCfgName = name;
    LoadPlcCfg(name);
    // The memo on screen still belongs to the old file. With no event selected, UsePlcEvent
    // ignores it and cannot write it into an event of the new one.
    RPlc.SelectedEvent = -1;
    return true;
}

// Saves what RPlc holds. A memo still being edited is not included unless UsePlcEvent has stored
// it first.
bool PlcSaveChosenFile(const std::string& path) {
    const std::string name = NameInCfgFolder(path);
    if (name.empty()) return false;
    RPlc.PlcCfgName = name;
    SavePlcCfg(name);
    return true;
}

std::vector<std::string> PlcEventListItems() {
    std::vector<std::string> items;
    for (int i = 0; i < EventCount(); ++i) items.push_back(PlcEventLabel(i));
    return items;
}

// On a bad index neither the selection nor shown changes, so the editor keeps its event and memo
// together. An event without a body gives an empty memo.
bool ShowSelectedPlcEvent(int listIndex, PlcEditorShown& shown) {
    if (!ValidEvent(listIndex)) {
        Log.AddSysLog("Err:PlcEventSelect", 6004);
        ErrorBox(Msg(72));
        return false;
    }
    RPlc.SelectedEvent = listIndex;
    shown.label = StrPlcMakro + " " + std::to_string(listIndex) + "-" + RPlc.EventNames[listIndex];
    shown.memo = static_cast<size_t>(listIndex) < RPlc.EventBodies.size() ? RPlc.EventBodies[listIndex] : "";
    return true;
}

// Stores the memo into the selected event. False means refused, with the stored text untouched; no
// selection or no change counts as success, so callers can go on.
bool UsePlcEvent(const std::string& memo) {
    const int event = RPlc.SelectedEvent;
    if (!ValidEvent(event)) return true;
    // Lines end as the file ends them, so that the text runs the same after
    // a save and a load.
    const std::string text = WithCrLf(memo);
    // Needed before the index below, as an event may have a name but no body yet.
    if (RPlc.EventBodies.size() < RPlc.EventNames.size()) RPlc.EventBodies.resize(RPlc.EventNames.size());
    if (RPlc.EventBodies[event] == text) return true;
    if (!PlcTextKept(RPlc.EventNames[event], text)) {
        RefuseEdit(PlcEventLabel(event), EndLineIn(RPlc.EventNames[event], text));
        return false;
    }
    Log.AddSysLog("Usr:Plc event " + PlcEventLabel(event) + " edited");
    RPlc.EventBodies[event] = text;
    return true;
}

bool PlcEventListClick(int listIndex, const std::string& memo, PlcEditorShown& shown) {
    // A refused memo stays in the editor with the event it belongs to.
    if (ValidEvent(listIndex) && !UsePlcEvent(memo)) return false;
    return ShowSelectedPlcEvent(listIndex, shown);
}

// Returns the event that took the text, or -1. The file name up to its first dot picks the event,
// so "Home.v2.txt" goes to the event Home whatever is selected in the list. If no name matches
// exactly, the list's event is used. The memo is written only on success.
int ImportPlcEvent(const std::string& path, int listIndex, std::string& memo) {
    std::string key = FileNameOf(path).substr(0, kMaxCell);
    key = key.substr(0, key.find('.'));
    int target = listIndex;
    for (int i = 0; i < EventCount(); ++i) {
        if (RPlc.EventNames[i] == key) {
            target = i;
            break;
        }
    }
    if (!ValidEvent(target)) {
        ErrorBox(Msg(73));
        return -1;
    }
    // A missing file would silently store the old memo into the event the
    // name picked; refuse it before anything changes.
    if (!FileExists(path)) {
        ErrorBox(Msg(10) + " " + path);
        return -1;
    }
    std::vector<std::string> lines;
    const int error = ReadTextLines(path, lines);
    if (error != 0) {
        Log.AddSysLog("Err:Plc event import FAILED (" + path + ") ErCode:" + SystemErrorText(error));
        ErrorBox(Msg(10) + " " + path);
        return -1;
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    const int selected = RPlc.SelectedEvent;
    // UsePlcEvent stores into the selected event, so the target is selected for the call. A
    // refusal puts the old selection back, because the editor still shows that event's memo; on
    // success the target stays selected.
    RPlc.SelectedEvent = target;
    if (!UsePlcEvent(text)) {
        RPlc.SelectedEvent = selected;
        return -1;
    }
    memo = text;
    Log.AddSysLog("Usr:Plc event " + PlcEventLabel(target) + " imported from " + path);
    return target;
}

// The name suits ImportPlcEvent: Home is offered as "Home.txt", which leads back to Home.
std::string PlcExportName(int listIndex) {
    return ValidEvent(listIndex) ? RPlc.EventNames[listIndex] + ".txt" : "";
}

// Writes the memo as it stands in the editor, including changes not yet stored in the event.
bool ExportPlcEvent(const std::string& path, const std::string& memo) {
    const int error = ReplaceFileContent(path, WithCrLf(memo), false);
    if (error != 0) {
        Log.AddSysLog("Err:Plc event export FAILED (" + path + ") ErCode:" + SystemErrorText(error));
        ErrorBox(Msg(11) + " " + path + ": " + SystemErrorMsg(error));
        return false;
    }
    Log.AddSysLog("Usr:Plc event exported to " + path);
    return true;
}

void PlcParamsToEdit(PlcParamRows& rows) {
    // Parameters count from 1, so row 0 of the table is not filled.
    for (int i = 1; i <= kPlcParams; ++i) rows[i] = {RPlc.ParamValues[i], RPlc.ParamNotes[i]};
}

// Each row is judged by itself: good rows are stored even when others are refused. If P3 and P7
// fail, one message names "P3, P7" and the result is false.
bool PlcEditToParams(const PlcParamRows& rows) {
    std::string refused;
    bool semicolon = false;
    for (int i = 1; i <= kPlcParams; ++i) {
        // Cut by characters: a cut inside a character would make the whole
        // file unreadable as UTF-8.
        const std::string value = PlcShortText(rows[i].first);
        const std::string note = PlcShortText(rows[i].second);
        // Compared after the cut, so text that differs only beyond the length limit is no change.
        if (value == RPlc.ParamValues[i] && note == RPlc.ParamNotes[i]) continue;
        if (!PlcParamKept(value, note)) {
            refused += (refused.empty() ? "P" : ", P") + std::to_string(i);
            // Remembers that a refused value holds a semicolon, so the message can show that
            // character as the reason.
            semicolon = semicolon || value.find(';') != std::string::npos;
            continue;
        }
        RPlc.ParamValues[i] = value;
        RPlc.ParamNotes[i] = note;
    }
    // Runs even after a refusal, since other rows may have changed.
    ShowPlcStatistics();
    if (refused.empty()) return true;
    RefuseEdit(refused, semicolon ? "\";\"" : "");
    return false;
}

// Runs the event with the text now in the editor, so a refused memo stops the test before anything
// is sent. True means that the event was run, not how it ended.
bool PlcTestEvent(int listIndex, bool dry, const std::string& memo) {
    if (!ValidEvent(listIndex)) {
        ErrorBox(Msg(109));
        return false;
    }
    if (!UsePlcEvent(memo)) return false;
    // Set for each test, so an earlier dry run does not carry over into a real one.
    RPlc.TestMode = dry ? 1 : 0;
    if (!dry) SendCommandDirect(std::string(1, Glob.IpAdr) + "D");
    ShowPlcStatistics();
    MessageWindowSetup box;
    box.caption = Msg(160);
    box.height = 50;
    box.memoVisible = true;
    box.memo = {StrPlcEventRunning};
    OpenMessageWindow(box);
    // Gives the message box a chance to appear before the event starts.
    ProcessMessages();
    RunPlcEvent(listIndex);
    CloseMessageWindow();
    return true;
}

bool PlcGenEventList() {
    std::string text = "EventList\r\n";
    for (int i = 0; i < EventCount(); ++i) text += PlcEventLabel(i) + "\r\n";
    // The name is appended directly, so ProgDir has to end with a separator.
    const std::string path = Glob.ProgDir + "Eventlist.txt";
    const int error = ReplaceFileContent(path, text, false);
    if (error != 0) {
        Log.AddSysLog("Err:Eventlist write FAILED (" + path + ") ErCode:" + SystemErrorText(error));
        ErrorBox(Msg(11) + " " + path + ": " + SystemErrorMsg(error));
        return false;
    }
    return true;
}

// Selection decides the colours, and the event's text decides the font. An event without text is
// never bold and, when not selected, takes the inactive colour.
PlcItemLook PlcEventItemLook(int event, bool selected, const PlcListStyle& style) {
    const bool hasText = ValidEvent(event) && static_cast<size_t>(event) < RPlc.EventBodies.size() &&
                         !RPlc.EventBodies[event].empty();
    PlcItemLook look;
    look.ownFont = !hasText;
    look.bold = hasText && style.ItemsBold;
    if (selected) {
        look.text = style.SelCol;
        look.ownBackground = false;
        look.background = style.SelBckCol;
    } else {
        look.text = hasText ? style.ItemsCol : style.InactiveCol;
    }
    return look;
}

PlcListStyle PlcListStyleOf(const TColourSet& set) {
    PlcListStyle style;
    style.SelCol = ColourToRgb(CsValue(set, CsField::VertMnuSelCol));
    style.SelBckCol = ColourToRgb(CsValue(set, CsField::VertMnuSelBckCol));
    style.ItemsCol = ColourToRgb(CsValue(set, CsField::VertMnuItemsCol));
    style.InactiveCol = ColourToRgb(CsValue(set, CsField::VertMnuInactiveCol));
    style.ItemsBold = CsFlag(set, CsField::VertMnuItemsBold);
    return style;
}

// Cancel changes nothing. The log line joins the five settings without separators: Retry and Quit
// at 1 and the rest at 0 give "10100".
void PlcEventPropsAnswer(int event, bool ok, const TPlcEventProps& shown) {
    if (!ok) {
        Log.AddSysLog("Usr:Cancel");
        return;
    }
    Log.AddSysLog("usr:ok");
    if (!ValidEvent(event)) return;
    if (RPlc.EventProps.size() < RPlc.EventNames.size()) RPlc.EventProps.resize(RPlc.EventNames.size());
    RPlc.EventProps[event] = shown;
    Log.AddSysLog("Usr:Plc event " + PlcEventLabel(event) + " properties " + std::to_string(shown.Retry) +
                  std::to_string(shown.Ignore) + std::to_string(shown.Quit) + std::to_string(shown.CtrlRepeat) +
                  std::to_string(shown.AlwaysRun));
}

std::string PlcEventPropLabel(int event) { return ValidEvent(event) ? PlcEventLabel(event) : ""; }

}  // namespace tolvex
