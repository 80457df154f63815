#include "job/readers/HpglReader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "config/Glob.h"
#include "config/ValueForms.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Geometry4.h"
#include "config/records/HpglImportSettings.h"
#include "job/program/NcNumbers.h"
#include "job/geometry/PlineBuilder.h"
#include "job/geometry/SegmentGeometry.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

constexpr size_t kMaxNumberText = 20;
constexpr long double kSameTolerance = 1e-6L;
constexpr int kCodeBadFile = 5201;
// A device or a pipe in a plot's place tells no size: it is read up to far
// beyond any plot (whose strokes would take some three times as much), and
// one that goes on past that is no plot.
constexpr size_t kUnsizedPlotMaxBytes = size_t{1} << 30;
// The label terminator at the start and after "DT;": ETX.
constexpr char kEtx = '\x03';
// P1 and P2 when the file sets no input points (IP), in plotter units: the
// defaults of the HP 7475A on A-size (letter) paper after IN, as its
// interfacing and programming manual gives them. Without them a scale (SC)
// would map every user unit onto one point.
constexpr long double kDefaultP1x = 250, kDefaultP1y = 596;
constexpr long double kDefaultP2x = 10250, kDefaultP2y = 7796;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// The characters of a plot file as commands and numbers: the whole text at
// once, or a file read a piece at a time and never held whole (a plot of
// millions of strokes is hundreds of megabytes, and its strokes' records
// take two to three times that again). Positions count from the start of
// the text; the lines before the pieces let go are kept as a count.
class HpglTokens {
public:
    explicit HpglTokens(std::string_view data) : data_(data) {}
    // `more` appends the next piece of the text (NULs already dropped):
    // true, or false at the end; `failed` then tells a read that failed.
    HpglTokens(std::function<bool(std::string&)> more, std::function<bool()> failed)
        : more_(std::move(more)), failed_(std::move(failed)) {}

    bool AtEnd() { return stopped_ || (pos_ >= data_.size() && !Refill(1)); }
    // Where a byte of no text stood (the read ended there); npos when none.
    size_t BinaryAt() const { return binaryAt_; }
    bool Pending() const { return pending_ != 0; }
    // The text ended because its file could not be read on.
    bool Failed() const { return failed_ && failed_(); }
    size_t Pos() const { return base_ + pos_; }
    // The line (from 1) of the character at `at`, which is not before the
    // piece in hand nor before a position asked for earlier.
    size_t LineAt(size_t at) {
        at = std::min(at, base_ + data_.size());
        if (at < countedTo_) countedTo_ = base_, counted_ = linesBefore_;
        counted_ += static_cast<size_t>(
            std::count(data_.begin() + (countedTo_ - base_), data_.begin() + (at - base_), '\n'));
        countedTo_ = at;
        return 1 + counted_;
    }

    // The two letters of the next command; false at the end of the file.
    bool Command(char& first, char& second) {
        first = pending_ ? pending_ : NextUpper();
        pending_ = 0;
        second = first ? NextUpper() : 0;
        return first && second;
    }

    enum class Number { Ok, Malformed, LetterFirst, End, Binary };

    // The next number. A letter that ends it (or stands where it should
    // start) becomes the next command's first letter.
    Number Read(long double& value) {
        while (!AtEnd() && !IsNumberChar(data_[pos_]) && data_[pos_] != '+' && !IsUpper(data_[pos_])) {
            if (Stray(pos_)) return Number::Binary;
            ++pos_;
        }
        if (AtEnd()) return Number::End;
        // A run longer than the longest number text is refused whatever
        // follows it: the piece in hand need only show that much of it.
        Refill(kMaxNumberText + 2);
        const size_t begin = pos_;
        pos_ = NumberRunEnd(data_, pos_);
        // A number longer than the longest number text would be read cut,
        // as another number (a run of 400 digits as 10^19): the file is
        // refused at it.
        const bool inRange = pos_ - begin <= kMaxNumberText;
        // Kept as text: the next piece may take the place of this one.
        run_.assign(data_.substr(begin, std::min(pos_ - begin, kMaxNumberText + 1)));
        bool letter = false;
        // A number that bytes of no text cut short is not the file's number:
        // no text of a plot puts a byte beyond ASCII right after a digit.
        if (!AtEnd() && Stray(pos_, true)) return Number::Binary;
        if (!AtEnd()) {
            letter = IsUpper(data_[pos_]);
            if (letter) pending_ = data_[pos_];
            ++pos_;
        }
        if (letter && run_.empty()) return Number::LetterFirst;
        if (!inRange || !ParseNcNumber(run_, value)) return Number::Malformed;
        return Number::Ok;
    }

