/*
 * Draws one text line per job over the job view, with the colour taken from the job's state and
 * the words from RJobList.ViewTexts.
 */
#include "mainwindow/joblist/JobListOverlay.h"

#include "mainwindow/view/SceneRender.h"
#include "mainwindow/joblist/JobList.h"

namespace tolvex {

void DrawJobListOverlay(GlCalls& gl, int width, int height) {
    if (!RJobList.Active) return;
    gl.BeginOverlay(width, height);
    for (int i = 1; i <= JobListSize; ++i) {
        const RJobListItem& job = RJobList.Jobs[static_cast<size_t>(i)];
        // A job never used keeps the colour of the line before it.
        if (job.JobState == JobFailed)
            gl.Color(1, 0, 0, 1);
        else if (job.JobState == JobPending)
            gl.Color(1, 1, 0, 1);
        else if (job.JobState == JobDone)
            gl.Color(0, 1, 0, 1);
        const std::string& text = RJobList.ViewTexts[static_cast<size_t>(i)];
        // Rows stand 16 apart from y = 5, so job 1 is at 5 and job 3 at 37; an empty text leaves
        // its row blank.
        if (!text.empty()) GlDrawText(gl, false, text, 5, static_cast<float>(5 + 16 * (i - 1)));
    }
    gl.EndOverlay();
}

}  // namespace tolvex
