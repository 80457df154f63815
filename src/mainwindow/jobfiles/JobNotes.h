#pragma once
#include <string>

namespace tolvex {

// The notes of a job: the text file beside the job file with the extension
// ".txt", or, without a job, ProgDir + "Poznamky.txt"; shown and edited in
// the notes window (TNotesDialog), whose question carries the memo's text
// in `text` and answers MrOk with the memo's text after.
constexpr const char* NotesDialogName = "TNotesDialog";
constexpr const char* GeneralNotesFile = "Poznamky.txt";

// The notes file of a job file (the same name with ".txt"); empty when the
// job is itself a ".txt" file, which is no job's notes.
std::string NotesFileOf(const std::string& jobFile);
// The job file exists and so does its notes file.
bool NotesFileExists(const std::string& jobFile);

// The menu's "Poznámky": between PLC events 188 and 189, shows the notes
// of the loaded job (or the general notes) and writes the memo back
// through a temporary file. An empty memo writes nothing, so no notes file
// is emptied by a window closed without text.
void NotesMNUClick();
// After a load: the notes window when ShowNotes is set and the job has notes.
void ShowNotesAfterLoad();

// The window's keys: Enter or Esc anywhere close it, except Enter in the
// memo, which starts a new line. True when the key closes the window.
bool NotesDialogKeyCloses(int key, bool inMemo);

}  // namespace tolvex
