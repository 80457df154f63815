#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "base/runstate/LocalOffset.h"
#include "job/GcodeTestSupport.h"
#include "dialogs/IgnoredLines.h"
#include "base/Log.h"
#include "cam/JobSetValues.h"
#include "job/program/GcodeReader.h"
#include "config/Glob.h"
#include "job/program/GcodeCfg.h"
#include "job/program/NcProgram.h"
#include "job/program/ProgramExtents.h"
#include "base/TextHelpers.h"
#include "support/EnglishTexts.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/ShippedData.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

using Lines = std::vector<std::string>;

const GcodeLoadResult kLoaded{true, 0};
// The reader's message for a load stopped at a line.
// The stop's message names the line and, in the operator's words, the cause.
std::string StopMessage(int line, const std::string& cause = {}) {
    return "Chyba při načítání G-kódu, řádek " + std::to_string(line) + (cause.empty() ? "" : ": " + cause);
}
GcodeLoadResult StoppedAt(uint8_t tool) { return {false, tool}; }
// The first move after a tool lacks words: which, and the setting that
// switches the check off, as the G-code page names it.
std::string FirstMoveLacks(const std::string& words, int tool) {
    return "prvnímu pohybu po výběru nástroje chybí " + words + " (T" + std::to_string(tool) +
           "); kontrolu vypíná nastavení G-kódu „Kontrola prvního pohybu po výměně nástroje“";
}

// Programs after a tool and a first fully defined move, line by line.
struct Case {
    const char* name;
    std::string program;
    Lines written;   // after the prefix's two lines
    Lines ignored;
    std::string extents = {};  // as Extents() tells them, when given
    // Moves shorter than this are left out until a line that is no further
    // move brings the machine to where they end.
    long double filter = 0;
};

const std::string kPrefix = "T1\nG0 X0 Y0 Z5\n";

const std::vector<Case> kCases = {
    {"WordsOfOneLineGoInKindOrder", "N10 G01 X10 Y20 F300 M03", {"F300.0", "M3", "G1 X10.0 Y20.0"}, {}},
    {"ModalWordRepeatsTheMove", "G1 X10\nX20", {"G1 X10.0", "G1 X20.0"}, {}},
    {"IncrementalMovesBecomeAbsolute", "G91\nG1 X5\nG1 X5", {"G91", "G1 X5.0", "G1 X10.0"}, {}},
    // An axis that moves less than a micron is not written, but the move
    // goes on from where it ends.
    {"AxisMovedLessThanAMicronIsLeftOut", "G1 X10 Y5\nG1 X10.0000005 Y6\nG91\nG1 X0.0000004 Y1\nG1 X0.00001",
     {"G1 X10.0 Y5.0", "G1 Y6.0", "G91", "G1 Y7.0", "G1 X10.0000109"}, {}},
    // Ends and centres both relative to the arc's start, written absolute.
    {"IncrementalArcsBecomeAbsolute", "G1 X10 Y2\nG91\nG3 X0 Y1.5 I0 J0.75\nG2 X-4 Y0 I-2 J0",
     {"G1 X10.0 Y2.0", "G91", "G3 X10.0 Y3.5 I10.0 J2.75", "G2 X6.0 Y3.5 I8.0 J3.5"}, {}},
    {"ArcCentreIsAbsolute", "G0 Z0\nG2 X10 Y0 I5 J0", {"G0 Z0.0", "G2 X10.0 Y0.0 I5.0 J0.0"}, {}},
    {"ArcCentreFromRadius", "G0 Z0\nG2 X6 Y0 R5", {"G0 Z0.0", "G2 X6.0 Y0.0 I3.0 J-4.0"}, {}},
    {"HalfCircleFromRadiusIsCentredOnTheChord", "G0 Z0\nG2 X10 Y0 R5", {"G0 Z0.0", "G2 X10.0 Y0.0 I5.0 J0.0"}, {}},
    {"RadiusARoundingStepShortIsAHalfCircle", "G0 Z0\nG3 X10 Y0 R-4.999",
     {"G0 Z0.0", "G3 X10.0 Y0.0 I5.0 J0.0"}, {}},
    {"HalfCircleFromRadiusInYZ", "G0 Z0\nG19\nG2 Y3 Z0 R1.5", {"G0 Z0.0", "G19", "G2 Y3.0 Z0.0 J1.5 K0.0"}, {}},
    // G2 in XZ turns counter-clockwise in (X, Z): the short arc's centre lies above the chord.
    {"RadiusArcInXZ", "G0 Z0\nG18\nG2 X10 Z0 R-13", {"G0 Z0.0", "G18", "G2 X10.0 Z0.0 I5.0 K-12.0"}, {}},
    {"RepeatedFeedIsWrittenOnce", "F1000\nF1000", {"F1000.0"}, {}},
    {"DroppedFeedSkipsTheSpindleWord", "F1000\nF1000 S500", {"F1000.0"}, {"řádek 4: S500"}},
    {"DroppedFeedThenMWordThenSpindle", "F1000\nF1000 S500 M3", {"F1000.0", "M3", "S500.0"}, {}},
    {"ProgramEndStopsReading", "M03\nM30\nG0 X5", {"M3"}, {}},
    {"UnknownThreeCharacterMWordIsIgnored", "M15", {}, {"řádek 3: M15"}},
    {"ConfiguredLaserWord", "M70 M71", {"M70", "M71"}, {}},
    {"PathModeWordsBeforeTheMWord", "G64 M8", {"G64", "M8"}, {}},
    {"DwellInSeconds", "G4 X2", {"G4 X2.0"}, {}},
    {"DwellWrittenWithP", "G4 P2", {"G4 X2.0"}, {}},
    {"DwellWithXAndPTakesX", "G4 X1 P2", {"G4 X1.0"}, {"řádek 3: P2"}},
    {"CommentGoesWithTheFirstLine", "(only a comment)\nG0 X3 M5 ; hello", {"M5 ; hello", "G0 X3.0"}, {}},
    {"PlaneWord", "G18\nG17", {"G18", "G17"}, {}},
    {"RetractWordsCarryTheirComment", "G10\nG11", {"G10 ;retrakce", "G11 ;deretrakce"}, {}},
    {"LocalOffsetWritesAllAxes", "G52 X1 Y2", {"G52 X1.0 Y2.0 Z0.0 A0.0"}, {}},
    // A G53 that names an axis stops the load (MachineCoordinateMoveStopsTheLoad).
    {"MachineWordWithoutAxesKeepsTheFeed", "G53", {"G53 X0.0 Y0.0 Z0.0 A0.0"}, {}},
    {"FeedOfAMachineWordComesFirst", "G53 F50", {"F50.0", "G53 X0.0 Y0.0 Z0.0 A0.0"}, {}},
    // Older CAM output signs its positive values.
    {"SignedNumbers", "G0 Z+0\nG2 X+10 Y+0 I+5 J+0 F+100\nG1 X+2.5 Y-1",
     {"G0 Z0.0", "F100.0", "G2 X10.0 Y0.0 I5.0 J0.0", "G1 X2.5 Y-1.0"}, {}},
    {"PlusBeforeMinusIsNoNumber", "G1 X+-2", {}, {"řádek 3: X+-2"}},
    // Inch programs are read in millimetres, the fourth axis in degrees;
    // G21 switches back (and its line is skipped, as before).
    {"InchProgramIsReadInMillimetres",
     "G17 G20 G90\nG1 X1 Y+0.5 F10\nG2 X2 Y0.5 I1.5 J0.5\nG0 A10 Z0.1\nG20\nG91 G1 X-1\nG21\nG1 X3",
     {"G17", "G90", "F254.0", "G1 X25.4 Y12.7", "G2 X50.8 Y12.7 I38.1 J12.7", "G0 Z2.54 A10.0", "G91",
      "G1 X25.4", "G1 X28.4"},
     {}},
    {"InchCycleDepthAndPeck", "G20\nG0 Z0\nG83 X1 Y1 Z-0.1 Q0.04",
     {"G0 Z0.0", "G0 X25.4 Y25.4 ;Cyklus G83", "G1 Z-1.016", "G0 Z0.0", "G0 Z-1.016", "G1 Z-2.032", "G0 Z0.0",
      "G0 Z-2.032", "G1 Z-2.54", "G0 Z0.0", "G0 ;Konec cyklu"},
     {}},
    {"RedefineA", "G92 A5", {"G92 A5.0"}, {}},
    {"UnitsLineIsSkippedWhole", "G21 G90 M3", {}, {}},
    {"LineNumberAloneIsIgnored", "N20", {}, {"řádek 3: N20"}},
    {"DrillingCycleAndItsRepeat",
     "G81 X10 Y10 Z-5 R2 F200\nX20",
     {"F200.0", "G0 X10.0 Y10.0 ;Cyklus G81", "G1 Z-5.0", "G0 Z5.0 ;Konec cyklu", "G0 X20.0 ;Cyklus G81",
      "G1 Z-5.0", "G0 Z5.0 ;Konec cyklu"},
     {}},
    {"DwellCycleWritesItsDwell",
     "G82 X1 Y1 Z-2 P0.5",
     {"G0 X1.0 Y1.0 ;Cyklus G82", "G1 Z-2.0", "G4 X0.5 ;Prodleva", "G0 Z5.0 ;Konec cyklu"},
     {}},
    {"BoringCycleWithoutPositioningCarriesItsComment",
     "G85 X0 Y0 Z-3",
     {"G1 Z-3.0 ;Cyklus G85", "G1 Z5.0 ;Konec cyklu"},
     {}},
    {"FullCircleIsTwoHalves",
     "G0 Z0\nG2 X0 Y0 I5 J0 ;lost",
     {"G0 Z0.0", "G2 X10.0 Y0.0 Z0.0 I5.0 J0.0 K0.0", "G2 X0.0 Y0.0 Z0.0 I5.0 J0.0 K0.0"},
     {}},
    // Several G words in one line: G90..G92 first, unless a dwell stands
    // before; then G4, G3, G2, G1, G0 in this order, whatever their places.
    {"AbsoluteWordBeforeTheMove", "G1 G90 X5", {"G90", "G1 X5.0"}, {}},
    {"IncrementalWordAfterAnEarlierDwell", "G4 X1 G91", {"G4 X1.0", "G91"}, {}},
    {"DwellAfterTheModeWordWaits", "G91 G04 X2", {"G91", "G4 X2.0"}, {}},
    // The G0 left behind is a motion word alone: it writes nothing.
    {"FeedMovePreferredToRapid", "G0 G1 X5", {"G1 X5.0"}, {}},
    {"ArcPreferredToLongFormMove", "G01 G03 X0 Y10 I0 J5", {"G3 X0.0 Y10.0 I0.0 J5.0"}, {}},
    {"WordWithAFurtherDigitIsNoMove", "G40 G0 X1", {"G0 X1.0"}, {"řádek 3: G40"}},
    // The halves keep the program's word: G3 would turn the circle the other way.
    {"FullCircleInXZKeepsItsWord",
     "G18\nG2 X0 Z5 I0 K10",
     {"G18", "G2 X0.0 Y0.0 Z15.0 I0.0 J0.0 K10.0", "G2 X0.0 Y0.0 Z5.0 I0.0 J0.0 K10.0"},
     {}},
    {"FullCircleLeavesUnusedWordsToTheIgnoredLines",
     "G0 Z0\nN7 G2 X0 Y0 I5 J0 P7 Q3",
     {"G0 Z0.0", "G2 X10.0 Y0.0 Z0.0 I5.0 J0.0 K0.0", "G2 X0.0 Y0.0 Z0.0 I5.0 J0.0 K0.0"},
     {"řádek 4: P7 Q3"}},
    {"FullCircleThenAMoveOfTheSameLine",
     "G0 Z0\nG2 X0 Y0 I5 J0 G1 X3",
     {"G0 Z0.0", "G2 X10.0 Y0.0 Z0.0 I5.0 J0.0 K0.0", "G2 X0.0 Y0.0 Z0.0 I5.0 J0.0 K0.0", "G1 X3.0"},
     {}},
    // Arc centre modes are no distance modes: the moves stay absolute.
    {"ArcCentreModeWordsAreUnknown", "G91.1\nG1 X5\nG1 X7\nG90.1", {"G1 X5.0", "G1 X7.0"}, {"řádek 3: G91.1", "řádek 6: G90.1"}},
    {"BareMotionWordMovesNothing", "G00 S100\nG1 F300", {"S100.0", "F300.0"}, {}},
};

