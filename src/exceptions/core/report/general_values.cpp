#include "exceptions/core/report/general_values.h"

#include <windows.h>

#include <iphlpapi.h>
#include <shellapi.h>

#include <memory>
#include <vector>

#include "exceptions/core/symbols/modules_list.h"
#include "exceptions/core/util/date_text.h"
#include "exceptions/core/util/os_name.h"
#include "exceptions/core/util/text_routines.h"
#include "exceptions/support/common/registry_text.h"
#include "exceptions/support/common/utc_offset.h"
#include "platform/runtime/handles.h"
#include "platform/runtime/module.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kProcessorKey[] = "\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
constexpr char kUnknownType[] = "Unknown exception type.";
constexpr char kUnknownMessage[] = "Unknown error message.";
constexpr size_t kClassNameRoom = 256;
constexpr size_t kCaptionRoom = 257;

std::string FileNameOnly(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DateValue(TDateTime time) {
  return time == 0 ? std::string() : DateText(time, UtcOffsetMinutes());
}

void FillApplication(GeneralValues& values, const ExceptionFacts& facts) {
  const std::string program = ModuleFileName(nullptr);
  values.start_date = DateValue(facts.start_time);
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(program.c_str(), &handle);
  std::vector<char> block(size);
  if (size != 0 && GetFileVersionInfoA(program.c_str(), 0, size, block.data())) {
    struct Translation {
      WORD language, code_page;
    }* translation = nullptr;
    UINT length = 0;
    if (VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                       reinterpret_cast<void**>(&translation), &length) &&
        length >= sizeof(Translation)) {
      const std::string path = Format("\\StringFileInfo\\%04X%04X\\FileDescription",
                                      translation->language, translation->code_page);
      char* text = nullptr;
      if (VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&text), &length) &&
          length > 1)
        values.name_description = std::string(text, strnlen(text, length));
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    if (VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length) && fixed)
      values.version_number =
          VersionNumberText(HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                            HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
  }
  if (values.name_description.empty()) values.name_description = FileNameOnly(program);
  int count = 0;
  std::vector<std::string> parameters;
  if (LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) {
      char text[1024];
      const int length =
          WideCharToMultiByte(CP_ACP, 0, arguments[i], -1, text, sizeof text, nullptr, nullptr);
      parameters.emplace_back(text, length > 0 ? length - 1 : 0);
    }
    LocalFree(arguments);
  }
  values.parameters = ParametersText(parameters);
  // The stored date is UTC: shown in local time.
  values.compilation_date =
      facts.compilation_date == 0
          ? std::string()
          : DateText(facts.compilation_date + UtcOffsetMinutes() / double(kMinutesPerDay),
                     UtcOffsetMinutes());
}

void FillException(GeneralValues& values, const ExceptionFacts& facts) {
  values.exception_date = DateValue(facts.exception_time);
  values.address =
      facts.address ? IntToHex(reinterpret_cast<std::uintptr_t>(facts.address), 8) : std::string();
  // An address in no module names none: a null handle would name the program.
  const HMODULE module = facts.address ? ModuleOfAddress(facts.address) : nullptr;
  values.module = module ? FileNameOnly(GetModuleFile(module)) : std::string();
  values.type = facts.type.empty() ? kUnknownType : facts.type;
  values.message =
      facts.is_exception_object ? CompleteMessage(facts.message) : std::string(kUnknownMessage);
}

void FillActiveWindow(GeneralValues& values, const ExceptionFacts& facts) {
  values.has_active_window = facts.has_active_window;
  if (!facts.has_active_window) return;
  if (HWND window = GetForegroundWindow()) {
    char name[kClassNameRoom];
    const int length = GetClassNameA(window, name, sizeof name);
    values.form_class = length > 0 ? std::string(name, length) : std::string();
    char caption[kCaptionRoom];
    const LRESULT copied =
        DefWindowProcA(window, WM_GETTEXT, sizeof caption, reinterpret_cast<LPARAM>(caption));
    values.form_text = SingleLineText(std::string(caption, copied > 0 ? copied : 0));
  }
  values.control_class = facts.control_class;
  values.control_text = SingleLineText(facts.control_text);
}

std::uint64_t UpTimeMilliseconds() {
  using TickCount64 = ULONGLONG(WINAPI*)();
  const auto tick_count = reinterpret_cast<TickCount64>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount64")));
  return tick_count ? tick_count() : GetTickCount();
}

void FillDisks(GeneralValues& values) {
  using DiskFreeSpace = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
  const auto free_space = reinterpret_cast<DiskFreeSpace>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetDiskFreeSpaceExA")));
  const std::string file = ModuleFileName(OwnModule());
  ULARGE_INTEGER available{}, total{}, free{};
  if (!free_space || file.size() < 2 || file[1] != ':' ||
      !free_space((file.substr(0, 2) + "\\").c_str(), &available, &total, &free))
    return;
  values.total_disk = DiskText(total.QuadPart);
  values.free_disk = DiskText(available.QuadPart);
}

