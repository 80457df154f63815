#pragma once
#include <cstdint>
#include <memory>

#include "base/AxisTypes.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/NcLineClass.h"

namespace tolvex {

// Turns NcLineList into 3D polylines in ViewList, one layer per tool, and
// feeds the view's path arrays; marks the layers the program uses.
void BuildNcPreview();

// The same preview built from the lines as the reader writes them, so that
// the program is not read a second time. It is built aside and handed to
// ViewList by Commit, when the program is complete and stays as read;
// otherwise it is dropped with the feed.
class NcPreviewFeed {
public:
    // Only while the view's path arrays are not fed: they follow the
    // preview as it is built.
    static bool Serves();

    NcPreviewFeed();
    ~NcPreviewFeed();
    NcPreviewFeed(const NcPreviewFeed&) = delete;
    NcPreviewFeed& operator=(const NcPreviewFeed&) = delete;

    void Line(const NcLineRead& line);
    // What BuildNcPreview leaves, without reading the program again.
    void Commit();

private:
    struct Builder;
    EntityList list_{};
    std::unique_ptr<Builder> builder_;
    uint8_t plane_ = 1;
    AxisPos4 offset_{};
};

}  // namespace tolvex
