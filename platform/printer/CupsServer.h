#pragma once
// Whether the print system can be reached at all.  libcups answers a server that is down as if
// it had no such printer ("No default destination", "The printer or class does not exist"): a
// failure is put to this first, so that it is said as what it is.

#include <optional>
#include <string>

// The message for a CUPS server that cannot be reached ("CUPS に接続できません: REASON"); nothing
// when a connection to it can be made, within the printer's answer limit.
std::optional<std::string> CupsServerProblem();

// The message for a CUPS server that takes a connection and does not answer within the limit.
std::string CupsSilentMessage();