void FillComputer(GeneralValues& values) {
  char name[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD length = sizeof name;
  if (GetComputerNameA(name, &length)) values.computer_name.assign(name, length);
  char user[257];
  length = sizeof user;
  if (GetUserNameA(user, &length) && length > 0) values.user.assign(user, length - 1);
  MEMORYSTATUSEX memory{};
  memory.dwLength = sizeof memory;
  if (GlobalMemoryStatusEx(&memory)) {
    values.total_memory = MemoryText(memory.ullTotalPhys);
    values.free_memory = MemoryText(memory.ullAvailPhys);
  }
  FillDisks(values);
  values.up_time = UpTimeText(UpTimeMilliseconds());
  values.processor =
      ProcessorText(ReadRegistryText(HKEY_LOCAL_MACHINE, kProcessorKey, "ProcessorNameString"),
                    ReadRegistryText(HKEY_LOCAL_MACHINE, kProcessorKey, "VendorIdentifier"),
                    ReadRegistryText(HKEY_LOCAL_MACHINE, kProcessorKey, "Identifier"));
  HDC screen = GetDC(nullptr);
  values.display_mode =
      DisplayModeText(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                      screen ? GetDeviceCaps(screen, BITSPIXEL) : 0);
  if (screen) ReleaseDC(nullptr, screen);
}

void FillSystem(GeneralValues& values) {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (GetVersionExA(&version)) {
    OsVersion os;
    os.platform = version.dwPlatformId == VER_PLATFORM_WIN32_NT ? OsVersion::Platform::WindowsNt
                  : version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS
                      ? OsVersion::Platform::Windows9x
                      : OsVersion::Platform::Other;
    os.major = version.dwMajorVersion;
    os.minor = version.dwMinorVersion;
    os.service_text = Trim(version.szCSDVersion);
    values.system_type = OsNameText(os);
    values.build_number = std::to_string(os.platform == OsVersion::Platform::WindowsNt
                                             ? version.dwBuildNumber
                                             : LOWORD(version.dwBuildNumber));
    values.update = os.service_text;
  }
  char language[1024];
  const LCID locale = MAKELCID(GetSystemDefaultLangID(), SORT_DEFAULT);
  const int length = GetLocaleInfoA(locale, LOCALE_SENGLANGUAGE, language, sizeof language);
  if (length > 1) values.language.assign(language, length - 1);
}

std::string AddressOf(const IP_ADDR_STRING* entry, bool mask) {
  if (!entry) return {};
  return mask ? entry->IpMask.String : entry->IpAddress.String;
}

void FillNetwork(GeneralValues& values) {
  using AdaptersInfo = DWORD(WINAPI*)(PIP_ADAPTER_INFO, PULONG);
  using PerAdapterInfo = DWORD(WINAPI*)(ULONG, PIP_PER_ADAPTER_INFO, PULONG);
  const UniqueLibrary library(LoadLibraryA("iphlpapi.dll"));
  if (!library) return;
  const auto adapters_info = reinterpret_cast<AdaptersInfo>(
      reinterpret_cast<void*>(GetProcAddress(library.get(), "GetAdaptersInfo")));
  const auto per_adapter = reinterpret_cast<PerAdapterInfo>(
      reinterpret_cast<void*>(GetProcAddress(library.get(), "GetPerAdapterInfo")));
  if (!adapters_info || !per_adapter) return;
  ULONG size = 0;
  if (adapters_info(nullptr, &size) != ERROR_BUFFER_OVERFLOW || size == 0) return;
  std::vector<std::uint8_t> buffer(size);
  auto* first = reinterpret_cast<PIP_ADAPTER_INFO>(buffer.data());
  if (adapters_info(first, &size) != NO_ERROR) return;
  std::vector<AdapterValues> adapters;
  for (const IP_ADAPTER_INFO* adapter = first; adapter; adapter = adapter->Next) {
    AdapterValues& row = adapters.emplace_back();
    row.dhcp = adapter->DhcpEnabled != 0;
    row.ip_address = AddressOf(&adapter->IpAddressList, false);
    row.mask = AddressOf(&adapter->IpAddressList, true);
    row.gateway = AddressOf(&adapter->GatewayList, false);
    ULONG per_size = 0;
    if (per_adapter(adapter->Index, nullptr, &per_size) != ERROR_BUFFER_OVERFLOW) continue;
    std::vector<std::uint8_t> per_buffer(per_size);
    auto* info = reinterpret_cast<PIP_PER_ADAPTER_INFO>(per_buffer.data());
    if (per_adapter(adapter->Index, info, &per_size) != NO_ERROR) continue;
    row.dns1 = AddressOf(&info->DnsServerList, false);
    if (info->DnsServerList.Next) row.dns2 = AddressOf(info->DnsServerList.Next, false);
  }
  values.network = NetworkColumnsOf(adapters);
}

}  // namespace

GeneralValues GatherGeneralValues(const ExceptionFacts& facts) {
  GeneralValues values;
  FillNetwork(values);
  FillApplication(values, facts);
  FillException(values, facts);
  FillActiveWindow(values, facts);
  FillComputer(values);
  FillSystem(values);
  return values;
}
