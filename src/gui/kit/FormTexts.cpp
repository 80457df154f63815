/*
 * Puts encoded texts onto widgets that already exist. A string decodes into form, control, kind
 * and value; the top-level widgets whose class name matches are picked, and the value becomes a
 * window title, a menu action's text, a tooltip or a caption. Nothing is kept for forms made
 * later, which miss texts shown before them. Help memos go a separate way, by the memo's own
 * object name.
 */
#include "gui/kit/FormTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringList>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include "gui/kit/QtOperator.h"
#include "gui/kit/PictureButton.h"
#include "lang/FormTextKeys.h"
#include "lang/HelpTexts.h"
#include "gui/kit/FormStyle.h"
#include "gui/kit/ToolkitLanguage.h"

namespace tolvex {
namespace {

bool SameName(const QObject* o, const QString& name) {
    return o->objectName().compare(name, Qt::CaseInsensitive) == 0;
}

// A sheet of a page control: the caption is its tab's.
QTabWidget* TabsOf(QWidget* page) {
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab control is the page's
    // grandparent. The indexOf check then confirms that the widget is one of its pages.
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

// The kinds of control that show a caption (the rule of the large sections).
bool ShowsCaption(QWidget* w) {
    return qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w) ||
           qobject_cast<TPictureButton*>(w) || TabsOf(w);
}

bool SetCaption(QWidget* w, const QString& text) {
    if (auto* button = qobject_cast<TPictureButton*>(w)) {
        button->SetCaption(text);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(text);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(text);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(text);
    } else if (QTabWidget* tabs = TabsOf(w)) {
        tabs->setTabText(tabs->indexOf(w), text);
    } else {
        return false;
    }
    return true;
}

// An action may be met in both loops; it then gets the same text twice, which changes nothing.
void SetMenuCaption(QWidget* form, const QString& name, const QString& text) {
    for (QAction* a : form->findChildren<QAction*>())
        if (SameName(a, name)) a->setText(text);
    // Actions kept by the form itself hang only in their menus.
    for (QMenu* menu : form->findChildren<QMenu*>())
        for (QAction* a : menu->actions())
            if (SameName(a, name)) a->setText(text);
}

void Apply(QWidget* form, const FormText& t) {
    const QString name = QString::fromStdString(t.control);
    const QString value = QString::fromStdString(t.value);
    switch (t.kind) {
    case FormTextKind::WindowCaption:
        form->setWindowTitle(value);
        return;
    case FormTextKind::Menu:
        SetMenuCaption(form, name, value);
        return;
    default:
        break;
    }
    // The search covers nested children and does not stop at the first match, so controls sharing
    // a name all take the text.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!SameName(w, name)) continue;
        // A hint fits a widget of any type. The other kinds end in SetCaption, which leaves a
        // widget without a caption untouched.
        if (t.kind == FormTextKind::Hint) w->setToolTip(value);
        else if (t.kind == FormTextKind::Caption || ShowsCaption(w)) SetCaption(w, value);
    }
}

}  // namespace

void ShowFormText(const std::string& encoded) {
    FormText t;
    if (!DecodeFormText(encoded, t)) return;
    // Every form is a window of its own.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (FormClassName(w) == t.form) Apply(w, t);
}

void RegisterFormTexts() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    GuiOperator().RegisterShow(Display::FormText, ShowFormText);
    RegisterToolkitLanguage();
}

void ShowLanguageHelp(QPlainTextEdit* memo) {
    if (!memo) return;
    // No lines means there is no help for this name, so ShowMemoLines is skipped; it would blank
    // and hide the memo.
    const std::vector<std::string>& lines = HelpText(memo->objectName().toStdString());
    if (!lines.empty()) ShowMemoLines(memo, lines);
}

void ShowMemoLines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& l : lines) text << QString::fromStdString(l);
    memo->setPlainText(text.join('\n'));
    // Visibility follows the number of lines, not their content: no lines hide the memo, while a
    // single empty line keeps it visible.
    memo->setVisible(!text.isEmpty());
}

}  // namespace tolvex