// Lines whose words only read as they do because the dialect's steps take
// them in their order, each cutting its word out of the line before the
// next one looks: a number after a blank, words glued together, a letter
// without a number, a letter twice, words the steps do not know; with the
// extents the load works out.
constexpr long double kShortMoveFilter = 0.045L;
const std::vector<Case> kWordOrderCases = {
    {"LetterReadsTheNumberLeftWhenTheWordBeforeItWent", "G1 Y X1 5",
     {"G1 X1.0 Y5.0"},
     {},
     "X 0.0000..1.0000 Y 0.0000..5.0000 Z 5.0000..5.0000", kShortMoveFilter},
    {"NumberAfterBlanks", "G1 X  5 Y 6",
     {"G1 X5.0 Y6.0"},
     {},
     "X 0.0000..5.0000 Y 0.0000..6.0000 Z 5.0000..5.0000", kShortMoveFilter},
    {"WordsGluedTogether", "G1X5Y6Z-1",
     {"G1 X5.0 Y6.0 Z-1.0"},
     {},
     "X 0.0000..5.0000 Y 0.0000..6.0000 Z -1.0000..5.0000", kShortMoveFilter},
    {"TwoMotionWordsGlued", "G01X5G0Y3",
     {"G1 X5.0 Y3.0"},
     {},
     "X 0.0000..5.0000 Y 0.0000..3.0000 Z 5.0000..5.0000", kShortMoveFilter},
    {"WordsAfterABracketOrSemicolonComment", "G1 X5 (c) Y6\nG1 X7 ; Y8",
     {"G1 X5.0 (c) Y6", "G1 X7.0 ; Y8"},
     {"řádek 3 za komentářem: Y6"},
     "X 0.0000..7.0000 Y 0.0000..0.0000 Z 5.0000..5.0000", kShortMoveFilter},
    {"SignsAndPointsWithoutDigits", "G1 X+5 Y-.5 Z.\nG0X1.Y.5",
     {"G1 X5.0 Y-0.5", "G0 X1.0 Y0.5"},
     {},
     "X 0.0000..5.0000 Y -0.5000..0.5000 Z 5.0000..5.0000", kShortMoveFilter},
    {"LowerCase", "g1 x5 y6\nx7",
     {"G1 X5.0 Y6.0", "G1 X7.0"},
     {},
     "X 0.0000..7.0000 Y 0.0000..6.0000 Z 5.0000..5.0000", kShortMoveFilter},
    // Upper case up to the comment, which stays as written.
    {"LowerCaseBeforeAComment", "g1 x12.5 y6 (Cut) z1\ng0 x1 ; Back",
     {"G1 X12.5 Y6.0 (Cut) z1", "G0 X1.0 ; Back"},
     {"řádek 3 za komentářem: z1"},
     "X 0.0000..12.5000 Y 0.0000..6.0000 Z 5.0000..5.0000", kShortMoveFilter},
    {"LetterWithoutANumber", "G1 X Y5\nG1 Y6 A",
     {"G1 Y5.0", "G1 Y6.0"},
     {},
     "X 0.0000..0.0000 Y 0.0000..6.0000 Z 5.0000..5.0000", kShortMoveFilter},
    {"UnknownLetters", "G1 X5 Q7 Y6\nG1 X6 E2",
     {"G1 X5.0 Y6.0", "G1 X6.0"},
     {"řádek 3: Q7", "řádek 4: E2"},
     "X 0.0000..6.0000 Y 0.0000..6.0000 Z 5.0000..5.0000", kShortMoveFilter},
    {"LineNumbers", "N10 G1 X5\nN20 X6 F100\nN30",
     {"G1 X5.0", "F100.0", "G1 X6.0"},
     {"řádek 5: N30"},
     "X 0.0000..6.0000 Y 0.0000..0.0000 Z 5.0000..5.0000", kShortMoveFilter},
    {"LetterTwice", "G1 X5 X6\nG1 Y1 Y2 Y3",
     {"G1 X5.0", "G1 X6.0", "G1 Y1.0", "G1 Y2.0", "G1 Y3.0"},
     {},
     "X 0.0000..6.0000 Y 0.0000..3.0000 Z 5.0000..5.0000", kShortMoveFilter},
    // A number with an exponent stops the load (NumbersThatDoNotReadStopTheLoad).
    {"NumbersThatDoNotConvert", "G1 X1.2.3 Y4\nG1 X5- Y6",
     {"G1 Y4.0", "G1 Y6.0"},
     {},
     "X 0.0000..0.0000 Y 0.0000..6.0000 Z 5.0000..5.0000", kShortMoveFilter},
    {"ModalMovesAndTheirFeeds", "G1 Z-1 F100\nX1 F100\nX2 F200\nF200\nF300",
     {"F100.0", "G1 Z-1.0", "G1 X1.0", "F200.0", "G1 X2.0", "F300.0"},
     {},
     "X 0.0000..2.0000 Y 0.0000..0.0000 Z -1.0000..5.0000", kShortMoveFilter},
    {"LongForms", "G00 X1\nG01 X2\nG02 X4 Y0 I3 J0\nG03 X2 Y0 I3 J0",
     {"G0 X1.0", "G1 X2.0", "G2 X4.0 Y0.0 I3.0 J0.0", "G3 X2.0 Y0.0 I3.0 J0.0"},
     {},
     "X 0.0000..4.0000 Y -0.0000..1.0000 Z 5.0000..5.0000", kShortMoveFilter},
    {"ArcsAndTheirExtraWords", "G0 Z0\nG2 X10 Y0 I5 J0 K3\nG3 X0 Y0 R5 I5\nX10 Y0 I5 J0 F50",
     {"G0 Z0.0", "G2 X10.0 Y0.0 I5.0 J0.0", "G3 X0.0 Y0.0 I5.0 J0.0", "F50.0", "G3 X10.0 Y0.0 I5.0 J0.0"},
     {"řádek 4: K3", "řádek 5: I5"},
     "X 0.0000..10.0000 Y -5.0000..5.0000 Z 0.0000..5.0000", kShortMoveFilter},
    {"ArcsInOtherPlanes", "G0 Z0\nG18 G2 X10 Z0 I5 K0 J2\nG19\nG3 Y4 Z0 J2 K0\nG17 G1 X1",
     {"G0 Z0.0", "G18", "G2 X10.0 Z0.0 I5.0 K0.0", "G19", "G3 Y4.0 Z0.0 J2.0 K0.0", "G17", "G1 X1.0"},
     {"řádek 4: J2"},
     "X 0.0000..10.0000 Y 0.0000..4.0000 Z -5.0000..5.0000", kShortMoveFilter},
    {"FourthAxisAndSpindle", "G1 X5 Y6 Z-1 A90\nG1 X6 S100\nG0 A-5",
     {"G1 X5.0 Y6.0 Z-1.0 A90.0", "S100.0", "G1 X6.0", "G0 A-5.0"},
     {},
     "X 0.0000..6.0000 Y 0.0000..6.0000 Z -1.0000..5.0000", kShortMoveFilter},
    {"ShortMovesThenAnArc", "G1 X0.01 Y0.02\nG1 X0.02\nG2 X10 Y0 I5 J0",
     {"G1 X0.02 Y0.02 Z5.0", "G2 X10.0 Y0.0 I5.0 J0.0"},
     {},
     "X 0.0000..10.0000 Y 0.0000..4.9800 Z 5.0000..5.0000", kShortMoveFilter},
    {"ShortMovesThenFeeds", "G1 X0.01\nG1 X0.02 F100\nX0.03\nG1 X0.04 Y0.01 F100\nF200\nG0 X1",
     {"F100.0", "G1 X0.04 Y0.01 Z5.0", "F200.0", "G0 X1.0"},
     {},
     "X 0.0000..1.0000 Y 0.0000..0.0100 Z 5.0000..5.0000", kShortMoveFilter},
    {"ShortModalMovesWithAFeed", "G1 X0.01\nX0.02 Y0.01 F200\nX0.03 F200\nG2 X10 Y0 I5 J0 F300",
     {"F200.0", "G1 X0.03 Y0.01 Z5.0", "F300.0", "G2 X10.0 Y0.0 I5.0 J0.0"},
     {},
     "X 0.0000..10.0000 Y 0.0000..4.9700 Z 5.0000..5.0000", kShortMoveFilter},
    {"OtherCharacters", "G1 X5 %\nG1 X6 #1\n/G1 X7",
     {"G1 X5.0", "G1 X6.0", "G1 X7.0"},
     {"řádek 3: %", "řádek 4: #1", "řádek 5: /G1"},
     "X 0.0000..7.0000 Y 0.0000..0.0000 Z 5.0000..5.0000", kShortMoveFilter},
    {"MotionWordAloneThenAxes", "G1\nX3 Y3\nG0 F500\nZ2",
     {"G1 X3.0 Y3.0", "F500.0", "G0 Z2.0"},
     {},
     "X 0.0000..3.0000 Y 0.0000..3.0000 Z 2.0000..5.0000", kShortMoveFilter},
    {"IncrementalAndInch", "G91\nG1 X1 Y1 F100\nX1\nG2 X2 Y0 I1 J0\nG90\nG20\nG1 X1 Y0 F10\nG3 X0 Y0 I0.5 J0",
     {"G91", "F100.0", "G1 X1.0 Y1.0", "G1 X2.0", "G2 X4.0 Y1.0 I3.0 J1.0", "G90", "F254.0", "G1 X25.4 Y0.0",
      "G3 X0.0 Y0.0 I12.7 J0.0"},
     {},
     "X 0.0000..25.4000 Y -0.0000..12.7000 Z 5.0000..5.0000", kShortMoveFilter},
    // Plain lines of numbers in every form: each goes to its axis by its
    // value, scaled by an inch word and added up in a relative move, and is
    // written in the one text of that value, whether the word stood in that
    // text or not.
    {"NumbersInEveryForm",
     "G1 X1.5 Y-0.25 Z0.125\nG1 X1.50 Y01.25 Z.5\nG1 X-0.0 Y0.0 Z5.\nG1 X123456.123456789012 Y0.1234567890123\n"
     "G1 X1234567.5 Y-7 Z-0.000\nG91\nG1 X0.5 Y0.25\nG90\nG20\nG1 X0.5 Y0.25\nG21\nG1 X0.5 Y0.25",
     {"G1 X1.5 Y-0.25 Z0.125", "G1 Y1.25 Z0.5", "G1 X-0.0 Y0.0 Z5.0", "G1 X123456.123456789012 Y0.123456789012",
      "G1 X1234567.5 Y-7.0 Z-0.0", "G91", "G1 X1234568.0 Y-6.75", "G90", "G1 X12.7 Y6.35", "G1 X0.5 Y0.25"},
     {}},
    // Arcs' words in fixed decimals: each end and centre word in the text
    // of its value, in every plane, with a fourth axis and a centre word
    // left out. A -0 that goes to an arc's end or centre is 0 there (unlike
    // a straight move's, whose axis takes the word as it stands); scaled or
    // relative words are the values they make.
    {"ArcWordsInFixedDecimals",
     "G0 Z0\nG2 X10.000 Y-0.000 I5.000 J-0.000\nG3 X0.000 Y0.000 Z-0.000 I5.0000 J0.000\n"
     "G2 X10.500 Y0.000 I5.250 A12.500\nX0.000 Y-0.000 I5.250 J-0.000 F300\nG18\nG2 X10.000 Z-0.000 I5.000 K-0.000\n"
     "G19\nG3 Y4.000 Z0.000 J2.000 K0.000\nG17\nG91\nG2 X2.000 Y0.000 I1.000 J-0.000\nG90\nG0 X0 Y0\nG20\n"
     "G3 X1.000 Y0.000 I0.500 J0.000",
     {"G0 Z0.0", "G2 X10.0 Y0.0 I5.0 J0.0", "G3 X0.0 Y0.0 Z0.0 I5.0 J0.0", "G2 X10.5 Y0.0 A12.5 I5.25 J0.0",
      "F300.0", "G2 X0.0 Y0.0 I5.25 J0.0", "G18", "G2 X10.0 Z0.0 I5.0 K0.0", "G19", "G3 Y4.0 Z0.0 J2.0 K0.0",
      "G17", "G91", "G2 X12.0 Y4.0 I11.0 J4.0", "G90", "G0 X0.0 Y0.0", "G3 X25.4 Y0.0 I12.7 J0.0"},
     {}},
    // Fixed decimals, as most CAM programs write them: the trailing zeros
    // go, down to one decimal, and the values are the words' own.
    {"NumbersWithTrailingZeros",
     "G1 X12.500 Y0.100 Z10.000\nG1 X100.0500 Y-3.000 Z1.1234567890120\n"
     "G1 X2.5000000000000 Y123456.000000000000000 Z-0.000",
     {"G1 X12.5 Y0.1 Z10.0", "G1 X100.05 Y-3.0 Z1.123456789012", "G1 X2.5 Y123456.0 Z-0.0"},
     {},
     "X 0.0000..100.0500 Y -3.0000..123456.0000 Z 0.0000..10.0000"},
};

