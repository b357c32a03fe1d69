#pragma once

// Published properties: the fields of a class that other modules may find by name, as a form
// designer or a framework's host would. Each is stored in a field of the object.

#include <cstdint>

#include "platform/runtime/object.h"

/// An event handler: the routine, and the object that it is called for as its first argument.
struct TMethod {
  void* code = nullptr;
  void* data = nullptr;
};

enum class TPropertyKind : std::uint8_t {
  String,   // const char*: the object's own text, ending in NUL; null for empty
  Ordinal,  // std::int32_t
  Class,    // TObject*
  Method,   // TMethod
};

struct TPropertyInfo {
  const char* name;
  TPropertyKind kind;
  std::uint32_t offset;  // of the field, from the start of the object
};

/// The properties of a class and its ancestors.
struct TPropertyList {
  const TPropertyInfo* items = nullptr;
  std::uint32_t count = 0;
};

/// A class with published properties.
class TPersistent : public TObject {
 public:
  virtual TPropertyList PublishedProperties() const { return {}; }
};
