#pragma once
#include <string>
#include <vector>

namespace tolvex {

// The YLP screen's one-line entry (YlpEdit) with its file list (YlpMemoFile):
// opened by an action, confirmed with Enter by YlpEditKeyPress, which acts
// by Ylp.Selection.

// Opens the entry with a prompt and the files of `folder` whose extension is
// `extension` in any letter case (".ydf"), in the folder's order.
void YlpOpenEntry(const std::string& prompt, const std::string& folder, const std::string& extension);
// A number entry (traverse height, spindle test): no file list.
void YlpOpenNumberEntry(const std::string& prompt);
// Enter in the entry.
void YlpEditKeyPress(const std::string& text);

// The F6/F7 actions: position and set files.
void YLPNacistPolohy();
void YLPUlozitPolohy();
void YLPNacistSet();
void YLPUlozitSet();

// A typed name stays in its folder: no folder part, no "..", not absolute.
bool YlpNameConfined(const std::string& name);
// The name with `extension` added when it has none.
std::string YlpWithExtension(const std::string& name, const std::string& extension);
// The folder the screen's drawings are opened from and saved to, with its separator.
std::string YlpDrawingFolder();

}  // namespace tolvex