std::string Extents() {
    AxisPos4 mn, mx;
    if (!ComputeProgramExtents(true, mn, mx)) return "none";
    char buf[160];
    std::snprintf(buf, sizeof buf, "X %.4Lf..%.4Lf Y %.4Lf..%.4Lf Z %.4Lf..%.4Lf", mn.X, mx.X, mn.Y, mx.Y, mn.Z,
                  mx.Z);
    return buf;
}

class GcodeReaderTest : public testing::TestWithParam<Case> {};

TEST_P(GcodeReaderTest, WritesTheNormalisedLines) {
    const Case& c = GetParam();
    test::GcodeFixture f;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    if (!c.ignored.empty()) op.Then(1, "", "TFormIgnore");
    Glob.InputFiltr = c.filter;
    ASSERT_EQ(f.Load(kPrefix + c.program), kLoaded);
    Lines expected = {"T1", "G0 X0.0 Y0.0 Z5.0 A0.0"};
    expected.insert(expected.end(), c.written.begin(), c.written.end());
    EXPECT_EQ(f.Lines(), expected);
    EXPECT_EQ(IgnoredLines(), c.ignored);
    if (!c.extents.empty()) {
        EXPECT_EQ(Extents(), c.extents);
    }
    EXPECT_TRUE(op.Done());
}

