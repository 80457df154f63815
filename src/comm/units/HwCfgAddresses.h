#pragma once
#include <string>

namespace tolvex {

// Rewrites the unit address keys of a machine configuration file from the
// hardware list: a line holding one of the keys becomes "  <key>=<address>",
// the address being the one found for the key's role, "N" when no unit
// answered for it (the unit is switched off in the file). The main
// interpolator's keys keep their line when it did not answer: a unit that
// missed one query must not lose the machine its main unit. Every other line
// is copied byte for byte; the previous file is kept as ".bak" and the new
// one written through a temporary file. A failure is logged (5171) and
// shown (389). The record in memory is not changed.
void WriteHwAddressesToCfg(const std::string& file);

}  // namespace tolvex
