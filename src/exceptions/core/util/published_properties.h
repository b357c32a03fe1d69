#pragma once

// Reading and changing the published properties of an object that another module made, behind a
// pointer that may be wrong: each read is first put to the probe.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exceptions/core/util/class_tests.h"
#include "platform/runtime/published.h"

/// The object's field of a published property of that name (any letter case) and kind; null when
/// the object is no valid TPersistent or has no such property.
void* FindPublishedField(const void* object, std::string_view name, TPropertyKind kind,
                         MemoryProbe readable);

std::optional<std::string> GetStringProperty(const void* object, std::string_view name,
                                             MemoryProbe readable);
std::optional<std::int32_t> GetOrdinalProperty(const void* object, std::string_view name,
                                               MemoryProbe readable);
/// The object that a class property holds; nothing when there is no such property.
std::optional<void*> GetObjectProperty(const void* object, std::string_view name,
                                       MemoryProbe readable);
std::optional<TMethod> GetMethodProperty(const void* object, std::string_view name,
                                         MemoryProbe readable);

/// Puts `new_code` into the method property, keeping the object that the handler is called for,
/// and hands back the code that was there. Nothing happens, and false comes back, when there is
/// no such property or it holds `new_code` already.
bool ReplaceMethodProperty(void* object, std::string_view name, void* new_code, void*& old_code,
                           MemoryProbe readable);