INSTANTIATE_TEST_SUITE_P(Lines, GcodeReaderTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(WordOrder, GcodeReaderTest, testing::ValuesIn(kWordOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The unit and skip words in either case, and a line without one.
struct UnitWord {
    const char* text;
    Lines written;  // for the line "G1 X1 <word>" and a following "G1 X2"
};
const UnitWord kUnitWords[] = {
    {"", {"G1 X1.0", "G1 X2.0"}},           {"G21", {"G1 X2.0"}},
    {"g21", {"G1 X2.0"}},                   {"G30", {"G1 X2.0"}},
    {"g31", {"G1 X2.0"}},                   {"G20", {"G1 X25.4", "G1 X50.8"}},
    {"g20", {"G1 X25.4", "G1 X50.8"}},
};

// The unit and skip words are found wherever they stand in a line, in
// either case: lines of every length put them at every place of the eight
// characters the line is upper-cased by, and in the last few.
TEST(GcodeReader, UnitAndSkipWordsAreFoundAnywhereInTheLine) {
    for (const UnitWord& w : kUnitWords) {
        for (size_t lead = 0; lead <= 12; ++lead) {
            for (size_t trail = 0; trail <= 3; ++trail) {
                const std::string line = std::string(lead, ' ') + "G1 X1 " + w.text + std::string(trail, ' ');
                SCOPED_TRACE("\"" + line + "\"");
                test::GcodeFixture f;
                test::ScriptedOperator op;
                OperatorScope scope(op);
                ASSERT_EQ(f.Load(kPrefix + line + "\nG1 X2\n"), kLoaded);
                Lines expected = {"T1", "G0 X0.0 Y0.0 Z5.0 A0.0"};
                expected.insert(expected.end(), w.written.begin(), w.written.end());
                EXPECT_EQ(f.Lines(), expected);
            }
        }
    }
}

// The same for the pieces of sixteen characters a longer line is
// upper-cased by: the words at every place of the first three pieces, at
// the line's end and before a piece of blanks, where no later piece covers
// them again. One program for each word: every line then goes back to
// millimetres and to X0.
TEST(GcodeReader, UnitAndSkipWordsAreFoundInEveryPieceOfALongLine) {
    for (const UnitWord& w : kUnitWords) {
        SCOPED_TRACE(w.text);
        std::string program = kPrefix;
        Lines expected = {"T1", "G0 X0.0 Y0.0 Z5.0 A0.0"};
        for (size_t lead = 0; lead <= 40; ++lead) {
            for (size_t trail : {0, 1, 17}) {
                program += std::string(lead, ' ') + "G1 X1 " + w.text + std::string(trail, ' ') + "\nG1 X2\nG21\nG1 X0\n";
                expected.insert(expected.end(), w.written.begin(), w.written.end());
                expected.push_back("G1 X0.0");
            }
        }
        test::GcodeFixture f;
        test::ScriptedOperator op;
        OperatorScope scope(op);
        ASSERT_EQ(f.Load(program), kLoaded);
        EXPECT_EQ(f.Lines(), expected);
    }
}

// Lower-case words are read wherever the line's comment starts, and the
// comment stays as written: comments at every place of the pieces the
// line is upper-cased by, and after them.
TEST(GcodeReader, LowerCaseLinesKeepTheirCommentWhereverItStarts) {
    for (const char* comment : {"; Back here", "(Cut Here)"}) {
        for (size_t lead = 0; lead <= 36; ++lead) {
            const std::string line = std::string(lead, ' ') + "g1 x1 y2 " + comment + " g0 x5";
            SCOPED_TRACE("\"" + line + "\"");
            test::GcodeFixture f;
            test::ScriptedOperator op;
            OperatorScope scope(op);
            if (comment[0] == '(') op.Then(1, "", "TFormIgnore");
            ASSERT_EQ(f.Load(kPrefix + line + "\ng1 x3 y4 z1.500\n"), kLoaded);
            EXPECT_EQ(f.Lines(), (Lines{"T1", "G0 X0.0 Y0.0 Z5.0 A0.0", "G1 X1.0 Y2.0 " + std::string(comment) + " g0 x5",
                                        "G1 X3.0 Y4.0 Z1.5"}));
            EXPECT_TRUE(op.Done());
        }
    }
}

TEST(GcodeReader, FirstMoveCheck) {
    struct Check {
        const char* program;
        bool checkOn;
        GcodeLoadResult result;
        Lines written;
        int stopLine = 0;
        const char* logLine = "";
        std::string shown = "";
    };
    // A stopped load leaves no program behind, whatever it had read. The log
    // names the line, its text and the cause; the message the line and the
    // cause.
    const std::vector<Check> checks = {
        {"T1\nG0 X10 Y10", true, StoppedAt(1), {}, 2,
         "Err:parse NC line 2: G0 X10 Y10 (the first move after the tool word T1 lacks Z)", FirstMoveLacks("Z", 1)},
        {"T1\nG0 X10 Y10 Z5", true, kLoaded, {"T1", "G0 X10.0 Y10.0 Z5.0 A0.0"}},
        {"(first)\n\ng0 x10 y10 z5 ; rapid", true, StoppedAt(0), {}, 3,
         "Err:parse NC line 3: g0 x10 y10 z5 ; rapid (a move before the first tool word)",
         "pohyb před prvním výběrem nástroje (T)"},
        {"G0 X10 Y10", false, kLoaded, {"G0 X10.0 Y10.0 Z0.0 A0.0"}},
        {"T2\nG2 X1 Y1 I1 J0\nG0 X5", true, StoppedAt(2), {}, 3,
         "Err:parse NC line 3: G0 X5 (the first move after the tool word T2 lacks Y, Z)", FirstMoveLacks("Y, Z", 2)},
        // The missing word stands after a comment: the message says why it is missing.
        {"T1\nG0 X10 Y10 (rapid) Z5", true, StoppedAt(1), {}, 2,
         "Err:parse NC line 2: G0 X10 Y10 (rapid) Z5 (the first move after the tool word T1 lacks Z; words after a "
         "comment not read: Z5)",
         FirstMoveLacks("Z", 1) + "; slova za komentářem v závorce se nečtou: Z5"},
        // A motion word alone is no move: neither checked nor written as a
        // move to program zero; the first real move still carries all axes.
        {"T1\nG0 S100\nG0 X1 Y1 Z1", true, kLoaded, {"T1", "S100.0", "G0 X1.0 Y1.0 Z1.0 A0.0"}},
        {"G00 S10000\nG0 X1 Y2 Z3", false, kLoaded, {"S10000.0", "G0 X1.0 Y2.0 Z3.0 A0.0"}},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.program);
        test::GcodeFixture f;
        GcodeCfg.KontrolaPoVymene = c.checkOn;
        f.WriteCfg();
        test::ScriptedOperator op;
        OperatorScope scope(op);
        const bool fails = !c.result.Loaded;
        if (fails) op.Then(1, "", "TTolvMsgDialog");
        EXPECT_EQ(f.Load(c.program), c.result);
        EXPECT_EQ(f.Lines(), c.written);
        if (fails) {
            EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), Lines{StopMessage(c.stopLine, c.shown)});
            EXPECT_EQ(f.errors.codes, std::vector<int>{5107});
            EXPECT_EQ(f.errors.texts, Lines{c.logLine});
        }
    }
}

