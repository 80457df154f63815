/*
 * Moves a style's colours between its file, the page's controls and the edited set in
 * ConfigStyleEdit, and lists, copies and deletes the style files in Img/. ConfigStyleEdit must be
 * filled before StylePageOpens, which looks up the selection by its name. Choosing an entry first
 * takes the controls into a copy of the edited set, saves that if it differs, and then reads the
 * chosen file through ShowListed. A choice changes Glob.GuiStyle at once but leaves Glob.ColourSet
 * alone, so cancelling can restore the name from openedName and the look from Glob.ColourSet. Both
 * directions between set and controls walk the table in StyleGroups.
 */
#include "settings/style/StylePage.h"

#include <cerrno>
#include <filesystem>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/StoredFile.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "config/StyleStep.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "lang/StyleFile.h"
#include "platform/FileOps.h"
#include "platform/FolderList.h"
#include "platform/Folders.h"
#include "settings/style/StyleEdit.h"

namespace tolvex {

// The selected index counts within the styles list as last read. Adding or removing a file can
// shift it, so look the name up again after each new reading instead of keeping the number.
TStylePageState StylePageState;

namespace {

using K = StyleRowKind;
using F = CsField;

// Ends in a slash, so callers append a name directly; CopyStyle takes parent_path of it to get the
// folder without that slash.
std::string ImgFolder() { return Glob.ProgDir + "Img/"; }

// The length is tested first because the subtraction is unsigned and would wrap for a shorter
// text. For "Wood.YSF" and ".ysf" it compares the last 4 of 8 characters, and they match.
bool EndsWithNoCase(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && UpperCaseStr(text.substr(text.size() - end.size())) == UpperCaseStr(end);
}

// A plain name made of dots only would make the picture folder Img itself
// or the program folder.
bool UsableStyleName(const std::string& name) {
    // The search for a character other than a dot finds none in "..", and none in an empty name
    // either, so both are refused here.
    return IsPlainStyleName(name) && name.find_first_not_of('.') != std::string::npos;
}

// Gives -1 for a miss, where StyleIndexByname gives 0, so that the page can show no selection. In
// a list of "Dark" and "Light", "LIGHT" gives 1 and "Wood" gives -1.
int FindStyle(const std::string& name) {
    const std::vector<std::string>& s = StylePageState.styles;
    for (size_t i = 0; i < s.size(); ++i)
        if (UpperCaseStr(s[i]) == UpperCaseStr(name)) return static_cast<int>(i);
    return -1;
}

// The hook may be unset; then no form is repainted and the page's own state still changes as
// usual.
void Preview(const TColourSet& set) {
    if (StyleHooks().applyToAllForms) StyleHooks().applyToAllForms(set);
}

// The style of the entry becomes the edited one, from its file: the page,
// the edited name and colours, the selection and the configured name agree.
// A style the file cannot give whole is refused with its cause, and the page
// stays with the style it showed: taken, it would show black on black, and
// OK would make that the program's look.
bool ShowListed(int index, TConfigControls& page) {
    // The index is used unchecked, so callers must pass one that lies in the current list:
    // ChooseStyle tests the range, and DeleteStyle passes a found index or 0 of a list it knows is
    // not empty.
    const std::string name = StylePageState.styles[static_cast<size_t>(index)];
    TColourSet chosen{};  // a key the file lacks is 0, as the start-up reads a style
    const std::string file = StyleFileOnDisk(name);
    // Judged anew: a key written twice is told by the reader, the style taken.
    ForgetDamagedRead(file);
    // The file is read into the local set, so a refusal leaves the edited set, the name, the
    // selection and the controls untouched. They change together below, once the whole file has
    // been accepted.
    if (const std::string fault = ReadStyleFile(file, chosen); !fault.empty()) {
        ReportDamagedFile({.path = file, .cause = fault, .keep = KeepBy::Copy, .logCode = 5119,
                           .head = Msg(325) + " " + file});
        return false;
    }
    ConfigStyleEdit.set = chosen;
    ConfigStyleEdit.name = name;
    ConfigStyleEdit.taken = true;
    // The configured name changes with the preview, before any OK. The way back is openedName,
    // which must therefore not be updated here.
    Glob.GuiStyle = name;
    StylePageState.selected = index;
    // Set even when the chosen entry is the style configured at the opening; cancelling then puts
    // back the same name and repaints the forms.
    StylePageState.previewed = true;
    Preview(chosen);
    // Controls and edited set now come from the same colours. ChooseStyle relies on that when it
    // takes a difference between them as the operator's change.
    ColSetToEdit(chosen, page);
    return true;
}

}  // namespace

// ColSetToEdit and EditToColSet both walk this table, so a row added here is shown and taken back
// without further code. The control's name is the key into the page's values and must keep its
// exact spelling; captions repeat ("Bold", "Pozadí") and identify nothing. Order matters too: the
// first StyleGroupsLeft groups form the left column, so a group inserted among them pushes the
// fifth one to the other side unless that constant grows.
const std::vector<StyleGroup>& StyleGroups() {
    // Built at the first call and kept until the program ends, so callers may hold the reference
    // and pointers to its rows.
    static const std::vector<StyleGroup> groups = {
        {"GrBoxForm", "Okna",
         {{K::Swatch, "ShFormCol", "Dialog", F::FormCol},
          {K::Swatch, "ShStatBarCol", "Stav. lišta vnější", F::StatbarCol},
          {K::Edit, "EditStatBarWidthOut", "Šířka", F::StatbarBorderOut},
          {K::Edit, "EditStatbarWidthIn", "Šířka", F::StatbarBorderIn}}},
        {"GrBoxPanels", "Panely",
         {{K::Swatch, "ShPanelCol", "Panel", F::PanelCol},
          {K::Swatch, "ShPanelHlCol", "Rámeček levý/horní", F::PanelHlCol},
          {K::Swatch, "ShPanelShCol", "Rámeček pravý/dolní", F::PanelShCol},
          {K::Edit, "EditPanelBordWidth", "Šířka", F::PanelBordWidth}}},
        {"GrBoxGroups", "Skupiny",
         {{K::Swatch, "ShGrBoxCol", "Pozadí", F::GrBoxCol},
          {K::Swatch, "ShGrBoxTextCol", "Nadpis", F::GrBoxTextCol},
          {K::Check, "ChBoxGrBoxBold", "Bold", F::GrBoxBold},
          {K::Swatch, "ShGrBoxBordCol", "Rámeček", F::GrBoxBordCol},
          {K::Edit, "EditGrBoxBordWidth", "Šířka", F::GrBoxBordWidth}}},
        {"GrBoxAxisCoordsSmall", "Souřadnice",
         {{K::Swatch, "ShAxisValText1LocCol", "Souřadnice osy lok.", F::AxisValText1LocCol},
          {K::Swatch, "ShAxisValText1GlobCol", "Souřadnice osy glob.", F::AxisValText1GlobCol},
          {K::Swatch, "ShAxisValText1BckCol", "Pozadí souřadnice osy", F::AxisValText1BckCol},
          {K::Check, "ChBoxAxisValText1Bold", "Bold", F::AxisValText1Bold}}},
        {"GrBoxtexts", "Texty",
         {{K::Swatch, "ShTextInactiveCol", "Text neaktivní", F::TextInactiveCol},
          {K::Check, "ChBoxTextinActiveBold", "Bold", F::TextInactiveBold},
          {K::Swatch, "ShTextNormCol", "Text", F::TextNormCol},
          {K::Check, "ChBoxTextNormBold", "Bold", F::TextNormBold},
          {K::Swatch, "ShTextNormBckCol", "Pozadí textu", F::TextNormBckCol},
          {K::Swatch, "ShTextDescCol", "Nadpisy", F::LabDescCol},
          {K::Check, "ChBoxDescBold", "Bold", F::LabDescBold},
          {K::Swatch, "ShTextAxisCol", "Popis os", F::LabAxisCol},
          {K::Check, "ChBoxTextAxisBold", "Bold", F::LabAxisBold},
          {K::Swatch, "ShLabOkTextCol", "OK text", F::LabOkTextCol},
          {K::Check, "ChBoxLabTextOkBold", "Bold", F::LabOkTextBold},
          {K::Swatch, "ShLabErrTextCol", "ErrText", F::LabErrTextCol},
          {K::Check, "ChBoxLabTextErrBold", "Bold", F::LabErrTextBold},
          {K::Swatch, "ShLabNumCol", "Text hodnot", F::LabNumCol},
          {K::Check, "ChBoxlabNumBold", "Bold", F::LabNumBold},
          {K::Swatch, "ShLabNumBckCol", "Pozadí hodnot", F::LabNumBckCol},
          {K::Swatch, "ShLabInfoWarnTextCol", "Text upozornění", F::LabInfoWarnTextCol},
          {K::Check, "ChBoxInfoWarnBold", "Bold", F::LabInfoWarnTextBold},
          {K::Swatch, "ShLabInfoWarnBckCol", "Pozadí upozornění", F::LabInfoWarnBckCol},
          {K::Swatch, "ShLabInfoTextCol", "InfoText", F::LabInfoTextCol},
          {K::Check, "ChBoxInfoTextBold", "Bold", F::LabInfoTextBold},
          {K::Swatch, "ShLabInfoBckCol", "Info pozadí", F::LabInfoBckCol},
          {K::Swatch, "ShValFrameBckCol", "Ohraničení pozadí", F::ValFrameBckCol},
          {K::Swatch, "ShValFramePenCol", "Ohraničení rámeček", F::ValFramePenCol},
          {K::Swatch, "ShHelpTextCol", "Cfg help text", F::HelpTextCol},
          {K::Check, "ChBoxHelptextBold", "Bold", F::HelpTextBold},
          {K::Swatch, "ShHelpBckCol", "Cfg help pozadí", F::HelpBckCol},
          {K::Swatch, "ShGcodesTextDoneCol", "Text zprac. G kódu", F::GcodesTextDoneCol},
          {K::Check, "ChBoxGcodesTextDoneBold", "Bold", F::GcodesTextDoneBold},
          {K::Swatch, "ShGcodesTextNextCol", "Text dalšího G kódu", F::GcodesTextNextCol},
          {K::Check, "ChBoxGcodesTextNextBold", "Bold", F::GcodesTextNextBold},
          {K::Swatch, "ShGcodesBckCol", "Pozadí G kódů", F::GcodesBckCol},
          {K::Swatch, "ShTextnotSetCol", "Texty nenastaveno", F::TextNotSetCol},
          {K::Check, "ChBoxTextNotSetbold", "Bold", F::TextNotSetBold}}},
        {"GrBoxMachineState", "Stavy stroje",
         {{K::Swatch, "ShStateIdleCol", "Připraven", F::StateIdleCol},
          {K::Check, "ChBoxStateIdleInv", "Invert.", F::StateIdleInv},
          {K::Swatch, "ShStateWaitCol", "Čekám", F::StateWaitCol},
          {K::Check, "ChBoxStateWaitInv", "Invert.", F::StateWaitInv},
          {K::Swatch, "ShStateRunCol", "Činnost", F::StateRunCol},
          {K::Check, "ChBoxStateRunInv", "Invert.", F::StateRunInv}}},
        {"GrBoxPrgBars", "Progress bary",
         {{K::Swatch, "ShPrgBarValCol", "Hodnota", F::PrgbarValCol},
          {K::Swatch, "ShPrgBarBackCol", "Pozadí", F::PrgbarBackCol},
          {K::Swatch, "ShPrgBarBordCol", "Rámeček", F::PrgbarBordCol}}},
        {"GrBoxTables", "Tabulky",
         {{K::Swatch, "ShTabFixCol", "Fixní pole", F::TabFixCol},
          {K::Swatch, "ShTabEditCol", "Edit. pole", F::TabEditCol},
          {K::Swatch, "ShTabTextCol", "Text", F::TabTextCol},
          {K::Check, "ChBoxTabTextBold", "Bold", F::TabTextBold},
          {K::Swatch, "ShTabHiTextCol", "Vybraný text", F::TabHiTextCol},
          {K::Swatch, "ShTabHibckCol", "Vybraný pozadí", F::TabHiBckCol}}},
        {"GrBoxEdit", "Textová pole",
         {{K::Swatch, "ShEditTextCol", "Text", F::EditTextCol},
          {K::Check, "ChBoxEditBold", "Bold", F::EditBold},
          {K::Swatch, "ShEditBckCol", "Pozadí", F::EditBckCol},
          {K::Swatch, "ShEditInputBckCol", "Pozadí zadávání hodnot", F::EditInputBckCol}}},
        {"GrBoxButtons", "Tlačítka",
         {{K::Swatch, "ShBtnCol", "Tlačítka", F::BtnCol},
          {K::Swatch, "ShBtnTextCol", "Texty tlačítek", F::BtnTextCol},
          {K::Check, "ChBoxBtnTextBold", "Bold", F::BtnTextBold},
          {K::Check, "ChBoxLoadBtnImg", "Nahrát img tlačítek", F::BtnImg},
          {K::Edit, "EditBtnbevel", "Šířka lemu  tlačítek", F::BtnBevel}}},
        {"GrBoxJogButtons", "Tlačítka pohybu",
         {{K::Swatch, "ShJogBtnCol", "Tlačítka", F::JogBtnCol},
          {K::Swatch, "ShJogBtnTextCol", "Texty tlačítek", F::JogBtnTextCol},
          {K::Check, "ChBoxJogBtnTextBold", "Bold", F::JogBtnTextBold}}},
        {"GrBoxOkButtons", "Tlačítka OK",
         {{K::Swatch, "ShOkBtnCol", "Tlačítka", F::OkBtnCol},
          {K::Swatch, "ShOkBtnTextCol", "Texty tlačítek", F::OkBtnTextCol},
          {K::Check, "ChBoxOkBtnBold", "Bold", F::OkBtnTextBold}}},
        {"GrBoxCncelbuttons", "Tlačítka Cancel",
         {{K::Swatch, "ShCancBtnCol", "Tlačítka", F::CancBtnCol},
          {K::Swatch, "ShCancBtnTextCol", "Texty tlačítek", F::CancBtnTextCol},
          {K::Check, "ChBoxCancBtnBold", "Bold", F::CancBtnTextBold}}},
        {"GrBoxCycleCounter", "Počítadlo cyklů",
         {{K::Swatch, "ShCounterTextCol", "Text poč. cyklů", F::CounterTextCol},
          {K::Check, "ChBoxCounterTextBold", "Bold", F::CounterTextBold},
          {K::Swatch, "ShCounterBckCol", "Pozadí poč. cyklů", F::CounterBckCol},
          {K::Swatch, "ShCounterFrameCol", "Rámeček poč. cyklů", F::CounterFrameCol}}},
        {"GrBoxintrWarn", "Varování přerušení",
         {{K::Swatch, "ShIntrWarnShBrushOnCol", "Upozornění INTR zap.", F::IntrWarnShBrushOnCol},
          {K::Swatch, "ShIntrWarnShBrushOffCol", "Upozornění INTR vyp", F::IntrWarnShBrushOffCol},
          {K::Swatch, "ShIntrWarnShPenCol", "Upozornění INTR okraj", F::IntrWarnShPenCol},
          {K::Swatch, "ShIntrWarnLabTextCol", "Příčina text", F::IntrWarnLabTextCol},
          {K::Swatch, "ShIntrWarnLabBckCol", "Příčina pozadí", F::IntrWarnLabBckCol}}},
        {"GrBoxTabs", "Záložky",
         {{K::Swatch, "ShTabsActiveTextCol", "Text aktivní", F::TabsActiveTextCol},
          {K::Check, "ChBoxTabsActiveBold", "Bold", F::TabsActiveTextBold},
          {K::Swatch, "ShtabsActivebckCol", "Pozadí aktivní", F::TabsActiveBckCol},
          {K::Swatch, "ShtabsotherTextCol", "Text ostatní", F::TabsOtherTextCol},
          {K::Check, "ChBoxTabsOtherBold", "Bold", F::TabsOtherTextBold},
          {K::Swatch, "ShtabsOtherbckCol", "Pozadí ostatní", F::TabsOtherBckCol}}},
        {"GrBoxVertmnu", "Vertikalni menu",
         {{K::Swatch, "ShVertMnuItemsCol", "Položky", F::VertMnuItemsCol},
          {K::Check, "ChBoxVertMnuItemsBold", "Bold", F::VertMnuItemsBold},
          {K::Swatch, "ShVertMnuSelCol", "Vybrané", F::VertMnuSelCol},
          {K::Check, "ChBoxVertMnuItemsSelBold", "Bold", F::VertMnuSelBold},
          {K::Swatch, "ShvertMnuSelbckCol", "Vybrané pozadí", F::VertMnuSelBckCol},
          {K::Swatch, "ShvertMnuinActiveCol", "Neaktivní", F::VertMnuInactiveCol},
          {K::Check, "ChBoxVertMnuItemsinactiveBold", "Bold", F::VertMnuInactiveBold},
          {K::Swatch, "ShVertMnuBckCol", "Pozadí", F::VertMnuBckCol}}},
    };
    return groups;
}

std::vector<std::string> ReadStyles() {
    std::vector<std::string> styles;
    for (const std::string& file : ListFolderFiles(ImgFolder())) {
        // The extension counts in any case, and its spelling is dropped with it; StyleFileOnDisk
        // later finds the file again by a search that ignores case.
        if (!EndsWithNoCase(file, ".ysf")) continue;
        // The 4 is the length of ".ysf": "Wood.ysf" gives "Wood". A file called just ".ysf" gives
        // an empty name, which the next check drops.
        const std::string name = file.substr(0, file.size() - 4);
        // A name the style paths refuse could be neither read nor configured.
        if (UsableStyleName(name)) styles.push_back(name);
    }
    return styles;
}

int StyleIndexByname(const std::vector<std::string>& styles, const std::string& name) {
    for (size_t i = 0; i < styles.size(); ++i)
        if (UpperCaseStr(styles[i]) == UpperCaseStr(name)) return static_cast<int>(i);
    // A miss looks the same as a match on the first entry, and an empty list gives 0 as well, so a
    // caller must make sure the list has entries before indexing with the result.
    return 0;
}

void ColSetToEdit(const TColourSet& set, TConfigControls& page) {
    for (const StyleGroup& g : StyleGroups())
        for (const StyleRow& r : g.rows) {
            // Indexing creates the control's value when the page has none yet, so after this call
            // the page holds one for each row of the table.
            TControlValue& c = page[r.control];
            const int32_t v = CsValue(set, r.key);
            switch (r.kind) {
            // Only the type changes, not the bits: a stored -1 becomes 4294967295 here, and
            // EditToColSet's cast turns it back into -1.
            case K::Swatch: c.color = static_cast<uint32_t>(v); break;
            case K::Check: c.checked = v != 0; break;
            case K::Edit: c.text = std::to_string(v); break;
            }
        }
}

// Overwrites only the fields it can take from the page, so the set passed in must already hold
// sensible values. Both callers supply the edited colours: ChooseStyle as a copy, StyleForOk the
// edited set itself.
void EditToColSet(const TConfigControls& page, TColourSet& set) {
    for (const StyleGroup& g : StyleGroups())
        for (const StyleRow& r : g.rows) {
            const auto it = page.find(r.control);
            // A control the page does not hold leaves its field as it was, rather than setting it
            // to black or 0.
            if (it == page.end()) continue;
            const TControlValue& c = it->second;
            long double width = 0;
            switch (r.kind) {
            case K::Swatch: SetCsValue(set, r.key, static_cast<int32_t>(c.color)); break;
            // A flag comes back as 0 or 1 only: a stored 5 is shown checked and returns as 1.
            case K::Check: SetCsValue(set, r.key, c.checked ? 1 : 0); break;
            case K::Edit:
                // Any other result of the parsing leaves the field alone. With 3 in the set and
                // "abc" in the box the width stays 3, so a mistyped width by itself makes
                // ChooseStyle save nothing. A fraction is cut, 2.7 becoming 2.
                if (ParseNumber(c.text, width, 1, false) == 1)
                    SetCsValue(set, r.key, static_cast<int32_t>(TruncFloat(width)));
                break;
            }
        }
}

void StylePageOpens() {
    // Clears what an earlier opening left, above all previewed: a leftover true would make a plain
    // Cancel repaint every form.
    StylePageState = {};
    // Must be taken before the first choice, since ShowListed overwrites Glob.GuiStyle.
    StylePageState.openedName = Glob.GuiStyle;
    // The list has to be in place before the selection is looked up, because FindStyle searches
    // StylePageState.styles.
    StylePageState.styles = ReadStyles();
    // A configured style that is not listed stays the edited one, with no
    // entry selected, rather than pairing its colours with another name.
    StylePageState.selected = FindStyle(ConfigStyleEdit.name);
}

void ChooseStyle(int index, TConfigControls& page) {
    // A list without a selection reports -1, which is ignored like an index past the end.
    if (index < 0 || index >= static_cast<int>(StylePageState.styles.size())) return;
    // Starting from a copy of the edited set keeps the values of controls that are missing or
    // unreadable, so only real edits make the two sets differ.
    TColourSet shown = ConfigStyleEdit.set;
    EditToColSet(page, shown);
    // The edited colours go into their style's file before another style is
    // shown (one refused at its reading only by the operator's choice).
    if (shown != ConfigStyleEdit.set) WriteStyleColours(ConfigStyleEdit.name, shown);
    // Has to come after the saving, because it replaces the controls' values and the edited name
    // under which the changes are written. Choosing the entry already shown takes the same path:
    // its changes are saved and the file is read again.
    ShowListed(index, page);
}

// A refused entry keeps the dialog open: leaving it then without OK still
// gives the configured style back.
void StyleForOk(const TConfigControls& page) { EditToColSet(page, ConfigStyleEdit.set); }

void StylePageCancelled() {
    // Without a preview the configured name and the forms were never changed, so there is nothing
    // to undo and the repainting is spared.
    if (!StylePageState.previewed) return;
    StylePageState.previewed = false;
    Glob.GuiStyle = StylePageState.openedName;
    // Choosing a style leaves Glob.ColourSet alone, so it still holds the active colours from
    // before the preview.
    Preview(Glob.ColourSet);
}

// Expects the loaded configuration to be in Glob already. Its style becomes the new point of
// return, so cancelling after a load goes back to the loaded style and not to the one at the
// dialog's opening.
void StylePageAfterLoad(TConfigControls& page) {
    ConfigStyleEdit.set = Glob.ColourSet;
    ConfigStyleEdit.name = Glob.GuiStyle;
    StylePageState.openedName = Glob.GuiStyle;
    StylePageState.previewed = false;
    StylePageState.styles = ReadStyles();
    // Looked up in the list read just above; a loaded style without a file in Img/ gives -1 and
    // shows its colours with no entry selected.
    StylePageState.selected = FindStyle(Glob.GuiStyle);
    ColSetToEdit(Glob.ColourSet, page);
}

// Checks names before touching the disk, asks before replacing a file, then writes the colours and
// copies the pictures. The edited style stays the edited one; the copy only joins the list.
bool CopyStyle(const std::string& target) {
    namespace fs = std::filesystem;
    Log.AddSysLog("Sys:Style Save Start");
    const std::string source = ConfigStyleEdit.name;
    std::string file = target;
    if (file.find(".ysf") == std::string::npos) file += ".ysf";
    fs::path path(file);
    // A bare name is placed in Img/ rather than in the process's working directory: "Wood" has
    // become "Wood.ysf" above and now lies at Img/Wood.ysf under the program folder.
    if (path.is_relative()) path = fs::path(ImgFolder()) / path;
    std::string name = path.filename().string();
    // Only the last extension is cut: "Wood.ysf" gives "Wood" and "A.b.ysf" gives "A.b". The
    // result also names the picture folder.
    name = name.substr(0, name.size() - path.extension().string().size());
    // The style list, the configuration and the pictures know only plain
    // names in Img/: a copy anywhere else could never be chosen, and its
    // picture folder would be made outside Img/.
    std::error_code e1, e2;
    // Both folders are resolved first, so detours such as Img/../Img compare equal to Img. The
    // forms with an error code are used because the others throw when a path cannot be resolved.
    const bool inImg = fs::weakly_canonical(path.parent_path(), e1) ==
                       fs::weakly_canonical(fs::path(ImgFolder()).parent_path(), e2);
    // The source is checked as well, since it becomes part of the picture path. After the last
    // style was deleted its name is empty, and the copy would otherwise take its pictures from
    // Img/ itself.
    if (!inImg || !UsableStyleName(name) || !UsableStyleName(source)) {
        Log.AddSysLog("Err:Style name refused:" + target, 5142);
        ShowMsg(Msg(349) + target, MkError, MbOk);
        return false;
    }
    file = path.string();
    if (FileExists(file)) {
        if (!AskConfirm(Msg(11) + ":" + "\r\n" + path.filename().string() + "\r\n\r\n" + Msg(12))) {
            Log.AddSysLog("Usr:Overwrite=No");
            Log.AddSysLog("Sys:Style Save(YarvilConfigDialog) End");
            return false;
        }
        Log.AddSysLog("Usr:Overwrite=Yes");
        // Returns 0 on success or a system error number; on an error the copy ends before anything
        // is written.
        if (const int e = RemoveFileIfPresent(file); e != 0) {
            ShowMsg(SystemErrorMsg(e) + ": " + file, MkError, MbOk);
            return false;
        }
    }
    WriteStyleFile(file, ConfigStyleEdit.set);
    const std::string folder = ImgFolder() + name + "/";
    CreateFolder(folder);  // an existing folder is fine; a failure shows at the first picture
    const std::string from = ImgFolder() + source + "/";
    // Runs after the style file is written, so a stop part-way leaves that file and the pictures
    // copied so far in place. Files other than .bmp are passed over.
    for (const std::string& picture : ListFolderFiles(from)) {
        if (!EndsWithNoCase(picture, ".bmp")) continue;
        // Pictures already there stay: the copy stops at the first one.
        if (FileExists(folder + picture)) {
            ShowMsg(SystemErrorMsg(EEXIST) + ": " + folder + picture, MkError, MbOk);
            return false;
        }
        std::string data;
        int e = ReadFileContent(from + picture, data);
        // Runs only when the reading succeeded, so a picture that could not be read is never
        // written as an empty one.
        if (e == 0) e = ReplaceFileContent(folder + picture, data, false);
        if (e != 0) {
            ShowMsg(SystemErrorMsg(e) + ": " + folder + picture, MkError, MbOk);
            return false;
        }
    }
    Log.AddSysLog("Sys:Style Save(YarvilConfigDialog) End");
    StylePageState.styles = ReadStyles();
    // The copy may sort before the edited style and move it, say from entry 1 to 2, so its place
    // is looked up again.
    StylePageState.selected = FindStyle(ConfigStyleEdit.name);
    return true;
}

void DeleteStyle(int index, TConfigControls& page) {
    if (index < 0 || index >= static_cast<int>(StylePageState.styles.size())) return;
    // A copy and not a reference: the list is replaced below while the name is still needed.
    const std::string name = StylePageState.styles[static_cast<size_t>(index)];
    Log.AddSysLog("Usr:Delete style:" + name);
    if (!AskConfirm(Msg(11) + ":" + "\r\n" + name + ".ysf\r\n\r\n" + Msg(503))) {
        Log.AddSysLog("Usr:Delete=No");
        return;
    }
    RemoveFileIfPresent(StyleFilePath(name));
    StylePageState.styles = ReadStyles();
    // Another style than the shown one was deleted: the page and edited colours stay, and only the
    // index may move. With entry 2 shown and entry 0 deleted, it becomes 1.
    if (UpperCaseStr(name) != UpperCaseStr(ConfigStyleEdit.name)) {
        StylePageState.selected = FindStyle(ConfigStyleEdit.name);
        return;
    }
    // The page showed the deleted style: it shows another one from its
    // file, so that OK cannot give that one the deleted style's colours.
    if (StylePageState.styles.empty()) {
        // With no style left there is no name to save or copy under, and CopyStyle refuses an
        // empty source. The controls keep their colours.
        ConfigStyleEdit.name.clear();
        Glob.GuiStyle.clear();
        StylePageState.selected = -1;
        StylePageState.previewed = true;  // Cancel names the configured style again
        return;
    }
    const int opened = FindStyle(StylePageState.openedName);
    // Calls ShowListed directly and not ChooseStyle, which could save changed controls under the
    // deleted style's name and so bring its file back. When the style of the opening was the
    // deleted one, entry 0 is shown; it exists because the list is not empty.
    ShowListed(opened >= 0 ? opened : 0, page);
}

}  // namespace tolvex
