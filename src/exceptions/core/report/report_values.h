#pragma once

// The values of a report's general section in their text forms. Counts of bytes and milliseconds
// are 64 bits wide: memory, disks and up time pass what 32 bits hold.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Rounded to whole megabytes: "2048 Mb".
std::string MemoryText(std::uint64_t bytes);

/// In gigabytes with at most two decimals: "12.5 Gb", "931.32 Gb", "3 Gb".
std::string DiskText(std::uint64_t bytes);

/// "3 days, 4 hours, 5 minutes, 6 seconds"; days and hours only when there are any, minutes and
/// seconds always. A unit takes its plural above 1.
std::string UpTimeText(std::uint64_t milliseconds);

/// "1280 x 1024, 32 bit".
std::string DisplayModeText(int width, int height, int bits_per_pixel);

/// The vendor's name for the processor; else vendor and identifier; else "Unknown processor".
std::string ProcessorText(std::string_view name, std::string_view vendor,
                          std::string_view identifier);

/// Four numbers joined by "."; empty for "0.0.0.0".
std::string VersionNumberText(std::uint16_t major, std::uint16_t minor, std::uint16_t release,
                              std::uint16_t build);

/// Every parameter in double quotes, separated by one blank.
std::string ParametersText(const std::vector<std::string>& parameters);

/// A message that ends with a full stop; an empty one stays empty.
std::string CompleteMessage(std::string message);

/// CR, LF and every character from 32 up stay; each other character becomes one blank.
std::string CleanMessageText(std::string_view text);

/// An IPv4 address with every part three digits wide: "192.168.001.010"; an empty one
/// "000.000.000.000".
std::string PaddedAddress(std::string_view address);

/// One network adapter as the report lists it.
struct AdapterValues {
  std::string ip_address;
  std::string mask;
  std::string gateway;
  std::string dns1;
  std::optional<std::string> dns2;
  bool dhcp = false;
};

/// The network rows: one value per adapter, joined by " - ".
struct NetworkColumns {
  std::string ip_address, mask, gateway, dns1, dns2, dhcp;
};
NetworkColumns NetworkColumnsOf(const std::vector<AdapterValues>& adapters);
