#pragma once
#include <string>

namespace tolvex {

// The G-code settings: multipliers that bring a foreign program's units to
// millimetres, mm/s, revolutions per minute and seconds; the M words of the
// laser and the air blow; the file mask of programs; the first-move check.
struct RGcodeCfg {
    long double NasobitelSouradnic = 1;
    long double NasobitelRychlosti = 1;
    long double NasobitelOtacek = 1;
    long double NasobitelProdlev = 1;
    std::string Extenze = "*.nc";
    std::string LaserOn = "M70";
    std::string LaserOff = "M71";
    std::string OfukOn = "M13";
    std::string OfukOff = "M14";
    bool KontrolaPoVymene = true;

    friend bool operator==(const RGcodeCfg&, const RGcodeCfg&) = default;
};

extern RGcodeCfg GcodeCfg;

// Sets the defaults, then reads "Gcode.gcfg" from the program folder when it
// exists. A multiplier of 0 (or a coordinate one below a step) keeps the
// value in force and is told (once while the file says the same). False
// when the file is missing or could not be read, or is damaged: the operator
// has been told (a damaged file once in a run) and the file is kept aside
// (base/StoredFile.h). Empty, no setting in it, a value cut short or a cut
// inside its last line: every setting keeps its default. A value that does
// not read (a multiplier that is no number, negative or beyond every field,
// a flag neither TRUE nor FALSE), or a file without a key or its closing
// lines (cut at a line's end): that value, or the missing ones, keep their
// defaults and every other value is taken.
bool LoadGcodeCfg();
// Writes "Gcode.gcfg" in the program folder, after a copy of the previous
// file as "Gcode.gcfg.bak" (held after a damaged read); false (operator
// told) on failure.
bool SaveGcodeCfg();
std::string GcfgBackupName();

// A multiplier as the file and the settings page show it: the shortest plain
// decimal text that reads back to the same value ("1", "25.4").
std::string GcfgNumberText(long double value);

// Takes a multiplier from the file or the settings page into `field` when
// the text is a valid number above zero. A number with an exponent is
// refused, and so is one whose plain text would not fit a line of 255
// characters: a reader that takes the file's lines as short strings would cut
// it and read back another value.
bool TakeGcfgMultiplier(const std::string& text, long double& field);
// The text is a number that is 0: a multiplier the file's own help refuses,
// which would make every coordinate (feed, speed, dwell) of a program 0. The
// page and the file refuse it with a message, the value in force kept.
bool IsZeroGcfgMultiplier(const std::string& text);
// A coordinate multiplier below one step of the machine's coarsest linear
// axis (1 / SpeedScaleIp1) makes a program's unit move no step at all: a
// program of fine moves loads as a point with its cuts gone. The page and
// the file refuse it as they refuse 0 (IsRefusedGcfgMultiplier), and the
// operator reads the smallest one the machine takes (RefusedMultiplierText,
// with the value in force as "key='value'").
long double SmallestCoordMultiplier();
bool IsRefusedGcfgMultiplier(const std::string& key, const std::string& text);
std::string RefusedMultiplierText(const std::string& inForce);

}  // namespace tolvex
