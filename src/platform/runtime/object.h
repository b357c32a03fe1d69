#pragma once

#include <string>

/// The name of a type as written in the source, from the name in its type information.
std::string DemangleTypeName(const char* mangled_name);

/// Root of the classes whose objects have an identity: they are not copied and know their class.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  std::string ClassName() const;
};
