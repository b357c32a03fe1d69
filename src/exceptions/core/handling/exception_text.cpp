#include "exceptions/core/handling/exception_text.h"

#include <exception>

#include "platform/runtime/exception.h"
#include "platform/runtime/object.h"

namespace {

/// The object as the catch clause of `target` would see it, or null when that would not catch it.
void* CaughtAs(const std::type_info& target, void* object, const std::type_info* type) {
  if (!object || !type) return nullptr;
  void* adjusted = object;
  return target.__do_catch(type, &adjusted, 1) ? adjusted : nullptr;
}

}  // namespace

std::string ExceptionClassName(const std::type_info* type) {
  return type ? DemangleTypeName(type->name()) : "unknown type";
}

bool IsStandardException(void* object, const std::type_info* type) {
  return CaughtAs(typeid(std::exception), object, type) != nullptr;
}

std::string ExceptionMessage(void* object, const std::type_info* type) {
  auto* const standard =
      static_cast<std::exception*>(CaughtAs(typeid(std::exception), object, type));
  return standard ? standard->what() : "";
}

Exception* AsOurException(void* object, const std::type_info* type) {
  return static_cast<Exception*>(CaughtAs(typeid(Exception), object, type));
}
