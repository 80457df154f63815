#pragma once
#include <vector>

#include "lang/FormTextKeys.h"

namespace tolvex {

// The language file's sections of the main window and its dialogs:
// "[MainForm]" (captions by rule with their exceptions, menus, hints; its
// named texts are MainTexts'), "[YarvilIntrDg]", "[NotesDg]", "[CfgManDg]",
// "[JoblistDg]", "[NewJobDg]".
const std::vector<const FormKeyTable*>& MainLanguageKeys();
// Registers the tables and the file filters' names, which the configuration
// dialog's section reaches too.
void RegisterMainLanguageKeys();

}  // namespace tolvex
