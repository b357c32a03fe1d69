#include "platform/runtime/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <typeinfo>

std::string DemangleTypeName(const char* mangled_name) {
  if (*mangled_name == '*') ++mangled_name;  // marks a type that is local to its source file

  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled_name, nullptr, nullptr, nullptr), &std::free);
  std::string name = demangled ? demangled.get() : mangled_name;

  constexpr std::string_view kUnnamed = "(anonymous namespace)::";
  for (size_t at = name.find(kUnnamed); at != std::string::npos; at = name.find(kUnnamed, at)) {
    name.erase(at, kUnnamed.size());
  }
  return name;
}

std::string TObject::ClassName() const {
  return DemangleTypeName(typeid(*this).name());
}
