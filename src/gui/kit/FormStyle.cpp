#include "gui/kit/FormStyle.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include <QAbstractItemView>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "gui/kit/QtOperator.h"
#include "base/Log.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "job/readers/DrawingFileState.h"
#include "lang/StyleEntries.h"
#include "gui/kit/FormTexts.h"
#include "gui/kit/StyleAppliers.h"

namespace tolvex {
namespace {

// Every form that took part in styling, in the order it was made; a form
// that is destroyed drops out by itself.
std::vector<QPointer<QWidget>>& Forms() {
    static std::vector<QPointer<QWidget>> forms;
    return forms;
}

// The set of the last walk: a form made after it takes the same look.
std::optional<TColourSet>& LastSet() {
    static std::optional<TColourSet> set;
    return set;
}

void Prune() {
    auto& forms = Forms();
    forms.erase(std::remove_if(forms.begin(), forms.end(), [](const QPointer<QWidget>& f) { return f.isNull(); }),
                forms.end());
}

class EntryRun {
public:
    EntryRun(QWidget* form, const FormEntry& entry, const TColourSet& set)
        : form_(form), entry_(entry), class_(entry.form), set_(set) {
        // A rule over a kind leaves out the controls that the entry names
        // under another line: those take the look of their own line alone.
        for (const EntryLine& line : entry.lines)
            if (line.step != EntryStep::EveryOfKind)
                for (const StyledControl& c : line.controls)
                    for (const std::string* n : {&c.name, &c.picture, &c.caption})
                        if (!n->empty()) named_.insert(Lower(*n));
    }

    void Line(const EntryLine& line) {
        switch (line.step) {
        case EntryStep::Style:
            for (const StyledControl& c : line.controls) Styled(*line.applier, c, line.picture, line.kind);
            break;
        case EntryStep::EveryOfKind:
            EveryOfKind(line);
            break;
        case EntryStep::Direct:
            for (const StyledControl& c : line.controls) Direct(line.prop, CsValue(set_, line.key), Find(c.name));
            break;
        case EntryStep::RefStates:
            for (const StyledControl& c : line.controls)
                if (auto* label = qobject_cast<QLabel*>(Find(c.name)))
                    ApplyLook(label, RefStateApplier(label->text().toStdString()), set_);
            break;
        case EntryStep::AxisAOff:
            AxisAOff(line);
            break;
        case EntryStep::SingleBlock:
            for (const StyledControl& c : line.controls)
                Straight(Find(c.name), Glob.GcodeStep ? "SingleBlockBtn_down48x48.bmp" : "SingleBlockBtn48x48.bmp");
            break;
        case EntryStep::ViewRows:
            ViewRows();
            break;
        case EntryStep::Picture:
            for (const StyledControl& c : line.controls) Straight(Find(c.name), line.picture);
            break;
        case EntryStep::OneTool:
            // Its colours come from the configuration's set, whatever set the
            // walk was given: the operation is the job's, not the walk's.
            for (const StyledControl& c : line.controls)
                if (Find(c.name)) ByOneTool(AllOneToolMnuChecked);
            break;
        }
    }

private:
    // Names compare in any case, as Find finds them.
    static std::string Lower(const std::string& name) { return QString::fromStdString(name).toLower().toStdString(); }

    QWidget* Find(const std::string& name, bool mustExist = true) {
        if (name.empty()) return nullptr;
        // A control's name is one word whatever its letters' case: the
        // entries write some names in another case than their forms do
        // ("LabToolsman" for the tool manager's "LabToolsMan").
        const QString n = QString::fromStdString(name).toLower();
        QWidget* w = form_->objectName().toLower() == n ? form_ : Indexed(n);
        // Entries name the form's controls; one that is missing is an entry's
        // fault, told in the log so that it shows in the tests.
        if (!w && mustExist && !entry_.namedMayBeAbsent)
            Log.AddSysLog("Err:Style entry of " + class_ + ": no control " + name);
        return w;
    }

    QLabel* FindLabel(const std::string& name) { return qobject_cast<QLabel*>(Find(name)); }

    // An entry names hundreds of controls, and a search by name walks the
    // whole form each time: the form is walked once, and a name finds the
    // control that findChild would (the direct children first, then each
    // child's own in turn), so that a name used twice still means the same
    // one. The index holds the names in lower case.
    QWidget* Indexed(const QString& name) {
        if (!indexed_) {
            Index(form_);
            indexed_ = true;
        }
        return byName_.value(name, nullptr);
    }

