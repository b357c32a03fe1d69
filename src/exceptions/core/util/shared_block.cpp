#include "exceptions/core/util/shared_block.h"

#include <cstring>
#include <limits>
#include <utility>

#include "platform/runtime/text.h"

namespace {

// The block starts with its total size: data size and this field.
using SizeField = DWORD;
constexpr SizeField kSizeFieldBytes = sizeof(SizeField);
// The most data whose total, with the size field, the field still holds.
constexpr size_t kLargestData = std::numeric_limits<SizeField>::max() - kSizeFieldBytes;
constexpr int kHexDigits = 8;

UniqueHandle CreateMapping(const std::string& name, DWORD total, bool& existed) {
  UniqueHandle mapping(
      CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, total, name.c_str()));
  existed = GetLastError() == ERROR_ALREADY_EXISTS;
  return mapping;
}

/// The total that the maker of an existing block stored in it, or 0.
SizeField StoredTotal(HANDLE mapping) {
  void* const view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, kSizeFieldBytes);
  if (!view) return 0;
  SizeField total = 0;
  std::memcpy(&total, view, sizeof total);
  UnmapViewOfFile(view);
  return total;
}

}  // namespace

std::string SharedBlockName(DWORD process_id, HMODULE module, std::string_view name) {
  return IntToHex(process_id, kHexDigits) + IntToHex(reinterpret_cast<DWORD>(module), kHexDigits) +
         std::string(name);
}

SharedBlock::SharedBlock(SharedBlock&& other) noexcept
    : mapping_(std::move(other.mapping_)),
      data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)) {}

SharedBlock& SharedBlock::operator=(SharedBlock&& other) noexcept {
  if (this != &other) {
    Close();
    mapping_ = std::move(other.mapping_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

void SharedBlock::Close() {
  if (data_) UnmapViewOfFile(static_cast<char*>(data_) - kSizeFieldBytes);
  data_ = nullptr;
  size_ = 0;
  mapping_.reset();
}

SharedBlock OpenSharedBlock(HMODULE module, std::string_view name, size_t size) {
  if (size > kLargestData) return {};
  const std::string full_name = SharedBlockName(GetCurrentProcessId(), module, name);
  SizeField total = static_cast<SizeField>(size) + kSizeFieldBytes;
  bool existed = false;
  UniqueHandle mapping = CreateMapping(full_name, total, existed);
  if (!mapping || (!existed && size == 0)) return {};
  if (existed) {
    total = StoredTotal(mapping.get());
    if (total < kSizeFieldBytes) return {};
  }

  void* const view = MapViewOfFile(mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0);
  if (!view) return {};
  MEMORY_BASIC_INFORMATION region{};
  if (VirtualQuery(view, &region, sizeof region) != sizeof region || region.RegionSize < total) {
    UnmapViewOfFile(view);  // a block that claims more than it holds
    return {};
  }
  std::memcpy(view, &total, sizeof total);

  SharedBlock block;
  block.mapping_ = std::move(mapping);
  block.data_ = static_cast<char*>(view) + kSizeFieldBytes;
  block.size_ = total - kSizeFieldBytes;
  return block;
}
