#include "exceptions/core/symbols/embedded_loader.h"

#include <cstring>
#include <mutex>
#include <vector>

#include "exceptions/core/symbols/byte_reader.h"
#include "exceptions/core/symbols/debug_index.h"
#include "exceptions/core/symbols/embedded_options.h"
#include "exceptions/core/symbols/symbol_table.h"
#include "exceptions/core/util/shared_block.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/handles.h"
#include "platform/runtime/module.h"

namespace {

/// Larger trailers are taken for damage rather than read.
constexpr size_t kMaxTrailerSize = 256u << 20;
constexpr char kModuleOptionsBlock[] = "MODULE";

std::vector<PasswordSource>& PasswordSources() {
  static std::vector<PasswordSource> sources;
  return sources;
}

std::string_view DataResource(HMODULE module) {
  return LoadResourceBlock(module, kEmbeddedDataName, MAKEINTRESOURCEA(10));  // RT_RCDATA
}

UniqueHandle OpenModuleFile(HMODULE module) {
  const std::string file = ModuleFileName(module);
  if (file.empty()) return {};
  HANDLE handle = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

bool ReadFileAt(HANDLE file, std::uint64_t offset, std::string& bytes) {
  LONG high = static_cast<LONG>(offset >> 32);
  if (SetFilePointer(file, static_cast<LONG>(offset), &high, FILE_BEGIN) ==
          INVALID_SET_FILE_POINTER &&
      GetLastError() != NO_ERROR)
    return false;
  DWORD read = 0;
  return ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
         read == bytes.size();
}

/// The trailer's data without its last 8 bytes; empty when there is none.
std::string ReadTrailer(HMODULE module) {
  const UniqueHandle file = OpenModuleFile(module);
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.get(), &size) ||
      size.QuadPart < static_cast<LONGLONG>(kTrailerTailSize))
    return {};
  std::string tail(kTrailerTailSize, '\0');
  const std::uint64_t tail_offset = size.QuadPart - kTrailerTailSize;
  if (!ReadFileAt(file.get(), tail_offset, tail)) return {};
  const std::optional<size_t> data_size = TrailerDataSize(tail);
  if (!data_size || *data_size > tail_offset || *data_size > kMaxTrailerSize) return {};
  std::string data(*data_size, '\0');
  if (!ReadFileAt(file.get(), tail_offset - *data_size, data)) return {};
  return data;
}

std::optional<size_t> ReadOptions(std::string_view bytes, std::uint16_t version) {
  return MeasureOptionsStream(bytes, version);
}

/// The empty password, then each source's, until one passes the check.
void TryPasswords(TOstrelModuleInfo& record, std::string_view check) {
  record.password.clear();
  record.password_valid = PasswordCheckPasses(check, record.password);
  for (const PasswordSource& source : PasswordSources()) {
    if (record.password_valid) return;
    try {
      record.password = source(record);
    } catch (...) {
      continue;  // a failing source is no password
    }
    record.password_valid = PasswordCheckPasses(check, record.password);
  }
}

/// Options that the module itself saved at run time take the place of its built-in ones.
void LoadSharedOptions(TOstrelModuleInfo& record) {
  const SharedBlock block = OpenSharedBlock(record.handle, kModuleOptionsBlock, 0);
  if (!block || block.Size() < 2 || *static_cast<const char*>(block.Data()) == 0) return;
  TMemoryStream stream{std::string(static_cast<const char*>(block.Data()) + 1, block.Size() - 1)};
  try {
    record.options->LoadFromStream(stream);
  } catch (const EStreamError&) {
    // A damaged block leaves the built-in options.
  }
}

}  // namespace

std::string_view LoadResourceBlock(HMODULE module, const char* name, const char* type) {
  HRSRC found = FindResourceA(module, name, type);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return {};
  return {static_cast<const char*>(data), SizeofResource(module, found)};
}

bool HasDataResource(HMODULE module) {
  const std::string_view data = DataResource(module);
  std::uint32_t magic = 0;
  return data.size() >= sizeof magic && (std::memcpy(&magic, data.data(), sizeof magic), true) &&
         magic == kEmbeddedDataMagic;
}

bool HasDataTrailer(HMODULE module) {
  const UniqueHandle file = OpenModuleFile(module);
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart < 4) return false;
  std::string magic(4, '\0');
  std::uint32_t value = 0;
  return ReadFileAt(file.get(), size.QuadPart - 4, magic) &&
         (std::memcpy(&value, magic.data(), 4), value == kEmbeddedDataMagic);
}

void SetPasswordSources(std::vector<PasswordSource> sources) {
  PasswordSources() = std::move(sources);
}

namespace {

std::optional<EmbeddedData> ReadModuleData(HMODULE module, bool with_debug_information) {
  if (HasDataResource(module))
    return ParseEmbeddedResource(DataResource(module), ReadOptions, with_debug_information);
  if (const std::string trailer = ReadTrailer(module); !trailer.empty())
    return ParseTrailerData(trailer, ReadOptions, with_debug_information);
  return std::nullopt;
}

}  // namespace

bool LoadModuleData(TOstrelModuleInfo& record, bool with_debug_information) {
  std::optional<EmbeddedData> data = ReadModuleData(record.handle, with_debug_information);
  // Damaged debug information costs the module its names, not its options.
  if (!data && with_debug_information) data = ReadModuleData(record.handle, false);
  if (!data) return false;

  std::string password;
  bool password_valid = true;
  if (data->version >= kProtectedDataLayout && data->debug_information) {
    TryPasswords(record, data->password_check);
    password = record.password;
    password_valid = record.password_valid;
  }
  std::optional<DebugIndex> index;
  if (data->debug_information) {
    index = DebugIndex::Read(std::move(*data->debug_information),
                             DebugNameCodec(data->version, password, password_valid));
  }

  TMemoryStream options{data->options};
  try {
    record.options->LoadFromStream(options, data->version);
  } catch (const EStreamError&) {
    return false;
  }
  record.layout_version = data->version;
  record.build_date = data->date;
  record.debug_index = std::move(index);
  if (record.handle != OwnModule()) LoadSharedOptions(record);
  return true;
}

void* SymbolAddress(std::uint8_t id) {
  HMODULE main = GetModuleHandleA(nullptr);
  ByteReader reader(DataResource(main));
  std::uint32_t magic = 0;
  std::uint16_t version = 0;
  size_t size = 0;
  std::string_view table;
  if (!reader.Read(magic) || magic != kEmbeddedDataMagic || !reader.Read(version) ||
      version < kProtectedDataLayout || !reader.Skip(sizeof(BuildDate)) || !reader.Count(size) ||
      !reader.Bytes(size, table))
    return nullptr;
  const std::optional<std::uint32_t> offset = FindSymbolOffset(table, id);
  return offset ? CodeOffsetToAddress(main, *offset) : nullptr;
}

void ReloadSharedOptions(TOstrelModuleInfo& record) {
  LoadSharedOptions(record);
}