    // Label text: everything up to and with the terminator (or the end of
    // the file) is text, not commands.
    void SkipLabel(char terminator) {
        pending_ = 0;
        while (!AtEnd() && data_[pos_] != terminator) ++pos_;
        if (!AtEnd()) ++pos_;
    }

    // The character right after a command (DT's terminator); 0 at the end.
    char Raw() { return AtEnd() ? 0 : data_[pos_++]; }

    // The number run the last Read took (as the file has it), cut after
    // one character more than a number text holds.
    std::string_view LastRun() const { return run_; }

private:
    // At least `ahead` characters from the position on, where the text has
    // them: the piece in hand goes, all but what is left of it, and the next
    // ones follow. False when none is left at the position.
    bool Refill(size_t ahead) {
        if (!more_ || stopped_) return pos_ < data_.size();
        if (data_.size() - pos_ >= ahead) return true;
        // The last character taken stays: a stop names its line.
        const size_t keep = pos_ > 0 ? 1 : 0;
        linesBefore_ = LineAt(Pos() - keep) - 1;
        buffer_.erase(0, pos_ - keep);
        base_ += pos_ - keep;
        pos_ = keep;
        while (buffer_.size() - pos_ < ahead && more_(buffer_)) {
        }
        data_ = buffer_;
        return pos_ < data_.size();
    }

    char NextUpper() {
        while (!AtEnd() && !IsUpper(data_[pos_]) && !Stray(pos_)) ++pos_;
        return AtEnd() ? 0 : data_[pos_++];
    }

    // A byte of no text at `at` (a binary file, a garbled copy) ends the
    // read there. Tabs, line ends, the end-of-file mark (SUB), the ESC of a
    // device-control instruction and ETX (the labels' terminator) belong to
    // a plot file (NULs never reach here, they are dropped before). Right
    // after a number, a byte beyond ASCII is no text of the plot's either.
    bool Stray(size_t at, bool afterNumber = false) {
        const auto own = [afterNumber](unsigned char c) {
            if (c == 0x7f || (afterNumber && c > 0x7f)) return false;
            return c >= 0x20 || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0x1a ||
                   c == 0x1b || c == kEtx;
        };
        const unsigned char c = static_cast<unsigned char>(data_[at]);
        if (own(c)) return false;
        binaryAt_ = base_ + at;
        // Its line is worked out while its piece is in hand.
        LineAt(binaryAt_);
        stopped_ = true;
        pending_ = 0;
        return true;
    }

    std::function<bool(std::string&)> more_;
    std::function<bool()> failed_;
    std::string buffer_;  // the piece in hand, when read a piece at a time
    std::string_view data_;
    std::string run_;
    size_t pos_ = 0;         // in data_
    size_t base_ = 0;        // the position of data_'s first character
    size_t linesBefore_ = 0;  // line ends before base_
    size_t countedTo_ = 0;    // LineAt's last position ...
    size_t counted_ = 0;      // ... and the line ends before it
    size_t binaryAt_ = std::string_view::npos;
    bool stopped_ = false;
    char pending_ = 0;
};

// User units to millimetres on one axis: (u − userOrigin) × scale + origin.
struct AxisMap {
    long double scale = 0;
    long double userOrigin = 0;
    long double origin = 0;

    long double Abs(long double u) const { return (u - userOrigin) * scale + origin; }
};

class HpglReader {
public:
    explicit HpglReader(std::string_view data) : tokens_(data) {}
    HpglReader(std::function<bool(std::string&)> more, std::function<bool()> failed)
        : tokens_(std::move(more), std::move(failed)) {}

    bool Run(AxisPos4& min, AxisPos4& max) {
        min = {1000000, 1000000, -1000000, 0};
        max = {-1000000, -1000000, 1000000, 0};
        min_ = &min;
        max_ = &max;
        TakeScales();
        DefaultInputPoints();
        Initialize();
        char a, b;
        while (!stop_ && tokens_.Command(a, b)) Execute(a, b);
        if (!stop_ && tokens_.BinaryAt() != std::string_view::npos) BadNumber(Number::Binary);
        if (penDown_) FinishPline();
        return !stop_;
    }

    // Fill commands were met (no pen stroke draws them).
    bool FillsSeen() const { return fills_; }

private:
    using Number = HpglTokens::Number;

