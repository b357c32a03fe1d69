#pragma once

// What the logging client and the log server agree on: the server's identity, its settings key and
// the states it answers with.

#include <cstdint>

/// The server's main window is found by these two.
inline constexpr char kServerClassName[] = "TfZrSrvr";
inline constexpr char kServerTitle[] = "ZrLogger";

/// Below HKEY_CURRENT_USER.
inline constexpr char kLoggerKey[] = "\\Software\\Kelmar\\ZrLogger";
inline constexpr char kLogPathValue[] = "LogPath";  // the command line that starts the server
inline constexpr char kLogRunningValue[] = "LogRunning";
inline constexpr char kLogDesigningValue[] = "LogDesigning";

/// The reply to every line.
enum class TServerState : std::uint8_t { Unknown = 0, Suspended = 1, Active = 2 };
