#include "exceptions/core/report/report_values.h"

#include <cmath>

#include "exceptions/core/util/text_routines.h"
#include "platform/runtime/text.h"

namespace {

constexpr double kMegabyte = 1048576.0;
constexpr double kGigabyte = 1073741824.0;
constexpr std::uint64_t kSecond = 1000;
constexpr std::uint64_t kMinute = 60 * kSecond;
constexpr std::uint64_t kHour = 60 * kMinute;
constexpr std::uint64_t kDay = 24 * kHour;
constexpr size_t kAddressPartDigits = 3;
constexpr char kEmptyAddress[] = "000.000.000.000";
constexpr char kColumnSeparator[] = " - ";
constexpr size_t kDhcpStateWidth = 16;

std::string Counted(std::uint64_t count, const char* unit) {
  return Format("%llu %s%s", static_cast<unsigned long long>(count), unit, count > 1 ? "s" : "");
}

void AddColumnValue(std::string& column, std::string_view value) {
  column += value;
  column += kColumnSeparator;
}

void DropLastSeparator(std::string& column) {
  const std::string_view separator = kColumnSeparator;
  if (column.ends_with(separator)) column.erase(column.size() - separator.size());
}

}  // namespace

std::string MemoryText(std::uint64_t bytes) {
  return Format("%.0f Mb", std::round(static_cast<double>(bytes) / kMegabyte));
}

std::string DiskText(std::uint64_t bytes) {
  std::string number = Format("%.2f", static_cast<double>(bytes) / kGigabyte);
  while (number.ends_with('0')) number.pop_back();
  if (number.ends_with('.')) number.pop_back();
  return number + " Gb";
}

std::string UpTimeText(std::uint64_t milliseconds) {
  const std::uint64_t days = milliseconds / kDay;
  const std::uint64_t hours = milliseconds % kDay / kHour;
  const std::uint64_t minutes = milliseconds % kHour / kMinute;
  const std::uint64_t seconds = milliseconds % kMinute / kSecond;
  std::string text;
  if (days > 0) text += Counted(days, "day") + ", ";
  if (hours > 0) text += Counted(hours, "hour") + ", ";
  return text + Counted(minutes, "minute") + ", " + Counted(seconds, "second");
}

std::string DisplayModeText(int width, int height, int bits_per_pixel) {
  return Format("%d x %d, %d bit", width, height, bits_per_pixel);
}

std::string ProcessorText(std::string_view name, std::string_view vendor,
                          std::string_view identifier) {
  std::string text = Trim(name);
  if (text.empty()) {
    text = Trim(vendor);
    const std::string id = Trim(identifier);
    if (!text.empty() && !id.empty()) text += " - " + id;
  }
  return text.empty() ? "Unknown processor" : text;
}

std::string VersionNumberText(std::uint16_t major, std::uint16_t minor, std::uint16_t release,
                              std::uint16_t build) {
  if (major == 0 && minor == 0 && release == 0 && build == 0) return {};
  return Format("%u.%u.%u.%u", major, minor, release, build);
}

std::string ParametersText(const std::vector<std::string>& parameters) {
  std::string text;
  for (const std::string& parameter : parameters) {
    if (!text.empty()) text += ' ';
    text += '"' + parameter + '"';
  }
  return text;
}

std::string CompleteMessage(std::string message) {
  if (!message.empty() && !message.ends_with('.')) message += '.';
  return message;
}

std::string CleanMessageText(std::string_view text) {
  std::string clean(text);
  for (char& c : clean) {
    const auto code = static_cast<unsigned char>(c);
    if (code < ' ' && c != '\r' && c != '\n') c = ' ';
  }
  return clean;
}

std::string PaddedAddress(std::string_view address) {
  if (address.empty()) return kEmptyAddress;
  std::string padded;
  size_t start = 0;
  while (true) {
    const size_t dot = address.find('.', start);
    const std::string_view part = address.substr(start, dot - start);
    if (part.size() < kAddressPartDigits) padded.append(kAddressPartDigits - part.size(), '0');
    padded += part;
    if (dot == std::string_view::npos) break;
    padded += '.';
    start = dot + 1;
  }
  return padded;
}

NetworkColumns NetworkColumnsOf(const std::vector<AdapterValues>& adapters) {
  NetworkColumns columns;
  for (const AdapterValues& adapter : adapters) {
    // The state's own column is padded, and its separator follows without a blank.
    columns.dhcp += PadText(adapter.dhcp ? "ON" : "OFF", kDhcpStateWidth) + "- ";
    AddColumnValue(columns.ip_address, PaddedAddress(adapter.ip_address));
    AddColumnValue(columns.mask, PaddedAddress(adapter.mask));
    AddColumnValue(columns.gateway, PaddedAddress(adapter.gateway));
    AddColumnValue(columns.dns1, PaddedAddress(adapter.dns1));
    AddColumnValue(columns.dns2, adapter.dns2 ? PaddedAddress(*adapter.dns2) : kEmptyAddress);
  }
  for (std::string* column : {&columns.ip_address, &columns.mask, &columns.gateway, &columns.dns1,
                              &columns.dns2, &columns.dhcp})
    DropLastSeparator(*column);
  return columns;
}