    void Index(const QObject* parent) {
        const QObjectList& children = parent->children();
        for (QObject* child : children) {
            auto* w = qobject_cast<QWidget*>(child);
            const QString key = w ? w->objectName().toLower() : QString();
            if (w && !key.isEmpty() && !byName_.contains(key)) byName_.insert(key, w);
        }
        for (QObject* child : children) Index(child);
    }

    void Styled(Applier applier, const StyledControl& c, const std::string& picture, int kind) {
        QWidget* panel = Find(c.name);
        const int w = panel ? panel->width() : 0;
        const int h = panel ? panel->height() : 0;
        switch (applier) {
        case Applier::OkButton:
            StyleOkButton(panel, FindLabel(c.picture), FindLabel(c.caption), set_);
            return;
        case Applier::CancelButton:
            StyleCancelButton(panel, FindLabel(c.picture), FindLabel(c.caption), set_);
            return;
        case Applier::Button:
            StyleButton(panel, FindLabel(c.picture), FindLabel(c.caption), w, h, picture, set_);
            return;
        case Applier::JogButton:
            StyleJogButton(panel, FindLabel(c.picture), FindLabel(c.caption), w, h, picture, set_);
            return;
        case Applier::BackspaceButton:
            StyleBackspaceButton(panel, FindLabel(c.picture), w, h, picture, set_);
            return;
        case Applier::DisplayPanel:
            StyleDisplayPanel(panel, FindLabel(c.picture), w, h, set_, picture);
            return;
        case Applier::Counter:
            // the counter's second name is its shape
            StyleCounter(qobject_cast<QLabel*>(panel), qobject_cast<QFrame*>(Find(c.picture)), set_);
            return;
        default:
            ApplyLook(panel, applier, set_, kind);
        }
    }

    void EveryOfKind(const EntryLine& line) {
        for (QWidget* w : form_->findChildren<QWidget*>()) {
            // a dialog the form owns (a file dialog, a popup) is a form of its own
            if (w->window() != form_->window() || !IsControlOfKind(w, *line.applier)) continue;
            const std::string name = w->objectName().toStdString();
            if (!line.prefix.empty() && (name.rfind(line.prefix, 0) == 0) == line.withoutPrefix) continue;
            const std::string key = Lower(name);
            const bool excepted = named_.count(key) > 0 ||
                                  std::any_of(line.controls.begin(), line.controls.end(),
                                              [&](const StyledControl& c) { return Lower(c.name) == key; });
            if (!excepted) ApplyLook(w, *line.applier, set_);
        }
    }

    void Direct(DirectProp prop, int32_t value, QWidget* w) {
        if (!w) return;
        ControlLook shape;
        switch (prop) {
        case DirectProp::Colour:
            SetBackground(w, value);
            return;
        case DirectProp::FontColour:
            SetFontColour(w, value);
            return;
        case DirectProp::Brush:
            shape.brush = value;
            SetShapeColours(qobject_cast<QFrame*>(w), shape);
            return;
        case DirectProp::Pen:
            shape.pen = value;
            SetShapeColours(qobject_cast<QFrame*>(w), shape);
            return;
        case DirectProp::Bevel:
            SetPanelBevel(w, value);
            return;
        case DirectProp::FixedColour:
            SetFixedColour(qobject_cast<QAbstractItemView*>(w), value);
            return;
        }
    }

    void AxisAOff(const EntryLine& line) {
        const bool off = AxisAFollowsAnother(AxisATypeInUse());
        for (const StyledControl& c : line.controls) {
            QWidget* w = Find(c.name);
            if (off)
                Direct(line.prop, CsValue(set_, CsField::TextInactiveCol), w);
            else if (line.applier)
                ApplyLook(w, *line.applier, set_, line.kind);
            else
                Direct(line.prop, CsValue(set_, line.key), w);
        }
    }

    // Pictures an entry puts straight into a holder, without the button-picture
    // switch; one that does not load is logged like a button's and skipped.
    void Straight(QWidget* holder, const std::string& file) {
        auto* label = qobject_cast<QLabel*>(holder);
        if (!label) return;
        const std::string path = StylePicturePath(file);
        QPixmap picture(QString::fromStdString(path));
        if (picture.isNull()) {
            Log.AddSysLog("Err:Img btn not found (" + path + ")", 5231);
            return;
        }
        label->setPixmap(picture);
    }

