#pragma once
#include <string>
#include <string_view>

#include "base/AxisTypes.h"

namespace tolvex {

// What the NCP reader keeps from one line to the next. Positions are in the
// file's unit, thousandths of a millimetre.
struct NcpReaderState {
    AxisPos4 ProgPos;     // after the last motion command, also one not written
    AxisPos4 Target;      // working point of the current line
    AxisPos4 EmittedPos;  // of the last motion written
    bool FirstMove = true;  // the next move is written whole and never filtered
};

// Replaces NcLineList's content (which the caller has emptied) by the
// translation of an NCP program and builds the preview. Every line is
// translated; a read failure keeps what was read before it. A file that is
// no program's text (empty, or a line with bytes of no text) is refused
// with its cause and line, and leaves no program. True when the file was
// read whole.
bool LoadNCP(const std::string& fileName);

// Appends the translation of one line of an NCP program to NcLineList.
void TranslateNcpLine(std::string_view raw, NcpReaderState& st);
// The same on a line the reader may change (cut and upper-cased in place).
void TranslateNcpText(std::string& line, NcpReaderState& st);

}  // namespace tolvex
