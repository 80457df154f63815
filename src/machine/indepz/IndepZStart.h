#pragma once

namespace tolvex {

// The torch-on sequence of height control (control modes 1 to 3): calibrate
// (laser) or find the material during the descent (plasma), bring the head
// to the pierce height, and hand over to the regulation timer. True at once
// while the unit is not used or height control is already engaged. A failure
// logs, shows message 172, stops the unit (forced stop), raises HALT and
// leaves height control disengaged, so that a later start engages it again.
// In control mode 0 the sequence runs on Ip1's Z (IndepZStartEmul).
bool IndepZStart();

}  // namespace tolvex
