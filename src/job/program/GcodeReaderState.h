#pragma once
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/AxisTypes.h"
#include "job/program/GcodeWords.h"
#include "job/program/NcLineClass.h"

namespace tolvex {

class Fc16Words;

// The state of one G-code load, reached by every step of the line parser and
// the cycle expanders. Positions are in program coordinates (mm, degrees).
struct GcodeReaderState {
    AxisPos4 ProgPos;     // after the last processed motion, also a filtered one
    AxisPos4 EmittedPos;  // of the last motion written to the program
    AxisPos4 Target;      // of the current move or cycle; G52 and G53 write it too
    AxisPos4 ArcEnd;
    AxisPos4 ArcCentre;
    std::string ModalWord = "G1";  // last motion or cycle word
    std::string PendingComment;    // of the raw line, for the first line written
    uint8_t CurTool = 0;
    bool ToolChangePending = true;
    bool ToolSeen = false;
    bool ProgramEnded = false;
    bool Incremental = false;
    char FourthAxisLetter = 'A';
    bool ArcClockwise = false;  // in the plane's own axes (ArcTurnsClockwise)
    bool LastFeedSet = false;  // the first F word of a load is always written
    long double LastFeed = 0;
    long double CycleDepth = 0;
    long double CycleDwell = 0;
    bool PeckStepSet = false;
    long double PeckStep = 0;
    long double LastZTravel = 0;
    // Millimetres per program unit of the linear axes: 25.4 after G20, 1
    // after G21 and at the start.
    long double UnitScale = 1;
    // Why the load stopped: for the log line that names the line, and in
    // the operator's words for the message that tells it.
    std::string FailCause;
    std::string FailShown;
    // The file's line being read (from 1), for the messages that name it.
    long long LineNumber = 0;
    // The words of the line that stand after a bracketed comment's ")",
    // which the dialect does not read; set when a refusal's cause told them.
    std::string_view WordsAfterComment;
    bool WordsAfterCommentTold = false;

    // Tool numbers already in the job-tool list, so that it holds each tool once.
    std::bitset<256> JobToolListed;
    int JobToolCount = 0;
    // The line a call is building and the one it returned (kept here so
    // their buffers are reused).
    std::string Out;
    std::string Emitted;
    // Set while an FC16 program is read: its words are expressions over the
    // program's parameters, and the steps take FC16's forms (job/program/Fc16Words.h).
    Fc16Words* Fc16 = nullptr;
    // Set while a line of plain words is read from its words read once
    // (ParseRawLine): the steps take their words from here, and the line's
    // text stays as it was read until the end.
    PlainWords* Words = nullptr;
};

// Takes a word of the line as the program's dialect writes it: a number in
// G-code, an expression in FC16.
bool TakeReaderWord(GcodeReaderState& st, char letter, std::string& line, long double& value);

// Starts the state at `start` (the machine's zero in program coordinates).
void InitReaderState(GcodeReaderState& st, const AxisPos4& start, char fourthAxisLetter);

// Takes the next word or word group from `line`: writes at most one ordinary
// line (canned cycles and full circles write several), removes what it used,
// and returns in `emitted` the line written ("G1" alone is returned but not
// written). `failed` is set when the program cannot be translated.
void ParseGcodeLine(std::string& line, bool& failed, std::string& emitted, GcodeReaderState& st);

// Translates a prepared raw line: ParseGcodeLine until the line holds only
// blanks or a call wrote nothing (or took nothing). False when the program
// cannot be translated; what is left in the line was not used.
bool ParseRawLine(std::string& line, GcodeReaderState& st);

// The canned cycles; false when the cycle lacks a required word.
bool ExpandCycleG81(GcodeReaderState& st, std::string& line);
bool ExpandCycleG82(GcodeReaderState& st, std::string& line);
bool ExpandCycleG83(GcodeReaderState& st, std::string& line);
bool ExpandCycleG85(GcodeReaderState& st, std::string& line);
bool ExpandCycleG89(GcodeReaderState& st, std::string& line);

// Arc words (G2, G3) after the word itself was taken; `word` is "G2" or "G3".
// Written: the arc line is in st.Out for the tail. FullCircle: its two
// halves are written and the call ends without the tail. Failed: the load
// must stop (a radius too short to reach the end).
enum class ArcLine { Written, FullCircle, Failed };
ArcLine ParseArcWords(GcodeReaderState& st, std::string& line, const std::string& word);

// The multiplier of a length word of the program (the settings' coordinate
// multiplier and the program's unit), and of a feed word.
long double LengthMul(const GcodeReaderState& st);
long double FeedMul(const GcodeReaderState& st);

// Writes a finished line to the program.
void EmitLine(const std::string& text);

// Sees each line EmitLine writes, as the program holds it, so that what is
// worked out from the lines needs no second reading of the program. `known`,
// when given, is what the writing tells of the line (its words, where its
// code part ends, whether that holds a T or "G64").
class EmittedLineWatcher {
public:
    virtual ~EmittedLineWatcher() = default;
    virtual void Line(std::string_view text, const NcLineKnown* known) = 0;
};
// Installs the watcher for the lifetime of the scope.
class EmittedLineWatch {
public:
    explicit EmittedLineWatch(EmittedLineWatcher& watcher);
    ~EmittedLineWatch();
    EmittedLineWatch(const EmittedLineWatch&) = delete;
    EmittedLineWatch& operator=(const EmittedLineWatch&) = delete;

private:
    EmittedLineWatcher* previous_;
};
// Appends " <letter><number>" to `out`.
void AppendWord(std::string& out, char letter, const long double& value);
// The same with the number's text at hand: `number` reads as `value` and is
// what AppendWord would write for it (ParseNumberRun's `writtenEnd`).
void AppendWordText(std::string& out, char letter, const long double& value, std::string_view number);
// `out` made `head` and then the words, each with its number's text at hand
// as AppendWordText takes it: what that leaves, the line put together once.
struct WordText {
    char letter;
    const long double* value;
    std::string_view number;
};
void WriteWordTexts(std::string& out, std::string_view head, const WordText* words, size_t count);
// `out` made `head` and then the words, those without a number's text (an
// empty `number`) by AppendWord: in one piece when every word has its text.
void WriteWords(std::string& out, std::string_view head, const WordText* words, size_t count);

}  // namespace tolvex
