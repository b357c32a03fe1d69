#include "exceptions/core/util/class_tests.h"

#include <cxxabi.h>

#include <cstring>

#include "platform/runtime/text.h"

namespace {

// Longer names are not taken for text; class names of real programs stay far below it.
constexpr size_t kLongestName = 1024;
// Deeper hierarchies are taken for damaged data.
constexpr int kDeepestAncestry = 64;

constexpr std::string_view kSingleBaseInfo = "N10__cxxabiv120__si_class_type_infoE";
constexpr std::string_view kMultipleBaseInfo = "N10__cxxabiv121__vmi_class_type_infoE";
constexpr std::string_view kClassInfo = "N10__cxxabiv117__class_type_infoE";

constexpr auto kAlwaysReadable = [](const void*, size_t) { return true; };

template <typename Value>
bool ReadValue(const void* address, Value& value, MemoryProbe readable) {
  // NOLINTNEXTLINE(bugprone-sizeof-expression): the values read are pointers themselves
  constexpr size_t size = sizeof value;
  if (!address || !readable(address, size)) return false;
  std::memcpy(&value, address, size);
  return true;
}

/// A readable, terminated name of a sane length, or null.
const char* ReadableName(const char* name, MemoryProbe readable) {
  for (size_t length = 0; length < kLongestName; ++length) {
    if (!readable(name + length, 1)) return nullptr;
    if (name[length] == '\0') return length > 0 ? name : nullptr;
  }
  return nullptr;
}

/// The first slots of a std::type_info: its table of virtual operations and its name.
struct TypeInfoLayout {
  const void* const* operations;
  const char* name;
};

const char* NameOf(const std::type_info* type, MemoryProbe readable) {
  TypeInfoLayout layout;
  if (!ReadValue(type, layout, readable) || !layout.name) return nullptr;
  return ReadableName(layout.name, readable);
}

/// The type information that describes the type information itself, as every object has it just
/// before its table of virtual operations.
const std::type_info* ClassOf(const void* object, MemoryProbe readable) {
  const void* const* operations = nullptr;
  const std::type_info* type = nullptr;
  if (!ReadValue(object, operations, readable) || !operations) return nullptr;
  if (!ReadValue(operations - 1, type, readable)) return nullptr;
  return type;
}

enum class TypeKind { Other, Class, SingleBase, MultipleBase };

TypeKind KindOf(const std::type_info* type, MemoryProbe readable) {
  const char* const name = NameOf(ClassOf(type, readable), readable);
  if (!name) return TypeKind::Other;
  if (name == kClassInfo) return TypeKind::Class;
  if (name == kSingleBaseInfo) return TypeKind::SingleBase;
  if (name == kMultipleBaseInfo) return TypeKind::MultipleBase;
  return TypeKind::Other;
}

bool NameMatches(const std::type_info* type, std::string_view wanted, MemoryProbe readable) {
  const char* const name = NameOf(type, readable);
  return name && SameText(ShortClassName(name), wanted);
}

bool Inherits(const std::type_info* type, std::string_view wanted, MemoryProbe readable,
              int depth) {
  if (depth > kDeepestAncestry || !IsValidClassRef(type, readable)) return false;
  if (NameMatches(type, wanted, readable)) return true;

  switch (KindOf(type, readable)) {
    case TypeKind::SingleBase: {
      const auto* const single = reinterpret_cast<const abi::__si_class_type_info*>(type);
      const abi::__class_type_info* base = nullptr;
      return ReadValue(&single->__base_type, base, readable) &&
             Inherits(base, wanted, readable, depth + 1);
    }
    case TypeKind::MultipleBase: {
      const auto* const multiple = reinterpret_cast<const abi::__vmi_class_type_info*>(type);
      unsigned count = 0;
      if (!ReadValue(&multiple->__base_count, count, readable)) return false;
      const abi::__base_class_type_info* const bases = multiple->__base_info;
      for (unsigned index = 0; index < count && index < kDeepestAncestry; ++index) {
        const abi::__class_type_info* base = nullptr;
        if (ReadValue(&(bases + index)->__base_type, base, readable) &&
            Inherits(base, wanted, readable, depth + 1)) {
          return true;
        }
      }
      return false;
    }
    case TypeKind::Class:
    case TypeKind::Other:
      return false;
  }
  return false;
}

}  // namespace

bool IsValidClassRef(const std::type_info* type, MemoryProbe readable) {
  return NameOf(type, readable) != nullptr;
}

const std::type_info* ClassOfObject(const void* object, MemoryProbe readable) {
  const std::type_info* const type = ClassOf(object, readable);
  return IsValidClassRef(type, readable) ? type : nullptr;
}

bool IsValidObject(const void* object, MemoryProbe readable) {
  return ClassOfObject(object, readable) != nullptr;
}

std::string_view ShortClassName(const char* mangled_name) {
  std::string_view name(mangled_name);
  if (name.starts_with('*')) name.remove_prefix(1);  // a class local to its source file
  const bool nested = name.starts_with('N');
  if (nested) name.remove_prefix(1);
  if (name.starts_with("St")) name.remove_prefix(2);  // the short form of "std::"

  std::string_view last;
  while (!name.empty() && name.front() >= '0' && name.front() <= '9') {
    size_t length = 0;
    while (!name.empty() && name.front() >= '0' && name.front() <= '9') {
      length = length * 10 + static_cast<size_t>(name.front() - '0');
      name.remove_prefix(1);
      if (length > name.size()) return {};
    }
    last = name.substr(0, length);
    name.remove_prefix(length);
    if (!nested) break;
  }
  const bool complete = nested ? name == "E" : name.empty();
  return complete ? last : std::string_view();
}

bool InheritsFromName(const std::type_info* type, std::string_view name, MemoryProbe readable) {
  const std::string wanted = Trim(name);
  return Inherits(type, wanted, readable, 0);
}

bool InheritsFromNameUnchecked(const std::type_info* type, std::string_view name) {
  return InheritsFromName(type, name, kAlwaysReadable);
}

bool ObjectInheritsFromName(const void* object, std::string_view name, MemoryProbe readable) {
  return InheritsFromName(ClassOfObject(object, readable), name, readable);
}

bool ObjectInheritsFromNameUnchecked(const void* object, std::string_view name) {
  return ObjectInheritsFromName(object, name, kAlwaysReadable);
}

bool ObjectInheritsFrom(const void* object, const std::type_info& type, MemoryProbe readable) {
  const std::string_view name = ShortClassName(type.name());
  return !name.empty() && ObjectInheritsFromName(object, name, readable);
}

bool ObjectInheritsFromAny(const void* object, std::initializer_list<const std::type_info*> types,
                           MemoryProbe readable) {
  for (const std::type_info* type : types) {
    if (type && ObjectInheritsFrom(object, *type, readable)) return true;
  }
  return false;
}

bool IsReportableObject(const void* object, MemoryProbe readable) {
  return IsValidObject(object, readable) && !ObjectInheritsFromNameUnchecked(object, "EAbort");
}
