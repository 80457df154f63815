#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// The job-wide set values that travel with the 64 tool layers in the set and
// drawing files (their names are the files' keys). Lengths in mm, feeds in
// mm/s; the feed unit the operator sees is Glob.FeedUnitmmpm, a setting of
// the configuration file.
struct TJobSetValues {
    long double Rychloposuv = 0;     // rapid feed
    long double PrejezdNadMat = 0;   // traverse height above the material
    // Height above the material where the plunge feed begins; a pecking
    // cycle returns to the previous peck depth plus this height.
    long double VyskaZapichRez = 0;
    long double PrejezdNadUpin = 0;  // traverse height above the clamps
    std::string PocatekXY;           // the XY origin, as text
    std::string RozmerPolot;         // the blank's size, as text
    int32_t MatIndex = 0;            // the blank's material index (written, never read back)
    std::string MatPolot;            // the blank's material, as text
    std::string Poznamka;            // note of the set
};

extern TJobSetValues SetValues;

// The configuration's general parameters ("[GENERALPAR]": the rapid feed, the
// two traverse heights, the approach distance) as the set values a job
// starts from; a set or drawing file read later sets its own.
void SetValuesFromConfiguration();

}  // namespace tolvex
