#include <cmath>
#include <string>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeLineSteps.h"
#include "job/program/GcodeReaderState.h"
#include "job/program/GcodeWords.h"
#include "job/program/NcNumbers.h"
#include "tools/ToolQueries.h"
#include "job/geometry/Geometry4.h"

namespace tolvex::gcodeline {
namespace {

// Delphi's Round: halves to even; out-of-range values saturate.
int RoundToInt(long double v) {
    if (!(v == v)) return 0;
    const long double r = std::nearbyint(v);
    if (r > 2147483647.0L) return 2147483647;
    if (r < -2147483648.0L) return -2147483647 - 1;
    return static_cast<int>(r);
}

void ShowError(const std::string& text) { ShowMsg(text, MkError, MbOk); }

// The T word: job-tool list, the checks, the tool line. False when the load
// must stop. FC16 programs keep no job-tool list, know no manual tools, and
// stop at a tool missing from the magazine.
bool ToolWord(GcodeReaderState& st, long double value, std::string& out) {
    const bool fc16 = st.Fc16 != nullptr;
    const bool automatic = Glob.RVymenaNastroje.AutomatickaVymena;
    const int n = RoundToInt(value);
    const std::string num = std::to_string(n);
    // The job-tool list has room for 64 entries: each tool is listed once.
    if (!fc16 && n >= 0 && n < 256 && !st.JobToolListed[n] && st.JobToolCount < 64) {
        st.JobToolListed[n] = true;
        ++st.JobToolCount;
        Tools().AddJobTool(n, st.PendingComment);
    }
    // A refused tool is told once, by the message of the stopped load.
    if (automatic) {
        if (!Tools().IsToolInMagazine(n) && (fc16 || !Tools().IsManualTool(n))) {
            Log.AddSysLog("Err:T" + num + " not in tool mag", 6002);
            if (fc16) {
                st.FailCause = "tool T" + num + " not in the magazine";
                st.FailShown = Msg(24) + num + " " + Msg(112);
                return false;
            }
            ShowError(Msg(24) + num + " " + Msg(112));
        }
    } else if (n > 64 || n < 1) {
        Log.AddSysLog((fc16 ? "Err:MaxToolNum exceeded " : "Err:Max Tool Num exceeded ") + num, 6006);
        st.FailCause = "tool T" + num + " out of range 1-64";
        st.FailShown = Msg(24) + num + Msg(25);
        return false;
    }
    if (!(fc16 && automatic) && Glob.ReferenceToolNum > 0 && Glob.ReferenceToolNum == n &&
        Glob.ReferenceToolIsProbe) {
        Log.AddSysLog("Err:Tool T" + num + " is probe", 6007);
        st.FailCause = "tool T" + num + " is the probe";
        st.FailShown = Msg(24) + num + " " + Msg(124);
        return false;
    }
    st.ToolChangePending = true;
    st.ToolSeen = true;
    st.CurTool = static_cast<uint8_t>(n);
    out = "T" + num;
    return true;
}

}  // namespace

// M words, G61 and G64. True when a word was taken (or the program ended).
// FC16 knows neither the configured laser and air-blow words nor M2.
bool MWord(GcodeReaderState& st, std::string& line, std::string& out, bool mayHoldM, bool mayHoldG6) {
    const bool fc16 = st.Fc16 != nullptr;
    // M03 is read as M3: the digit moves into the zero's place.
    for (size_t p = mayHoldM ? FindWord(line, "M0") : npos; p != npos; p = FindWord(line, "M0", p + 1)) {
        if (IsNumberChar(At(line, p + 2))) {
            line[p + 1] = line[p + 2];
            line[p + 2] = ' ';
            break;
        }
    }
    std::string word;
    bool programEnd = false;
    const size_t m = mayHoldM ? line.find('M') : npos;
    if (m != npos) {
        const char c1 = At(line, m + 1);
        const char c2 = At(line, m + 2);
        if (IsNumberChar(c2)) {
            const std::string three = line.substr(m, 3);
            if (three == "M10" || three == "M11" || (c1 == '9' && IsDigit(c2))) {
                word = three;
            } else if (three == "M30") {
                programEnd = true;
            } else if (!fc16) {
                for (const std::string* w : {&GcodeCfg.LaserOn, &GcodeCfg.LaserOff, &GcodeCfg.OfukOn, &GcodeCfg.OfukOff}) {
                    if (three == *w) {
                        word = *w;
                        break;
                    }
                }
            }
        } else if (c1 == '2' && !fc16) {
            programEnd = true;
        } else if (c1 == '0' || c1 == '1' || (c1 >= '3' && c1 <= '9')) {
            word = std::string("M") + c1;
        }
    }
    const bool mTaken = programEnd || !word.empty();
    const size_t g6 = mayHoldG6 ? FindWord(line, "G6") : npos;
    if (g6 != npos && (At(line, g6 + 2) == '1' || At(line, g6 + 2) == '4') && (!mTaken || g6 < m)) {
        out = line.substr(g6, 3);
        line.erase(g6, 3);
        return true;
    }
    if (programEnd) {
        // Whatever the line holds after the end is lost with it.
        st.ProgramEnded = true;
        line.clear();
        return true;
    }
    if (word.empty()) return false;
    out = word;
    line.erase(m, word.size());
    return true;
}

// The value a step takes is set up only where the line may hold its word:
// storing an 80-bit zero costs more than the rest of a step that finds none.
LineStep ToolStep(GcodeReaderState& st, std::string& line, const LineLetters& letters) {
    if (!MayHold(letters, 'T')) return LineStep::NotHere;
    long double v = 0;
    if (!TakeReaderWord(st, 'T', line, v)) return LineStep::NotHere;
    return ToolWord(st, v, st.Out) ? LineStep::Taken : LineStep::Failed;
}

// A feed equal to the last one is dropped; when the line holds more, this
// call then leaves its S word alone (skipSpindle).
LineStep FeedStep(GcodeReaderState& st, std::string& line, const LineLetters& letters, bool& skipSpindle) {
    if (!MayHold(letters, 'F')) return LineStep::NotHere;
    long double v = 0;
    if (!TakeReaderWord(st, 'F', line, v)) return LineStep::NotHere;
    // Inch feeds are compared and remembered in millimetres per minute.
    v *= st.UnitScale;
    if (st.LastFeedSet && v == st.LastFeed) {
        if (RestBlank(st, line)) return LineStep::Taken;
        skipSpindle = true;
        return LineStep::NotHere;
    }
    // FC16 always applies the tool's override and remembers the feed as read.
    const bool fc16 = st.Fc16 != nullptr;
    const long double ovr = Tools().ToolsFeedOvr(st.CurTool) / 100.0L;
    long double f = v * GcodeCfg.NasobitelRychlosti;
    if (Glob.RVymenaNastroje.AutomatickaVymena || fc16) f *= ovr;
    st.Out.assign(1, 'F');
    AppendTrimNumber(st.Out, f);
    st.LastFeed = fc16 ? v : v * ovr;
    st.LastFeedSet = true;
    return LineStep::Taken;
}

LineStep SpindleStep(GcodeReaderState& st, std::string& line, const LineLetters& letters) {
    if (!MayHold(letters, 'S')) return LineStep::NotHere;
    long double v = 0;
    if (!TakeReaderWord(st, 'S', line, v)) return LineStep::NotHere;
    long double s = v * GcodeCfg.NasobitelOtacek;
    if (Glob.RVymenaNastroje.AutomatickaVymena || st.Fc16 != nullptr) s *= Tools().ToolsSpinOvr(st.CurTool) / 100.0L;
    st.Out.assign(1, 'S');
    AppendTrimNumber(st.Out, s);
    return LineStep::Taken;
}

// G10 and G11 (retraction, not in FC16) and the plane words G17..G19: the
// first "G1" of the line decides.
LineStep G1xStep(GcodeReaderState& st, std::string& line, const LineLetters& letters) {
    const size_t g1 = MayHoldG(letters, 1) ? FindWord(line, "G1") : npos;
    const char next = g1 == npos ? '\0' : At(line, g1 + 2);
    if ((next == '0' || next == '1') && st.Fc16 == nullptr) {
        st.Out = next == '0' ? "G10" : "G11";
        st.PendingComment = next == '0' ? " ;retrakce" : " ;deretrakce";
        line.erase(g1, 3);
        return LineStep::Taken;
    }
    if (next == '7' || next == '8' || next == '9') {
        line.erase(g1, 3);
        ActivePlane = static_cast<uint8_t>(next - '6');
        st.Out = std::string("G1") + next;
        return LineStep::Taken;
    }
    return LineStep::NotHere;
}

}  // namespace tolvex::gcodeline
