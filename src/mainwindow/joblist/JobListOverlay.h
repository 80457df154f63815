#pragma once

namespace tolvex {

class GlCalls;

// The job list over the job view while it is in force: one line per job,
// red when it failed, yellow while pending, green when done.
void DrawJobListOverlay(GlCalls& gl, int width, int height);

}  // namespace tolvex
