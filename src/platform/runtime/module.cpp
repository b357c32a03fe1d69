#include "platform/runtime/module.h"

#include <array>
#include <cstdlib>

extern "C" IMAGE_DOS_HEADER __ImageBase;  // NOLINT(bugprone-reserved-identifier): the linker's name

namespace {

const IMAGE_NT_HEADERS& OwnHeaders() {
  const auto* const image = reinterpret_cast<const char*>(OwnModule());
  return *reinterpret_cast<const IMAGE_NT_HEADERS*>(image + __ImageBase.e_lfanew);
}

}  // namespace

[[gnu::noipa]] HMODULE OwnModule() {
  return reinterpret_cast<HMODULE>(&__ImageBase);
}

HMODULE ModuleOfAddress(const void* address) {
  MEMORY_BASIC_INFORMATION region;
  const bool in_image = VirtualQuery(address, &region, sizeof region) == sizeof region &&
                        region.State == MEM_COMMIT && region.Type == MEM_IMAGE;
  return in_image ? static_cast<HMODULE>(region.AllocationBase) : nullptr;
}

std::string ModuleFileName(HMODULE module) {
  std::array<char, MAX_PATH> buffer{};
  return {buffer.data(), GetModuleFileNameA(module, buffer.data(), buffer.size())};
}

bool IsLibrary() {
  return (OwnHeaders().FileHeader.Characteristics & IMAGE_FILE_DLL) != 0;
}

bool IsConsole() {
  return !IsLibrary() && OwnHeaders().OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_CUI;
}

std::vector<std::string> ProgramParameters() {
  if (__argc < 1 || !__argv) return {};
  return {__argv + 1, __argv + __argc};
}

OSVERSIONINFOA WindowsVersion() {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  GetVersionExA(&version);
  return version;
}