    void ViewRows() {
        const std::string path = StylePicturePath("Btn245x23.bmp");
        const QPixmap row(QString::fromStdString(path));
        for (int n = 1; n <= 64; ++n) {
            const std::string i = std::to_string(n);
            SetBackground(Find("Panel" + i), CsValue(set_, CsField::PanelCol));
            for (auto [name, key] : {std::pair{"Label", CsField::LabDescCol}, std::pair{"Desc", CsField::BtnTextCol}}) {
                QWidget* label = Find(name + i);
                SetFontColour(label, CsValue(set_, key));
                SetBold(label, true);
            }
            auto* image = qobject_cast<QLabel*>(Find("Image" + i));
            if (image && !row.isNull()) image->setPixmap(row);
        }
    }

    QWidget* form_;
    QHash<QString, QWidget*> byName_;
    bool indexed_ = false;
    const FormEntry& entry_;
    std::string class_;
    std::set<std::string> named_;
    const TColourSet& set_;
};

void ShowStyleWalk(const std::string& text) {
    TColourSet set{};
    if (ColourSetFromText(text, set)) ApplyStyleToAllForms(set);
}

void ShowMessageBoxStyle(const std::string& text) {
    TColourSet set{};
    if (ColourSetFromText(text, set)) ApplyStyleToForm("TTolvMsgDialog", set);
}

}  // namespace

std::string FormClassName(const QWidget* form) {
    std::string name = form->metaObject()->className();
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void RegisterStyleWalk() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    GuiOperator().RegisterShow(Display::StyleAllForms, ShowStyleWalk);
    GuiOperator().RegisterShow(Display::StyleMessageBox, ShowMessageBoxStyle);
    // Every form joins here, and the language file's captions find them the same way.
    RegisterFormTexts();
}

void StyleFormByEntry(QWidget* form, const FormEntry& entry, const TColourSet& set) {
    if (entry.colour == FormColour::Form) SetBackground(form, CsValue(set, CsField::FormCol));
    if (entry.colour == FormColour::Panel) SetBackground(form, CsValue(set, CsField::PanelCol));
    if (entry.colour != FormColour::None) {
        // A switched-off check box keeps the form's ground in its box: on a
        // dark form a white box looks like one that takes a click, and the
        // operator's click on it seems lost.
        QPalette p = form->palette();
        p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Window));
        form->setPalette(p);
    }
    EntryRun run(form, entry, set);
    for (const EntryLine& line : entry.lines) run.Line(line);
}

void StyleFormPiece(QWidget* form, const std::string& className, int piece, const TColourSet& set) {
    if (!form) return;
    if (const FormEntry* entry = FindFormEntry(className, piece)) StyleFormByEntry(form, *entry, set);
    if (auto* follower = dynamic_cast<TStyleFollower*>(form); follower && piece == 1) follower->FollowStyle(set);
}

void ApplyStyle(QWidget* form) {
    if (!form) return;
    RegisterStyleWalk();
    Prune();
    Forms().emplace_back(form);
    if (!LastSet()) return;
    const std::string className = FormClassName(form);
    for (const WalkStep& step : StyleWalkOrder())
        if (step.form == className) StyleFormPiece(form, className, step.piece, *LastSet());
}

void ForgetAppliedStyle() { LastSet().reset(); }

void ApplyStyleToForm(const std::string& className, const TColourSet& set) {
    Prune();
    const std::vector<QPointer<QWidget>> forms = Forms();
    for (const WalkStep& step : StyleWalkOrder())
        if (step.form == className)
            for (const QPointer<QWidget>& form : forms)
                if (form && FormClassName(form) == className) StyleFormPiece(form, className, step.piece, set);
}

void ApplyStyleToAllForms(const TColourSet& set) {
    Log.AddSysLog("Sys:Load style=" + Glob.GuiStyle, 0);
    LastSet() = set;
    Prune();
    // A copy: styling may make or drop no form, but the list must not move
    // under the loop if it does.
    const std::vector<QPointer<QWidget>> forms = Forms();
    for (const WalkStep& step : StyleWalkOrder())
        for (const QPointer<QWidget>& form : forms)
            if (form && FormClassName(form) == step.form) StyleFormPiece(form, step.form, step.piece, set);
}

}  // namespace tolvex
