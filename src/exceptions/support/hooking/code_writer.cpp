#include "exceptions/support/hooking/code_writer.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

#include "exceptions/support/hooking/splice_plan.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/module.h"

namespace {

constexpr std::uintptr_t kSharedAreaStart = 0x80000000;

std::uint32_t AddressValue(const void* address) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
}

}  // namespace

bool WriteCode(void* address, const void* bytes, size_t count) {
  DWORD protection = 0;
  if (!VirtualProtect(address, count, PAGE_EXECUTE_READWRITE, &protection)) return false;
  std::memcpy(address, bytes, count);
  VirtualProtect(address, count, protection, &protection);
  FlushInstructionCache(GetCurrentProcess(), address, count);
  return true;
}

bool WriteJump(void* at, const void* target) {
  const auto jump = JumpBytes(AddressValue(at), AddressValue(target));
  return WriteCode(at, jump.data(), jump.size());
}

bool WriteSlot(void** slot, const void* value) {
  MEMORY_BASIC_INFORMATION region{};
  if (VirtualQuery(slot, &region, sizeof region) != sizeof region || region.State != MEM_COMMIT)
    return false;
  return WriteCode(slot, &value, sizeof value);
}

bool IsWindows9x() {
  return WindowsVersion().dwPlatformId != VER_PLATFORM_WIN32_NT;
}

bool IsSharedArea(const void* address) {
  return IsWindows9x() && reinterpret_cast<std::uintptr_t>(address) >= kSharedAreaStart;
}

std::string ModuleFileOf(const void* address) {
  const HMODULE module = ModuleOfAddress(address);
  return module ? ExtractFileName(ModuleFileName(module)) : std::string();
}
