#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "base/StoredFile.h"
#include "config/KeySplit.h"

namespace tolvex {

// The keys of the machine configuration file, as one table that the reader
// (FileToParam), the writer (ParamToFile) and the two initialisers
// (InitGlobalCfg, InitParam) all walk. A row names its key, its field, its
// value form, its default with the initialiser that sets it, and its rule.
//
// Adding a section (for example [MECH.MAIN]):
//   1. add its fields to TGlob (Glob.h) in their block, named as their keys;
//   2. write `void AddMechanicsSections(std::vector<CfgSection>&)` in a file of
//      its own (ConfigKeysMechanics.cpp) that appends one CfgSection per
//      section, in writer order, each with its rows in the key table's order:
//        CfgSection s{"[MECH.MAIN]"};
//        s.keys.push_back(Real("KrNaMmX", Glob.KrNaMmX).NonNegative().Def(80, InitBy::Param));
//        s.keys.push_back(Bool("UseJerk", Glob.UseJerk));   // default zero: no Def
//      per-index keys are rows made in a loop ("Intr" + n); keys with their
//      own format (lists, bits of a word) use Custom(key, read, write);
//      `beforeRead` clears what the reader only sets bit by bit, `afterRead`
//      derives run-time values once the whole file was read;
//   3. call it from BuildMachineSections (ConfigKeys.cpp) at its place;
//   4. regenerate data/Default.cfg (DefaultCfgTest prints the command) and
//      run ConfigFileTest's round trip: it gives every row a value other than
//      its default by the row's form and fails for a row it cannot; give such
//      rows (Custom ones, words with a list of accepted values) a value there.
// Defaults that InitGlobalCfg sets are tagged InitBy::GlobalCfg, those of
// InitParam InitBy::Param; a field that neither sets stays at zero.

enum class Form : uint8_t {
    Bool,        // "TRUE"/"FALSE"; always assigns
    Int,         // 32-bit whole word (bytes take the low byte)
    Int64,
    Real,        // ParseNumber, optional sign rule
    RealWhole,   // valid non-negative number; its leading digits are stored
    IntAsReal,   // written like a real, read as an integer (a fraction is refused)
    RealTrunc,   // non-negative real, cut toward zero
    RealRound,   // non-negative real, nearest integer (halves to even)
    Text,        // the raw value, at most 255 characters
    Word,        // the word (upper-cased, cut at its first blank)
    Char,        // the first character of the word
    Custom,      // own reader and writer
};

enum class InitBy : uint8_t { None, GlobalCfg, Param, Start };

// What reading one key line did.
enum class ReadStatus : uint8_t {
    Taken,
    Refused,     // not converted or breaks the rule: the field keeps its value
    NotWhole,    // a valid number that is not whole where a whole one is due:
                 // refused like the others, and the reader logs it
    OutOfRange,  // a whole number the field cannot hold: refused and logged
                 // like NotWhole, never stored wrapped
    // A value that does not read as its form, or reads but lies outside
    // what the program can use (beyond every field, against the row's sign
    // or list): the writer never writes one, so the file was damaged there.
    // Refused (the field keeps its default), and the file is the
    // damaged-file case (IsValueDamage).
    NoNumber,
    NotFinite,
    NotBoolean,
    NotAllowed,
    // A value of a form the writer never writes (a password hash cut short):
    // its cause from the row's `damaged`.
    NotItsForm,
    // A text longer than its field holds (255 characters): cut, it would be
    // written back so and the rest lost from both copies.
    TooLong,
};

// The statuses that make the file damaged: NotWhole, OutOfRange and those
// after them.
bool IsValueDamage(ReadStatus r);
// A word that is not the number its form wants, by what it is instead:
// NoNumber, NotFinite, or for a whole number NotWhole / OutOfRange.
ReadStatus NumberFault(const std::string& word, bool wholeDue);

using FieldRef = std::variant<std::monostate, uint8_t*, int32_t*, int64_t*, long double*, std::string*, char*>;

struct CfgKey {
    std::string key;        // as the writer writes it
    Form form = Form::Custom;
    FieldRef field;
    InitBy init = InitBy::None;
    long double defNumber = 0;
    std::string defText;
    std::function<std::string()> defDynamic;   // a default known only at run time
    int sign = 0;           // > 0 refuses negatives, < 0 refuses positives (reals and integers)
    std::vector<int64_t> oneOf;      // a number outside the list is refused
    bool hold = false;      // after every line the reader holds the value within lo..hi
    int64_t lo = 0, hi = 0;
    bool written = true;
    // false: the reader of this row's table does not store it (MainOnTop is
    // read by the start-up's probe; the UseRefBodSet rows of the SETUP block
    // by the machine reader instead of ReadGlobalCfg).
    bool readHere = true;
    std::function<bool(char)> acceptChar;
    std::function<bool(const std::string&)> acceptWord;
    std::function<ReadStatus(const CfgLine&)> read;   // replaces the form's reading
    std::function<std::string()> write;               // replaces the form's writing
    std::function<void()> afterTaken;                 // side effect of a stored value
    std::function<bool()> present;                    // the writer writes no line when false
    std::function<bool()> readable;                   // the reader ignores the line when false
    std::function<int(const CfgLine&)> damaged;       // NotItsForm's cause: a message number