    // A scale never set reads at the plotters' unit; the log says so, as the
    // drawing's size then rests on that assumption.
    void TakeScales() {
        stepsX_ = HpglStepsPerMm(HpglImportSettings.InHpglX);
        stepsY_ = HpglStepsPerMm(HpglImportSettings.InHpglY);
        if (HpglImportSettings.InHpglX <= 0 || HpglImportSettings.InHpglY <= 0)
            Log.AddSysLog("Sys:Hpgl scale not set, " + FormatCfgReal(HpglPlotterStepsPerMm) + " steps/mm used");
    }

    void Initialize() {
        absolute_ = true;
        mx_ = {1 / stepsX_, 0, 0};
        my_ = {1 / stepsY_, 0, 0};
    }

    void Execute(char a, char b) {
        switch (a * 256 + b) {
            case 'I' * 256 + 'N':
                DefaultInputPoints();
                Initialize();
                break;
            case 'I' * 256 + 'P': InputPoints(); break;
            case 'S' * 256 + 'C': Scale(); break;
            case 'S' * 256 + 'P': SelectPen(); break;
            case 'P' * 256 + 'U': PenUp(); break;
            case 'P' * 256 + 'D': PenDown(); break;
            case 'P' * 256 + 'A': absolute_ = true; Points(); break;
            case 'P' * 256 + 'R': absolute_ = false; Points(); break;
            case 'A' * 256 + 'A': Arc(true); break;
            case 'A' * 256 + 'R': Arc(false); break;
            case 'L' * 256 + 'B': tokens_.SkipLabel(terminator_); break;
            case 'D' * 256 + 'T': DefineTerminator(); break;
            case 'R' * 256 + 'A':
            case 'R' * 256 + 'R':
            case 'W' * 256 + 'G':
            case 'F' * 256 + 'P': fills_ = true; break;
            default: break;
        }
    }

    bool ReadFour(long double v[4]) {
        for (int i = 0; i < 4; ++i)
            if (tokens_.Read(v[i]) != Number::Ok) return false;
        return true;
    }

    void DefaultInputPoints() { p1x_ = kDefaultP1x, p1y_ = kDefaultP1y, p2x_ = kDefaultP2x, p2y_ = kDefaultP2y; }

    void InputPoints() {
        long double v[4];
        if (!ReadFour(v)) {
            DefaultInputPoints();
            return Initialize();
        }
        p1x_ = v[0], p1y_ = v[1], p2x_ = v[2], p2y_ = v[3];
    }

    // User units xmin..xmax land on the input points' P1..P2 (plotter steps),
    // then become millimetres by the import scale. Equal bounds define no
    // scale and are refused like a malformed SC.
    void Scale() {
        long double v[4];
        if (!ReadFour(v) || v[1] == v[0] || v[3] == v[2]) return Initialize();
        const long double stepsX = stepsX_, stepsY = stepsY_;
        mx_ = {(p2x_ - p1x_) / (v[1] - v[0]) / stepsX, v[0], p1x_ / stepsX};
        my_ = {(p2y_ - p1y_) / (v[3] - v[2]) / stepsY, v[2], p1y_ / stepsY};
    }

    // DT c: c ends the labels from now on; DT alone (DT;) gives ETX back.
    void DefineTerminator() {
        const char c = tokens_.Raw();
        terminator_ = c == 0 || c == ';' ? kEtx : c;
    }

    void SelectPen() {
        if (penDown_) FinishPline();
        penDown_ = false;
        long double n;
        if (tokens_.Read(n) != Number::Ok) return;
        const long double whole = std::trunc(std::fmod(n, 256.0L));
        const int pen = (static_cast<int>(whole) + 256) % 256;
        layer_ = static_cast<uint8_t>(pen >= 1 && pen <= 64 ? pen : 64);
    }

    void PenUp() {
        if (penDown_) FinishPline();
        penDown_ = false;
        Points();
    }

    void PenDown() {
        if (!penDown_) {
            Grow(p_.X, p_.Y);
            BeginPline({p_.X, p_.Y});
            penDown_ = true;
            strokeLine_ = tokens_.LineAt(tokens_.Pos());
        }
        Points();
    }

    AxisPos4 Map(long double x, long double y) const {
        if (absolute_) return {mx_.Abs(x), my_.Abs(y), 0, 0};
        return {p_.X + x * mx_.scale, p_.Y + y * my_.scale, 0, 0};
    }

