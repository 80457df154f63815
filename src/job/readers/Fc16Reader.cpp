#include "job/readers/Fc16Reader.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/Log.h"
#include "base/Operator.h"
#include "dialogs/MessageBox.h"
#include "base/TextHelpers.h"
#include "config/CoordConversions.h"
#include "job/program/Fc16Words.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReaderState.h"
#include "job/geometry/Geometry4.h"
#include "job/program/LoadedProgramView.h"
#include "job/program/NcLines.h"
#include "job/program/NcProgram.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

constexpr size_t npos = std::string::npos;
constexpr size_t kEndMark = npos;
// Lines handled between two passes of the window's messages: a few
// milliseconds of reading.
constexpr long long kLinesBetweenMessages = 16384;

bool Holds(const std::string& s, const char* what) { return s.find(what) != npos; }

// Delphi's Round of a label or count; false for a value no int can hold.
bool RoundToInt(long double v, long long& out) {
    if (!(std::fabs(v) < 2147483647.0L)) return false;
    out = static_cast<long long>(std::nearbyint(v));
    return true;
}

// How the handling of one source line ended; NotTaken: the step did not
// apply, the later ones go on.
enum class Step { Next, Jump, End, Failed, Stopped, NotTaken };

// Walks the source lines: the program's control flow, followed while it is
// read, and the translation of the lines it reaches.
class Fc16Walk {
public:
    Fc16Walk(const std::vector<std::string>& source, const Fc16Limits& limits) : source_(source), limits_(limits) {
        upper_.reserve(source.size());
        for (const std::string& line : source) upper_.push_back(UpperCaseStr(line));
    }

    GcodeLoadResult Run() {
        InitReaderState(st_, GlobToLoc(AxisPos4{}), 'A');
        // The dialect asks for no tool before the first move.
        st_.ToolSeen = true;
        st_.Fc16 = &words_;
        ActivePlane = 1;

        long long handled = 0;
        size_t current = 0;
        while (current != kEndMark && current < source_.size()) {
            st_.LineNumber = static_cast<long long>(current) + 1;
            if (++handled > limits_.MaxLinesHandled)
                return Stop("Err:FC16 line limit exceeded (" + std::to_string(limits_.MaxLinesHandled) + ")",
                            Msg(474) + " " + std::to_string(limits_.MaxLinesHandled) + Msg(475));
            if (static_cast<long long>(NcLineList.Count()) > limits_.MaxLinesWritten)
                return Stop("Err:FC16 line limit exceeded (" + std::to_string(limits_.MaxLinesWritten) + ")",
                            Msg(476) + " " + std::to_string(limits_.MaxLinesWritten) + Msg(475));
            if (handled % kLinesBetweenMessages == 0) ProcessMessages();
            next_ = current + 1;
            switch (Handle(current)) {
                case Step::Next:
                case Step::NotTaken:
                case Step::Jump: break;
                case Step::End: next_ = kEndMark; break;
                case Step::Failed:
                    return Stop("", st_.FailShown, st_.CurTool);
                case Step::Stopped: return Stop(stopText_, stopReason_);
            }
            current = next_;
        }
        return {true, 0};
    }

private:
    // The load stops: the reader's own cause (when there is one) and its
    // error, and no program is left. The operator learns the line (of the
    // file, from 1) where it stopped and, for the control flow's refusals,
    // why: a loop or a call gives no other sign of where it went wrong.
    GcodeLoadResult Stop(const std::string& cause, const std::string& reason, uint8_t tool = 0) {
        const std::string line = std::to_string(st_.LineNumber);
        if (!cause.empty()) Log.AddSysLog(cause + " at line " + line, 6167);
        Log.AddSysLog("Err:parse NC", 6167);
        ShowMsg(Msg(26) + Msg(454) + " " + line + (reason.empty() ? "" : ": " + reason), MkError, MbOk);
        NcLineList.Clear();
        return {false, tool};
    }

    Step Handle(size_t index) {
        std::string line = source_[index];
        std::string comment;
        if (const size_t semi = line.find(';'); semi != npos) {
            comment = line.substr(semi);
            line.resize(semi);
        }
        line = UpperCaseStr(line);
        // A subprogram's label writes itself as a comment, and nothing else.
        if (const size_t g29 = line.find("G29"); g29 != npos) {
            comment = ";" + line.substr(g29);
            line.resize(g29);
        }
        st_.PendingComment = comment;

        if (const size_t eq = line.find('='), p = line.find('P'); eq != npos && p < eq) return Assign(line, p, eq);
        if (const size_t call = line.find("CALL"); call != npos) {
            if (const Step s = Call(line, call, index); s != Step::NotTaken) return s;
        }
        if (Holds(line, "G25")) {
            if (const size_t found = FindLabel(line); found != kEndMark) return Push(index + 1, 1) ? Enter(found) : Overflow();
        }
        if (Holds(line, "G26")) {
            // The subprogram runs `count` times: its RETURN comes back to
            // its label count - 1 times, then behind the G26 line.
            const size_t found = FindLabel(line);
            long double h = 0;
            long long count = 0;
            if (!words_.Take('H', line, h) || !RoundToInt(h, count) || count < 1) count = 0;
            if (found != kEndMark && count >= 1)
                return Push(index + 1, 1) && Push(found, count - 1) ? Enter(found) : Overflow();
        }
        if (Holds(line, "RETURN") || Holds(line, "M17")) return Return();
        if (Holds(line, "G27")) {
            if (const size_t found = FindLabel(line); found != kEndMark) return Enter(found);
        }
        if (Holds(line, "G30") || Holds(line, "G31")) return Step::Next;
        if (line.empty() || st_.ProgramEnded) return Step::Next;
        // What the calls leave of the line is dropped: FC16 lists no ignored words.
        return ParseRawLine(line, st_) ? Step::Next : Step::Failed;
    }