    CfgKey& Def(long double v, InitBy by) { defNumber = v, init = by; return *this; }
    CfgKey& Def(int v, InitBy by) { return Def(static_cast<long double>(v), by); }
    CfgKey& Def(std::string v, InitBy by) { defText = std::move(v), init = by; return *this; }
    CfgKey& Def(const char* v, InitBy by) { return Def(std::string(v), by); }
    CfgKey& DefFrom(std::function<std::string()> f, InitBy by) { defDynamic = std::move(f), init = by; return *this; }
    CfgKey& NonNegative() { sign = 1; return *this; }
    CfgKey& NonPositive() { sign = -1; return *this; }
    CfgKey& OneOf(std::vector<int64_t> list) { oneOf = std::move(list); return *this; }
    CfgKey& HoldWithin(int64_t low, int64_t high) { hold = true, lo = low, hi = high; return *this; }
    CfgKey& NotWritten() { written = false; return *this; }
    CfgKey& NotRead() { readHere = false; return *this; }
    CfgKey& Accept(std::function<bool(char)> f) { acceptChar = std::move(f); return *this; }
    CfgKey& AcceptWord(std::function<bool(const std::string&)> f) { acceptWord = std::move(f); return *this; }
    CfgKey& After(std::function<void()> f) { afterTaken = std::move(f); return *this; }
    CfgKey& WrittenIf(std::function<bool()> f) { present = std::move(f); return *this; }
    CfgKey& ReadIf(std::function<bool()> f) { readable = std::move(f); return *this; }
    CfgKey& ReadBy(std::function<ReadStatus(const CfgLine&)> f) { read = std::move(f); return *this; }
    CfgKey& DamagedBy(std::function<int(const CfgLine&)> f) { damaged = std::move(f); return *this; }
    CfgKey& WriteBy(std::function<std::string()> f) { write = std::move(f); return *this; }
};

CfgKey Bool(std::string key, uint8_t& field);
CfgKey Int(std::string key, int32_t& field);
CfgKey Int(std::string key, uint8_t& field);
CfgKey Int64(std::string key, int64_t& field);
CfgKey Real(std::string key, long double& field);
CfgKey RealWhole(std::string key, long double& field);
CfgKey RealWhole(std::string key, int32_t& field);
CfgKey RealWhole(std::string key, uint8_t& field);
CfgKey IntAsReal(std::string key, int32_t& field);
CfgKey IntAsReal(std::string key, long double& field);
CfgKey RealTrunc(std::string key, int32_t& field);
CfgKey RealTrunc(std::string key, uint8_t& field);
CfgKey RealRound(std::string key, int32_t& field);
CfgKey Text(std::string key, std::string& field);
CfgKey Word(std::string key, std::string& field);
CfgKey Char(std::string key, char& field);
CfgKey Custom(std::string key, std::function<ReadStatus(const CfgLine&)> read, std::function<std::string()> write);

// One section of the file in writer order: its title line ("[COM]",
// "MACHINE", or none), lines before and after its keys, and whether an empty
// line closes it.
struct CfgSection {
    std::string title;
    std::vector<CfgKey> keys;
    std::string indent = "  ";
    std::vector<std::string> head;
    std::vector<std::string> tail;
    bool blankAfter = true;
    std::function<void()> beforeRead;
    std::function<void()> afterRead;
    // Defaults that InitParam sets beside the rows' own (list keys, bits).
    std::function<void()> paramDefaults;
};

// The machine part of the file, from the note line to the last section
// before the SETUP block.
const std::vector<CfgSection>& MachineSections();
// The SETUP block's keys in writer order (ReadGlobalCfg has its own rules).
const std::vector<CfgKey>& SetupKeys();

// Every key the machine reader stores, by its upper-cased name; the
// UseRefBodSet keys of the SETUP block are among them.
const std::unordered_map<std::string, std::vector<const CfgKey*>>& MachineReaderKeys();

// The row of a key, machine part or SETUP block, by its name as written
// (letter case ignored); nullptr when no row has it. The configuration
// dialog names its settings this way.
const CfgKey* FindCfgKey(const std::string& key);

// Stores a whole number into the row's field when the field can hold it:
// 32 bits for an integer field (a byte field then takes the low byte, as
// from an integer word), 64 bits for a 64-bit one, any value for a real.
ReadStatus StoreWholeNumber(const CfgKey& k, long double v);
// The damaged value of a row for the operator's message: its line, the
// cause, and the value in force instead (as the writer writes it).
TDamagedValue DamagedKeyValue(const CfgKey& k, size_t lineNo, const std::string& text, ReadStatus why,
                              const CfgLine* line = nullptr);

// The value as the writer writes it (also used to compare records in tests).
std::string FormatKeyValue(const CfgKey& k);
// Converts and stores the line's value by the row's form and rule.
ReadStatus ReadKeyValue(const CfgKey& k, const CfgLine& line);
// Sets the row's default when `by` is its initialiser.
void ApplyDefault(const CfgKey& k, InitBy by);
// The row's PackLen-style rule after a line.
void HoldKey(const CfgKey& k);

// Sections added by each area of keys, in writer order.
void AddHeaderSections(std::vector<CfgSection>& s);      // note, MACHINE, panels, LEDs, [COM], monitors
void AddInputSections(std::vector<CfgSection>& s);       // inputs, controls, hand wheel, spindles, outputs
void AddMechanicsSections(std::vector<CfgSection>& s);   // mechanics, homing, A axis, independent Z, precision
void AddToolSections(std::vector<CfgSection>& s);        // tool change, sensors, probe, offsets, automatics
void AddIoUnitSections(std::vector<CfgSection>& s);      // [D.I/O], [A.I/O], [CORRECTIONS]
void AddAfterEndSections(std::vector<CfgSection>& s);    // the blocks after ENDMACHINE

// Helpers of the list keys: the 1-based n-th character of a word is '1'.
bool CharIsOne(const std::string& word, size_t position);
// Bit n of a mask word as a list value writes it ("1" or "0"), and the bit a
// list value's '1' sets (reading only sets bits: the words start cleared).
const char* MaskBitText(uint16_t word, int n);
void SetMaskBit(uint16_t& word, int n);
// A real of any sign (sign rule as ParseNumber's) from a piece of a list value.
bool ParseListReal(const std::string& text, long double& value, int sign = 0);
// A field of a list value the writer writes as a real: Taken with its value,
// else why no writer wrote it (NoNumber, NotFinite). The field's entry then
// keeps its value; the list's reader goes on with the next field and gives
// back the first fault, which makes the file damaged.
ReadStatus ReadListField(const std::string& text, long double& value);

}  // namespace tolvex