    // The coordinate pairs after PA, PR, PU or PD. An x that a command letter
    // follows at once has no y: it is dropped and the command runs. The end
    // of the file where an x would start ends the list.
    void Points() {
        while (!tokens_.Pending() && !tokens_.AtEnd()) {
            long double x, y;
            const Number nx = tokens_.Read(x);
            if (nx == Number::End || tokens_.Pending()) return;
            if (nx != Number::Ok) return BadNumber(nx);
            if (const Number ny = tokens_.Read(y); ny != Number::Ok) return BadNumber(ny);
            const AxisPos4 to = Map(x, y);
            if (penDown_) {
                if (!Same(to, p_)) AddPlineSegment(to, 0, Glob.InputFiltr);
                // Also a move too short to draw: the stroke ends on the pen,
                // wherever such moves took it.
                Grow(to.X, to.Y);
            }
            p_ = to;
        }
    }

    void Arc(bool absolute) {
        if (std::fabs(mx_.scale - my_.scale) > kSameTolerance) {
            const std::string line = StopLine();
            Log.AddSysLog("Err:Hpgl Arc axis ratio (line " + line + ")", kCodeBadFile);
            ShowMsg(Msg(22) + ", " + Msg(455) + " " + line, MkError, MbOk);
            stop_ = true;
            return;
        }
        long double v[3];
        for (long double& value : v)
            if (const Number n = tokens_.Read(value); n != Number::Ok) return BadNumber(n);
        const long double cx = v[0], cy = v[1], a = v[2];
        absolute_ = absolute;
        const AxisPos4 c = absolute ? AxisPos4{mx_.Abs(cx), my_.Abs(cy), 0, 0}
                                    : AxisPos4{p_.X + cx * mx_.scale, p_.Y + cy * my_.scale, 0, 0};
        // Beyond a full turn the pen only goes over the same circle again.
        long double theta = std::clamp(a, -360.0L, 360.0L) * std::numbers::pi_v<long double> / 180;
        AxisPos4 s = p_;
        const long double r = std::hypot(s.X - c.X, s.Y - c.Y);
        const long double phi = VectorAngleXY(c, s);
        const AxisPos4 e{c.X + r * std::cos(phi + theta), c.Y + r * std::sin(phi + theta), 0, 0};
        if (penDown_) {
            if (std::fabs(theta) > std::numbers::pi_v<long double>) {
                theta /= 2;
                const AxisPos4 m{c.X + r * std::cos(phi + theta), c.Y + r * std::sin(phi + theta), 0, 0};
                ArcSegment(s, m, theta);
                s = m;
            }
            ArcSegment(s, e, theta);
        }
        p_ = e;
    }

    void ArcSegment(const AxisPos4& from, const AxisPos4& to, long double angle) {
        AddPlineSegment(to, angle, Glob.InputFiltr);
        // The end is grown on its own: about a far centre the box below is
        // rounded and can fall short of the ends it was computed from.
        Grow(to.X, to.Y);
        // An angle the drawing takes for straight has no arc box.
        if (std::fabs(angle) <= kSameTolerance) return;
        AxisPos4 lo, hi;
        {
            XYPlaneScope xy;
            ArcBounds(from, to, angle, lo, hi);
        }
        Grow(lo.X, lo.Y);
        Grow(hi.X, hi.Y);
    }

    // The line where the read stopped tells the operator where to look.
    std::string StopLine() {
        return std::to_string(tokens_.LineAt(tokens_.Pos() == 0 ? 0 : tokens_.Pos() - 1));
    }

    // A number of a command that does not read stops the read, named with
    // its line and why: the file ended (a file cut short), a command stands
    // where the number should, the number's text is no number, or bytes of
    // no text stand in the file (a binary file, a garbled copy).
    void BadNumber(Number n) {
        // The file's own read failure is told for it, not a cut number.
        if (tokens_.Failed()) {
            stop_ = true;
            return;
        }
        std::string line = StopLine();
        std::string cause, shown;
        if (n == Number::Binary) {
            line = std::to_string(tokens_.LineAt(tokens_.BinaryAt()));
            Log.AddSysLog("Err:Hpgl Bad file (line " + line + "): not a text file", kCodeBadFile);
            ShowMsg(Msg(21) + " - " + Msg(484) + " " + line + ")", MkError, MbOk);
            stop_ = true;
            return;
        }
        if (n == Number::End) {
            cause = "the file ends where a number should stand";
            shown = Msg(442);
        } else if (n == Number::LetterFirst) {
            cause = "a number is missing, a command stands in its place";
            shown = Msg(444);
        } else {
            std::string text(tokens_.LastRun().substr(0, kMaxNumberText));
            if (tokens_.LastRun().size() > kMaxNumberText) text += "...";
            cause = "a number that cannot be read: " + text;
            shown = Msg(443) + " " + text;
        }
        Log.AddSysLog("Err:Hpgl Bad file (line " + line + "): " + cause, kCodeBadFile);
        ShowMsg(Msg(21) + ", " + Msg(455) + " " + line + ": " + shown, MkError, MbOk);
        stop_ = true;
    }

