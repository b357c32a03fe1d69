#include "exceptions/support/common/readable_memory.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

/// A guard, no-cache or write-combine bit beside one of these makes a region unreadable.
constexpr std::array<DWORD, 7> kReadableProtections = {
    PAGE_READONLY,     PAGE_READWRITE,         PAGE_WRITECOPY,        PAGE_EXECUTE,
    PAGE_EXECUTE_READ, PAGE_EXECUTE_READWRITE, PAGE_EXECUTE_WRITECOPY};

}  // namespace

bool IsReadableProtection(unsigned long protection) {
  return std::ranges::find(kReadableProtections, protection) != kReadableProtections.end();
}

size_t IsCodeReadable(const void* address, size_t length) {
  auto position = reinterpret_cast<std::uintptr_t>(address);
  size_t readable = 0;
  while (true) {
    MEMORY_BASIC_INFORMATION region;
    if (VirtualQuery(reinterpret_cast<const void*>(position), &region, sizeof region) !=
            sizeof region ||
        region.State != MEM_COMMIT || !IsReadableProtection(region.Protect)) {
      return 0;
    }
    const auto region_end =
        reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
    readable += region_end - position;
    if (readable >= length || region_end == 0) return readable;
    position = region_end;
  }
}

bool IsReadableRange(const void* address, size_t length) {
  return length == 0 || IsCodeReadable(address, length) >= length;
}
