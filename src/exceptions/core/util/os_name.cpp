#include "exceptions/core/util/os_name.h"

#include "platform/runtime/text.h"

namespace {

constexpr unsigned kLastMinorOf95 = 9;
constexpr unsigned kLastMinorOf98 = 89;
constexpr unsigned kMinorOfMe = 90;

std::string Windows9xName(const OsVersion& version) {
  const std::string service = Trim(version.service_text);
  if (version.minor <= kLastMinorOf95) return service == "B" ? "95 OSR 2" : "95";
  if (version.minor <= kLastMinorOf98) return service == "A" ? "98 SE" : "98";
  return version.minor == kMinorOfMe ? "ME" : "";
}

std::string WindowsNtName(const OsVersion& version) {
  struct Named {
    unsigned major;
    unsigned minor;
    const char* name;
  };
  static constexpr Named kNames[] = {
      {4, 0, "NT 4.0"}, {5, 0, "2000"}, {5, 1, "XP"}, {5, 2, "2003"}, {6, 0, "Vista"},
  };
  for (const Named& known : kNames) {
    if (known.major == version.major && known.minor == version.minor) return known.name;
  }
  return Format("%u.%u", version.major, version.minor);
}

}  // namespace

std::string OsNameText(const OsVersion& version) {
  std::string name = "Microsoft Windows ";
  switch (version.platform) {
    case OsVersion::Platform::Windows9x:
      return name + Windows9xName(version);
    case OsVersion::Platform::WindowsNt:
      return name + WindowsNtName(version);
    case OsVersion::Platform::Other:
      break;
  }
  return name;
}
