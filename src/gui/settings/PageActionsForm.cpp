// The configuration dialog's small page actions: the park buttons, the
// magazine size, the enabling rules, the chord calculator, the folder
// pickers, the PLC debug switch, the input-LED settings, the unit's baud
// rate and the help memos.
#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/Log.h"
#include "config/Glob.h"
#include "gui/kit/FormTexts.h"
#include "gui/kit/PictureButton.h"
#include "lang/ConfigPageTexts.h"
#include "settings/actions/PageActions.h"
#include "settings/actions/PageEnablingRules.h"
#include "settings/SettingPagesTools.h"
#include "gui/settings/ConfigDialogActions.h"
#include "gui/settings/builder/ConfigPageBuilder.h"
#include "gui/settings/YarvilConfigDialog.h"
#include "mainwindow/panel/InputLeds.h"

namespace tolvex {
namespace {

// The settings functions and the texts they give use std::string. fromStdString reads it as UTF-8,
// so accented letters survive.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Null when the dialog has no child of that name. The builders below test for it and leave that
// sheet's controls out.
QWidget* Sheet(TYarvilConfigDialog* dialog, const char* name) { return dialog->findChild<QWidget*>(name); }

// The button gets its object name from the constructor and the names of its picture and label from
// NameParts. The place is in the coordinates of the page, which is the button's parent.
TPictureButton* Button(QWidget* page, const char* name, const char* picture, const char* label, const char* caption,
                       const QRect& place) {
    auto* b = new TPictureButton(name, QString::fromUtf8(caption), page);
    b->NameParts(picture, label);
    b->setGeometry(place);
    return b;
}

// The help memo stands below the page's controls, or beside them where
// nothing is free below; it shows only while it has a text.
void PlaceMemo(QWidget* page, QPlainTextEdit* memo) {
    // Only children that exist by now are measured, so a control added to the page later could end
    // up under the memo.
    const QRect used = page->childrenRect();
    const int below = used.bottom() + 8;
    const int pageHeight = 430;
    const int pageWidth = 584;
    // With used.bottom() at 300, below is 308 and 122 pixels are left, so the memo takes 576 x 122
    // under the controls. With a bottom of 400 only 22 are left; if the controls end at 440, the
    // 144 pixels beside them suffice and the memo starts at x 448. Failing both, it takes the
    // lower right corner, 220 x 90, even over controls.
    if (pageHeight - below >= 60) memo->setGeometry(8, below, pageWidth - 8, pageHeight - below);
    else if (pageWidth - used.right() >= 130) memo->setGeometry(used.right() + 8, 8, pageWidth - used.right() - 8, pageHeight - 8);
    else memo->setGeometry(pageWidth - 220, pageHeight - 90, 220, 90);
}

// Pairs a memo's object name with the sheet that carries it. The table is read when the memos are
// built and again when the dialog opens, so a new help memo needs just a row here.
const std::pair<const char*, const char*> kMemoSheets[] = {
    {"MemoHelpView", "TabSheetMisc"},           {"MemoHelpMainPanel", "TabPanelMain"},
    {"MemoHelpRefPtpanel", "TabPanelRefPt"},    {"MemoHelpKomunikace", "TabSheetKomunikace"},
    {"MemoHelpVstupy", "TabSheetInMain"},       {"MemoHelpControl", "TabSheetControl"},
    {"MemoHelpMpg", "TabSheetMpg"},             {"MemoHelpVystupy", "TabSheetOutsMain"},
    {"MemoHelpSpindle", "TabSheetSpinMain"},    {"MemoHelpMechanika", "TabSheetMechMain"},
    {"MemoHelpOsaA", "TabSheetOsaA"},           {"MemoHelpZobrazeni", "TabSheetView"},
    {"MemoHelpPresnost", "TabSheetPresnost"},   {"MemoHelpSensory", "TabSheetSensory"},
    {"MemoHelpSonda", "TabProbeSetting"},       {"MemoHelpVymena", "TabSheetChange"},
    {"MemoHelpAutomatika", "TabSheetAutomatika"}, {"MemoHelpExtDIO", "TabDIOHelp"},
    {"MemoHelpPlc", "TabPlcHelp"},              {"MemoHelpNezavOsaZ", "TabSheetNezavZbasic"},
    {"MemoHelpScale", "TabSheetPravitka"},      {"MemoHelpGcodes", "TabSheetGcodes"},
    {"MemoHelpYkcDetect", "TabSheetDetectYKC"},
};

// Makes the missing memos first and then hands out the texts, because the second loop finds a memo
// by its object name.
void BuildHelpMemos(TYarvilConfigDialog* dialog) {
    for (const auto& [memo, sheet] : kMemoSheets) {
        QWidget* page = Sheet(dialog, sheet);
        // A memo that is already there keeps its place and its text, so running this again makes
        // no second one.
        if (!page || dialog->findChild<QPlainTextEdit*>(memo)) continue;
        auto* m = new QPlainTextEdit(page);
        m->setObjectName(memo);
        m->setReadOnly(true);
        PlaceMemo(page, m);
        m->hide();
    }
    // The texts are looked up by memo name in the whole dialog. A text whose name matches no memo
    // is passed over.
    for (const auto& [memo, lines] : ReadHelpMemos()) {
        if (auto* m = dialog->findChild<QPlainTextEdit*>(Q(memo))) ShowMemoLines(m, lines);
    }
}

void BuildParkButtons(TYarvilConfigDialog* dialog) {
    QWidget* page = Sheet(dialog, "TabSheetChange");
    auto* grid = FindAs<QTableWidget>(dialog, ChangeGrid);
    // Both buttons work on the grid, so without it they are not made at all.
    if (!page || !grid) return;
    auto* repark = Button(page, "BtnNewPark", "ImgNewPark", "LabNewPark", "Přeparkovat", {8, 240, 200, 33});
    auto* allPark = Button(page, "BtnAllPark", "ImgAllPark", "LabAllPark", "Vše nastavit na Park.", {8, 280, 200, 33});
    // The grid is read at the moment of the click, so positions typed but not yet stored count
    // too. Nothing is written back to the grid here, unlike the button below.
    QObject::connect(repark, &TPictureButton::clicked, dialog, [grid] { BtnNewParkClick(GridValue(grid)); });
    QObject::connect(allPark, &TPictureButton::clicked, dialog, [grid] {
        // The action changes a copy of the grid's contents. PutGrid must follow, or the operator
        // would not see the new positions.
        TControlValue v = GridValue(grid);
        BtnAllParkClick(v);
        PutGrid(grid, v);
    });
}

// The tool-number grid shows the positions 1..n; the columns beyond keep their texts.
void ShowMagazineColumns(TYarvilConfigDialog* dialog, int n) {
    // Column 0 is never hidden. With n = 8 and 21 columns, 1 to 8 are shown and 9 to 20 hidden; a
    // larger n later shows them again.
    if (auto* grid = FindAs<QTableWidget>(dialog, ToolNumGrid))
        for (int col = 1; col < grid->columnCount(); ++col) grid->setColumnHidden(col, col > n);
}

void BuildChordCalculator(TYarvilConfigDialog* dialog) {
    QWidget* page = Sheet(dialog, "TabSheetPresnost");
    if (!page) return;
    auto* group = new QGroupBox(QString::fromUtf8("Zjistit odchylku sečny"), page);
    group->setObjectName("GrBoxChord");
    group->setGeometry(330, 8, 250, 150);
    // Makes one row of the calculator: a caption at the left and its edit at x 130. The caption's
    // object name is derived from the edit's name, and the edit is returned so that the button can
    // read or fill it.
    auto line = [group](const char* label, const char* name, const char* text, int y) {
        auto* l = new QLabel(QString::fromUtf8(label), group);
        l->setObjectName(CaptionName(name));
        l->setGeometry(8, y, 120, 21);
        auto* e = new QLineEdit(QString::fromUtf8(text), group);
        e->setObjectName(name);
        e->setGeometry(130, y, 110, 21);
        return e;
    };
    QLineEdit* r = line("Poloměr (mm)", "EditR", "1", 22);
    QLineEdit* n = line("Počet segmentů", "EditN", "10", 48);
    QLineEdit* os = line("Odchylka (mm)", "EditOS", "", 74);
    os->setReadOnly(true);
    auto* test = Button(group, "BtnTest", "ImgTest", "LabTest", "Spočítat", {130, 104, 110, 33});
    // The three edits are captured as pointers, so the click works with what they hold then. The
    // radius and the count go on as typed text; no number is checked here.
    QObject::connect(test, &TPictureButton::clicked, dialog, [r, n, os] {
        // Clears away the earlier result first, so that a deviation belonging to other inputs
        // cannot stay if the calculation gives no answer.
        os->setText("???");
        os->setText(Q(ChordDeviation(r->text().toStdString(), n->text().toStdString())));
    });
}

void BuildFolderPickers(TYarvilConfigDialog* dialog) {
    const struct {
        const char *edit, *button, *picture, *label;
        bool threeD;
    } pickers[] = {{"EditDataDir2D", "BitBtnPick2DDir", "ImgPick2DDir", "LabPick2DDir", false},
                   {"EditDataDir3D", "BitBtnPick3DDir", "ImgPick3DDir", "LabPick3DDir", true}};
    for (const auto& p : pickers) {
        auto* edit = FindAs<QLineEdit>(dialog, p.edit);
        // A data folder without an edit in this dialog gets no button, and the other one is still
        // built.
        if (!edit) continue;
        const QRect e = edit->geometry();
        // The button shares the edit's parent, so the edit's coordinates hold for it as well. An
        // edit at x 100 with width 200 has right() 299, which puts the button at 303.
        auto* b = Button(edit->parentWidget(), p.button, p.picture, p.label, "...", {e.right() + 4, e.y(), 26, e.height()});
        // As high as its edit: a touch key's height would reach the next row.
        b->setMinimumSize(26, e.height());
        // Qt holds a widget to its minimum size, so the size given to Button() may not have taken
        // effect. The resize has to come after the minimum is lowered.
        b->resize(26, e.height());
        // Copied for the lambda, because the table and the loop variable are gone by the time of
        // the click.
        const bool threeD = p.threeD;
        QObject::connect(b, &TPictureButton::clicked, dialog, [dialog, edit, threeD] {
            const QString folder = QFileDialog::getExistingDirectory(
                dialog, Q(threeD ? StrDirSelect3D : StrDirSelect2D), edit->text(),
                QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
            // An empty path means the operator cancelled: neither the stored folder nor the edit
            // changes.
            if (folder.isEmpty()) return;
            StoreDataDir(threeD, folder.toStdString());
            edit->setText(folder);
        });
    }
}

void BuildInputLedButton(TYarvilConfigDialog* dialog) {
    QWidget* page = Sheet(dialog, "TabPanelMain");
    if (!page) return;
    auto* b = Button(page, "SbtnInputLedCfg", "ImgInputLedCfg", "LabInputLedCfg", "Nastavení LED", {300, 8, 140, 33});
    QObject::connect(b, &TPictureButton::clicked, dialog, [] {
        // Logged before the question is put, so the entry is there whatever the operator answers.
        Log.AddSysLog("Usr:InputLedCfg");
        AskInputLedCfg();
    });
}

// Right of the rate it writes; the rate goes as the list shows it now.
void BuildBaudButton(TYarvilConfigDialog* dialog) {
    auto* rates = FindAs<QComboBox>(dialog, "CBoxBaud");
    // The button takes its place and height from the list, so without the list there is none.
    if (!rates) return;
    auto* b = new QPushButton(QString::fromUtf8("Nastavit Baud"), rates->parentWidget());
    b->setObjectName("BtnSetBaud");
    b->setToolTip(QString::fromUtf8("Jen pokud nejsou použity jumpery"));
    b->setGeometry(rates->x() + rates->width() + 8, rates->y(), 100, rates->height());
    QObject::connect(b, &QPushButton::clicked, dialog, [rates] { BtnSetBaudClick(rates->currentText().toStdString()); });
}

// Joins an action to a named button and quietly does nothing if the dialog lacks it. The clicked
// signal comes from the operator's click and not from setChecked, so a rule that ticks a box does
// not start that box's own rule.
void OnClick(TYarvilConfigDialog* dialog, const char* name, const std::function<void()>& action) {
    if (auto* b = FindAs<QAbstractButton>(dialog, name)) QObject::connect(b, &QAbstractButton::clicked, dialog, action);
}

// The same for lists. The activated signal is sent when the operator picks an entry, not when the
// program sets the index, so filling the dialog runs no rule.
void OnChange(TYarvilConfigDialog* dialog, const char* name, const std::function<void()>& action) {
    if (auto* c = FindAs<QComboBox>(dialog, name)) QObject::connect(c, &QComboBox::activated, dialog, action);
}

// Runs IndepZCalAfterRefRule each time the watched sheet is shown, so its controls fit choices
// made on other sheets meanwhile. The dialog is its parent and deletes it.
class TLogicShowFilter : public QObject {
public:
    explicit TLogicShowFilter(TYarvilConfigDialog* dialog) : QObject(dialog), dialog_(dialog) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) RunRule(dialog_, IndepZCalAfterRefRule);
        // False lets the event go on to the sheet, which must still handle its own showing.
        return false;
    }

private:
    TYarvilConfigDialog* dialog_;
};

// Ties controls to the rules that depend on them. Most go through RunRule, which carries the
// rule's changes back to the widgets; the PLC debug boxes and the magazine size are handled
// separately.
void ConnectRules(TYarvilConfigDialog* dialog) {
    for (const char* name : {"RbtnAtcDynamicCorr", "RBtnAtcStaticCorr", "ChBoxAtcDynamicCheck", "ChBoxAtcMeaAfterTC"})
        OnClick(dialog, name, [dialog] { RunRule(dialog, UpdateAtcCorrControls); });
    // A click on a sensor choice runs AtcCorrBySensors over the whole dialog, so the order in
    // which the four are named does not matter.
    for (const char* name : {"RBtnNoSensor", "RBtnPohybSens", "RBtnPevnySens", "RBtnObaSens"})
        OnClick(dialog, name, [dialog] { RunRule(dialog, AtcCorrBySensors); });
    OnClick(dialog, "ChBoxPevnyTlac", [dialog] { RunRule(dialog, ChBoxPevnyTlacClick); });
    OnClick(dialog, "ChBoxPevnyAutoMea", [dialog] { RunRule(dialog, ChBoxPevnyAutoMeaClick); });
    OnClick(dialog, "ChBoxUseGL", [dialog] { RunRule(dialog, ChBoxUseGLClick); });
    OnClick(dialog, "RbtnCalOnStart", [dialog] { RunRule(dialog, IndepZCalAfterRefRule); });
    if (QWidget* logic = Sheet(dialog, "TabSheetNezavZLogic")) logic->installEventFilter(new TLogicShowFilter(dialog));
    OnChange(dialog, "CboxAxisAType", [dialog] { RunRule(dialog, CboxAxisATypeChange); });
    OnChange(dialog, "CboxIntrRetractToMcs", [dialog] { RunRule(dialog, CboxIntrRetractToMcsChange); });
    // These five share one action, which gets all the controls as they stand and not the name of
    // the clicked box. It works on a temporary copy, so it changes no widget through it.
    for (const char* name :
         {"ChBoxPlcDebug", "ChBoxPlcIgnoreConds", "ChBoxPlcDebugStep", "ChBoxRequireSpindleCheck", "ChBoxRequirePlcOk"})
        OnClick(dialog, name, [dialog] { ChBoxPlcDebugClick(dialog->ReadControls()); });
    OnChange(dialog, "CboxMaxToolPos", [dialog] {
        // The action works on a copy of the controls. Of its changes just the tool-number grid is
        // put back, and the count it returns decides which columns stay visible.
        TConfigControls controls = dialog->ReadControls();
        const int n = CboxMaxToolPosChange(controls);
        if (auto* grid = FindAs<QTableWidget>(dialog, ToolNumGrid)) PutGrid(grid, controls[ToolNumGrid]);
        ShowMagazineColumns(dialog, n);
    });
}

}  // namespace

