#pragma once
#include <string>
#include <vector>

namespace tolvex {

// The drawing file's "TECH", "PLUNGES" and "OUTS" sections: the cutting
// conditions, the plunge strategies of object classes 0..4 and the material
// outputs of the 64 tool layers, one comma-separated line per layer (per
// layer and class for the plunges).

void WriteTechSection(std::string& out);
void WritePlungesSection(std::string& out);
void WriteOutsSection(std::string& out);

// Each takes the fields a line gives and leaves the rest; a plunge line of a
// class beyond the table (above 5) is refused with a log line.
void ReadTechSection(const std::vector<std::string>& lines);
void ReadPlungesSection(const std::vector<std::string>& lines);
void ReadOutsSection(const std::vector<std::string>& lines);

}  // namespace tolvex
