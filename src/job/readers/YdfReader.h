#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "job/geometry/Entities.h"
#include "base/AxisTypes.h"
#include "platform/FileOps.h"

namespace tolvex {

// Reads a drawing file: its SETUP lines into MemoSaveYDFsetup, the MACHINE
// block into the reference points and the one-tool menu item, the CAM
// sections through the CAM area, then its entities, appended to DrawingList.
// `min` and `max` return the X/Y extents (1,000,000 and −1,000,000 when
// nothing counted). The caller provides the polyline builder's area. False
// after a failure, which is logged and shown; what was read stays.
bool LoadYDF(const std::string& fileName, AxisPos4& min, AxisPos4& max);

enum class YdfLineFault { None, Number, NoText, Unknown };

// The running load's state while the object blocks are read.
struct YdfReadState {
    TextFileLines* lines = nullptr;
    size_t next = 0;  // lines read so far (the last one's number)
    AxisPos4 min, max;
    bool missingFont = false;
    int groupDepth = 0;
    // Objects not read or cut at a limit of the reader (groups nested too
    // deep, texts too long); the operator is told once at the end of the load.
    int objectsLost = 0;
    // The first line of the objects pass that does not read: a coordinate
    // or number that does not convert ("nan", "1e308"), bytes of no text, a
    // line no block knows ("LinTo"). The pass stops there and the load is
    // refused with the line and its cause. 0: none.
    size_t badLine = 0;
    YdfLineFault badFault = YdfLineFault::None;
    std::string badText;  // the line as it stood
    std::string raw;      // the line read last, as the file has it
    // Whether the file has its OBJECTS line: without it the file is no
    // drawing (empty, or other bytes) and is refused, not read as empty.
    bool objectsSeen = false;
};

// The passes over the file's lines, each from where `lines` stands.
void ReadYdfSetup(TextFileLines& lines);
void ReadYdfMachine(TextFileLines& lines);
// The next line of the file, cut to what a drawing file's line can mean;
// false at the end. `isText` (when given) tells whether the whole line, cut
// or not, held only bytes of text.
bool NextYdfFileLine(TextFileLines& lines, std::string& line, bool* isText = nullptr);
// The OBJECTS section into the list.
void ReadYdfObjects(YdfReadState& st, EntityRecord*& head, EntityRecord*& tail);

// The next line without its leading blanks and control characters; false at
// the end of the file. A line with bytes of no text is refused (badLine).
bool ReadYdfLine(YdfReadState& st, std::string& line);
// The number after the first "<letter>=" up to the next blank, as a plain
// decimal number with a point; 0 when missing or not such a number.
long double YdfLetterValue(const std::string& line, char letter);
// The same; false (and 0) when the letter is there but its number does not
// convert to a finite plain decimal number.
bool YdfLetterNumber(const std::string& line, char letter, long double& value);
// Key (upper case, before the first "=") and value (unchanged) of a line of
// a text block; false for a line without "=".
bool SplitYdfTextLine(const std::string& line, std::string& key, std::string& value);
void GrowYdfExtents(YdfReadState& st, long double x, long double y, int layer);

// Block readers, called after the block's opening line.
void ReadYdfPoint(YdfReadState& st, EntityRecord*& head, EntityRecord*& tail);
void ReadYdfPline(YdfReadState& st, EntityRecord*& head, EntityRecord*& tail);
void ReadYdfPline3D(YdfReadState& st, EntityRecord*& head, EntityRecord*& tail);
void ReadYdfText(YdfReadState& st, EntityRecord*& head, EntityRecord*& tail);
void ReadYdfGroup(YdfReadState& st, EntityRecord*& head, EntityRecord*& tail);

}  // namespace tolvex