// The log names a stopped line by its first 120 characters, as written, and
// marks a longer one as cut.
TEST(GcodeReader, AStoppedLongLineIsLoggedByItsHead) {
    const std::string head = "g0 x10 y10 (";
    const std::string cause = " (the first move after the tool word T1 lacks Z)";
    for (size_t length : {size_t{119}, size_t{120}, size_t{121}, size_t{300}}) {
        SCOPED_TRACE(length);
        const std::string line = head + std::string(length - head.size() - 1, 'c') + ")";
        test::GcodeFixture f;
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.Then(1, "", "TTolvMsgDialog");
        EXPECT_EQ(f.Load("T1\n" + line), StoppedAt(1));
        const std::string logged = length <= 120 ? line : line.substr(0, 120) + "...";
        EXPECT_EQ(f.errors.texts, Lines{"Err:parse NC line 2: " + logged + cause});
    }
}

TEST(GcodeReader, ToolChecks) {
    struct Check {
        const char* program;
        bool automatic;
        GcodeLoadResult result;
        std::vector<int> codes;
        Lines messages;
    };
    const std::vector<Check> checks = {
        // The tool of the last accepted T word: the refused one never became current.
        // One refusal, one message: its line and cause.
        {"T65", false, StoppedAt(0), {6006, 5107}, {StopMessage(1, "Nástroj T65 mimo povolený rozsah 1-64")}},
        {"T0", false, StoppedAt(0), {6006, 5107}, {StopMessage(1, "Nástroj T0 mimo povolený rozsah 1-64")}},
        {"T3", false, StoppedAt(0), {6007, 5107}, {StopMessage(1, "Nástroj T3 je použit jako sonda.")}},
        {"T9\nG0 X0 Y0 Z0", true, kLoaded, {6002}, {"Nástroj T9 není v zásobníku nástrojů"}},
        {"T70\nG0 X0 Y0 Z0", true, kLoaded, {}, {}},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.program);
        test::GcodeFixture f;
        f.UseToolChecks(c.automatic);
        test::ScriptedOperator op;
        OperatorScope scope(op);
        for (size_t i = 0; i < c.messages.size(); ++i) op.Then(1, "", "TTolvMsgDialog");
        // T70 with automatic change: beyond the stand-in's table, yet not refused.
        if (std::string(c.program).starts_with("T70")) f.tools.magazineInUse = false;
        EXPECT_EQ(f.Load(c.program), c.result);
        EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), c.messages);
        EXPECT_EQ(f.errors.codes, c.codes);
    }
}

TEST(GcodeReader, JobToolListHoldsEachToolOnceWithItsComment) {
    test::GcodeFixture f;
    GcodeCfg.KontrolaPoVymene = false;
    f.WriteCfg();
    ASSERT_EQ(f.Load("T1 (drill 3mm)\nT2\nT1 ;again\nG0 X0 Y0 Z0"), kLoaded);
    ASSERT_EQ(f.tools.jobToolCount, 2);
    EXPECT_EQ(f.tools.jobTools[1].tool, 1);
    EXPECT_EQ(f.tools.jobTools[1].name, " (drill 3mm)");
    EXPECT_EQ(f.tools.jobTools[2].tool, 2);
    EXPECT_EQ(f.tools.jobTools[2].name, "");
    EXPECT_EQ(f.Lines(), (Lines{"T1 (drill 3mm)", "T2", "T1 ;again", "G0 X0.0 Y0.0 Z0.0 A0.0"}));
}

TEST(GcodeReader, FilterDropsShortMovesAndFlushesBeforeOtherLines) {
    test::GcodeFixture f;
    Glob.InputFiltr = 0.045L;
    std::string program = "T1\nG0 X0 Y0 Z0\n";
    for (int i = 1; i <= 12; ++i) program += "G1 X" + std::to_string(i / 100.0) + "\n";
    program += "M5\n";
    ASSERT_EQ(f.Load(program), kLoaded);
    EXPECT_EQ(f.Lines(), (Lines{"T1", "G0 X0.0 Y0.0 Z0.0 A0.0", "G1 X0.05", "G1 X0.1", "G1 X0.12 Y0.0 Z0.0", "M5"}));
}

TEST(GcodeReader, ArcAfterFilteredMovesStartsFromTheProgrammedPoint) {
    test::GcodeFixture f;
    Glob.InputFiltr = 0.045L;
    ASSERT_EQ(f.Load("T1\nG0 X0 Y0 Z0\nG1 X0.01\nG2 X10.01 Y0 I5.01 J0"), kLoaded);
    EXPECT_EQ(f.Lines(), (Lines{"T1", "G0 X0.0 Y0.0 Z0.0 A0.0", "G1 X0.01 Y0.0 Z0.0", "G2 X10.01 Y0.0 I5.01 J0.0"}));
}

// A printer's program writes its extruder word right after a number: with
// the printer option, "X1E4" is X 1 and the fourth axis at 4.
TEST(GcodeReader, APrintersExtruderWordMayFollowANumber) {
    test::GcodeFixture f;
    Glob.GC3Dprint = 1;
    ASSERT_EQ(f.Load("T1\nG0 X0 Y0 Z0\nG1 X1E4"), kLoaded);
    EXPECT_EQ(f.Lines(), (Lines{"T1", "G0 X0.0 Y0.0 Z0.0 A0.0", "G1 X1.0 A4.0"}));
}

TEST(GcodeReader, FourthAxisFeedFlag) {
    struct Check {
        const char* moves;
        bool printer;
        uint8_t flag;
        bool ignored;
    };
    const std::vector<Check> checks = {
        {"G1 X1 Y1 Z1\nG0 A5", false, 1, false},
        {"G1 X1 A5", false, 0, false},
        {"G1 X1 A5", true, 1, true},
        {"G1 X1 E5", true, 0, false},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.moves);
        test::GcodeFixture f;
        Glob.GC3Dprint = c.printer;
        test::ScriptedOperator op;
        OperatorScope scope(op);
        if (c.ignored) op.Then(1, "", "TFormIgnore");
        ASSERT_EQ(f.Load(std::string("T1\nG0 X0 Y0 Z0\n") + c.moves), kLoaded);
        EXPECT_EQ(LoadedJob.JobWithoutRotaryFeed, c.flag);
    }
}

TEST(GcodeReader, PeckCyclePecksDownToTheDepth) {
    test::GcodeFixture f;
    SetValues.VyskaZapichRez = 1;
    ASSERT_EQ(f.Load("T1\nG0 X0 Y0 Z0\nG83 X0 Y0 Z-10 Q4"), kLoaded);
    EXPECT_EQ(f.Lines(), (Lines{"T1", "G0 X0.0 Y0.0 Z0.0 A0.0", "G0 ;Cyklus G83", "G1 Z-4.0", "G0 Z0.0", "G0 Z-3.0",
                                "G1 Z-8.0", "G0 Z0.0", "G0 Z-7.0", "G1 Z-10.0", "G0 Z0.0", "G0 ;Konec cyklu"}));
    SetValues.VyskaZapichRez = 0;
}

TEST(GcodeReader, PeckCycleWithAZeroStepPecksOnce) {
    test::GcodeFixture f;
    ASSERT_EQ(f.Load("T1\nG0 X0 Y0 Z0\nG83 X0 Y0 Z-10 Q0"), kLoaded);
    EXPECT_EQ(f.Lines(), (Lines{"T1", "G0 X0.0 Y0.0 Z0.0 A0.0", "G0 ;Cyklus G83", "G1 Z-10.0", "G0 Z0.0",
                                "G0 ;Konec cyklu"}));
}

TEST(GcodeReader, CycleFailures) {
    const std::vector<std::tuple<const char*, int, const char*, const char*>> cases = {
        {"T1\nG81 X1 Z-1", 2, "Err:parse NC line 2: G81 X1 Z-1 (the first G81 after a tool word lacks X or Y)",
         "prvnímu G81 po výběru nástroje chybí X nebo Y"},
        {"T1\nG83 X1 Y1 Z-1", 2, "Err:parse NC line 2: G83 X1 Y1 Z-1 (G83 without a peck depth (Q))",
         "G83 bez hloubky záběru (Q)"},
        {"T1\nG0 X0 Y0 Z0\nG83 X1 Y1 Z-1", 3, "Err:parse NC line 3: G83 X1 Y1 Z-1 (G83 without a peck depth (Q))",
         "G83 bez hloubky záběru (Q)"},
    };
    for (const auto& [program, stopLine, logLine, shown] : cases) {
        SCOPED_TRACE(program);
        test::GcodeFixture f;
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.Then(1, "", "TTolvMsgDialog");
        EXPECT_EQ(f.Load(program), StoppedAt(1));
        EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), Lines{StopMessage(stopLine, shown)});
        EXPECT_EQ(f.errors.texts, Lines{logLine});
    }
}

