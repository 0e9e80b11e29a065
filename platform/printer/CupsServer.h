#pragma once
// Whether the print system can be reached at all.  libcups answers a server that is down as if
// it had no such printer ("No default destination", "The printer or class does not exist"): a
// failure is put to this first, so that it is said as what it is.

#include <cups/cups.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

// A connection of its own to the CUPS server (cupsServer()), whose requests give up after
// `limit`; none when it cannot be made within that.
using CupsConnection = std::unique_ptr<http_t, decltype(&httpClose)>;
CupsConnection ConnectToCupsServer(std::chrono::milliseconds limit);

// The message for a CUPS server that cannot be reached ("CUPS に接続できません: REASON"); nothing
// when a connection to it can be made, within the printer's answer limit.
std::optional<std::string> CupsServerProblem();

// Whether the server answers a request of its own (its default destination) within a second.
bool CupsServerAnswers();

// The message for a server that takes a connection and does not answer within the limit.
std::string CupsSilentMessage();

// The message for a look at `printer` that did not end within the limit: the printer's when the
// server answers a request of its own at once (a printer that cannot be reached holds a look as
// long), else the server's ("CUPS に接続できません (SERVER): 5 秒のうちに応答がありません").
std::string SilentLookMessage(const std::string& printer);
