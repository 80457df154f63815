#pragma once
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Entities.h"
#include "config/records/HpglImportSettings.h"
#include "job/geometry/PlineBuilder.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "TextTestSupport.h"

namespace tolvex::test {

// What a test of the HPGL and drill readers changes, restored at its end:
// Glob, the HPGL import settings, the drawing list and the operator; the
// system log starts empty and the polyline builder's area is provided.
class DrawingReadFixture {
public:
    DrawingReadFixture() : saved_(Glob), savedHpgl_(HpglImportSettings), operator_(op) {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(200);
        Glob.InputFiltr = 0;
        HpglImportSettings.InHpglX = HpglImportSettings.InHpglY = 1;
    }
    ~DrawingReadFixture() {
        FreeJobLists();
        Glob = saved_;
        HpglImportSettings = savedHpgl_;
    }
    DrawingReadFixture(const DrawingReadFixture&) = delete;
    DrawingReadFixture& operator=(const DrawingReadFixture&) = delete;

    static std::vector<EntityRecord*> Drawing() { return RecordsFrom(DrawingList.Head); }

    TempProgDir dir;
    ScriptedOperator op;

private:
    TGlob saved_;
    THpglImportSettings savedHpgl_;
    OperatorScope operator_;
    PlineAreaScope area_;
};

}  // namespace tolvex::test
