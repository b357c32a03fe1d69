#pragma once

// The class and message of a handled exception, whatever was thrown.

#include <string>
#include <typeinfo>

/// The type's name as written in the source; "unknown type" without type information.
std::string ExceptionClassName(const std::type_info* type);

/// Whether the value is a standard exception, ours included.
bool IsStandardException(void* object, const std::type_info* type);

/// what() of a standard exception, ours included; empty for any other value.
std::string ExceptionMessage(void* object, const std::type_info* type);

/// Whether the value is one of our Exception objects, and then that object.
class Exception;
Exception* AsOurException(void* object, const std::type_info* type);