// A move in machine coordinates cannot be run: it stops the load at its line
// rather than be skipped, whichever word of the line comes first.
TEST(GcodeReader, MachineCoordinateMoveStopsTheLoad) {
    for (const char* move : {"G53 G0 Z0", "G0 G53 Z0", "g53 x10 y+5", "G53 A5"}) {
        SCOPED_TRACE(move);
        test::GcodeFixture f;
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.Then(1, "", "TTolvMsgDialog");
        EXPECT_EQ(f.Load(std::string("T1\nG0 X0 Y0 Z-2\n") + move + "\nG0 X50 Y50"), StoppedAt(1));
        EXPECT_EQ(op.TextsOf("TTolvMsgDialog"),
                  Lines{StopMessage(3, "G53 (pohyb ve strojních souřadnicích) není podporován")});
        EXPECT_EQ(f.errors.texts,
                  Lines{"Err:parse NC line 3: " + std::string(move) +
                        " (G53 (a move in machine coordinates) is not supported)"});
        EXPECT_TRUE(f.Lines().empty());
    }
}

TEST(GcodeReader, G92WithALinearAxisFails) {
    test::GcodeFixture f;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, "", "TTolvMsgDialog");
    EXPECT_EQ(f.Load("T1\nG0 X0 Y0 Z0\nG92 X0\nG0 X5"), StoppedAt(1));
    EXPECT_EQ(f.errors.codes, (std::vector<int>{6073, 5107}));
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), (Lines{StopMessage(3, "Chyba: příkaz G92 podporuje pouze osu A")}));
    EXPECT_TRUE(f.Lines().empty());
    EXPECT_EQ(f.tools.jobToolCount, 0);
}

// A radius that cannot reach the end point beyond a rounding step stops the
// load: there is no arc to make of it.
TEST(GcodeReader, RadiusTooShortForTheChordStopsTheLoad) {
    for (const char* arc : {"G2 X10 Y0 R4.99", "G3 X10 Y0 R-4", "G2 X10 Y0 R0", "G18 G2 X10 Z0 R4.9"}) {
        SCOPED_TRACE(arc);
        test::GcodeFixture f;
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.Then(1, "", "TTolvMsgDialog");
        EXPECT_EQ(f.Load(std::string("T1\nG0 X0 Y0 Z0\n") + arc + "\nG0 X5"), StoppedAt(1));
        EXPECT_EQ(op.TextsOf("TTolvMsgDialog"),
                  Lines{StopMessage(3, "poloměr oblouku nedosáhne do jeho koncového bodu")});
        EXPECT_EQ(f.errors.codes, std::vector<int>{5107});
        EXPECT_EQ(f.errors.texts, Lines{"Err:parse NC line 3: " + std::string(arc) +
                                        " (the arc's radius does not reach its end)"});
        EXPECT_TRUE(f.Lines().empty());
    }
}

// An arc's end must lie on the circle through its start about its centre,
// within the larger of 0.05 mm and 0.1 % of the radius; otherwise (a program
// with relative centres read as absolute ones, centre words lost) the load
// stops at the arc's line with both radii.
TEST(GcodeReader, ArcWhoseEndIsOffItsCircleStopsTheLoad) {
    struct Check {
        const char* name;
        std::string program;  // after the prefix: tool 1 and a move to X0 Y0 Z5
        int stopLine;         // 0: loads
        std::string message;
        std::string cause;
    };
    const std::string relative = ". Program možná používá relativní středy (I, J, K).";
    const std::vector<Check> checks = {
        {"RelativeCentreReadAsAbsolute", "G1 Z-1 F100\nG1 X10 Y0 F300\nG3 X20 Y10 I0 J10", 5,
         "konec oblouku neleží na jeho kružnici: poloměr k začátku 14.142 mm, ke konci 20.000 mm" + relative,
         "the arc's end is not on its circle (radius 14.142 at the start, 20.000 at the end); the program may use "
         "relative centres"},
        {"NoCentreWords", "G2 X10 Y0", 3,
         "oblouk nemá střed (I, J, K ani R): poloměr k začátku 0.000 mm, ke konci 10.000 mm",
         "the arc has no centre words (radius 0.000 at the start, 10.000 at the end)"},
        {"FullCircleWithoutCentre", "G2 X0 Y0", 3,
         "oblouk nemá střed (I, J, K ani R): poloměr k začátku 0.000 mm, ke konci 0.000 mm",
         "the arc has no centre words (radius 0.000 at the start, 0.000 at the end)"},
        {"JustBeyondTheMillimetreTolerance", "G2 X10.06 Y0 I5 J0", 3,
         "konec oblouku neleží na jeho kružnici: poloměr k začátku 5.000 mm, ke konci 5.060 mm" + relative,
         "the arc's end is not on its circle (radius 5.000 at the start, 5.060 at the end); the program may use "
         "relative centres"},
        {"JustBeyondTheShareOfALargeRadius", "G2 X2001.1 Y0 I1000 J0", 3,
         "konec oblouku neleží na jeho kružnici: poloměr k začátku 1000.000 mm, ke konci 1001.100 mm" +
             relative,
         "the arc's end is not on its circle (radius 1000.000 at the start, 1001.100 at the end); the program may "
         "use relative centres"},
        {"WithinTheMillimetreTolerance", "G2 X10.04 Y0 I5 J0", 0, "", ""},
        {"WithinTheShareOfALargeRadius", "G2 X2000.9 Y0 I1000 J0", 0, "", ""},
        {"OneCentreWordKeepsTheStartsOther", "G2 X10 Y0 I5", 0, "", ""},
        {"HelixMeasuredInItsPlane", "G3 X10 Y0 Z-20 I5 J0", 0, "", ""},
        {"IncrementalCentresAreRelative", "G91\nG3 X10 Y10 I0 J10", 0, "", ""},
        {"CentreInXZ", "G18\nG2 X10 Z5 I5 K5", 0, "", ""},
        {"OffCircleInYZ", "G19\nG2 Y10 Z5 J4 K5", 4,
         "konec oblouku neleží na jeho kružnici: poloměr k začátku 4.000 mm, ke konci 6.000 mm" + relative,
         ""},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.name);
        test::GcodeFixture f;
        test::ScriptedOperator op;
        OperatorScope scope(op);
        if (c.stopLine == 0) {
            EXPECT_EQ(f.Load(kPrefix + c.program), kLoaded);
            EXPECT_TRUE(op.Done());
            continue;
        }
        // One refusal, one message: the line and the cause.
        op.Then(1, "", "TTolvMsgDialog");
        EXPECT_EQ(f.Load(kPrefix + c.program), StoppedAt(1));
        EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), (Lines{StopMessage(c.stopLine, c.message)}));
        EXPECT_EQ(f.errors.codes, std::vector<int>{5107});
        if (!c.cause.empty()) {
            ASSERT_EQ(f.errors.texts.size(), 1u);
            EXPECT_NE(f.errors.texts[0].find("(" + c.cause + ")"), std::string::npos) << f.errors.texts[0];
        }
        EXPECT_TRUE(f.Lines().empty());
    }
}

// 3D-printer G-code keeps its relative centres: its arcs are on their circles.
TEST(GcodeReader, PrinterArcsWithRelativeCentresLoad) {
    test::GcodeFixture f;
    Glob.GC3Dprint = true;
    ASSERT_EQ(f.Load(kPrefix + "G1 X10 Y0\nG3 X20 Y10 I0 J10"), kLoaded);
    EXPECT_EQ(f.Lines().back(), "G3 X20.0 Y10.0 I10.0 J10.0");
}

// The dialect reads a comment to the end of its line; words standing after
// the ")" are not read, and the operator sees them with their line.
TEST(GcodeReader, WordsAfterABracketedCommentAreListedWithTheirLine) {
    test::GcodeFixture f;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, "", "TFormIgnore");
    ASSERT_EQ(f.Load(kPrefix + "G1 X5 (left) Y7 F200\nG1 X6 (a) (b) ; c\nG1 X8 (open"), kLoaded);
    EXPECT_EQ(f.Lines(), (Lines{"T1", "G0 X0.0 Y0.0 Z5.0 A0.0", "G1 X5.0 (left) Y7 F200", "G1 X6.0 (a) (b) ; c",
                                "G1 X8.0 (open"}));
    EXPECT_EQ(IgnoredLines(), Lines{"řádek 3 za komentářem: Y7 F200"});
    EXPECT_TRUE(op.Done());
}

