#pragma once

namespace tolvex {

// Every record the configuration file fills back to its state at program
// start, before the initialisers run: Glob and the records of the other areas
// beside it (DIO and AIO units, output settings, the cyclic tool check, static
// corrections, the PLC record, statistics, detection switches, HPGL import).
// A record the configuration comes to fill joins this routine.
void ResetConfigRecords();

}  // namespace tolvex
