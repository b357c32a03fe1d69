#pragma once

// Tests of objects and classes behind pointers that may be wrong: an exception handed over by
// another module, or a value left on a stack. A class is known by its run-time type information,
// and classes are compared by name, so that the same class in another module matches.
//
// Each read of memory is first put to a probe; the routines never read what it refuses. The
// Unchecked forms use no probe: only for objects that have already passed IsValidObject.

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <typeinfo>

#include "platform/runtime/function_ref.h"

/// Whether `size` bytes at `address` may be read.
using MemoryProbe = FunctionRef<bool(const void* address, size_t size)>;

/// Type information whose name is readable text. False for null.
bool IsValidClassRef(const std::type_info* type, MemoryProbe readable);

/// The dynamic class of an object with virtual operations, or null when `object` does not lead to
/// valid type information.
const std::type_info* ClassOfObject(const void* object, MemoryProbe readable);

bool IsValidObject(const void* object, MemoryProbe readable);

/// The class's own name without namespaces, as written in the source ("EAbort"); empty when the
/// name is not that of a class.
std::string_view ShortClassName(const char* mangled_name);

/// Whether the class or one of its bases is named `name` (trimmed, any letter case).
bool InheritsFromName(const std::type_info* type, std::string_view name, MemoryProbe readable);
bool InheritsFromNameUnchecked(const std::type_info* type, std::string_view name);

bool ObjectInheritsFromName(const void* object, std::string_view name, MemoryProbe readable);
bool ObjectInheritsFromNameUnchecked(const void* object, std::string_view name);

/// By name: a class of another module with the same name matches.
bool ObjectInheritsFrom(const void* object, const std::type_info& type, MemoryProbe readable);
bool ObjectInheritsFromAny(const void* object, std::initializer_list<const std::type_info*> types,
                           MemoryProbe readable);

/// A valid object that is not an EAbort: the exceptions that a report is made for.
bool IsReportableObject(const void* object, MemoryProbe readable);
