#pragma once
#include <string>

#include "job/geometry/Entities.h"

namespace tolvex {

// Writes the drawing file: header, kept SETUP lines, MACHINE block, the CAM
// sections, then the list that starts at `first`. The file is replaced whole
// (the previous one kept as .bak); a failure is logged (5101) and shown
// (message 305) and leaves the previous file in place. True when written.
bool SaveYDF(const std::string& fileName, const EntityRecord* first);

// One block per entity, each line ended by CR LF; `indent` is the block's
// own indentation. Groups write their members two blanks deeper.
void WriteYdfPoint(const PointEntity* point, const std::string& indent, std::string& out);
void WriteYdfPline(const PlineEntity* pline, const std::string& indent, std::string& out);
void WriteYdfPline3D(const Pline3DEntity* pline, const std::string& indent, std::string& out);
// A program's preview saved as a drawing: written as the space polyline it shows.
void WriteYdfPline3D(const Path3DEntity* pline, const std::string& indent, std::string& out);
void WriteYdfText(const TextEntity* text, const std::string& indent, std::string& out);
void WriteYdfGroup(const GroupEntity* group, const std::string& indent, std::string& out);

}  // namespace tolvex
