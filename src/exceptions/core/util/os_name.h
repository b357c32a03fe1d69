#pragma once

// The name of the operating system, as a report shows it.

#include <string>

struct OsVersion {
  enum class Platform { Windows9x, WindowsNt, Other };
  Platform platform = Platform::Other;
  unsigned major = 0;
  unsigned minor = 0;
  std::string service_text;  // such as "B" for a second release of Windows 95
};

/// "Microsoft Windows " and the system's name; systems named after XP's successor by their version
/// numbers, such as "Microsoft Windows 6.1".
std::string OsNameText(const OsVersion& version);
