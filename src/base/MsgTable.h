#pragma once
#include <cstddef>
#include <string>

namespace tolvex {

// The numbered message texts with their built-in Czech defaults; the language
// file may replace them. Callers show the current text of entry n. 1..411 are
// the messages every language file knows; from 412 on they are the program's
// own: 412..440 the refusals and reports of Continue, the baud button, the
// readers, the link, homing and the stored files; 441..447 the refusals of
// bad input (G-code multipliers, plot files, a tool's depth at rapid feed)
// and the unseen standstill; 449..451 the magazine's state taken from its
// files unconfirmed; 452..506 the texts the readers and operations wrote in
// code before; 507 the PLC file's; 508..528 the causes the stored files'
// damage messages name; 529..532 the settings lock without a password, the
// damaged style's save and the configuration's backup offered at the start;
// 533..539 a manual action stopped by the link and the lost link; 540 the
// PLC file's damaged value, 541..543 the password key's damage, 544 a plot
// of fills only, 545..547 numbers the readers cannot take; 548..553 the
// damaged values and the cut files of the stored files; 554..555 the
// coordinate multiplier below one step; 556..559 why a value does not read
// (none, a blank first, too long, a plus sign); 560..565 the system's
// errors in the program's language (SystemErrorMsg); 566 the tool
// magazine's state not verified, before its files; 567..568 a key written
// twice; 569 a stored file beyond the read bound (SystemErrorMsg); 570..571
// the units' set-up that failed; 572..576 the outputs a failure left on;
// 577 the independent Z head's position unknown;
// 578 a spindle whose tool a change given up on left unknown.
// It sits on the ground floor because the log and the number and text helpers
// report their failures with these texts.
constexpr int MsgTableSize = 578;
// Characters (not bytes) an entry keeps; a longer text keeps its first ones.
constexpr size_t MsgCapacity = 80;

const std::string& Msg(int n);
// The system's error (an errno value) in the program's language, for a
// message box: the common ones of files from the table (560..565), any
// other as the system words it. Log lines keep the system's own text.
std::string SystemErrorMsg(int error);
// Entry n becomes the first 80 characters of `text`; other numbers change nothing.
void SetMsg(int n, const std::string& text);
// Back to the built-in texts.
void InitMsgTable();

}  // namespace tolvex