// The dialog's own lookup goes first. The search by object name reaches widgets that lookup does
// not return, and null means that neither found one.
QWidget* FindControl(TYarvilConfigDialog* dialog, const std::string& name) {
    if (QWidget* w = dialog->Control(name)) return w;
    return dialog->findChild<QWidget*>(Q(name));
}

// A name without a widget is passed over, so a rule may mention controls this dialog does not
// have.
void SetEnabled(TYarvilConfigDialog* dialog, const std::string& name, bool on) {
    if (QWidget* w = FindControl(dialog, name)) w->setEnabled(on);
}

// Lets a rule work on a copy of all controls and then applies the differences. If a rule unticks
// and disables one box, just that box gets two calls and the rest are left alone. Only the enabled
// and checked states are carried over; a text changed by a rule does not reach the widget.
void RunRule(TYarvilConfigDialog* dialog, const std::function<void(TConfigControls&)>& rule) {
    const TConfigControls before = dialog->ReadControls();
    TConfigControls after = before;
    rule(after);
    for (const auto& [name, value] : after) {
        const auto was = before.find(name);
        // A name the rule added has no earlier state to compare, so its enabled state is set in
        // any case, but its checked state is not.
        if (was == before.end() || was->second.enabled != value.enabled) SetEnabled(dialog, name, value.enabled);
        if (was != before.end() && was->second.checked != value.checked)
            if (auto* box = FindAs<QAbstractButton>(dialog, name)) box->setChecked(value.checked);
    }
}

