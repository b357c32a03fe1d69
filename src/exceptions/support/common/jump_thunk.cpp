#include "exceptions/support/common/jump_thunk.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "exceptions/support/common/readable_memory.h"

namespace {

constexpr std::array<unsigned char, 2> kIndirectJump = {0xFF, 0x25};
constexpr size_t kStubSize = 8;

}  // namespace

const void* ResolveJumpThunk(const void* address) {
  if (!IsReadableRange(address, kStubSize)) return address;
  const auto* const code = static_cast<const unsigned char*>(address);
  if (std::memcmp(code, kIndirectJump.data(), kIndirectJump.size()) != 0) return address;

  std::uint32_t slot_address;
  std::memcpy(&slot_address, code + kIndirectJump.size(), sizeof slot_address);
  const auto* const slot = reinterpret_cast<const void* const*>(std::uintptr_t{slot_address});
  if (!IsReadableRange(slot, sizeof *slot)) return address;
  return *slot;
}