    // Ends exactly at the pen also when the filter dropped its last segment.
    // A stroke longer than the builder's area holds comes as several
    // polylines, one after the other.
    void FinishPline() {
        AddPlineLine(p_);
        EntityRecord* const before = DrawingList.Tail;
        EndPline(layer_, DrawingList.Head, DrawingList.Tail);
        int parts = 0;
        for (EntityRecord* r = before ? before->Next : DrawingList.Head; r; r = r->Next) ++parts;
        if (parts > 1)
            Log.AddSysLog("Sys:HPGL stroke (line " + std::to_string(strokeLine_) +
                          ") longer than one polyline holds, read as " + std::to_string(parts) + " polylines");
    }

    static bool Same(const AxisPos4& a, const AxisPos4& b) {
        return std::fabs(a.X - b.X) <= kSameTolerance && std::fabs(a.Y - b.Y) <= kSameTolerance;
    }

    void Grow(long double x, long double y) {
        min_->X = std::min(min_->X, x);
        min_->Y = std::min(min_->Y, y);
        max_->X = std::max(max_->X, x);
        max_->Y = std::max(max_->Y, y);
    }

    HpglTokens tokens_;
    AxisPos4 p_;
    bool penDown_ = false;
    size_t strokeLine_ = 0;  // the line of the stroke's PD
    bool absolute_ = true;
    AxisMap mx_, my_;
    long double stepsX_ = HpglPlotterStepsPerMm, stepsY_ = HpglPlotterStepsPerMm;
    long double p1x_ = 0, p1y_ = 0, p2x_ = 0, p2y_ = 0;
    uint8_t layer_ = 64;
    char terminator_ = kEtx;
    bool stop_ = false;
    bool fills_ = false;
    AxisPos4* min_ = nullptr;
    AxisPos4* max_ = nullptr;
};

}  // namespace

bool ReadHpgl(std::string_view data, AxisPos4& min, AxisPos4& max, bool* fillsSeen) {
    // NULs pad a plot wherever a spooler or a plotter's buffer put them
    // (before IN;, between commands, at the end), and a plotter drops them
    // as it receives them: so does the read, also inside a number.
    std::string withoutNuls;
    if (data.find('\0') != std::string_view::npos) {
        withoutNuls.reserve(data.size());
        for (char c : data)
            if (c != '\0') withoutNuls += c;
        data = withoutNuls;
    }
    HpglReader reader(data);
    const bool read = reader.Run(min, max);
    if (fillsSeen) *fillsSeen = reader.FillsSeen();
    return read;
}

bool LoadHPGL(const std::string& fileName, AxisPos4& min, AxisPos4& max) {
    FilePieces file;
    const auto failed = [&](int error) {
        min = {1000000, 1000000, -1000000, 0};
        max = {-1000000, -1000000, 1000000, 0};
        Log.AddSysLog("Err:HPGL file read FAILED (" + fileName + ") ErCode:" + SystemErrorText(error), 5129);
        ShowMsg(Msg(335) + fileName, MkError, MbOk);
        return false;
    };
    if (const int error = file.Open(fileName, kUnsizedPlotMaxBytes); error != 0) return failed(error);
    EntityRecord* const before = DrawingList.Tail;
    // Read a piece at a time, the file is never held whole beside its strokes.
    HpglReader reader(
        [&](std::string& text) {
            const size_t at = text.size();
            const bool more = file.Append(text, kHpglPieceBytes);
            // As ReadHpgl drops them, wherever they stand.
            text.erase(std::remove(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), '\0'), text.end());
            return more;
        },
        [&] { return file.Error() != 0; });
    const bool read = reader.Run(min, max);
    if (file.Error() != 0) return failed(file.Error());
    if (!read) return false;
    const bool fills = reader.FillsSeen();
    // Labels and fills only: the drawing would be empty with no word why.
    // Fills are no strokes of a pen, and the reader does not trace them:
    // the operator learns that, not only that no stroke was found.
    if (DrawingList.Tail == before) {
        Log.AddSysLog(std::string("Err:HPGL no strokes") + (fills ? ", fills only," : "") + " in (" + fileName + ")",
                      kCodeBadFile);
        ShowMsg(Msg(335) + fileName + " - " + Msg(fills ? 544 : 481), MkError, MbOk);
        return false;
    }
    return true;
}

}  // namespace tolvex