// Call it once per dialog: apart from the memos, the builders do not look for earlier controls and
// a second call would double them. The memos come last because their place depends on the buttons
// already on the page.
void InstallPageActions(TYarvilConfigDialog* dialog) {
    BuildParkButtons(dialog);
    BuildChordCalculator(dialog);
    BuildFolderPickers(dialog);
    BuildInputLedButton(dialog);
    BuildBaudButton(dialog);
    ConnectRules(dialog);
    BuildHelpMemos(dialog);
}

// Repeats the sensor rule when a page is chosen, so what it enables matches the current sensor
// choice.
void PageActionsPageChosen(TYarvilConfigDialog* dialog) { RunRule(dialog, AtcCorrBySensors); }

void PageActionsOpened(TYarvilConfigDialog* dialog) {
    // The four rules share one copy, so each sees what those before it changed. The widgets get
    // just the final result, without the states in between.
    RunRule(dialog, [](TConfigControls& c) {
        SetGLCfgTab(c);
        UpdateAtcCorrControls(c);
        PevnyAutoMeaEnabling(c);
        CboxAxisATypeChange(c);
    });
    // Takes the count from the settings, since the list's own handler runs only when the operator
    // picks an entry.
    ShowMagazineColumns(dialog, Glob.MaxToolPos);
    // The dialog is made before the language file is read at the start.
    for (const auto& entry : kMemoSheets) ShowLanguageHelp(dialog->findChild<QPlainTextEdit*>(entry.first));
}

}  // namespace tolvex
