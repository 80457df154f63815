// Any drawing file text must be read into entities, in bounded time and
// memory, with every CAM membership pointing at an entity of the drawing;
// what was read must write back and explode (writing the operations' dump).
// Input: the file's text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cam/CamOps.h"
#include "config/Glob.h"
#include "job/geometry/DrawingLists.h"
#include "job/text/FontSlots.h"
#include "job/text/InternalFont.h"
#include "job/geometry/PlineBuilder.h"
#include "job/text/TextEntities.h"
#include "job/readers/YdfReader.h"
#include "job/readers/YdfWriter.h"
#include "platform/Folders.h"
#include "platform/TextDecode.h"
#include "job/readers/DrawingFileState.h"

#include "FuzzSupport.h"

namespace {

using namespace tolvex;

bool InList(const EntityRecord* e, const EntityRecord* head) {
    for (const EntityRecord* r = head; r; r = r->Next) {
        if (r == e) return true;
        if (r->Kind == EkGroup && InList(e, static_cast<const GroupEntity*>(r)->ChildHead)) return true;
    }
    return false;
}

void Setup() {
    for (int n = 1; n <= LayerCount; ++n) Glob.Layer[n] = LayerRecord{"T" + std::to_string(n), 1, 0, 1};
    Glob.Layer[66].Name = "Gravírování";
    Glob.Layer[67].Show = 0;
    Glob.MinMaxVisible = 1;
    Glob.OSout = 0.01L;
    // The explode writes the operations' dump into the program's logs.
    Glob.ProgDir = fuzz::FuzzDir();
    CreateFolder(Glob.ProgDir + "Logs");
    InstallInternalFont();
    ExplodeTextHandler = &TEnText::ExplodeText;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    // The reader's passes read the file a line at a time, as a load does.
    const std::string file = fuzz::WriteFuzzFile("drawing.ydf", std::string(reinterpret_cast<const char*>(data), size));
    TextFileLines lines;
    if (lines.Open(file) != 0) return 0;

    MemoSaveYDFsetup.clear();
    ReadYdfSetup(lines);
    if (lines.Rewind() != 0) return 0;
    ReadYdfMachine(lines);
    if (lines.Rewind() != 0) return 0;
    TOpList = CamOpTable{};
    TOpList.Count = 60;
    {
        PlineAreaScope area;
        YdfReadState st;
        st.lines = &lines;
        ReadYdfObjects(st, DrawingList.Head, DrawingList.Tail);
        for (const TCamOp& op : TOpList.Ops) {
            for (const EntityRecord* e : op.Parents)
                if (!InList(e, DrawingList.Head)) __builtin_trap();
            for (const EntityRecord* e : op.Children)
                if (!InList(e, DrawingList.Head)) __builtin_trap();
        }
        std::string out;
        for (const EntityRecord* e = DrawingList.Head; e; e = e->Next) {
            if (e->Kind == EkGroup) WriteYdfGroup(static_cast<const GroupEntity*>(e), "  ", out);
            if (e->Kind == EkText) WriteYdfText(static_cast<const TextEntity*>(e), "  ", out);
        }
        ExplodeEntities(DrawingList.Head, ViewList.Head, ViewList.Tail, true);
    }
    FreeJobLists();
    TOpList = CamOpTable{};
    return 0;
}
