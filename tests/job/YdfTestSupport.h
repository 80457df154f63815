#pragma once
#include <string>

#include "base/Operator.h"
#include "cam/CamFileSections.h"
#include "config/Glob.h"
#include "job/geometry/PlineBuilder.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "TextTestSupport.h"

namespace tolvex::test {

// CAM sections of a test: only the operation count, kept in a CAMOPLIST
// section, so memberships survive a save and a load.
class CountOnlyCamSections final : public CamFileSections {
public:
    bool SaveCamOps(const std::string& fileName, std::string& out) override;
    void LoadCamOps(const std::string& fileName) override;
    bool failCamOps = false;
};

// Everything a drawing-file test changes, restored at its end: the layers
// (T1 .. T64, Mat, Upin, Koty, Orig), the reference points and flags of
// Glob, the fonts (the built-in one installed), the kept SETUP lines, the
// CAM table and sections, the drawing list, the wall clock and the operator.
class YdfFixture {
public:
    YdfFixture();
    ~YdfFixture();
    YdfFixture(const YdfFixture&) = delete;
    YdfFixture& operator=(const YdfFixture&) = delete;

    TempProgDir dir;
    ScriptedOperator op;
    CountOnlyCamSections cam;

private:
    TGlob saved_;
    FontsScope fonts_;
    OperatorScope operator_;
    PlineAreaScope area_;
};


}  // namespace tolvex::test
