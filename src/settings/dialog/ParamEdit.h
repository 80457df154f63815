#pragma once
#include <string>
#include <vector>

#include "settings/ConfigControls.h"

namespace tolvex {

// The configuration dialog's two passes over its settings pages.

// Fills the controls from the records, page by page in the order of work.
// It polls every configured unit (UnitPollView.h), which writes what the
// units tell (versions, speed caps, feature flags); once the
// start-up is done it sets the DIO and AIO units up again from their
// records. A check box it turns over runs its click handler as the
// operator's click would (the 3D view's and the restart switches: the
// restart notice once the start-up is done).
void ParamToEdit(TConfigControls& controls);

// Takes every control back into the records. Returns the controls whose
// entries were refused, in the order of the pass; their settings keep their
// values, and a refused entry taken with message has been reported.
std::vector<std::string> EditToParam(const TConfigControls& controls);
// The entries EditToParam would refuse, reported as it would; no record changes.
std::vector<std::string> RefusedEntries(const TConfigControls& controls);

// Puts the fixed and computed items into the combo boxes of the pages
// (the opening sequence does it before the second filling).
void FillPageItems(TConfigControls& controls);

}  // namespace tolvex
