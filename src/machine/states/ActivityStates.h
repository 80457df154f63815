#pragma once

namespace tolvex {

// The state line's operations that run PLC events or switch the machine
// mode; the plain tags are stats/StateTags.h.

// Rapid feed (events 98 when its tag appears, 99 when it goes) and work
// feed, one replacing the other. The rapid tag is added or removed before
// its event runs, whatever the event's end.
void SetStateRapid();
void ClearStateRapid();
void SetStateWorkFeed();
// ClearStateWorkFeed, then ClearStateRapid.
void ClearStateFeeds();

// Parking (events 100 and 101): a halt at the event leaves the tag as it was.
void SetStateParking();
void ClearStateParking();

// Activities that put the machine into Wait (homing, jog, tool manager) or
// take over the line (hand wheel); jog, tool manager and hand wheel save
// the line first, which drops the transient tags.
void SetStateHoming();
void SetStateJog();
void SetStateToolManager();
void SetStateMpg();

// Remembers the line, then drops the transient tags (dwell, air blow,
// laser, spindle, coolant, feeds, homing).
void SaveStateLabel();

// The return to idle: the A-axis brake engaged when it is wired and open,
// the feeds and the activities' tags dropped, the machine mode Ready, and
// the ready tag shown while the link is connected. After a failed homing
// (HomingFailed) the mode is Wait and the line shows the not-homed tag
// instead of the ready one.
void SetStateReady();

// The tool-in-spindle tag of SpindleTool.AktTool (tools/SpindleTool.h), after
// the spindle's tool changed.
void UpdateToolInSpindleTag();

}  // namespace tolvex
