#pragma once
#include <string>

#include "lang/ColourSet.h"

class QWidget;

namespace tolvex {

// The one place where a form takes the visual style. Every form calls it at
// the end of its construction: the form joins the forms the styling walk
// visits and, when a style has been applied already, takes it at once
// (before the first walk the forms keep the look they were built with).
void ApplyStyle(QWidget* form);

// Styles every form that exists, in the walk's order (StyleWalkOrder), by
// its entry; logs "Sys:Load style=<configured style>". Pictures come from
// the configured style's folder whatever set is passed.
void ApplyStyleToAllForms(const TColourSet& set);

// Styles the forms of one class as the walk would, without its log line;
// forms made afterwards keep their built look (the start's message box
// before the configured style is read).
void ApplyStyleToForm(const std::string& className, const TColourSet& set);

// Styles one form's piece by its entry with the set; a form without an entry
// is left as it is.
void StyleFormPiece(QWidget* form, const std::string& className, int piece, const TColourSet& set);

// Carries one entry out on a form (its form colour and its lines).
struct FormEntry;
void StyleFormByEntry(QWidget* form, const FormEntry& entry, const TColourSet& set);

// Makes the forms show the core's Display::StyleAllForms (done by the first
// ApplyStyle; repeated calls change nothing).
void RegisterStyleWalk();

// Forgets the last walk's set, so forms made afterwards keep their built
// look again (a test that ran a walk).
void ForgetAppliedStyle();

// A form whose own drawing reads colours of the set (owner-drawn lists):
// the walk hands it the set after its entry.
class TStyleFollower {
public:
    virtual ~TStyleFollower() = default;
    virtual void FollowStyle(const TColourSet& set) = 0;
};

// The class name of a form without its namespace ("TConfirmDialog").
std::string FormClassName(const QWidget* form);

}  // namespace tolvex
