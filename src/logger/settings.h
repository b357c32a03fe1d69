#pragma once

// The server's settings, below the key that it shares with the logging client.

#include "logclient/channel.h"

inline constexpr const char* kSettingLogDesigning = kLogDesigningValue;
inline constexpr const char* kSettingLogRunning = kLogRunningValue;
inline constexpr char kSettingLogToFile[] = "LogToFile";
inline constexpr char kSettingLogToScreen[] = "LogToScreen";
inline constexpr char kSettingLogFile[] = "LogFile";
inline constexpr char kSettingMinimizeToTray[] = "MinimizeToTray";
inline constexpr char kSettingProgToLog[] = "ProgToLog";
inline constexpr char kSettingDebugging[] = "Debugging";
inline constexpr char kSettingScreenTabWidth[] = "ScreenTabWidth";

inline constexpr int kDefaultScreenTabWidth = 45;
inline constexpr int kDefaultPrintWidth = 50;
