/*
 * Splits an NC line into code and comment, tells from the code what kind of line it is, and reads
 * the axis words of motions. ReadNcLine joins these steps, taking the cut and the words from the
 * line's writer when they are given and working them out from the text otherwise. Plane and
 * local-offset lines change shared state instead, through ApplyNcModeLine, so a pass has to apply
 * them in program order.
 */
#include "job/program/NcLineClass.h"

#include "base/runstate/LocalOffset.h"
#include "config/Glob.h"
#include "job/program/GcodeWords.h"
#include "job/geometry/Geometry4.h"
#include "job/program/NcNumbers.h"

namespace tolvex {
namespace {

bool Holds(std::string_view s, std::string_view what) { return s.find(what) != std::string_view::npos; }

}  // namespace

std::string_view CodePart(std::string_view line, std::string_view* commentText) {
    std::string_view comment;
    if (size_t semi = line.find(';'); semi != std::string_view::npos) {
        comment = line.substr(semi + 1);
        line = line.substr(0, semi);
    }
    // Searched in what the semicolon left, so a bracket inside a semicolon comment is not seen.
    // With both, the bracket's text replaces the other: "G1 X5 (a;b" gives the code "G1 X5 " and
    // the comment "a".
    if (size_t paren = line.find('('); paren != std::string_view::npos) {
        comment = line.substr(paren + 1);
        line = line.substr(0, paren);
    }
    if (commentText) *commentText = comment;
    return line;
}

int ClassifyNcOtherLine(std::string_view code) {
    if (code.find('G') == std::string_view::npos) return NcNoCode;
    // The line with a blank appended: its third character exists.
    const char second = code.size() > 1 ? code[1] : ' ';
    const char third = code.size() > 2 ? code[2] : ' ';
    if (second == '9' || second == '4') return NcNoCode;
    // The guard tests the line's third character, while the digit comes from the first G: "N5 G1
    // X2" has a blank third and gives 1, "G17" stops at its 7 and goes on to the plane test.
    if ((Holds(code, "G0") || Holds(code, "G1") || Holds(code, "G2") || Holds(code, "G3")) && !IsNumberChar(third)) {
        const size_t g = code.find('G');
        const char digit = g + 1 < code.size() ? code[g + 1] : ' ';
        return digit >= '0' && digit <= '3' ? digit - '0' : NcNoCode;
    }
    if (code.size() >= 3 && (Holds(code, "G17") || Holds(code, "G18") || Holds(code, "G19") || Holds(code, "G52"))) {
        const std::string_view head = code.substr(0, 3);
        if (head == "G17") return 17;
        if (head == "G18") return 18;
        if (head == "G19") return 19;
        if (head == "G52") return 52;
    }
    return NcNoCode;
}

bool ApplyNcModeLine(int kind, std::string_view code) {
    switch (kind) {
        case 17: ActivePlane = 1; return true;
        case 18: ActivePlane = 2; return true;
        case 19: ActivePlane = 3; return true;
        // Tool 0 keeps the length correction out of the offset; axes the line does not name keep
        // their earlier offset.
        case 52: ParsePointLine(code, 0, G52Offset); return true;
        default: return false;
    }
}

void ReadNcLine(std::string_view text, NcLineRead& line, const NcLineKnown* known) {
    if (known) {
        // CodePart's cut: no ";" and no "(" stands before the code's end,
        // and a comment that opens with "(" ends at the first ";" after it.
        const size_t end = known->codeEnd;
        line.code = text.substr(0, end);
        line.comment = {};
        if (end < text.size()) {
            line.comment = text.substr(end + 1);
            if (text[end] == '(') line.comment = line.comment.substr(0, line.comment.find(';'));
        }
        line.holdsT = known->holdsT;
    } else {
        line.code = CodePart(text, &line.comment);
        line.holdsT = line.code.find('T') != std::string_view::npos;
    }
    line.kind = ClassifyNcLine(line.code);
    // A G52 line also leaves with no words: ApplyNcModeLine reads them from the code itself.
    if (line.kind < 0 || line.kind > 3) {
        line.words = NcAxisWords{};
    } else if (known) {
        line.words = known->words;
    } else {
        // Cleared first because ReadAxisWords writes only the letters it finds.
        line.words = NcAxisWords{};
        ReadAxisWords(line.code, line.words);
    }
}

bool HoldsAxisWord(std::string_view code) {
    for (char c : code)
        if (c == 'X' || c == 'Y' || c == 'Z' || c == 'A') return true;
    return false;
}

}  // namespace tolvex
