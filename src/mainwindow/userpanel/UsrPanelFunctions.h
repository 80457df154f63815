#pragma once
#include <string>
#include <vector>

namespace tolvex {

// The functions a user button runs, numbered as the button editor lists
// them (1-based; a button keeps its list position, number - 1):
//   1..8     Ip1 spindle clockwise, counter-clockwise (the button's value is the speed)
//   9..32    Ip1 coolant, laser, air blow, machine cover, tool clamp, tool cover
//   33..36, 61..64  Ip2 and Ip3 spindle: no action
//   37..60, 65..88  Ip2 and Ip3 outputs as 9..32
//   89..92   lubrication; 93 its one shot: no action
//   94..97   A-axis brake (On releases it); 98..101 automatic clamp
//   102..105 M10/M11; 106..125 M90/M91 .. M98/M99
//   126..221 DIO outputs 1..24 (system outputs 16..39)
//   222..257 the analog outputs' Set, Inc, Dec: no action
//   258..321 PLC events 229..292
// Each output has four functions in the order On, Off, Switch, Btn.
constexpr int UsrFuncBuiltInCount = 257;
constexpr int UsrFuncPlcFirst = 258;
constexpr int UsrFuncPlcCount = 64;
constexpr int UsrFuncPlcEventOffset = 29;  // function n runs PLC event n - 29

enum class UsrAction { Click, Down, Up };

// The button's function `number` for a click, or the mouse going down or
// up on it. A click runs On, Off or Switch (a Btn function nothing); down
// and up run a Btn function's On and Off. A PLC function runs its event on
// the click with the failed event's retry choice. Switch turns the output
// off when the output is on, else on.
void RunUsrFunction(int number, UsrAction action, const std::string& value);

// A PLC function: the window keeps its button disabled while it runs.
bool IsUsrPlcFunction(int number);

// The function list of the button editor: n + ") " + name for 1..257 and,
// when a PLC configuration is loaded with events, n + ") PLC_" + the name of
// event n - 29 for 258..321.
std::vector<std::string> UsrFunctionList();

}  // namespace tolvex
