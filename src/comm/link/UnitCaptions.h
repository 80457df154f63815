#pragma once
#include <string>
#include <utility>
#include <vector>

namespace tolvex {

// The captions of the configuration dialog's unit address labels
// (LabIpAdr .. LabAIo3Adr). They name a unit in the link's error report and
// follow the dialog's language.

// The caption of the first unit whose address is `address`, tried in the
// order Ip1, Ip2, Ip3, counter, spindles, independent Z, digital and analog
// I/O; empty when no unit has it.
std::string UnitCaption(char address);
// Replaces a label's caption; false for an unknown label.
bool SetAddressLabelCaption(const std::string& label, const std::string& caption);
// A line of the language file's section "[YarvilConfigDg]": a key that names
// one of the labels (any case of a..z) gives it the value as its caption.
void ApplyAddressCaptionLine(const std::string& key, const std::string& value);
// The labels' names (the section's keys) with their captions now.
std::vector<std::pair<std::string, std::string>> AddressLabelCaptions();
// Back to the built-in captions.
void ResetAddressLabelCaptions();

}  // namespace tolvex
