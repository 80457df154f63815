#pragma once
#include <string>
#include <vector>

namespace tolvex {

// The "TOOLS" section: the job's set values and the 64 tool layers with
// their passes, as the drawing and milling-set files carry them.

// Every "," of a text turned into ".", since the packed tool line is
// comma-separated.
std::string CommaToDot(const std::string& text);

// The tool line's 26 fields of layer n (what follows "  Tn=").
std::string PackedToolFields(int n);

// The section in the packed form, the only form the program writes.
void WriteToolsSection(std::string& out);

// The first "TOOLS" section of the lines over the set values and the tool
// layers: the passes, CisloNastroje, HloubkaRychloposuvem and Angle of every
// layer are reset first, the rest keeps what the section does not give.
// Packed and key-per-line forms, the short tool lines of older files. A
// packed layer's depth at rapid feed that is not above its first pass is
// read as 0: the result holds one text per such layer, for the operator.
std::vector<std::string> ReadToolsSection(const std::vector<std::string>& lines);

}  // namespace tolvex