// The arc loses its centre words to the comment: the refusal says so, with
// the words the dialect did not read, not that the program wrote no centre;
// the lost words are in the ignored lines too.
TEST(GcodeReader, ArcWhoseCentreStandsAfterACommentIsRefused) {
    struct Check {
        std::string arc;
        std::string cut;  // the words after the comment
    };
    for (const Check& c : {Check{"G2 X10 Y0 (270 360) I5 J0", "I5 J0"}, Check{"G2 (a note) I0 J7 X9 Y6", "I0 J7 X9 Y6"},
                           Check{"g2 x10 y0 (r) r5", "r5"}}) {
        SCOPED_TRACE(c.arc);
        test::GcodeFixture f;
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.Then(1, "", "TTolvMsgDialog");
        EXPECT_EQ(f.Load(kPrefix + "G0 Z0\n" + c.arc), StoppedAt(1));
        EXPECT_EQ(op.TextsOf("TTolvMsgDialog"),
                  Lines{StopMessage(4, "střed oblouku (I, J, K, R) stojí za komentářem v závorce a nečte se: " + c.cut)});
        EXPECT_EQ(IgnoredLines(), Lines{"řádek 4 za komentářem: " + c.cut});
        ASSERT_EQ(f.errors.texts.size(), 1u);
        EXPECT_NE(f.errors.texts[0].find("centre words stand after a bracketed comment"), std::string::npos);
    }
}

// A number that cannot be read as one (not a number, infinite, more digits
// before its point than any position has, or an exponent, which the dialect
// has not and which would leave the number's head alone read) stops the
// load at its line, naming the word; it is neither dropped with its letter
// nor read as a position beyond the machine or as another number.
TEST(GcodeReader, NumbersThatDoNotReadStopTheLoad) {
    const std::string many(400, '0');
    const std::string noNumber = "číslo, které se nedá přečíst (NaN, nekonečno, přes 15 číslic): ";
    const std::string tooLarge = "číslo příliš velké pro své pole: ";
    const std::string tooSmall = "číslo příliš malé pro své pole: ";
    const std::string exponent = "číslo s exponentem, tyto soubory píší čísla jen číslicemi a tečkou: ";
    struct Check {
        std::string line;
        std::string word;  // as the message names it; empty: the line loads
        std::string cause = {};  // what the message says of it
    };
    // The cause is the true one: a word is no number, or too large or too
    // small for any field, or a number written with an exponent.
    const std::vector<Check> checks = {
        {"G1 Xnan Y5", "XNAN", noNumber},
        {"G1 X5 Yinf", "YINF", noNumber},
        {"G0 Z-INF", "Z-INF", noNumber},
        {"G1 X1" + many, "X1" + std::string(38, '0'), tooLarge},
        {"G1 X1234567890123456", "X1234567890123456", tooLarge},
        {"G1 X-1234567890123456.5 Y1", "X-1234567890123456.5", tooLarge},
        {"G1 X1 F1" + many + ".5", "F1" + std::string(38, '0'), tooLarge},
        {"G1 X1e400", "X1E400", tooLarge},
        {"G1 X1e-400", "X1E-400", tooSmall},
        {"G1 X-2.5e-4000 Y1", "X-2.5E-4000", tooSmall},
        {"G1 X1e5", "X1E5", exponent},
        {"G1 X1e16", "X1E16", tooLarge},
        {"G1 X5 Y2.5e-3 ; mm", "Y2.5E-3", exponent},
        {"G0 Z1.E+2", "Z1.E+2", exponent},
        {"G1X1E2Y3", "X1E2", exponent},
        {"G1 X0e-400", "X0E-400", exponent},
        {"G1 X123456789012345", ""},
        {"G1 X0000000000000000001.5", ""},
        {"G1 X1.1234567890123456789", ""},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.line.substr(0, 40));
        test::GcodeFixture f;
        test::ScriptedOperator op;
        OperatorScope scope(op);
        if (c.word.empty()) {
            EXPECT_EQ(f.Load(kPrefix + c.line), kLoaded);
            EXPECT_TRUE(op.Done());
            continue;
        }
        op.Then(1, "", "TTolvMsgDialog");
        EXPECT_EQ(f.Load(kPrefix + c.line + "\nG1 X2"), StoppedAt(1));
        EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), Lines{StopMessage(3, c.cause + c.word)});
        EXPECT_EQ(f.errors.codes, std::vector<int>{5107});
        EXPECT_TRUE(f.Lines().empty());
    }
}

// A file that is no text (a program of another machine's controller, an
// image, named .nc) is refused as such at its first line of control bytes,
// not by a cause its bytes happen to spell.
TEST(GcodeReader, AFileThatIsNoTextIsRefusedAsSuch) {
    // Bytes as a binary file has them: a header, then bytes of every value,
    // which spell a word here and there.
    std::string binary("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0>\0", 20);
    for (int i = 0; i < 4000; ++i) binary += static_cast<char>((i * 7919 + 13) % 256);
    const struct {
        const char* name;
        std::string file;
        int line;
    } cases[] = {
        {"binary", binary, 1},
        {"text, then binary", "T1\nG0 X1 Y2 Z5\n" + binary, 3},
        {"a line with a NUL", "T1\nG0 X1 Y2 Z5\nG1 X5" + std::string(1, '\0') + "\n", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::GcodeFixture f;
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.Then(1, "", "TTolvMsgDialog");
        EXPECT_FALSE(f.Load(c.file).Loaded);
        EXPECT_EQ(op.TextsOf("TTolvMsgDialog"),
                  Lines{"Chyba při načítání G-kódu: " + f.dir.File("prog.nc") + " - soubor není textový (řádek " +
                        std::to_string(c.line) + ")"});
        EXPECT_TRUE(f.Lines().empty());
        EXPECT_TRUE(op.Done());
    }
}

// The ignored-lines window names each line and shows its words as the file
// writes them, also a word the steps cut letters out of.
TEST(GcodeReader, IgnoredWordsAreShownAsWritten) {
    test::GcodeFixture f;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, "", "TFormIgnore");
    ASSERT_EQ(f.Load(kPrefix + "G1 X1 Y[#<yscale>*2.5]\nG1 X2 m15 ; note\nG1X3Q7"), kLoaded);
    EXPECT_EQ(IgnoredLines(), (Lines{"řádek 3: Y[#<yscale>*2.5]", "řádek 4: m15", "řádek 5: G1X3Q7"}));
    EXPECT_TRUE(op.Done());
}

// A canned cycle's words that its expansion does not use (a repeat count,
// polar coordinates, a return to the R level) are listed; R itself and G98
// are what the expansion does anyway.
TEST(GcodeReader, CycleWordsTheExpansionDoesNotUseAreIgnored) {
    test::GcodeFixture f;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, "", "TFormIgnore");
    ASSERT_EQ(f.Load(kPrefix + "G98 G81 X10 Y10 Z-5 R2 L3 F200\nG99 G81 X20 Y10 Z-5 R2\nX30\nG81 X40 Y10 Z-5 R2 H5 @40"),
              kLoaded);
    EXPECT_EQ(f.Lines(), (Lines{"T1", "G0 X0.0 Y0.0 Z5.0 A0.0", "F200.0", "G0 X10.0 Y10.0 ;Cyklus G81", "G1 Z-5.0",
                                "G0 Z5.0 ;Konec cyklu", "G0 X20.0 ;Cyklus G81", "G1 Z-5.0", "G0 Z5.0 ;Konec cyklu",
                                "G0 X30.0 ;Cyklus G81", "G1 Z-5.0", "G0 Z5.0 ;Konec cyklu", "G0 X40.0 ;Cyklus G81",
                                "G1 Z-5.0", "G0 Z5.0 ;Konec cyklu"}));
    EXPECT_EQ(IgnoredLines(), (Lines{"řádek 3: L3", "řádek 4: G99", "řádek 6: H5 @40"}));
}

// A program none of whose lines became a move loads, and says that it holds
// nothing to cut.
TEST(GcodeReader, ProgramWithoutMotionSaysSo) {
    test::GcodeFixture f;
    GcodeCfg.KontrolaPoVymene = false;
    f.WriteCfg();
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, "", "TFormIgnore").Then(1, "", "TTolvMsgDialog");
    ASSERT_EQ(f.Load("M3 S1000\nG0 X[#1] Y[#2]\nG1 Z[#3+1]\nM5"), kLoaded);
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), Lines{"Program neobsahuje žádný pohyb: prog.nc"});
    EXPECT_EQ(f.Lines(), (Lines{"S1000.0", "M3", "M5"}));
    EXPECT_TRUE(op.Done());
}