    // The line P<name>=<expression> stores the parameter and writes nothing.
    // An expression without a value leaves the parameter without one, so
    // that its later uses fail instead of taking an older result.
    Step Assign(const std::string& line, size_t p, size_t eq) {
        const std::string name = line.substr(p, eq - p);
        std::string value;
        words_.Evaluate(line.substr(eq + 1), value);
        if (words_.SetParameter(name, value)) return Step::Next;
        stopText_ = "Err:FC16 too many parameters (" + name + ")";
        stopReason_ = Msg(477) + TrimRight(name) + ")";
        return Step::Stopped;
    }

    // CALL <name>: to the first line that holds G29 and the name; the
    // calling line itself is not translated.
    Step Call(const std::string& line, size_t call, size_t index) {
        size_t begin = call + 4;
        while (begin < line.size() && line[begin] == ' ') ++begin;
        size_t end = line.find(' ', begin);
        if (end == npos) end = line.size();
        const std::string name = line.substr(begin, end - begin);
        if (name.empty()) return Step::NotTaken;
        const size_t found = Find("G29", name);
        if (found == kEndMark) return Step::NotTaken;
        return Push(index + 1, 1) ? Enter(found) : Overflow();
    }

    // The label N<L> of a G25, G26 or G27 line; kEndMark when the line has
    // no usable L or no line holds the label.
    size_t FindLabel(std::string& line) {
        long double l = 0;
        long long label = 0;
        if (!words_.Take('L', line, l) || !RoundToInt(l, label)) return kEndMark;
        return Find("N" + std::to_string(label), "");
    }

    // The first source line (upper-cased) that holds both texts. A program
    // that loops asks for the same few labels again and again.
    size_t Find(const std::string& first, const std::string& second) {
        const std::string key = first + '\n' + second;
        if (auto it = found_.find(key); it != found_.end()) return it->second;
        size_t found = kEndMark;
        for (size_t i = 0; i < upper_.size() && found == kEndMark; ++i)
            if (Holds(upper_[i], first.c_str()) && Holds(upper_[i], second.c_str())) found = i;
        found_.emplace(key, found);
        return found;
    }

    // Return points; a line pushed `count` times is returned to that often.
    bool Push(size_t line, long long count) {
        if (count < 0 || static_cast<unsigned long long>(count) > limits_.MaxCallDepth - stack_.size()) return false;
        stack_.insert(stack_.end(), static_cast<size_t>(count), line);
        return true;
    }
    Step Enter(size_t line) {
        next_ = line;
        return Step::Jump;
    }
    Step Overflow() {
        stopText_ = "Err:FC16 call stack overflow (" + std::to_string(limits_.MaxCallDepth) + ")";
        stopReason_ = Msg(478) + " " + std::to_string(limits_.MaxCallDepth) + Msg(479);
        return Step::Stopped;
    }
    // RETURN or M17: back behind the call; outside any call the program ends.
    Step Return() {
        if (stack_.empty()) return Step::End;
        next_ = stack_.back();
        stack_.pop_back();
        return Step::Jump;
    }

    const std::vector<std::string>& source_;
    const Fc16Limits limits_;
    std::vector<std::string> upper_;
    std::unordered_map<std::string, size_t> found_;
    std::vector<size_t> stack_;
    Fc16Words words_;
    GcodeReaderState st_;
    size_t next_ = 0;
    std::string stopText_;
    std::string stopReason_;
};

}  // namespace

GcodeLoadResult TranslateFc16(const std::vector<std::string>& source, const Fc16Limits& limits) {
    Fc16Walk walk(source, limits);
    const GcodeLoadResult result = walk.Run();
    if (result.Loaded) ShowLoadedProgram();
    return result;
}

GcodeLoadResult LoadFC16(const std::string& fileName) {
    if (!FileExists(fileName)) return {};
    LoadGcodeCfg();
    std::vector<std::string> lines;
    if (const int err = ReadTextLines(fileName, lines); err != 0) {
        Log.AddSysLog("Err:FC16 read FAILED (" + fileName + ") ErCode:" + SystemErrorText(err), 5134);
        ShowMsg(Msg(340) + fileName, MkError, MbOk);
        return {};
    }
    // Empty lines stay (they write nothing) so that a line's place in the
    // list is its number in the file, for the messages that name it.
    for (std::string& line : lines)
        if (line.size() > NcLineMaxLength) {
            line.resize(ShortStringPrefix(line).size());
            line.shrink_to_fit();
        }
    return TranslateFc16(lines);
}

}  // namespace tolvex
