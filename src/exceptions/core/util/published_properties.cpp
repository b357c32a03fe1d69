#include "exceptions/core/util/published_properties.h"

#include <cstring>
#include <span>

#include "platform/runtime/text.h"

namespace {

constexpr size_t kMostNameLength = 255;
constexpr size_t kMostTextLength = 65'536;

/// The text at `text`, when each of its bytes up to the NUL is readable and it is not too long.
std::optional<std::string> ReadText(const char* text, size_t most, MemoryProbe readable) {
  std::string result;
  for (;; ++text) {
    if (result.size() > most || !readable(text, 1)) return std::nullopt;
    if (*text == '\0') return result;
    result += *text;
  }
}

size_t FieldSize(TPropertyKind kind) {
  switch (kind) {
    case TPropertyKind::String:
      return sizeof(const char*);
    case TPropertyKind::Ordinal:
      return sizeof(std::int32_t);
    case TPropertyKind::Class:
      return sizeof(TObject*);
    case TPropertyKind::Method:
      return sizeof(TMethod);
  }
  return 0;
}

}  // namespace

void* FindPublishedField(const void* object, std::string_view name, TPropertyKind kind,
                         MemoryProbe readable) {
  if (!ObjectInheritsFromName(object, "TPersistent", readable)) return nullptr;
  const TPropertyList list = static_cast<const TPersistent*>(object)->PublishedProperties();
  if (!readable(list.items, sizeof(TPropertyInfo) * list.count)) return nullptr;
  for (const TPropertyInfo& info : std::span(list.items, list.count)) {
    if (info.kind != kind) continue;
    const auto property_name = ReadText(info.name, kMostNameLength, readable);
    if (!property_name || !SameText(*property_name, Trim(name))) continue;
    void* field = const_cast<char*>(static_cast<const char*>(object)) + info.offset;
    return readable(field, FieldSize(kind)) ? field : nullptr;
  }
  return nullptr;
}

std::optional<std::string> GetStringProperty(const void* object, std::string_view name,
                                             MemoryProbe readable) {
  void* field = FindPublishedField(object, name, TPropertyKind::String, readable);
  if (!field) return std::nullopt;
  const char* text = *static_cast<const char* const*>(field);
  if (!text) return std::string();
  return ReadText(text, kMostTextLength, readable);
}

std::optional<std::int32_t> GetOrdinalProperty(const void* object, std::string_view name,
                                               MemoryProbe readable) {
  void* field = FindPublishedField(object, name, TPropertyKind::Ordinal, readable);
  if (!field) return std::nullopt;
  return *static_cast<const std::int32_t*>(field);
}

std::optional<void*> GetObjectProperty(const void* object, std::string_view name,
                                       MemoryProbe readable) {
  void* field = FindPublishedField(object, name, TPropertyKind::Class, readable);
  if (!field) return std::nullopt;
  return *static_cast<void* const*>(field);
}

std::optional<TMethod> GetMethodProperty(const void* object, std::string_view name,
                                         MemoryProbe readable) {
  void* field = FindPublishedField(object, name, TPropertyKind::Method, readable);
  if (!field) return std::nullopt;
  TMethod method;
  std::memcpy(&method, field, sizeof method);
  return method;
}

bool ReplaceMethodProperty(void* object, std::string_view name, void* new_code, void*& old_code,
                           MemoryProbe readable) {
  auto* method =
      static_cast<TMethod*>(FindPublishedField(object, name, TPropertyKind::Method, readable));
  if (!method || method->code == new_code) return false;
  old_code = method->code;
  method->code = new_code;
  return true;
}