// The corners of a loaded program are smoothed when a line it writes holds
// G64; a G64 that stands only in a comment leaves the corners as they are
// (the pass would change nothing there).
TEST(GcodeReader, ContinuousPathWordSmoothsTheCornersOfTheLoad) {
    test::GcodeFixture f;
    Glob.PathMode = 0;
    Glob.ChamferAll = true;
    Glob.ChamferPass = 1;
    Glob.MaxPathError = 0.1L;
    Glob.MezniUhel[0] = 44;
    ASSERT_EQ(f.Load("T1\nG0 X0 Y0 Z0\nG64\nG1 X10\nG1 Y10"), kLoaded);
    EXPECT_EQ(f.Lines(), (Lines{"T1", "G0 X0.0 Y0.0 Z0.0 A0.0", "G64", "G1 X   9.859 Y   0.000 Z   0.000",
                                "G1 X  10.000 Y   0.141 Z   0.000", "G1 Y10.0"}));
    ASSERT_EQ(f.Load("T1\nG0 X0 Y0 Z0 (G64 later)\nG1 X10\nG1 Y10"), kLoaded);
    EXPECT_EQ(f.Lines(), (Lines{"T1", "G0 X0.0 Y0.0 Z0.0 A0.0 (G64 later)", "G1 X10.0", "G1 Y10.0"}));
}

TEST(GcodeReader, MultipliersApply) {
    test::GcodeFixture f;
    GcodeCfg.NasobitelSouradnic = 25.4L;
    GcodeCfg.NasobitelRychlosti = 0.5L;
    GcodeCfg.NasobitelOtacek = 2;
    GcodeCfg.NasobitelProdlev = 0.001L;
    f.WriteCfg();
    ASSERT_EQ(f.Load("T1\nG0 X1 Y0 Z0 F100 S50\nG4 X500"), kLoaded);
    EXPECT_EQ(f.Lines(), (Lines{"T1", "F50.0", "S100.0", "G0 X25.4 Y0.0 Z0.0 A0.0", "G4 X0.5"}));
}

// A multiplier of 0 in the settings file would load every coordinate as 0
// (a rapid to the work zero, every cut gone) and report success: the file's
// 0 is told, and the program loads at its own scale. A second load that
// reads the same file does not tell it again.
TEST(GcodeReader, AZeroCoordinateMultiplierInTheFileIsToldAndNotApplied) {
    test::GcodeFixture f;
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    // The shipped file as an operator edits it.
    std::string cfg = test::ShippedFile("Gcode.gcfg");
    const size_t at = cfg.find("NasobitelSouradnic='1'");
    ASSERT_NE(at, std::string::npos);
    f.dir.Write("Gcode.gcfg", cfg.replace(at, 22, "NasobitelSouradnic='0'"));
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, "", "TTolvMsgDialog");
    const std::string program = "T1\nG0 X100 Y50 Z20\nG1 Z-5\nG1 X150";
    ASSERT_EQ(f.Load(program), kLoaded);
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"),
              Lines{f.dir.File("Gcode.gcfg") + ": Násobitel nesmí být 0, platí: NasobitelSouradnic='1'"});
    const Lines cut = {"T1", "G0 X100.0 Y50.0 Z20.0 A0.0", "G1 Z-5.0", "G1 X150.0"};
    EXPECT_EQ(f.Lines(), cut);
    ASSERT_EQ(f.Load(program), kLoaded);
    EXPECT_EQ(f.Lines(), cut);
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(test::SysLinesWith("Err:Gcode.gcfg NasobitelSouradnic='0' refused, NasobitelSouradnic='1' in force").size(),
              2u);
}

TEST(GcodeReader, LinesEndWithLfCrLfOrALoneCr) {
    test::GcodeFixture f;
    ASSERT_EQ(f.Load("T1\r\nG0 X0 Y0 Z5 ;a\r\r\nM3\rM5"), kLoaded);
    EXPECT_EQ(f.Lines(), (Lines{"T1", "G0 X0.0 Y0.0 Z5.0 A0.0 ;a", "M3", "M5"}));
}

TEST(GcodeReader, StartsAtTheMachineZeroInProgramCoordinates) {
    test::GcodeFixture f;
    GcodeCfg.KontrolaPoVymene = false;
    f.WriteCfg();
    Glob.RefBodGlob = {10, 20, 30, 0};
    Glob.RefBodLoc = {1, 2, 3, 4};
    G52Offset = {0, 0, 1, 0};
    ASSERT_EQ(f.Load("G0 X5\nG91\nG1 Y1"), kLoaded);
    EXPECT_EQ(f.Lines(), (Lines{"G0 X5.0 Y-18.0 Z-28.0 A4.0", "G91", "G1 Y-17.0"}));
}

TEST(GcodeReader, LongCommentIsCutToTheLineLimit) {
    test::GcodeFixture f;
    ASSERT_EQ(f.Load("T1 ;" + std::string(300, 'c') + "\nG0 X0 Y0 Z0"), kLoaded);
    ASSERT_EQ(f.Lines().size(), 2u);
    EXPECT_EQ(f.Lines()[0].size(), 255u);
}

TEST(GcodeReader, MissingFileLoadsNothing) {
    test::GcodeFixture f;
    EXPECT_EQ(LoadGcode(f.dir.File("none.nc")), StoppedAt(0));
    EXPECT_TRUE(NcLineList.Empty());
}


// With the English language file every word the reader says is English: the
// stop's line and cause, an arc's refusal and the words behind a comment.
TEST(GcodeReader, SpeaksTheLanguageFile) {
    struct Check {
        const char* name;
        std::string program;
        Lines shown;    // the message boxes, in order
        Lines ignored;  // the ignored-lines window
    };
    const std::string stop = "Error loading the G-code, line ";
    const std::vector<Check> checks = {
        {"ArcWithoutCentre",
         kPrefix + "G0 Z0\nG2 X10 Y0",
         {stop + "4: the arc has no centre (I, J, K or R): radius to the start 0.000 mm, to the end 10.000 mm"},
         {}},
        {"CentreAfterAComment",
         kPrefix + "G0 Z0\nG2 X10 Y0 (270 360) I5 J0",
         {stop + "4: the arc's centre (I, J, K, R) stands after a bracketed comment, not read: I5 J0"},
         {"line 4 after a comment: I5 J0"}},
        {"ArcOffItsCircle",
         kPrefix + "G2 X10.06 Y0 I5 J0",
         {stop + "3: the end of the arc is not on its circle: radius to the start 5.000 mm, to the end 5.060 mm. "
                 "The program may use relative centres (I, J, K)."},
         {}},
        {"MoveBeforeTheTool", "(first)\n\ng0 x10 y10 z5", {stop + "3: a move before the first tool selection (T)"}, {}},
        {"FirstMoveLacksAnAxis", "T1\nG0 X10 Y10",
         {stop + "2: the first move after the tool selection lacks Z (T1); the G-code setting \"Check the first move "
                 "after a tool change\" switches it off"},
         {}},
        {"FirstCycleLacksAnAxis", "T1\nG81 X1 Z-1",
         {stop + "2: the first G81 after a tool selection lacks X or Y"}, {}},
        {"PeckWithoutDepth", "T1\nG83 X1 Y1 Z-1", {stop + "2: G83 without a peck depth (Q)"}, {}},
        {"MachineCoordinates", "T1\nG0 X0 Y0 Z-2\nG53 G0 Z0",
         {stop + "3: G53 (a move in machine coordinates) is not supported"}, {}},
        {"RadiusTooShort", "T1\nG0 X0 Y0 Z0\nG2 X10 Y0 R4.99",
         {stop + "3: the arc's radius does not reach its end point"}, {}},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.name);
        test::GcodeFixture f;
        test::ShippedEnglish english;
        ASSERT_TRUE(english.loaded);
        test::ScriptedOperator op;
        OperatorScope scope(op);
        for (size_t i = 0; i < c.shown.size(); ++i) op.Then(1, "", "TTolvMsgDialog");
        EXPECT_FALSE(f.Load(c.program).Loaded);
        EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), c.shown);
        EXPECT_EQ(IgnoredLines(), c.ignored);
    }
    // A tool the program may not use, and a program without a move.
    {
        test::GcodeFixture f;
        f.UseToolChecks(false);
        test::ShippedEnglish english;
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.Then(1, "", "TTolvMsgDialog");
        EXPECT_EQ(f.Load("T3"), StoppedAt(0));
        EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), Lines{stop + "1: Tool T3 is used as a probe."});
    }
    {
        test::GcodeFixture f;
        GcodeCfg.KontrolaPoVymene = false;
        f.WriteCfg();
        test::ShippedEnglish english;
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.Then(1, "", "TTolvMsgDialog");
        ASSERT_EQ(f.Load("M3 S1000\nM5"), kLoaded);
        EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), Lines{"The program holds no move: prog.nc"});
    }
}

}  // namespace
}  // namespace tolvex
